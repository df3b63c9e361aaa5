// CZavRecordTypes: a fixed table of descriptor addresses by type code.
#include "zavfile/CZavRecordType.h"

#include "core/ZavConstants.h"
#include "model/C3DObject.h"
#include "platform/ZavAssert.h"

#include <unordered_map>

namespace
{
// Maps each type code to the address of one descriptor and answers lookups from that table.
// Register checks a whole descriptor before it writes a slot; Unregister, Find and the field
// lookups work on the same static array, whose slots start as null. Since it stores addresses, a
// code entry returned by a lookup lies in the registered descriptor itself.
const CZavRecordType** Table()
{
    static const CZavRecordType* s_table[ZavTyp::kCount] = {};
    return s_table;
}

bool IsCodeFree(const CZavRecordCode& code)
{
    return ZavTyp::IsValid(code.nTyp) && !Table()[code.nTyp];
}

// Loud in a debug build; the caller refuses the descriptor either way.
bool Check(bool bOk)
{
#ifndef NDEBUG
    ASSERT(bOk && "bad or already registered record type");
#endif
    return bOk;
}
} // namespace

CString CZavReadArgs::Keyword() const
{
    // Built on the first call and only read afterwards; a keyword outside the table gets a new
    // CString on each call.
    static const std::unordered_map<std::wstring_view, CString, ZavText::KeywordHash> s_texts = [] {
        std::unordered_map<std::wstring_view, CString, ZavText::KeywordHash> m;
        for (const ZavText::KeywordEntry& entry : ZavText::kKeywords)
            m.try_emplace(entry.keyword, CString(entry.keyword));
        return m;
    }();
    const auto it = s_texts.find(keyword);
    return it == s_texts.end() ? CString(keyword) : it->second;
}

BOOL CZavRecordTypes::Register(const CZavRecordType& type)
{
    if (!Check(type.pfnCreate != nullptr && !type.codes.empty()))
        return FALSE;
    for (size_t i = 0; i < type.codes.size(); ++i)
    {
        if (!Check(IsCodeFree(type.codes[i])))
            return FALSE;
        // IsCodeFree sees only the table, which is still unwritten here, so a code repeated inside
        // the descriptor needs this comparison: with codes 5, 7, 5 the third fails against the
        // first.
        for (size_t j = 0; j < i; ++j)
        {
            if (!Check(type.codes[j].nTyp != type.codes[i].nTyp))
                return FALSE;
        }
    }
    // Reached only after every code has passed, so a refused descriptor leaves no slot taken.
    for (const CZavRecordCode& code : type.codes)
        Table()[code.nTyp] = &type;
    return TRUE;
}

void CZavRecordTypes::Unregister(const CZavRecordType& type)
{
    for (const CZavRecordCode& code : type.codes)
    {
        // The address test leaves a slot held by another descriptor alone, so passing one that was
        // refused frees nothing.
        if (ZavTyp::IsValid(code.nTyp) && Table()[code.nTyp] == &type)
            Table()[code.nTyp] = nullptr;
    }
}

const CZavRecordType* CZavRecordTypes::Find(int nTyp)
{
    return ZavTyp::IsValid(nTyp) ? Table()[nTyp] : nullptr;
}

CZavFieldTable CZavRecordTypes::Fields(int nTyp)
{
    const CZavRecordType* pType = Find(nTyp);
    if (!pType)
        return {};
    for (const CZavRecordCode& code : pType->codes)
        if (code.nTyp == nTyp && !code.fields.empty())
            return code.fields;
    return pType->fields;
}

CZavFieldTable CZavRecordTypes::FieldsOf(C3DObject& object, int nTyp)
{
    const CZavFieldTable fields = Fields(nTyp);
    // The first field with an owner test decides for the whole table; a table without such a field
    // is returned unchecked.
    for (const CZavField& f : fields)
        if (f.member.pfnIsOwner)
            return f.member.pfnIsOwner(object) ? fields : CZavFieldTable();
    return fields;
}

const CZavRecordCode* CZavRecordTypes::FindCode(int nTyp)
{
    const CZavRecordType* pType = Find(nTyp);
    if (!pType)
        return nullptr;
    for (const CZavRecordCode& code : pType->codes)
    {
        if (code.nTyp == nTyp)
            return &code;
    }
    return nullptr;
}

void CZavRecordTypes::RebuildShown(C3DObject& object)
{
    const CZavRecordType* pType = Find(object.GetTyp());
    if (pType && pType->pfnRebuildShown)
        pType->pfnRebuildShown(&object);
    else
        object.Recalculate();
}
