// Display state, deactivation, record text and saved state.
#include "ModelTestObjects.h"

#include <gtest/gtest.h>

TEST(C3DObjectDisplay, DrawnFollowsHiddenAndDeactivated)
{
    // Holds one action and the flags expected after it. A single object goes through all steps, so
    // each row builds on the one before. Drawn is true only when neither flag is set: unhiding in
    // the third step still leaves the object undrawn, since it was deactivated in the second, and
    // only activating it in the fourth brings it back.
    struct Step
    {
        int op;
        bool hidden, deactivated, drawn;
    };
    // op: 0 hide, 1 unhide, 2 deactivate, 3 activate, 4 toggle
    const Step steps[] = {{0, true, false, false}, {2, true, true, false},  {1, false, true, false},
                          {3, false, false, true}, {4, false, true, false}, {4, false, false, true},
                          {0, true, false, false}, {4, true, true, false}};
    TestObject obj(nullptr, 12);
    EXPECT_TRUE(obj.IsDrawn());
    for (const Step& s : steps)
    {
        switch (s.op)
        {
        case 0: obj.SetHidden(true); break;
        case 1: obj.SetHidden(false); break;
        case 2: obj.SetDeactivated(true, false); break;
        case 3: obj.SetDeactivated(false, false); break;
        case 4: obj.ToggleDeactivated(false); break;
        }
        EXPECT_EQ(obj.IsHidden(), s.hidden);
        EXPECT_EQ(obj.IsDeactivated(), s.deactivated);
        EXPECT_EQ(obj.IsDrawn(), s.drawn);
    }
}

TEST(C3DObjectDisplay, InvalidityCode)
{
    TestObject obj(nullptr, 12);
    EXPECT_EQ(obj.GetUngueltig(), 0);
    // Deactivation alone reads as code 1, without any code having been set.
    obj.SetDeactivated(true, false);
    EXPECT_EQ(obj.GetUngueltig(), 1);
    // A code that was set takes precedence over the 1 from deactivation, which is still in force
    // here.
    obj.SetUngueltig(7);
    EXPECT_EQ(obj.GetUngueltig(), 7);
    EXPECT_FALSE(obj.IsUngueltig11());
    obj.SetUngueltig(11);
    EXPECT_TRUE(obj.IsUngueltig11());
}

TEST(C3DObjectDisplay, DrawColourFollowsSelection)
{
    TestObject obj(nullptr, 12);
    TestObject special(nullptr, 94);
    // Type 94 starts with a colour of its own.
    EXPECT_EQ(special.GetColor(), 35);
    obj.SetColor(5);
    obj.SetColorSelected(6);
    EXPECT_EQ(obj.GetDrawColor(), 5);
    obj.SetSelectState(1);
    EXPECT_EQ(obj.GetDrawColor(), 6);
    obj.Deselect();
    EXPECT_EQ(obj.GetSelectState(), 0);
    // The edge colour reads 15 although 5 and 6 were set above, so it follows neither the normal
    // nor the selected colour.
    EXPECT_EQ(obj.GetEdgesColor(), 15);
}

TEST(C3DObjectDisplay, LabelPosition)
{
    TestObject obj(nullptr, 12);
    EXPECT_FALSE(obj.HasLabelPosition());
    obj.SetLabelPosition(10, 20, 4, false, 7.0f, 100013, 80, 0.5f);
    EXPECT_TRUE(obj.HasLabelPosition());
    EXPECT_EQ(obj.GetLabelX(), 10);
    EXPECT_EQ(obj.GetMarkerColor(), 4);
    EXPECT_FALSE(obj.IsMarkerSphere());
    EXPECT_EQ(obj.GetMarkerDrawStyle(), 100013);
    EXPECT_EQ(obj.GetMarkerAlpha(), 80);
    EXPECT_FLOAT_EQ(obj.GetLabelDepth(), 0.5f);
    // Marking the position invalid also wipes the coordinates: x goes back to INT_MIN, the value
    // for unset. Setting the flag again therefore does not bring the position back.
    obj.SetLabelPositionValid(false);
    EXPECT_FALSE(obj.HasLabelPosition());
    EXPECT_EQ(obj.GetLabelX(), INT_MIN);
    obj.SetLabelPositionValid(true);
    EXPECT_FALSE(obj.HasLabelPosition()); // coordinates are unset
    // INT_MIN for x counts as unset even when a full position is passed in with a usable y.
    obj.SetLabelPosition(INT_MIN, 3, 0, true, 1.0f, 100012, 1, 1.0f);
    EXPECT_FALSE(obj.HasLabelPosition());
}

