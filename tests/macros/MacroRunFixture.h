// Macros from the macro folder, run by a real element window with its one
// undo snapshot: the fixture of the tests that a failed macro leaves an
// element that one Undo restores.
#pragma once

#include "../view/ElementWindowKit.h"

#include "macros/CMakro.h"
#include "macros/CZavInterface.h"
#include "view/CMacroServices.h"

#include "core/CTools.h"
#include "core/ZavLimits.h"
#include "platform/CRecordingMessageSink.h"
#include "platform/PrivateProfile.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class MacroRunFixture : public ElementWindowFixture
{
protected:
    void SetUp() override
    {
        ElementWindowFixture::SetUp();
        m_macros = m_root / "drives" / "c" / "macros";
        std::filesystem::create_directories(m_macros);
        setenv("ZAV_DRIVE_ROOT", (m_root / "drives").c_str(), 1);
        CMacroServices::Install(&CMakro::Make, &CZavInterface::Make);
    }
    void TearDown() override
    {
        CMacroServices::Install(nullptr, nullptr);
        unsetenv("ZAV_DRIVE_ROOT");
        ElementWindowFixture::TearDown();
    }
    static std::string Text(CZavFile* pFile)
    {
        std::vector<CString> lines;
        pFile->GetOutputLines(lines, true);
        return CZavFile::EncodeLines(lines, pFile->m_bUnicode);
    }
    // Runs the change, then a refused entry, a run-time error or the step
    // limit, on the element text each time; changed tells that the change
    // took place before the failure, and one Undo must give the text back.
    void ExpectOneUndoAfterFailedMacros(const char* pszElement, const std::string& change,
                                        const std::function<bool(CZavFile*)>& changed)
    {
        std::ofstream(m_root / "element.zav", std::ios::binary) << pszElement;
        const struct
        {
            const char* pszName;
            std::string text;
        } macros[] = {
            {"REFUSED.WMK",
             change + "If Not PLI(0, 1, 1, 1, 0, 0, 1, \"x\", 0) Then Err.Raise 5\n"},
            {"RUNTIME.WMK", change + "Dim n\nn = 1 / 0\n"},
            {"STEPS.WMK", change + "Do\nLoop\n"},
        };
        const CString strIni = CTools::GetEditorIniPath();
        WritePrivateProfileString(L"General", ZavLimits::kMacroStepLimit, L"5000", strIni);
        for (const auto& m : macros)
        {
            SCOPED_TRACE(m.pszName);
            CRecordingMessageSink sink;
            std::ofstream(m_macros / m.pszName) << m.text;
            auto w = OpenElementWindow((m_root / "element.zav").string());
            const std::string before = Text(w->File());
            EXPECT_FALSE(w->frame->RunMacro(1000, 0, CString(L"C:\\MACROS\\") + m.pszName));
            EXPECT_TRUE(changed(w->File()));
            w->File()->Undo();
            EXPECT_EQ(Text(w->File()), before);
        }
        WritePrivateProfileString(L"General", ZavLimits::kMacroStepLimit, nullptr, strIni);
    }
    std::filesystem::path m_macros;
};
