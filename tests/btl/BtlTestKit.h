// Helpers of the BTL tests: a processing record from its parameters and
// the lines one converter writes for it.
#pragma once

#include "btl/CBTLConvert.h"
#include "btl/CBTLElement.h"
#include "platform/CStringList.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace btltest
{
// A processing of group-process-side; params are (index, raw value) pairs,
// index 0 being A and 1 to 15 being P01 to P15, in tenths as in the file.
inline CBTLElement Processing(int nGroup, int nProcess, int nSide,
                              std::initializer_list<std::pair<int, double>> params,
                              const wchar_t* pszDesignation = L"")
{
    CReal values[CBTLElement::kValues];
    for (CReal& v : values)
        v = 0;
    for (const auto& [n, d] : params)
        values[n] = d;
    CString strKey;
    strKey.Format(L"%i-%03i-%i %s", nGroup, nProcess, nSide, pszDesignation);
    return CBTLElement(strKey, CString(), nGroup, nProcess, nSide, CString(pszDesignation), values,
                       1);
}

inline std::vector<std::string> Lines(const CStringList& list)
{
    std::vector<std::string> lines;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        lines.push_back(list.GetNext(pos).ToUtf8());
    return lines;
}

struct Result
{
    BOOL bResult = FALSE;
    std::vector<std::string> lines;
    std::string error;
};

// Converts one processing on a component line, without the UNIT framing
// unless asked for.
inline Result Convert(const wchar_t* pszComponentLine, CBTLElement& element,
                      bool bShowUnit = false)
{
    CStringList output;
    CBTLConvert convert(&output, CString(pszComponentLine));
    Result r;
    r.bResult = convert.Convert(&element, bShowUnit ? TRUE : FALSE, 9, 0);
    r.lines = Lines(output);
    r.error = convert.GetErrorText().ToUtf8();
    return r;
}
} // namespace btltest
