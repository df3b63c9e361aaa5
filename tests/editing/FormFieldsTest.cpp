// The property form's fields and object list as a person sees them:
// clicking rows shows each object's fields with the layout of its type.
#include "FormTestApp.h"

#include "view/CColorListBox.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "operations/drilling-marking/CBO_.h"
#include "platform/PrivateProfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <map>

namespace
{
std::wstring Shows(CReal r)
{
    return CZavEdFormDetail::FormatValue(CZavEdFormDetail::RoundTo3(r.GetValue())).toStdWString();
}
} // namespace

TEST_F(FormTest, ListShowsEveryObjectThatIsNotHiddenInFileOrder)
{
    const std::vector<std::wstring> rows = Rows();
    // This has to be an ASSERT: a shorter list would make the indexed accesses and back() below
    // undefined.
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[0], L"TXT     !* ZavEditor *!  Stand;");
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(rows[1].rfind(L"UG", 0), 0u);
    EXPECT_EQ(rows[6].rfind(L"TXT // QS", 0), 0u);
    EXPECT_EQ(rows.back(), L"TXT     Ende;");
}

TEST_F(FormTest, WithoutTextLinesTextRecordsAndDeactivatedObjectsHaveNoRow)
{
    // The switch is followed by a refill before rows are read. Of the 23 rows, three start with
    // TXT: rows 0, 6 and 22. That leaves 20.
    m_pForm->SetShowTextLines(false);
    m_pForm->FillObjectList(TRUE, nullptr);
    EXPECT_EQ(Rows().size(), 20u);
    EXPECT_EQ(RowOf(L"TXT"), -1);
    // Row n still maps to the n-th visible object.
    EXPECT_EQ(W(m_pForm->GetObjectAtRow(0)->GetOrgString()).rfind(L"UG", 0), 0u);
    // Rows 0 and 6 of the full list are gone, so row 5 here is row 7 there: the first object after
    // the deactivated record. A mapping that ignored the left-out records would give another
    // object.
    ClickRow(5);
    EXPECT_EQ(W(m_pForm->GetSelectedObject()->GetOrgString()).rfind(L"MODUL", 0), 0u);
    // Selecting a text record leaves no row selected.
    C3DObject* pText = static_cast<C3DObject*>(m_doc.m_file.GetObjectList()->GetHead());
    // The click above left the MODUL object selected, so the null result also proves that the old
    // selection was dropped and not kept.
    m_pForm->SelectObject(pText);
    EXPECT_EQ(m_pForm->GetSelectedObject(), nullptr);
}

TEST_F(FormTest, HiddenObjectsAreNeverListed)
{
    C3DObject* pQS = m_pForm->GetObjectAtRow(RowOf(L"QS"));
    // The flag is set on the document's object, and the refill then leaves out its row. Only one
    // row goes, 23 to 22.
    pQS->SetHidden(true);
    m_pForm->FillObjectList(TRUE, nullptr);
    EXPECT_EQ(Rows().size(), 22u);
    // The first QS is the hidden one, so the search now finds the next QS. It moved up from row 5
    // to row 4.
    EXPECT_EQ(m_pForm->GetObjectAtRow(RowOf(L"QS")), m_pForm->GetObjectAtRow(4));
}