TEST(C3DObjectRecordText, DeactivationPrefix)
{
    TestObject obj(nullptr, 12);
    obj.SetText(CString(L"BOX     1,2,3;"));
    EXPECT_EQ(obj.GetDisplayText(), CString(L"BOX     1,2,3;"));
    // The prefix appears in the display text as long as the object is deactivated, so there is no
    // need to set the text again.
    obj.SetDeactivated(true, false);
    EXPECT_EQ(obj.GetDisplayText(), CString(L"TXT // BOX     1,2,3;"));
    // Stores the text as it is displayed at this moment, prefix included.
    obj.SaveOrgString();
    EXPECT_EQ(obj.GetOrgText(), CString(L"TXT // BOX     1,2,3;"));
    obj.SetDeactivated(false, false);
    // Once the object is active again, GetOrgString gives the record without the prefix, although
    // the text stored above was taken with it.
    EXPECT_EQ(obj.GetOrgString(), CString(L"BOX     1,2,3;"));
}

TEST(C3DObjectRecordText, KeywordSpacing)
{
    // The spacing is the run of blanks after the first word of the displayed text. "BOX
    // 1,2,3;" gives five blanks, and leading blanks as in "  OG 1;" are not counted. When
    // deactivated, the first word is the TXT of the prefix, so the same BOX record gives one
    // blank. With no blank after the word, or no text at all, the result is empty.
    struct Case
    {
        const wchar_t* text;
        bool deactivated;
        const wchar_t* spacing;
    };
    const Case cases[] = {{L"BOX     1,2,3;", false, L"     "},
                          {L"  OG 1;", false, L" "},
                          {L"BOX     1,2,3;", true, L" "},
                          {L"BOX;", false, L""},
                          {L"", false, L""}};
    for (const Case& c : cases)
    {
        TestObject obj(nullptr, 12);
        obj.SetText(CString(c.text));
        obj.SetDeactivated(c.deactivated, false);
        EXPECT_EQ(obj.GetKeywordSpacing(), CString(c.spacing)) << c.text;
        // For this plain test object the record fields consist of the spacing and nothing else.
        EXPECT_EQ(obj.GetRecordFields(), CString(c.spacing));
    }
}

