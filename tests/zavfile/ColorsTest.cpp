// Colours from the editor INI file, transparency and type names.
#include "EditTestObjects.h"

#include "core/CElementText.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

TEST(ZavFileColors, TableComesFromTheEditorIniWithDefaultsForBadValues)
{
    const CString strIni = CTools::GetEditorIniPath();
    WritePrivateProfileString(L"Color3D", L"7", L"12", strIni);
    WritePrivateProfileString(L"Color3DSelected", L"7", L"70", strIni);
    WritePrivateProfileString(L"Color3D", L"8", L"-1", strIni);
    CZavFile file;
    EditFrame* pBeam = Adopt(file, new EditFrame(&file, 7));
    file.LoadColors();
    file.ApplyColors();
    EXPECT_EQ(pBeam->GetColor(), 12);
    EXPECT_EQ(pBeam->GetColorSelected(), 3);
    EXPECT_EQ(file.GetColorIndex(8, false), 1);
    EXPECT_EQ(file.GetColorIndex(9, true), 3);
    WritePrivateProfileString(L"Color3D", nullptr, nullptr, strIni);
    WritePrivateProfileString(L"Color3DSelected", nullptr, nullptr, strIni);
    file.DeleteContents(false);
}

TEST(ZavFileColors, TransparencyChangesOneTypeAndRemembersInnerBoards)
{
    CZavFile file;
    EditBoard* pPli2 = Adopt(file, new EditBoard(&file, 20, 10));
    EditBoard* pPli1 = Adopt(file, new EditBoard(&file, 19, 10));
    file.SetDrawList(file.GetObjectList());
    file.SetTypeTransparency(20, 50);
    EXPECT_EQ(pPli2->GetDrawPercent(), 50);
    EXPECT_EQ(pPli1->GetDrawPercent(), 100);
    EXPECT_EQ(file.m_nInnerLayerTransparency, 50);
    EXPECT_EQ(file.m_nModulTransparency, -1);
    file.DeleteContents(false);
}

TEST(ZavFileColors, BoardsInTheBeamZoneTakeTheZoneColour)
{
    CZavFile file;
    Adopt(file, new EditFrame(&file, 7, 0, 160));
    EditBoard* pInside = Adopt(file, new EditBoard(&file, 28, 15, 100));
    EditBoard* pOnTop = Adopt(file, new EditBoard(&file, 28, 15, 160));
    file.SetColorIndex(28, false, 9);
    EXPECT_TRUE(file.IsBoardInBeamZone(pInside));
    EXPECT_FALSE(file.IsBoardInBeamZone(pOnTop));
    file.ApplyBoardColorsAll(true);
    EXPECT_EQ(pOnTop->GetColor(), 9);
    EXPECT_EQ(pInside->GetColor(), CTools::GetCachedObjectColour(92, false));
    file.DeleteContents(false);
}

TEST(ZavFileColors, ExtentsAndTypeNames)
{
    CZavFile file;
    file.m_rMaxX = 6000;
    file.m_rMaxY = 2500;
    file.m_rMaxZ = 200;
    EXPECT_DOUBLE_EQ(file.GetMaxExtent().GetValue(), 6000);
    EXPECT_EQ(file.GetTypeName(99), CString(L"Unbekannt"));
    EXPECT_EQ(CZavFile::GetKeyword(99), CString(L"PLI10"));
    EXPECT_EQ(file.GetTypeName(57), CString(L"PAF"));
    EXPECT_EQ(CZavFile::GetKeyword(62), CString());
}