TEST_F(FormTest, RowColoursFollowTheInvalidCode)
{
    // Codes 0 and 12 both expect black: 12 lies beyond the coloured codes 2 to 9 and must fall
    // back to the ordinary text colour.
    const std::pair<int, COLORREF> cases[] = {{0, RGB(0, 0, 0)},       {2, RGB(240, 230, 140)},
                                              {3, RGB(0, 255, 0)},     {4, RGB(255, 165, 0)},
                                              {5, RGB(255, 215, 0)},   {6, RGB(255, 140, 0)},
                                              {7, RGB(240, 128, 128)}, {8, RGB(220, 20, 60)},
                                              {9, RGB(255, 0, 0)},     {12, RGB(0, 0, 0)}};
    // The row number is looked up once, because changing the code recolours the row without adding
    // or removing one.
    const int nRow = RowOf(L"TXT     Ende");
    for (const auto& c : cases)
    {
        m_pForm->GetObjectAtRow(nRow)->SetUngueltig(c.first);
        m_pForm->FillObjectList(TRUE, nullptr);
        // The colour is read from the item's data role instead of from painted pixels, so fonts
        // and styles don't affect the result. The item is fetched again after each refill.
        const QVariant v =
            m_pForm->GetObjectListBox()->item(nRow)->data(CColorListBox::kColourRole);
        EXPECT_EQ(v.toUInt(), c.second) << "code " << c.first;
    }
}

TEST_F(FormTest, ClickingARowShowsItsFields)
{
    // In the record fields an odd id is a label and the next even id its value, so 22119 labels
    // 22120. The default text of 22119 is "L:", and a BOX must change it to "x:".
    ClickRow(RowOf(L"BOX"));
    CBO_* pBox = dynamic_cast<CBO_*>(m_pForm->GetSelectedObject());
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(Field(22112), L"BOX");
    EXPECT_EQ(Field(22120), Shows(pBox->GetParamX()));
    EXPECT_EQ(Field(22122), Shows(pBox->GetParamY()));
    EXPECT_EQ(Field(22124), Shows(pBox->GetParamZ()));
    EXPECT_EQ(Field(22126), Shows(pBox->GetParamD()));
    EXPECT_EQ(Field(22128), Shows(pBox->GetParamT()));
    // This field was already compared with the object. The literal catches a mistake in the shared
    // formatting, which would alter both sides of that comparison alike.
    EXPECT_EQ(Field(22126), L"10");
    EXPECT_TRUE(Shown(22128));
    EXPECT_FALSE(Shown(22130));
    EXPECT_EQ(LabelText(22119), L"x:");
}

// Two equal records used to show the first one's running number.
TEST_F(FormTest, TwoEqualRecordsEachShowTheirOwnRunningNumber)
{
    // The second argument of RowOf is the number of matches to skip, so 1 gives the second BOX.
    const int nFirst = RowOf(L"BOX"), nSecond = RowOf(L"BOX", 1);
    ClickRow(nFirst);
    const std::wstring first = Field(22114);
    ClickRow(nSecond);
    const std::wstring second = Field(22114);
    EXPECT_NE(first, second);
    // Two different numbers could still both be wrong, so the second is also checked against the
    // id of the object in that row.
    EXPECT_EQ(second, QString::number(m_pForm->GetObjectAtRow(nSecond)->GetId()).toStdWString());
}

TEST_F(FormTest, FourCornerBeamShowsItsCornersUnderTheRemappedLabels)
{
    // Four corners fill the first four groups of three fields, 22126 to 22148, and the rest is
    // hidden. The default labels are made for six corners, so the later groups are renamed: 22131
    // goes from "xmu:" to "xru:", 22137 from "xru:" to "xro:" and 22143 from "xro:" to "xlo:". The
    // first group keeps "xlu:".
    ClickRow(RowOf(L"BT4"));
    EXPECT_TRUE(Shown(22148));
    EXPECT_FALSE(Shown(22149));
    EXPECT_FALSE(Shown(22160));
    EXPECT_EQ(LabelText(22131), L"xru:");
    EXPECT_EQ(LabelText(22137), L"xro:");
    EXPECT_EQ(LabelText(22143), L"xlo:");
    EXPECT_EQ(LabelText(22125), L"xlu:");
    // The second row holds the right-bottom corner, the fourth the left-top.
    C3DObject* p = m_pForm->GetSelectedObject();
    EXPECT_EQ(Field(22132), Shows(p->GetXRU()));
    EXPECT_EQ(Field(22134), Shows(p->GetYRU()));
    EXPECT_EQ(Field(22144), Shows(p->GetXLO()));
    EXPECT_EQ(Field(22146), Shows(p->GetYLO()));
}

