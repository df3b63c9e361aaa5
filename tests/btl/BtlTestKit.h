// Helpers of the BTL tests: a processing record from its parameters and
// the lines one converter writes for it, and the runner of tables of
// worked examples.
#pragma once

#include "btl/CBTLConvert.h"
#include "btl/CBTLElement.h"
#include "platform/CStringList.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace btltest
{
using TextLines = std::vector<std::string>;
// (index, raw value) pairs as Processing takes them.
using Params = std::vector<std::pair<int, double>>;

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

// How one conversion runs: the UNIT framing, the file version and what is
// set on the converter before it converts (the tolerances, say).
struct Options
{
    bool bShowUnit = false;
    int nMajor = 9;
    int nMinor = 0;
    std::function<void(CBTLConvert&)> prepare;
};

// Converts one processing on a component line.
inline Result Convert(const wchar_t* pszComponentLine, CBTLElement& element, const Options& options)
{
    CStringList output;
    CBTLConvert convert(&output, CString(pszComponentLine));
    if (options.prepare)
        options.prepare(convert);
    Result r;
    r.bResult =
        convert.Convert(&element, options.bShowUnit ? TRUE : FALSE, options.nMajor, options.nMinor);
    r.lines = Lines(output);
    r.error = convert.GetErrorText().ToUtf8();
    return r;
}

// The same of a file of the current version, without the UNIT framing
// unless asked for.
inline Result Convert(const wchar_t* pszComponentLine, CBTLElement& element, bool bShowUnit = false)
{
    Options options;
    options.bShowUnit = bShowUnit;
    return Convert(pszComponentLine, element, options);
}

// Sets the raw values of the pairs in their order, a later pair winning.
inline void SetParams(CBTLElement& element, const Params& params)
{
    for (const auto& [n, d] : params)
        element.m_dP[n] = d;
}

// Converts processing group-process-side with the given raw values.
inline Result ConvertWith(const wchar_t* pszComponentLine, int nGroup, int nProcess, int nSide,
                          const Params& params)
{
    CBTLElement element = Processing(nGroup, nProcess, nSide, {});
    SetParams(element, params);
    return Convert(pszComponentLine, element);
}

// A refusal: FALSE, the reason as the error text and, without the UNIT
// framing, the reason's TXT line alone.
inline void ExpectRefused(const Result& r, const std::string& strReason)
{
    EXPECT_FALSE(r.bResult);
    EXPECT_EQ(r.error, strReason);
    EXPECT_EQ(r.lines, TextLines{"TXT " + strReason});
}

// A worked example: the group, the reference side, the raw values and the
// lines expected.
struct LinesCase
{
    const char* name;
    int nGroup;
    int nSide;
    Params params;
    TextLines expected;
};

// Runs every case through run(nGroup, nSide, params), which returns a
// Result, and expects it converted to exactly the lines of the case.
template <std::size_t N, class Run>
void ExpectCases(const LinesCase (&cases)[N], Run run)
{
    for (const LinesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Result r = run(c.nGroup, c.nSide, c.params);
        EXPECT_TRUE(r.bResult);
        EXPECT_EQ(r.lines, c.expected);
    }
}
} // namespace btltest
