// The element navigator's logic without a window: the three lists of an
// element, the choose handlers, the search steps, the pending-flag rule
// and an element that changes under a pending search.
#include "MacrosTestApp.h"

#include "macros/CMenuViewLogic.h"

#include "view/CViewForm.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/PrivateProfile.h"
#include "platform/CRecordingMessageSink.h"
#include "zavfile/CZavFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Inner boards in layers 1 and 3, outer boards in layer 1, beams, a text
// line among the header lines and one between the studs.
const char* const kElement = "VERSION 3.2;\n"
                             "ANR     1;\n"
                             "TXT     navigator test;\n"
                             "ELN     nav;\n"
                             "ELA     INNEN;\n"
                             "ELM     3000,2800,160,1;\n"
                             "UG       3000,60,160,0,0,2,Schwelle;\n"
                             "QS       2680,60,160,0,60,2,Stiel;\n"
                             "TXT     between the studs;\n"
                             "QS       2680,60,160,1000,60,2,Stiel;\n"
                             "QS       2680,60,160,2000,60,2,Stiel;\n"
                             "PLI1     3000,2800,12.5,0,0,1,Gips;\n"
                             "PLI3     1500,2800,12.5,0,0,3,Gips;\n"
                             "PLI3     1500,2800,12.5,1500,0,3,Gips;\n"
                             "PLA1     3000,2800,15,0,0,5,OSB;\n";

// The property form as the navigator sees it: selecting an object makes it
// the view's selection, and the list change reports it back.
class CNavForm : public CViewForm, public CMenuViewHost
{
public:
    CZavFile* GetNavigatorFile() override { return pFile; }
    CViewForm* GetNavigatorForm() override { return this; }
    bool HasNavigatorView() override { return true; }
    C3DObject* GetViewSelection() override { return pSelected; }
    void SelectObject(C3DObject* p) override
    {
        pSelected = p;
        selected.push_back(p);
    }
    void OnSelChangeObjectList() override
    {
        if (pLogic)
            pLogic->FillFromElement(pSelected, pSelected ? 0 : -1, true);
    }
    void SelectFirstEntry() override { ++nFirstEntry; }

    CZavFile* pFile = nullptr;
    CMenuViewLogic* pLogic = nullptr;
    C3DObject* pSelected = nullptr;
    std::vector<C3DObject*> selected;
    int nFirstEntry = 0;
};

class MenuViewLogicTest : public MacrosTest
{
protected:
    void SetUp() override
    {
        MacrosTest::SetUp();
        const CString strFile = CTools::GetLanguageFilePath(0, L"ZavWorks");
        WritePrivateProfileString(L"Sprache", L"1062", L"Innen", strFile);
        WritePrivateProfileString(L"Sprache", L"1063", L"Aussen", strFile);
        WriteLanguageText(0, 22350, L"Ohne Seite");
        WriteLanguageText(0, 21015, L"Alle");
    }
    void Load(const char* pszText)
    {
        const std::filesystem::path path = m_root / "nav.zav";
        std::ofstream(path, std::ios::binary) << pszText;
        m_file.Load(CString::FromUtf8(path.string()), nullptr, nullptr);
        m_form.pFile = &m_file;
        m_form.pLogic = &m_logic;
        m_logic.RefillFromFile(nullptr);
    }
    void TearDown() override
    {
        m_file.DeleteContents(false);
        MacrosTest::TearDown();
    }
    std::vector<C3DObject*> Objects()
    {
        std::vector<C3DObject*> v;
        CObList* pList = m_file.GetObjectList();
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            v.push_back(static_cast<C3DObject*>(pList->GetNext(pos)));
        return v;
    }
    // The nth object with the keyword, in file order.
    C3DObject* Nth(const wchar_t* pszKeyword, int n)
    {
        for (C3DObject* p : Objects())
        {
            if (m_file.GetTypeName(p->GetTyp()) == pszKeyword && n-- == 0)
                return p;
        }
        return nullptr;
    }
    // Picks the entry with the text in a combo and runs the rule for it.
    void Choose(int nCombo, const std::string& strUtf8)
    {
        const CString strEntry = CString::FromUtf8(strUtf8);
        CMenuViewCombo& combo = m_logic.Combo(nCombo);
        combo.nSel = -1;
        for (size_t i = 0; i < combo.entries.size(); ++i)
        {
            if (combo.entries[i] == strEntry)
                combo.nSel = static_cast<int>(i);
        }
        ASSERT_GE(combo.nSel, 0) << strUtf8;
        m_logic.OnSelectionChange(nCombo, false);
    }
    // The entries of a combo, joined by "|".
    std::string Entries(int nCombo) const
    {
        std::string s;
        for (const CString& str : m_logic.Combo(nCombo).entries)
            s += (s.empty() ? "" : "|") + str.ToUtf8();
        return s;
    }
    std::string Shown(int nCombo) const
    {
        const CMenuViewCombo& c = m_logic.Combo(nCombo);
        return c.nSel < 0 ? "-" : c.entries[static_cast<size_t>(c.nSel)].ToUtf8();
    }