TEST_F(FormTest, LayoutTableByTypeCode)
{
    struct Case
    {
        const wchar_t* pszRow;
        int nLastShown; // the last control shown in the rows' order
        int nFirstHidden;
    };
    // Each case tests the edge of a layout: the last control that is shown and the first that is
    // hidden. A 0 leaves out that half. SLA2 uses the fields up to 22160, so it has no hidden one
    // to name, while ENDMODUL and UNIT hide even the first label, 22111.
    const Case cases[] = {{L"UG", 22130, 22131}, {L"SLA2", 22160, 0},    {L"ENDMODUL", 0, 22111},
                          {L"UNIT", 0, 22111},   {L"NBR", 22122, 22123}, {L"MODUL", 22130, 22131},
                          {L"PP", 22128, 22129}};
    for (const Case& c : cases)
    {
        ClickRow(RowOf(c.pszRow));
        if (c.nLastShown)
        {
            EXPECT_TRUE(Shown(c.nLastShown)) << c.pszRow;
        }
        if (c.nFirstHidden)
        {
            EXPECT_FALSE(Shown(c.nFirstHidden)) << c.pszRow;
        }
    }
    // NR doesn't fit the table, since it hides the name label in the middle of the row and renames
    // the two labels after it, "Index:" to "Row:" and "L:" to "Spacing:".
    ClickRow(RowOf(L"NR"));
    EXPECT_FALSE(Shown(22115));
    EXPECT_EQ(LabelText(22117), L"Row:");
    EXPECT_EQ(LabelText(22119), L"Spacing:");
}

TEST_F(FormTest, TextRecordWidensTheNameFieldUntilTheNextObject)
{
    QLineEdit* pName = m_pForm->GetValueField(22116);
    ClickRow(RowOf(L"UG"));
    // The ordinary width is measured on a UG row first. The last click must bring back exactly
    // this width, so the widening may not stay behind or add up.
    const int nWidth = pName->width();
    ClickRow(RowOf(L"TXT     Ende"));
    EXPECT_GT(pName->width(), nWidth);
    EXPECT_EQ(Field(22116), L"Ende");
    EXPECT_EQ(LabelText(22115), L"Text:");
    ClickRow(RowOf(L"QS"));
    EXPECT_EQ(pName->width(), nWidth);
}

TEST_F(FormTest, ValuesShowFromTheirFirstCharacter)
{
    // Fault: a field showed the end of a value longer than itself, a TXT
    // record's text or the file name, with its beginning out of sight.
    ClickRow(RowOf(L"TXT     Ende"));
    // A line edit scrolls to keep its cursor in view, and setting a text puts the cursor at the
    // end. Position 0 therefore means that the beginning is visible.
    for (int nId : {22112, 22116})
        EXPECT_EQ(m_pForm->GetValueField(nId)->cursorPosition(), 0) << nId;
    EXPECT_EQ(m_pForm->GetHeaderField(1012)->cursorPosition(), 0) << "file name";
}

TEST_F(FormTest, NumbersShowRoundedToThreeDecimals)
{
    ClickRow(RowOf(L"NBR"));
    EXPECT_EQ(Field(22120), L"1.235");
    // Halves round away from zero: -0.0005 is -0.5 thousandths and becomes -0.001. Rounding stops
    // where the thousandths leave the range of a 32-bit int: 2147483.646 gives 2147483646 and
    // still fits, but 2147483.6475 gives 2147483647.5 and must come back unchanged, as must 3e9
    // and -3e9.
    const std::pair<double, double> cases[] = {{1.23456, 1.235},
                                               {-0.0005, -0.001},
                                               {0.0004, 0.0},
                                               {2147483.646, 2147483.646},
                                               {3e9, 3e9},
                                               {-3e9, -3e9},
                                               {2147483.6475, 2147483.6475}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CZavEdFormDetail::RoundTo3(c.first), c.second) << c.first;
    // Negative zero must not appear as "-0".
    EXPECT_EQ(CZavEdFormDetail::FormatValue(-0.0).toStdWString(), L"0");
    EXPECT_EQ(CZavEdFormDetail::FormatValue(12.5).toStdWString(), L"12.5");
}

