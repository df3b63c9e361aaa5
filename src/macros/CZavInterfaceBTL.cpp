// CZavInterface: one BTL processing of the selected beam, converted into
// record lines and added through the adders.
#include "macros/CZavInterface.h"

#include "btl/CBTLConvert.h"
#include "btl/CBTLElement.h"
#include "btl/CBTLFile.h"
#include "core/ZavConstants.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "platform/CStringList.h"
#include "platform/NumberText.h"

#include <array>
#include <cmath>

namespace
{
// Runs one BTL processing as if the script had called the adders itself. BTLFunction finds the
// beam, scales the parameters and lets CBTLConvert write text lines; AddConvertedRecords then
// takes each line's keyword, and AddConvertedLine and AddConvertedOperation read its fields and
// call the matching adder. The lines are applied one by one without undo, so records from earlier
// lines stay when a later one fails. Error texts pass through m_sLastError, which the adders
// share.
constexpr const wchar_t* kNotDone = L"Can't do this BTL function.";
constexpr const wchar_t* kReason = L"Can't do this BTL function.\r\nReason:\r\n\r\n";
constexpr int kBufferSize = 20;

// The fields of one converted line after its keyword: numbers in their
// buffer places, texts as they stand. A missing or non-numeric number field
// fails the line.
struct LineFields
{
    // Starts as zeros, and a field that cannot be read leaves its place at 0. Neither access nor
    // filling checks the index, so a kinds string may hold at most kBufferSize numbers.
    std::array<double, kBufferSize> v{};
    std::vector<CString> texts;
    bool bOk = true;

    double operator[](size_t i) const { return v[i]; }
    // Cuts toward zero without rounding: 2.9 gives 2 and -2.9 gives -2.
    int Int(size_t i) const { return static_cast<int>(std::trunc(v[i])); }
};

bool ReadNumber(const CString& str, double& d)
{
    CString t = str;
    t.Trim();
    int nUsed = 0;
    const double value = ZavWcstod(t.Str().c_str(), &nUsed);
    // The whole trimmed text must be used up: "12.5" passes, while "12x" stops after 2 of 3
    // characters and fails. On failure d keeps its old value.
    if (t.IsEmpty() || nUsed != t.GetLength())
        return false;
    d = value;
    return true;
}

// Reads the fields by kinds: 'n' a number, 't' a text.
LineFields ReadFields(CString strRest, const char* pszKinds)
{
    // strRest is a copy because Tokenize takes each field off its front. Fields beyond the kinds
    // string are ignored.
    LineFields f;
    size_t n = 0;
    for (const char* p = pszKinds; *p; ++p)
    {
        const CString field = CBTLFile::Tokenize(strRest, TRUE);
        if (*p == 't')
        {
            // Texts do not use up a number place. With "nntnnn" the fourth field, a number, is
            // therefore f[2], and the text is texts[0].
            f.texts.push_back(field);
            continue;
        }
        if (!ReadNumber(field, f.v[n]))
            f.bOk = false;
        // Moves on after a bad number too, so the later numbers keep their places.
        ++n;
    }
    return f;
}
} // namespace

