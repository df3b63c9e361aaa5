// Colours from the editor INI file, transparency and type names.
#include "EditTestObjects.h"
#include "ZavTestHelpers.h"

#include "core/CElementText.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

// Drives the display side of CZavFile: an element is built in memory or loaded, a setting goes in
// through the file, and the effect is read back from the objects and from the values the file
// keeps. Colours travel from the INI file into the file's table by LoadColors and from there onto
// the objects by ApplyColors, so the two calls belong in that order. The last test holds two files
// loaded from the same bytes side by side, one set through the single setters, one through
// ApplyDisplaySettings, and compares them as DisplayState text. Tests that put objects into a file
// empty it with DeleteContents before it goes out of scope.
TEST(ZavFileColors, TableComesFromTheEditorIniWithDefaultsForBadValues)
{
    const CString strIni = CTools::GetEditorIniPath();
    // One accepted and two refused entries: 12 reaches type 7 as it stands, the selected colour 70
    // ends as 3, and the colour -1 of type 8 ends as 1. These are the defaults, 1 for the normal
    // and 3 for the selected colour; type 9, which has no entry written here, also answers 3.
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
    // A null key removes the whole section, so the entries do not reach later tests through the
    // shared INI file. The checks above are EXPECT, not ASSERT, so this clean-up runs even after
    // one of them fails.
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
    // Only type 20 was named, so the board of type 19 stays at 100. The file still records 50 as
    // the value for inner boards, while the module value keeps its -1 because no module type was
    // given.
    EXPECT_EQ(pPli2->GetDrawPercent(), 50);
    EXPECT_EQ(pPli1->GetDrawPercent(), 100);
    EXPECT_EQ(file.m_nInnerLayerTransparency, 50);
    EXPECT_EQ(file.m_nModulTransparency, -1);
    file.DeleteContents(false);
}

TEST(ZavFileColors, BoardsInTheBeamZoneTakeTheZoneColour)
{
    CZavFile file;
    // The beam spans Z 0 to 160. A board starting at 100 lies within that span; one starting at
    // 160 rests on its upper edge and no longer counts as inside.
    Adopt(file, new EditFrame(&file, 7, 0, 160));
    EditBoard* pInside = Adopt(file, new EditBoard(&file, 28, 15, 100));
    EditBoard* pOnTop = Adopt(file, new EditBoard(&file, 28, 15, 160));
    file.SetColorIndex(28, false, 9);
    EXPECT_TRUE(file.IsBoardInBeamZone(pInside));
    EXPECT_FALSE(file.IsBoardInBeamZone(pOnTop));
    // Both boards have type 28, yet only the one on top takes the type's colour 9. The inside
    // board takes the cached colour of entry 92, so the zone wins over the type.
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
    // The two lookups answer independently: type 99 has the keyword PLI10 but no type name of its
    // own, and type 62 has an empty keyword.
    EXPECT_EQ(file.GetTypeName(99), CString(L"Unbekannt"));
    EXPECT_EQ(CZavFile::GetKeyword(99), CString(L"PLI10"));
    EXPECT_EQ(file.GetTypeName(57), CString(L"PAF"));
    EXPECT_EQ(CZavFile::GetKeyword(62), CString());
}

namespace
{
// What the display settings give: each object's drawing values and what
// the element keeps for the objects made later.
std::string DisplayState(CZavFile& file)
{
    std::ostringstream s;
    // The walk takes the master list, not the current draw list, so objects outside the drawn list
    // are compared too and the line order does not depend on the list chosen.
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        s << p->GetTyp() << ':' << p->GetDrawPercent() << ',' << p->GetLineWidthDelta() << ','
          << p->GetZFlag2() << ',' << p->GetArrowSize();
        if (p->GetTyp() == ZavTyp::kKN)
            s << ",t" << p->GetTextSize();
        if (p->GetTyp() == ZavTyp::kSG)
            s << ",w" << p->GetSaege3DBreite().GetValue() << '/'
              << p->GetSaege3DBreiteA().GetValue();
        s << '\n';
    }
    s << "modules " << file.m_nModulTransparency << " inner " << file.m_nInnerLayerTransparency
      << " saw " << file.m_rSawWidth.GetValue() << '/' << file.m_rSawWidth2.GetValue() << " tool "
      << file.GetToolSize() << " marking " << file.m_fMarkingSize << '/' << file.m_fMarkingSize2
      << " z " << file.GetWriteZCoordinate() << '\n';
    return s.str();
}