TEST_F(FormTest, PreviousAndNextStopWithABeepAtBothEnds)
{
    // The spy counts from here on and is never reset, so the expected 1 and later 2 also prove
    // that the moves in between made no beep.
    QSignalSpy beeps(m_pForm.get(), &CZavEdFormDetail::Beeped);
    m_pForm->OnNextObject(); // nothing selected: row 0
    EXPECT_EQ(m_pForm->GetObjectListBox()->currentRow(), 0);
    m_pForm->OnPreviousObject();
    EXPECT_EQ(beeps.count(), 1);
    // Reaching row 1 from here shows that the refused step back had left the selection on row 0.
    m_pForm->OnNextObject();
    EXPECT_EQ(m_pForm->GetObjectListBox()->currentRow(), 1);
    EXPECT_EQ(Field(22112), L"UG");
    const int nLast = static_cast<int>(Rows().size()) - 1;
    // A row past the end is cut down to the last row. This makes no beep of its own, or the count
    // below would be 3.
    m_pForm->SelectRowAndNotify(nLast + 5, TRUE);
    EXPECT_EQ(m_pForm->GetObjectListBox()->currentRow(), nLast);
    m_pForm->OnNextObject();
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(m_pForm->GetObjectListBox()->currentRow(), nLast);
}

TEST_F(FormTest, SelectingByIdSkipsObjectsThatAreNotListed)
{
    C3DObject* pQS = m_pForm->GetObjectAtRow(RowOf(L"QS", 1));
    m_pForm->SelectObjectById(static_cast<int>(pQS->GetId()));
    EXPECT_EQ(m_pForm->GetSelectedObject(), pQS);
    EXPECT_EQ(Field(22112), L"QS");
    m_pForm->SetShowTextLines(false);
    m_pForm->FillObjectList(TRUE, nullptr);
    // FindIndex counts from 0, so this is the seventh object, the deactivated "TXT // QS" record
    // that has no row while text lines are off. It is taken from the document's list because no
    // row leads to it.
    C3DObject* pOff = static_cast<C3DObject*>(
        m_doc.m_file.GetObjectList()->GetAt(m_doc.m_file.GetObjectList()->FindIndex(6)));
    // Guards the fixture: if another object stood at index 6, the null check below would test
    // something else.
    ASSERT_TRUE(pOff->IsDeactivated());
    m_pForm->SelectObjectById(static_cast<int>(pOff->GetId()));
    EXPECT_EQ(m_pForm->GetSelectedObject(), nullptr);
}

TEST_F(FormTest, HeaderFieldsShowTheElementHeader)
{
    // SetUp has already given the document to the form, so the header is filled without a click.
    // Header fields have ids from 1012 to 1022 and are reached through GetHeaderField, apart from
    // the record fields.
    EXPECT_EQ(m_pForm->GetHeaderField(1013)->text().toStdWString(), L"1001");
    EXPECT_EQ(m_pForm->GetHeaderField(1015)->text().toStdWString(), L"form");
    EXPECT_EQ(m_pForm->GetHeaderField(1019)->text().toStdWString(), L"3000");
    EXPECT_EQ(m_pForm->GetHeaderField(1021)->text().toStdWString(), L"160");
    EXPECT_EQ(m_pForm->GetHeaderField(1022)->text().toStdWString(), L"1");
    EXPECT_TRUE(m_pForm->GetHeaderField(1012)->isReadOnly());
    // Fault: the file field showed the path upper-cased, a file that does
    // not exist where letter case matters.
    EXPECT_EQ(m_pForm->GetHeaderField(1012)->text().toStdWString(),
              (m_root / "form.zav").wstring());
}

