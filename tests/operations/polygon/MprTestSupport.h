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

// The heads end with CR LF so that a test can append its element record directly. They hold the
// part the element belongs to, which LoadFirst has to pass over.
inline const char kBeamHead[] = "VERSION 3.2;\r\n"
                                "ELM     6000,2800,160,1;\r\n"
                                "BT4      1260,120,160,1200,2320,1200,2200,2460,2200,2460,"
                                "2320,7,Sturz,2200;\r\n";
inline const char kBoardHead[] = "VERSION 3.2;\r\n"
                                 "ELM     6000,2800,160,1;\r\n"
                                 "PLI1     3000,2800,12.5,0,0,1,Gips;\r\n";
// Differs from kBoardHead only in the keyword, PLA1 instead of PLI1, so differing texts come from
// the board layer alone.
inline const char kOuterBoardHead[] = "VERSION 3.2;\r\n"
                                      "ELM     6000,2800,160,1;\r\n"
                                      "PLA1     3000,2800,12.5,0,0,1,Gips;\r\n";

class MprTest : public ZavFileTest
{
protected:
    void SetUp() override
    {
        ZavFileTest::SetUp();
        // A copy of the table, taken before the test can change an entry; TearDown writes it back
        // through the returned reference.
        m_finders = GetMprPocketFinders();
    }
    void TearDown() override
    {
        GetMprPocketFinders() = m_finders;
        // The elements go before the base fixture is taken down, the reverse of the order in
        // SetUp.
        m_file.DeleteContents(false);
        ZavFileTest::TearDown();
    }
    // Loads the element and returns its first polygon machining.
    CPPBearbeitung* LoadFirst(const std::string& text)
    {
        // Empties the file first, so a pointer from an earlier LoadFirst must not be used after
        // this call.
        m_file.DeleteContents(false);
        if (!Load(m_file, text))
            return nullptr;
        for (POSITION pos = m_file.GetObjectList()->GetHeadPosition(); pos;)
        {
            auto* p = static_cast<C3DObject*>(m_file.GetObjectList()->GetNext(pos));
            // The part from the head is in the list too; the cast gives null for it and the search
            // goes on. Callers must check for null, which also stands for a failed load.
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
        // Any value of the variable switches rewriting on, even 0. The temporary stream closes at
        // the end of its statement, so the comparison reads the finished file.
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