bool CZavInterface::BTLFunction(int nGroup, int nProcess, int nSide, const double* pP15)
{
    if (!CanAdd())
        return false;
    C3DObject* p = GetActual();
    if (!p)
    {
        m_sLastError = L"Can't add work: nothing selected.";
        return false;
    }
    C3DObject* pBeam = p;
    // A beam or one of its operations may be selected; the climb below goes from an operation
    // through its parents up to the beam.
    if (!p->IsBalken() && !p->IsBalkenBearbeitung())
    {
        m_sLastError = CString(kReason) + L"Selected part is not a beam or a beam preocessing.";
        return false;
    }
    while (pBeam && !pBeam->IsBalken())
        pBeam = pBeam->GetParentBauteil();
    if (!pBeam)
    {
        m_sLastError = CString(kReason) + L"No beam encountered.";
        return false;
    }
    CReal values[CBTLElement::kValues];
    // Place 0 is fixed and the script's parameters start at 1, each times ten: p1 = 12.5 is stored
    // as 125 in values[1]. The loop reads kValues - 1 entries of pP15, so kValues must not exceed
    // 16.
    values[0] = 0;
    for (int k = 1; k < CBTLElement::kValues; ++k)
        values[k] = pP15[k - 1] * 10.0;
    // The converter is given the side opposite to the one the script names.
    CBTLElement element(L"Makro", L"Makro", nGroup, nProcess, CBTLConvert::GetOppositeSide(nSide),
                        L"Makro", values, 0);
    CStringList lines;
    // The beam serves only to supply its GetOrgString text. The adders find their part again
    // through FindPartFor, so the selection must not change in between.
    CBTLConvert convert(&lines, pBeam->GetOrgString());
    if (!convert.Convert(&element, FALSE, 9, 0))
    {
        m_sLastError = CString(kReason) + convert.GetErrorText();
        return false;
    }
    const bool bOk = AddConvertedRecords(lines);
    lines.RemoveAll();
    return bOk;
}

// Every line is applied, in order; the result is false when any line
// failed, with the first failing line's text (an unknown keyword ends the
// call at once).
bool CZavInterface::AddConvertedRecords(const CStringList& lines)
{
    bool bAll = true;
    CString strFirstError;
    for (POSITION pos = lines.GetHeadPosition(); pos;)
    {
        CString strRest = lines.GetNext(pos);
        const CString strKeyword = CBTLFile::Tokenize(strRest, FALSE);
        const int nResult = AddConvertedLine(strKeyword, strRest);
        // Replaces any earlier error text, and the lines after this one are not tried.
        if (nResult < 0)
        {
            m_sLastError = kNotDone;
            return false;
        }
        // bAll is still true only at the first failure, so later refusals, which overwrite
        // m_sLastError, cannot displace its text. Results 1, 0, 1, 0 report the second line. An
        // empty list counts as success.
        if (nResult == 0 && bAll)
            strFirstError = m_sLastError;
        bAll = bAll && nResult > 0;
    }
    if (!bAll)
        m_sLastError = strFirstError;
    return bAll;
}

// 1 added, 0 refused (a bad field or the adder's refusal), -1 for a
// keyword that no adder takes.
int CZavInterface::AddConvertedLine(const CString& k, const CString& strRest)
{
    // Reads all fields before the adder is called, so a line with one bad number adds nothing. The
    // numbers that follow in each case are places among the number fields only.
    auto with = [&](const char* pszKinds, auto add) {
        const LineFields f = ReadFields(strRest, pszKinds);
        if (!f.bOk)
        {
            m_sLastError = L"Wrong value.";
            return 0;
        }
        return add(f) ? 1 : 0;
    };
    using F = const LineFields&;
    switch (const int nTyp = ZavText::FindKeywordType(k.Str()))
    {
    case ZavTyp::kBOX:
    case ZavTyp::kBOY:
    case ZavTyp::kBOZ:
        return with("nnnn", [&](F f) {
            // The line leaves out the coordinate along the drilling's own axis, which is filled
            // with 0.0: a BOX line holds y, z, d, t and a BOY line x, z, d, t.
            return nTyp == ZavTyp::kBOX   ? AddDrilling(nTyp, 0.0, f[0], f[1], f[2], f[3])
                   : nTyp == ZavTyp::kBOY ? AddDrilling(nTyp, f[0], 0.0, f[1], f[2], f[3])
                                          : AddDrilling(nTyp, f[0], f[1], 0.0, f[2], f[3]);
        });
    case ZavTyp::kKN:
        return with("nntnnn",
                    [&](F f) { return AddKN(f[0], f.Int(1), f.texts[0], f[2], f[3], f.Int(4)); });
    case ZavTyp::kNC: return with("t", [&](F f) { return AddNC(f.texts[0]); });
    case ZavTyp::kSG:
        return with("nnnnnnnnnn", [&](F f) {
            return AddSG(f[0], f[1], f[2], f[3], f[4], f[5], f.Int(6), f.Int(7), f[8], f.Int(9));
        });
    case ZavTyp::kRBE:
        return with("nnnnnnn",
                    [&](F f) { return AddRBE(f[0], f[1], f[2], f[3], f[4], f.Int(5), f.Int(6)); });
    case ZavTyp::kFRZ:
    case ZavTyp::kFRY:
        return with("nnnn", [&](F f) { return AddMilling(nTyp, f[0], f[1], f[2], f[3]); });
    case ZavTyp::kPFZ:
    case ZavTyp::kPFY: return with("n", [&](F f) { return AddPF(nTyp, f[0]); });
    default: break;
    }
    // Keywords not handled above get their second chance here, and its -1 is passed on unchanged.
    return AddConvertedOperation(k, strRest);
}