TEST_F(FormTest, EveryHeaderLabelShowsWholeBesideItsField)
{
    // Fault: the labels "Bezeichnung:" and "Breite:" reached under their
    // fields, which hid the colon.
    const std::filesystem::path program = std::filesystem::path(ZAV_TEST_DATA) / "../src/resources";
    // The texts written by SetUp don't include the header labels. The program's own German texts
    // are copied into the test's language file, so the widths are measured on real words.
    const CString lang = CTools::GetLanguageFilePath(0, L"ZavWorks");
    const int ids[] = {22100, 22101, 22102, 22103, 22104, 22105, 22106, 22107, 22108, 22109, 22351};
    for (int nId : ids)
    {
        wchar_t buf[128] = {};
        GetPrivateProfileString(L"Editor-Texte", CTools::IntToString(nId), L"", buf, 128,
                                CString((program / "ZavWorksdeu.INI").wstring()));
        WritePrivateProfileString(L"Editor-Texte", CTools::IntToString(nId), buf, lang);
    }
    for (int nWidth : {900, 1400})
    {
        m_pForm->resize(nWidth, 240);
        // The texts were written after the form was first filled, so the page is updated before
        // measuring. Handling the pending events lets the new size and layout take effect.
        m_pForm->UpdatePage();
        QApplication::processEvents();
        for (int nId : ids)
        {
            // The label is found by its object name, which is its id in decimal.
            const auto* pLabel = m_pForm->findChild<QLabel*>(QString::number(nId));
            ASSERT_NE(pLabel, nullptr) << nId;
            EXPECT_GE(pLabel->width(), pLabel->sizeHint().width())
                << pLabel->text().toStdString() << " at " << nWidth;
            // A label is compared with all eleven header fields and not just its neighbour,
            // because a wide label may reach under a field further on. Both geometries are
            // relative to the parent widget, which labels and fields must share for this to hold.
            for (int nField = 1012; nField <= 1022; ++nField)
                EXPECT_FALSE(
                    pLabel->geometry().intersects(m_pForm->GetHeaderField(nField)->geometry()))
                    << pLabel->text().toStdString() << " under field " << nField << " at "
                    << nWidth;
        }
    }
}

TEST_F(FormTest, RefreshKeepsTheSelectionAndShowsItsInfoText)
{
    ClickRow(RowOf(L"QS"));
    C3DObject* p = m_pForm->GetSelectedObject();
    m_pForm->UpdatePage();
    // The second update is deliberate: controls created again on every refresh would show up as
    // more than one child named 4101.
    m_pForm->UpdatePage();
    EXPECT_EQ(m_pForm->GetSelectedObject(), p);
    EXPECT_EQ(Field(22112), L"QS");
    EXPECT_TRUE(Shown(22112));
    EXPECT_EQ(m_pForm->findChildren<QObject*>(QStringLiteral("4101")).size(), 1);
    EXPECT_EQ(W(m_doc.m_strInfo), W(p->GetInfoText()));
}