    CZavFile m_file;
    CNavForm m_form;
    CMenuViewLogic m_logic{&m_form};
};

std::string S(int nSide) { return CMenuViewLogic::SideText(nSide).ToUtf8(); }

std::string Join(std::initializer_list<std::string> items)
{
    std::string s;
    for (const std::string& item : items)
        s += (s.empty() ? "" : "|") + item;
    return s;
}
} // namespace

TEST_F(MenuViewLogicTest, ListsOfAnElementWithTwoSidesAndThreeLayers)
{
    Load(kElement);
    EXPECT_EQ(m_logic.GetSideList(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Entries(0), Join({S(0), S(1), S(2), S(3)}));
    // Nothing chosen yet: the all-sides entry, layer 0, and no kinds there.
    EXPECT_EQ(Shown(0), S(3));
    EXPECT_EQ(Entries(1), Join({"0"}));
    EXPECT_TRUE(Entries(2).empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_logic.Combo(i).nIndex, i);

    Choose(0, S(0)); // the first inner board, and the lists follow it
    ASSERT_EQ(m_form.pSelected, Nth(L"PLI1", 0));
    EXPECT_EQ(Entries(1), Join({"1", "3"}));
    EXPECT_EQ(Shown(1), "1");
    EXPECT_EQ(Entries(2), Join({"PLI1"}));

    Choose(0, S(2)); // the beams, in the layer they carry
    EXPECT_EQ(m_form.pSelected, Nth(L"UG", 0));
    EXPECT_EQ(Entries(1), Join({"1"}));
    EXPECT_EQ(Shown(1), "1");
    EXPECT_EQ(Entries(2), Join({"UG", "QS", "TXT"}));
    EXPECT_EQ(Shown(2), "UG");
}

TEST_F(MenuViewLogicTest, ChoosingALayerSelectsItsFirstObject)
{
    Load(kElement);
    Choose(0, S(0));
    Choose(1, "3");
    EXPECT_EQ(m_form.pSelected, Nth(L"PLI3", 0));
    EXPECT_EQ(Shown(1), "3");
    EXPECT_EQ(Entries(2), Join({"PLI3"}));
}

TEST_F(MenuViewLogicTest, KindsAreFoundForwardAndBackWithoutWrapping)
{
    // Fault mended: beams carry layer 1, and a fixed layer 0 of their side found no kind.
    Load(kElement);
    Choose(0, S(2));
    Choose(2, "QS");
    C3DObject* pStud[3] = {Nth(L"QS", 0), Nth(L"QS", 1), Nth(L"QS", 2)};
    ASSERT_EQ(m_form.pSelected, pStud[0]);
    m_logic.OnSearchMessage(2, false);
    EXPECT_EQ(m_form.pSelected, pStud[1]);
    m_logic.OnSearchMessage(2, false);
    EXPECT_EQ(m_form.pSelected, pStud[2]);
    const size_t nSelections = m_form.selected.size();
    m_logic.OnSearchMessage(2, false); // the last one: nothing, no wrap to the first
    EXPECT_EQ(m_form.pSelected, pStud[2]);
    EXPECT_EQ(m_form.selected.size(), nSelections);
    m_logic.OnSearchMessage(2, true);
    EXPECT_EQ(m_form.pSelected, pStud[1]);
    m_logic.OnSearchMessage(2, true);
    m_logic.OnSearchMessage(2, true); // the first one: no wrap to the last
    EXPECT_EQ(m_form.pSelected, pStud[0]);
    // The side and layer lists send the message too, and nothing happens.
    m_logic.OnSearchMessage(0, false);
    m_logic.OnSearchMessage(1, false);
    EXPECT_EQ(m_form.pSelected, pStud[0]);
}

TEST_F(MenuViewLogicTest, OneEnterThatClosesAListRunsTheHandlerOnce)
{
    Load(kElement);
    Choose(0, S(0));
    m_logic.Combo(1).nSel = 1; // layer 3
    const size_t n = m_form.selected.size();
    m_logic.OnSelectionChange(1, true);  // closed up with Enter
    m_logic.OnSelectionChange(1, false); // the selection change that follows
    EXPECT_EQ(m_form.selected.size(), n + 1);
    EXPECT_FALSE(m_logic.IsPending(1));
    // A pending flag left by a close-up is cleared when the page shows.
    m_logic.OnSelectionChange(1, true);
    m_logic.ClearPending();
    m_logic.OnSelectionChange(1, false);
    EXPECT_EQ(m_form.selected.size(), n + 3);
}

TEST_F(MenuViewLogicTest, AllSidesSelectsTheFormsFirstEntryAndStaysShown)
{
    Load(kElement);
    Choose(0, S(1));
    Choose(0, S(3));
    EXPECT_EQ(m_form.nFirstEntry, 1);
    EXPECT_EQ(Shown(0), S(3));
    EXPECT_EQ(m_logic.Combo(1).nSel, 0);
}

TEST_F(MenuViewLogicTest, ATextRecordShowsAllSidesOrThePartBeforeIt)
{
    Load(kElement);
    Choose(0, S(0));
    C3DObject* pHeaderText = Nth(L"TXT", 0);
    ASSERT_TRUE(m_file.IsObjectInFile(pHeaderText));
    m_logic.FillFromElement(pHeaderText, 0, true);
    EXPECT_EQ(Shown(0), S(3));
    EXPECT_EQ(Shown(1), "0");
    C3DObject* pStudText = Nth(L"TXT", 1);
    ASSERT_FALSE(m_file.IsObjectInFile(pStudText));
    m_logic.FillFromElement(pStudText, 3, true); // the stud before it
    EXPECT_EQ(Shown(0), S(2));
    EXPECT_EQ(Shown(1), "1");
    // No object at all: side 0 and layer 0, whose layers the layer list holds.
    m_logic.FillFromElement(nullptr, -1, true);
    EXPECT_EQ(Shown(0), S(0));
    EXPECT_EQ(m_logic.GetLayerList(), (std::vector<int>{1, 3}));
}

TEST_F(MenuViewLogicTest, ChoosingALayerWithoutASideTellsTheUser)
{
    Load(kElement);
    CRecordingMessageSink sink;
    m_logic.Combo(0).nSel = -1;
    m_logic.Combo(1).nSel = 0;
    m_logic.OnSelectionChange(1, false);
    ASSERT_EQ(sink.Boxes().size(), 1u);
    EXPECT_NE(sink.Boxes()[0].m_strCaption.Find(L" [MenuViewDlg - 1]"), -1);
    EXPECT_EQ(m_logic.Combo(1).nSel, -1);
    EXPECT_TRUE(m_form.selected.empty());
}

TEST_F(MenuViewLogicTest, AnEmptyElementShowsTheFourSidesAndSelectsNothing)
{
    Load("VERSION 3.2;\nANR     1;\n");
    EXPECT_TRUE(m_logic.GetSideList().empty());
    EXPECT_EQ(Entries(0), Join({S(0), S(1), S(2), S(3)}));
    for (int nSide = 0; nSide <= 3; ++nSide)
        Choose(0, S(nSide));
    EXPECT_TRUE(m_form.selected.empty());
    m_logic.OnSearchMessage(2, false);
    EXPECT_TRUE(m_form.selected.empty());
}

TEST_F(MenuViewLogicTest, ASearchAfterAnEditStartsFromTheSelectionInTheChangedElement)
{
    Load(kElement);
    Choose(0, S(2));
    Choose(2, "QS");
    ASSERT_EQ(m_form.pSelected, Nth(L"QS", 0));
    C3DObject* pLast = Nth(L"QS", 2);
    m_file.DeleteWithPartner(Nth(L"QS", 1)); // the next stud goes
    m_logic.RefillFromFile(nullptr);         // the lists are new, no kind is chosen
    EXPECT_EQ(Shown(0), S(2));
    EXPECT_EQ(Entries(2), Join({"UG", "QS", "TXT"}));
    EXPECT_EQ(Shown(2), "-");
    m_logic.OnSearchMessage(2, false);
    EXPECT_EQ(m_form.pSelected, Nth(L"QS", 0));
    m_form.OnSelChangeObjectList(); // the form reports its selection again
    EXPECT_EQ(Shown(2), "QS");
    m_logic.OnSearchMessage(2, false);
    EXPECT_EQ(m_form.pSelected, pLast);
}
