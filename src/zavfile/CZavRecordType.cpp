// CZavRecordTypes: a fixed table of descriptor addresses by type code.
#include "zavfile/CZavRecordType.h"

#include "core/ZavConstants.h"
#include "platform/ZavAssert.h"

#include <cwchar>

namespace
{
const CZavRecordType** Table()
{
    static const CZavRecordType* s_table[ZavTyp::kCount] = {};
    return s_table;
}

// The keyword of the code in the one keyword table, null when it has none.
const wchar_t* TableKeyword(int nTyp)
{
    for (const ZavText::KeywordEntry& e : ZavText::kKeywords)
    {
        if (e.type == nTyp)
            return e.keyword;
    }
    return nullptr;
}

bool IsCodeFree(const CZavRecordCode& code)
{
    if (!ZavTyp::IsValid(code.nTyp) || Table()[code.nTyp])
        return false;
    if (!code.pszKeyword)
        return true;
    const wchar_t* pszTable = TableKeyword(code.nTyp);
    return pszTable && std::wcscmp(pszTable, code.pszKeyword) == 0;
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

BOOL CZavRecordTypes::Register(const CZavRecordType& type)
{
    if (!Check(type.pfnCreate != nullptr && !type.codes.empty()))
        return FALSE;
    for (size_t i = 0; i < type.codes.size(); ++i)
    {
        if (!Check(IsCodeFree(type.codes[i])))
            return FALSE;
        for (size_t j = 0; j < i; ++j)
        {
            if (!Check(type.codes[j].nTyp != type.codes[i].nTyp))
                return FALSE;
        }
    }
    for (const CZavRecordCode& code : type.codes)
        Table()[code.nTyp] = &type;
    return TRUE;
}

void CZavRecordTypes::Unregister(const CZavRecordType& type)
{
    for (const CZavRecordCode& code : type.codes)
    {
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