TEST_F(FormTest, PanelShowsItsSixCornersAndTheirHeight)
{
    ClickRow(RowOf(L"SLA2"));
    C3DObject* p = m_pForm->GetSelectedObject();
    ASSERT_NE(p, nullptr);
    const std::wstring z = Shows(p->GetZLU());
    // The corners follow in the order lu, mu, ru, ro, mo, lo, three fields each from 22126 on. The
    // middle ones lie at x 625, half of the length 1250, and the upper one at y 2900 rises above
    // the corners at 2800. All six share one height, so z is read once from the object.
    const struct
    {
        int nId;
        std::wstring value;
    } cases[] = {
        {22120, L"1250"}, {22122, L"2800"},    {22124, L"12.5"}, {22126, L"0"},    {22128, L"0"},
        {22130, z},       {22132, L"625"},     {22134, L"0"},    {22136, z},       {22138, L"1250"},
        {22140, L"0"},    {22142, z},          {22144, L"1250"}, {22146, L"2800"}, {22148, z},
        {22150, L"625"},  {22152, L"2900"},    {22154, z},       {22156, L"0"},    {22158, L"2800"},
        {22160, z},       {22116, L"Fassade"}, {22118, L"4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(c.nId), c.value) << c.nId;
}

// What the form shows of each machining, saw cut and nail record when its
// row is clicked: the label and value of every shown field. Faults mended:
// a saw cut showed no beta and no s, and a field its type leaves empty
// showed the value of the object clicked before (an RBE's xmu); a PFY or
// PFZ showed no value; a saw cut's beta was labelled with the message that
// sizes must not be negative.
TEST_F(FormTest, MachiningRowsShowTheirFieldsUnderTheirLabels)
{
    // The second file goes into the document the form already has. The list must be refilled
    // before any click, because its rows still belong to the old contents.
    m_doc.m_file.DeleteContents(false);
    ASSERT_TRUE(m_doc.m_file.Load(
        CString((std::filesystem::path(ZAV_TEST_DATA) / "editing/data/machinings.zav").wstring()),
        nullptr, nullptr));
    m_pForm->FillObjectList(TRUE, nullptr);
    // Each row of the fixture's machinings in list order.
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> cases = {
        {L"SG", L"Name:  Index: 1 x: 630 y: 0  160  90  90  160  2 beta: 0 s: 0 "},
        {L"SG", L"Name:  Index: 3 x: 40 y: 60  160  30  60  30  2 beta: -20 s: 1 "},
        {L"RBE", L"Name:  Index: 0 x: 900 y: 0  160  90  90  2 xmu: 0 ymu: 0 s: 0 "},
        {L"RBE", L"Name:  Index: 0 x: 100.5 y: 20  0  30  60  6 xmu: 0 ymu: 0 s: 1 "},
        {L"PAF", L"Index: 120  3 "},
        {L"PZF", L"Index: 0  6 "},
        {L"PFY", L" -12.5 "},
        {L"PFZ", L" 8 "},
        {L"PSG", L"Index: 0  4 "},
        {L"PML", L"Index: 0  2 "},
        {L"PSF", L"Index: 25  2 "},
        {L"NR", L"Row: 1 Spacing: 75  50  50  2372.5  2950  50  2372.5 "},
        {L"NR", L"Row: 3 Spacing: 15.5  100.9  -20.7  2372.5  240.2  25  2372.5 "},
        {L"NBR", L"Index: 3 x: 1.235 y: 2 "},
        {L"NBR", L"Index: 4 x: 12.5 y: 30 "},
        {L"TXT // NC", L"Name: Bezeichnung "},
        {L"TXT // NC", L"Name: 6 "},
    };
    // Counts the rows already used for a keyword. The increment returns the old count, so the
    // first SG skips no match and the second skips one. The keys are wstring, so equal keywords
    // share a counter whatever their pointers.
    std::map<std::wstring, int> seen;
    for (const auto& [pszKeyword, pszShown] : cases)
    {
        // The added space makes the keyword match as a whole word and not as the start of a longer
        // one.
        const int nRow = RowOf(std::wstring(pszKeyword) + L" ", seen[pszKeyword]++);
        ASSERT_GE(nRow, 0) << CString(pszKeyword).ToUtf8();
        {
            ClickRow(nRow);
            // Collects labels and values in id order, starting at the name label and leaving out
            // type and running number. A space follows every shown control, even an empty one, so
            // an empty label before 160 yields "  160" after the previous value, and a PFY row
            // with no label text gives " -12.5 ".
            std::wstring shown;
            for (int nId = CZavEdFormDetail::kFirstField + 4; nId <= CZavEdFormDetail::kLastField;
                 ++nId)
                if (Shown(nId))
                    shown += nId % 2 ? LabelText(nId) + L" " : Field(nId) + L" ";
            EXPECT_EQ(shown, pszShown) << CString(pszKeyword).ToUtf8();
        }
    }
}
