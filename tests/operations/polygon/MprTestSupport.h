// Elements read from their record lines for the MPR text tests, the golden
// texts under tests/operations/polygon/mpr (ZAV_UPDATE_GOLDEN=1 rewrites
// them), and stand-ins for the pocket recognitions of a test.
#pragma once

#include "model/CPP.h"
#include "model/WZDBWerkzeug.h"
#include "operations/polygon/CPAF.h"
#include "operations/polygon/CPF_.h"
#include "operations/polygon/CPML.h"
#include "operations/polygon/CPSG.h"
#include "operations/polygon/CPZF.h"
#include "operations/polygon/MprPocket.h"

#include "../../zavfile/ZavTestHelpers.h"

#include <cstdlib>
#include <string>
#include <vector>

inline const char kBeamHead[] = "VERSION 3.2;\r\n"
                                "ELM     6000,2800,160,1;\r\n"
                                "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,"
                                "2320,7,Sturz,2200;\r\n";
inline const char kBoardHead[] = "VERSION 3.2;\r\n"
                                 "ELM     6000,2800,160,1;\r\n"
                                 "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n";
inline const char kOuterBoardHead[] = "VERSION 3.2;\r\n"
                                      "ELM     6000,2800,160,1;\r\n"
                                      "PLA1     3000,2800,12.5,0,0,1,Gips;\r\n";

class MprTest : public ZavFileTest
{
protected:
    void SetUp() override
    {
        ZavFileTest::SetUp();
        m_finders = GetMprPocketFinders();
    }
    void TearDown() override
    {
        GetMprPocketFinders() = m_finders;
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // Loads the element and returns its first polygon machining.
    CPPBearbeitung* LoadFirst(const std::string& text)
    {
        m_file.DeleteContents(false);
        if (!Load(m_file, text))
            return nullptr;
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            if (auto* pPoly = dynamic_cast<CPPBearbeitung*>(p))
                return pPoly;
        }
        return nullptr;
    }
    static std::string Utf8(const CString& s) { return CString(s).ToUtf8(); }
    static void ExpectGolden(const char* pszName, const CString& text)
    {
        const std::filesystem::path path = std::filesystem::path(ZAV_TEST_DATA) / "operations" /
                                           "polygon" / "mpr" / (std::string(pszName) + ".mpr");
        const std::string actual = Utf8(text);
        if (std::getenv("ZAV_UPDATE_GOLDEN"))
            std::ofstream(path, std::ios::binary) << actual;
        EXPECT_EQ(actual, ReadBytes(path)) << pszName;
    }
    // A tool entry: type, width, extra values 1..9 (9: largest pass depth).
    WZDBWerkzeug* Tool(double dTyp, double dExtra9 = 0)
    {
        m_tool.SetTyp(dTyp);
        m_tool.SetMassB(30);
        m_tool.SetLaenge(120);
        for (int i = 1; i <= 8; ++i)
            m_tool.SetExtraswert(i, i * 1.5);
        m_tool.SetExtraswert(9, dExtra9);
        return &m_tool;
    }
    CZavFile m_file;
    WZDBWerkzeug m_tool;
    MprPocketFinders m_finders; // as registered, put back after each test
};

// Stand-in for the axis-parallel rectangle recognition: a closed chain of
// five PP corners whose edges alternate between the axes.
inline int TestRectangle(CPtrList* pList, int, bool, CReal* pX, CReal* pY, CReal*, CReal* pCx,
                         CReal* pCy, bool, int)
{
    if (!pList || pList->GetCount() != 5)
        return 0;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        auto* v = static_cast<CPP*>(pList->GetNext(pos));
        if (v->GetTyp() != ZavTyp::kPP)
            return 0;
        x0 = std::min(x0, double(v->GetPM1()));
        x1 = std::max(x1, double(v->GetPM1()));
        y0 = std::min(y0, double(v->GetPM2()));
        y1 = std::max(y1, double(v->GetPM2()));
    }
    *pX = x1 - x0;
    *pY = y1 - y0;
    *pCx = (x0 + x1) / 2;
    *pCy = (y0 + y1) / 2;
    return 4;
}

// Stand-in for the strip recognition: three strips 100 apart.
inline int TestStrips(CPtrList* pList, int, bool, CReal w, std::vector<MprPocketStrip>& strips)
{
    strips.clear();
    for (int k = 0; k < 3; ++k)
        strips.push_back(
            {CPosition(CReal(50 + 100 * k), CReal(60), CReal(0)), CReal(40), w, CReal(-30)});
    return int(pList->GetCount()) - 1;
}