// The rest of the keywords: marking lines, SZ, notches, polygons, vertices.
int CZavInterface::AddConvertedOperation(const CString& k, const CString& strRest)
{
    auto with = [&](const char* pszKinds, auto add) {
        const LineFields f = ReadFields(strRest, pszKinds);
        if (!f.bOk)
        {
            m_sLastError = L"Wrong value.";
            return 0;
        }
        return add(f) ? 1 : 0;
    };
    using F = const LineFields&;
    // "KER", the old name of REFKER, is taken too.
    const int nTyp = k == L"KER" ? ZavTyp::kREFKER : ZavText::FindKeywordType(k.Str());
    switch (nTyp)
    {
    case ZavTyp::kMPL:
        return with("nnnnnn",
                    [&](F f) { return AddMPL(f[0], f[1], f[2], f[3], f.Int(4), f.Int(5)); });
    case ZavTyp::kSZ: return with("nn", [&](F f) { return AddSZ(f[0], f[1]); });
    case ZavTyp::kREFKER: return with("nt", [&](F f) { return AddKER(f[0], f.texts[0]); });
    case ZavTyp::kPAF:
    case ZavTyp::kPZF:
    case ZavTyp::kPSG: return with("n", [&](F f) { return AddPolygonOperation(nTyp, f.Int(0)); });
    // A vertex hangs under the host AddVertex finds at this moment, so the order of the converted
    // lines matters.
    case ZavTyp::kPP:
        return with("nnnnnn", [&](F f) { return AddPP(f[0], f[1], f[2], f.Int(3), f[4], f[5]); });
    case ZavTyp::kMP:
        return with("nnnnnn", [&](F f) { return AddMP(f[0], f[1], f[2], f[3], f.Int(4), f[5]); });
    case ZavTyp::kKB:
        return with("nnntnnnn", [&](F f) {
            // The direction is the fourth field of the line but takes no number place, so r, the
            // fifth, is f[3] and zv, the last, is f[6].
            return AddKB(f[0], f[1], f[2], f.texts[0], f[3], f.Int(4), f[5], f[6]);
        });
    // Counts as done without adding a record or reading its fields, so a text line does not end
    // the call as an unknown keyword would.
    case ZavTyp::kTXT: return 1;
    default: break;
    }
    return -1;
}

// ---- the script's entries ---------------------------------------------------------------------

void CZavInterface::RegisterBTLEntries()
{
    // The lambda keeps this, so the interface must outlive its use by the dispatch table. The
    // entry takes 18 arguments: three integers and the fifteen parameters.
    m_dispatch.Method(L"BTLFUNCTION", [this](int32_t g, int32_t pr, int32_t s, double p1, double p2,
                                             double p3, double p4, double p5, double p6, double p7,
                                             double p8, double p9, double p10, double p11,
                                             double p12, double p13, double p14, double p15) {
        // Lives only for this call, which is enough because BTLFunction copies the scaled values
        // into its own array.
        const double p[15] = {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15};
        return BTLFunction(g, pr, s, p);
    });
}