// The settings given one at a time, as the view gave them.
void GiveOneByOne(CZavFile& file, const CZavFile::DisplaySettings& s)
{
    // Ten steps from the first layer of each side, since SetTypeTransparency changes a single type
    // per call.
    for (int n = 0; n < 10; ++n)
    {
        file.SetTypeTransparency(CTools::GetLayerTypeShifted(ZavTyp::kPLI1, n), s.nBoardPercent);
        file.SetTypeTransparency(CTools::GetLayerTypeShifted(ZavTyp::kPLA1, n), s.nBoardPercent);
    }
    file.SetTypeTransparency(ZavTyp::kModul, s.nModulPercent);
    file.SetSawWidth(file.GetDrawList(), s.rSawWidth);
    file.SetToolSize(s.fToolSize);
    file.SetMarkingStyle(s.fMarkingLineWidth, 0, 0, s.fTextSize);
    file.SetLineWidthDelta(s.fLineWidth);
    file.SetWriteZCoordinate(s.bWriteZ);
}

// The four floats stand side by side and would compile in any order: tool size, marking line
// width, text size, general line width.
CZavFile::DisplaySettings Settings(int nBoard, int nModul, double dSaw, float fTool, float fLine,
                                   float fText, float fWidth, bool bZ)
{
    CZavFile::DisplaySettings s;
    s.nBoardPercent = nBoard;
    s.nModulPercent = nModul;
    s.rSawWidth = CReal(dSaw);
    s.fToolSize = fTool;
    s.fMarkingLineWidth = fLine;
    s.fTextSize = fText;
    s.fLineWidth = fWidth;
    s.bWriteZ = bZ;
    return s;
}
} // namespace

// The settings in one walk give every object and the element what the
// settings one at a time gave: boards of every layer, modules, saw cuts
// (one without a width of its own), notches and vertices, with the front,
// the back or the marked list drawn, given once and given again.
TEST_F(ZavFileTest, TheDisplaySettingsInOneWalkGiveWhatTheyGaveOneByOne)
{
    std::string bytes =
        ReadBytes(std::filesystem::path(ZAV_TEST_DATA) / "editing" / "data" / "records.zav");
    bytes += "PLA10    600,600,15,0,0,3,OSB,-15;\nPLI7     600,600,15,0,0,3,OSB,160;\n";
    // The third step repeats the first after a different one, so a value left over from the second
    // would show. The fourth brings in the edge values -1 and 0.
    const CZavFile::DisplaySettings steps[] = {
        Settings(30, 50, 6, 0, 2, 100, 1, false),
        Settings(100, 100, 0, 12.5f, 0.5f, 250, 3, true),
        Settings(30, 50, 6, 0, 2, 100, 1, false),
        Settings(-1, 0, 8, 4, 1, 100, 0, true),
    };
    for (const int nList : {0, 1, 2})
    {
        CZavFile byOne, inOne;
        ASSERT_TRUE(Load(byOne, bytes));
        ASSERT_TRUE(Load(inOne, bytes));
        for (CZavFile* p : {&byOne, &inOne})
        {
            // One saw cut has no 3D width: it takes the view's.
            ObjectsOfType(*p, ZavTyp::kSG).front()->SetSaege3DBreite(CReal(0));
            // front() needs at least one saw cut in records.zav; an empty result would make the
            // call undefined.
            ObjectsOfType(*p, ZavTyp::kSG).front()->SetSaege3DBreiteA(CReal(0));
            if (nList == 1)
                p->SelectDrawOrder(180, 0);
            if (nList == 2)
                p->SwitchToMarkedList(true);
        }
        // The files must agree before the first setting, otherwise a later difference would say
        // nothing about the settings. It is an ASSERT for that reason.
        ASSERT_EQ(DisplayState(byOne), DisplayState(inOne));
        for (const CZavFile::DisplaySettings& s : steps)
        {
            GiveOneByOne(byOne, s);
            inOne.ApplyDisplaySettings(s);
            EXPECT_EQ(DisplayState(byOne), DisplayState(inOne)) << "list " << nList;
        }
        EXPECT_EQ(Output(byOne), Output(inOne));
        byOne.DeleteContents(false);
        inOne.DeleteContents(false);
    }
}
