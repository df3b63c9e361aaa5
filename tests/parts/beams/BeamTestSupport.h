// Helpers of the beam tests: an element that owns what the tests make, beams
// read from record lines as the element reader hands them over, and a
// private configuration folder for the corner check's debug file.
#pragma once

#include "model/CModul.h"
#include "parts/beams/CBT6.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Gives each beam test its own CZavFile and a temporary configuration folder. Read4 and Read6
// create a beam, hand it to the file's object list through Adopt and fill it from a record line. A
// module passed to them must come from Module first, since its corner becomes the origin of the
// line's coordinates. TearDown empties the file and puts the environment back, so pointers
// obtained from the helpers end with the test.
class BeamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/beams-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // The value is copied because setenv below may invalidate the pointer, and the flag tells
        // an unset variable from an empty one.
        m_strOldConfig = old ? old : "";
        m_bHadConfig = old != nullptr;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        if (m_bHadConfig)
            setenv("XDG_CONFIG_HOME", m_strOldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // With an error code, remove_all reports a failure without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    template <class T>
    T* Adopt(T* p)
    {
        // The list takes over the object, so p has to come from new and must not be deleted by the
        // test.
        m_file.GetObjectList()->AddTail(p);
        return p;
    }
    CBT4* Read4(const wchar_t* pszLine, CModul* pModul = nullptr)
    {
        return Read(Adopt(new CBT4(&m_file)), pszLine, pModul);
    }
    CBT6* Read6(const wchar_t* pszLine, CModul* pModul = nullptr)
    {
        return Read(Adopt(new CBT6(&m_file)), pszLine, pModul);
    }
    template <class T>
    T* Read(T* p, const wchar_t* pszLine, CModul* pModul)
    {
        CPosition origin;
        if (pModul)
        {
            // The module link is set before the reading, which already rebuilds the line relative
            // to the module.
            p->SetInModulList(true);
            p->SetParentModul(pModul);
            origin = CPosition(pModul->GetXLU(), pModul->GetYLU(), pModul->GetZLU());
        }
        CBT4::ReadFromElement(p, CString(pszLine), origin);
        return p;
    }
    CModul* Module(const wchar_t* pszLine)
    {
        CModul* m = Adopt(new CModul(&m_file, 9));
        m->SetFromZavLine(CString(pszLine), 0, 0, 0);
        return m;
    }
    std::string DebugFileText() const
    {
        const std::filesystem::path p = m_dir / "ZavEditor" / "PruefeBT4orBT6_Punkte.txt";
        std::string s;
        // A file that was not written gives an empty text, the same as an empty file.
        if (FILE* f = std::fopen(p.c_str(), "rb"))
        {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                s.append(buf, n);
            std::fclose(f);
        }
        return s;
    }
    static double D(const CReal& r) { return r.GetValue(); }

    CZavFile m_file;
    std::filesystem::path m_dir;
    std::string m_strOldConfig;
    bool m_bHadConfig = false;
};

inline std::string Text(const CString& s) { return s.ToUtf8(); }