TEST(C3DObjectRecordText, CountFields)
{
    // The counts match the number of commas up to the first semicolon, plus one for that
    // semicolon. "BOX 1,2,3;" has two commas and a semicolon, so 3; without the semicolon the last
    // field is not counted and the result is 2. What follows the first semicolon is ignored, so
    // "A,B;C,D;" gives 2.
    struct Case
    {
        const wchar_t* text;
        int n;
    };
    const Case cases[] = {{L"", 0},          {L"BOX 1,2,3;", 3}, {L"BOX 1,2,3;,,,", 3},
                          {L"BOX 1,2,3", 2}, {L";", 1},          {L"A,B;C,D;", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(C3DObject::CountFields(CString(c.text)), c.n) << c.text;
}

TEST(C3DObjectRecordText, TypeNameFromTheElementTexts)
{
    TestObject loose(nullptr, 12);
    EXPECT_TRUE(loose.GetTypeName().IsEmpty());
    // Being owned by a file is not enough: in a newly made file the name is still empty, just as
    // it is for the object without an owner.
    CZavFile file;
    TestObject obj(&file, 12);
    EXPECT_TRUE(obj.GetTypeName().IsEmpty());
}

TEST(C3DObjectSavedState, SaveChangeRestoreRoundTrip)
{
    CZavFile file;
    TestBeam part(&file);
    TestOp obj(&file, 12);
    // The part must be linked before SaveState, since the save takes the current part as the saved
    // one.
    obj.SetParentBauteil(&part);
    obj.SetLaenge(CReal(100.0));
    obj.SetBreite(CReal(20.0));
    obj.SetName(CString(L"A"));
    obj.StoreIndex(3);
    obj.SetText(CString(L"BOX 1;"));
    obj.SetPosition(CReal(1.0), CReal(2.0), CReal(3.0));
    obj.SetBezugsebene(2);
    obj.SaveState();
    EXPECT_EQ(obj.GetOrgBauteil(), &part);

    // Each value set above is changed before the restore. A value that the restore left out would
    // then show its new state, for instance a length of 5 where 100 is expected.
    obj.SetLaenge(CReal(5.0));
    obj.SetBreite(CReal(6.0));
    obj.SetName(CString(L"B"));
    obj.SetIndex(9);
    obj.SetText(CString(L"BOX 2;"));
    obj.SetPosition(CReal(7.0), CReal(8.0), CReal(9.0));
    obj.SetBezugsebene(4);
    obj.SetDeactivated(true, false);
    obj.SetParentBauteil(nullptr);
    obj.RestoreState(false, false, false);

    EXPECT_TRUE(obj.GetLaenge() == 100.0);
    EXPECT_TRUE(obj.GetBreite() == 20.0);
    EXPECT_EQ(obj.GetName(), CString(L"A"));
    EXPECT_EQ(obj.GetIndex(), 3);
    EXPECT_EQ(obj.GetText(), CString(L"BOX 1;"));
    EXPECT_TRUE(obj.GetPosZ() == 3.0);
    EXPECT_EQ(obj.GetBezugsebene(), 2);
    EXPECT_FALSE(obj.IsDeactivated());
    EXPECT_TRUE(obj.GetLengthExtra1() == 0.0);
    EXPECT_TRUE(obj.GetLengthExtra2() == 0.0);
    EXPECT_EQ(obj.GetOrgBauteil(), &part); // the restore leaves the saved part
}

TEST(C3DObjectSavedState, CopyToSavedKeepsLengthAndSavedPart)
{
    TestBeam part(nullptr);
    TestOp obj(nullptr, 12);
    obj.SetLaenge(CReal(10.0));
    obj.SetParentBauteil(&part);
    // Stores length 10 and the part as the saved state that CopyToSaved has to respect.
    obj.SaveState();
    obj.SetLaenge(CReal(20.0));
    obj.SetBreite(CReal(30.0));
    obj.SetParentBauteil(nullptr);
    // Takes over the current width 30, but leaves the saved length at 10 although the current one
    // is 20. It also keeps the saved part although the current link is null.
    obj.CopyToSaved();
    EXPECT_TRUE(obj.GetSavedLaenge() == 10.0);
    EXPECT_TRUE(obj.GetSavedBreite() == 30.0);
    EXPECT_EQ(obj.GetOrgBauteil(), &part);
    obj.SetOrgBauteil(nullptr);
}

TEST(C3DObjectSavedState, SingleSavedValues)
{
    TestObject obj(nullptr, 12);
    // The saved coordinates can be written on their own, with no SaveState before. A later
    // SaveState replaces them with the current position, so 4 and 5 become 1 and 2.
    obj.SetSavedXY(CReal(4.0), CReal(5.0));
    EXPECT_TRUE(obj.GetSavedX() == 4.0);
    EXPECT_TRUE(obj.GetSavedY() == 5.0);
    obj.SetPosition(CReal(1.0), CReal(2.0), CReal(0.0));
    obj.SaveState();
    EXPECT_TRUE(obj.GetSavedX() == 1.0);
    EXPECT_TRUE(obj.GetSavedY() == 2.0);
    obj.SetSavedName(CString(L"N"));
    obj.SetSavedText(CString(L"T"));
    obj.SetSavedIndex(8);
    obj.SetSavedDeactivated(true);
    obj.SetSavedHoehe(CReal(6.0));
    EXPECT_EQ(obj.GetSavedName(), CString(L"N"));
    EXPECT_EQ(obj.GetSavedText(), CString(L"T"));
    EXPECT_EQ(obj.GetSavedIndex(), 8);
    EXPECT_TRUE(obj.GetSavedDeactivated());
    EXPECT_TRUE(obj.GetSavedHoehe() == 6.0);
}

TEST(C3DObjectSavedState, NeverSavedRestoresTypeNone)
{
    TestObject obj(nullptr, 12);
    // Passing true for all three flags makes no difference to the type when nothing was saved: it
    // becomes 104 here as well.
    obj.RestoreState(true, true, true);
    EXPECT_EQ(obj.GetTyp(), 104);
    obj.SetPosX(CReal(5.0));
    // The origin is separate from the position: x was set to 5, yet the origin still reads 0.
    EXPECT_TRUE(obj.GetOrigin().GetX() == 0.0);
}

namespace
{
// A beam that records what its operations report: the list they enter themselves in, the sum of
// the counts passed in, and the last object handed over as original. The list holds plain pointers
// to operations that the tests own, and the destructor empties it.
class InvalidBeam : public TestBeam
{
public:
    InvalidBeam() : TestBeam(nullptr) {}
    CObList* GetUngueltigList() override { return &m_invalid; }
    void AddUngueltigCount(int n) override { m_nCount += n; }
    void AddUngueltigOrg(C3DObject* p) override { m_pOrg = p; }
    ~InvalidBeam() override { m_invalid.RemoveAll(); }
    CObList m_invalid;
    int m_nCount = 0;
    C3DObject* m_pOrg = nullptr;
};
} // namespace

TEST(C3DObjectDisplay, InvalidOperationsReachTheirBeam)
{
    InvalidBeam beam;
    TestOp op(nullptr, 12);
    op.SetParentBauteil(&beam);
    // The part has to be linked first, because the operation reports its code to the part it
    // belongs to at that time.
    op.SetUngueltig(7);
    op.SetUngueltig(8); // entered once
    EXPECT_EQ(beam.m_invalid.GetCount(), 1);
    // From here on the beam is the saved part as well as the current one.
    op.SaveState();
    op.SetUngueltig(5);
    // The sum stands at 1 after three codes, 7, 8 and 5, so a repeated code does not add to it
    // each time.
    EXPECT_EQ(beam.m_nCount, 1);
    EXPECT_EQ(beam.m_pOrg, &op);
    // Both links to the beam are dropped, the current and the saved one; clearing one does not
    // clear the other.
    op.SetParentBauteil(nullptr);
    op.SetOrgBauteil(nullptr);
}

// A scratch copy that marked itself invalid stayed in its beam's lists
// after its end.
TEST(C3DObjectDisplay, ScratchCopyKeepsItsInvalidCodeToItself)
{
    InvalidBeam beam;
    TestOp op(nullptr, 12);
    op.SetParentBauteil(&beam);
    op.SaveState();
    // This call is what sets the case apart from the test above. The current and the saved part
    // still point at the beam, but the operation has left its owner, so the beam must hear nothing
    // while the code itself is still kept.
    op.LeaveOwner();
    op.SetUngueltig(7);
    op.SetUngueltig(5);
    EXPECT_EQ(op.GetUngueltig(), 5);
    EXPECT_EQ(beam.m_invalid.GetCount(), 0);
    EXPECT_EQ(beam.m_nCount, 0);
    EXPECT_EQ(beam.m_pOrg, nullptr);
    op.SetParentBauteil(nullptr);
    op.SetOrgBauteil(nullptr);
}
