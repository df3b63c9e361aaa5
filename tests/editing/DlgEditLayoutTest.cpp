// The record editor dialog's field layout by type code: shown controls,
// captions, read-only fields, replacement controls and sketches.
#include "EditingTestApp.h"

#include "editing/CDlgEdit.h"

#include "core/ZavTyp.h"
#include "model/C3DObject.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Checks how the record dialog arranges itself for each kind of record. A test loads an element,
// opens the dialog on one of its objects and reads back which controls are hidden, which fields
// are read-only and what the captions say. The dialogs are prepared but not shown, so the tests
// ask for the hidden flag and not for visibility. The helpers turn those states into sets of
// control ids, which the tables can compare in one step. The sketches are drawn and examined pixel
// by pixel without a dialog.
class DlgEditLayoutTest : public EditingTest
{
protected:
    // Host, object and file are set before Prepare, which lays out the fields from them. The
    // caller owns the dialog, while the record stays with the element and must outlive it.
    std::unique_ptr<CDlgEdit> Open(C3DObject* p)
    {
        auto d = std::make_unique<CDlgEdit>();
        d->SetHost(&m_host);
        d->SetObject(p, 0);
        d->SetZavFile(&m_file);
        d->Prepare();
        return d;
    }
    static std::set<int> Shown(const CDlgEdit& d)
    {
        std::set<int> ids;
        for (int nId = CDlgEdit::kFirstControl; nId <= CDlgEdit::kLastControl; ++nId)
        {
            // isVisible() would be false for every control of a dialog that was not shown;
            // isHidden() tells what the layout itself has hidden.
            if (!d.Control(nId)->isHidden())
                ids.insert(nId);
        }
        // These two are asked for by name on top of the range; the set absorbs an id that comes
        // twice.
        for (int nId : {CDlgEdit::kYmuAlt, CDlgEdit::kParamS})
        {
            if (!d.Control(nId)->isHidden())
                ids.insert(nId);
        }
        return ids;
    }
    static std::set<int> ReadOnly(const CDlgEdit& d)
    {
        std::set<int> ids;
        for (int nId : Shown(d))
        {
            // Captions are among the shown ids too and have no line edit, hence the null check. A
            // hidden read-only field is not reported.
            if (auto* p = d.Field(nId); p && p->isReadOnly())
                ids.insert(nId);
        }
        return ids;
    }
    static std::string Caption(const CDlgEdit& d, int nId)
    {
        // The id must be that of a label: for another widget the cast gives null.
        return qobject_cast<QLabel*>(d.Control(nId))->text().toStdString();
    }
    // Both ends are included, so Range(22001, 22004) holds four ids.
    static std::set<int> Range(int a, int b)
    {
        std::set<int> s;
        for (int n = a; n <= b; ++n)
            s.insert(n);
        return s;
    }
    static std::set<int> Join(std::initializer_list<std::set<int>> parts)
    {
        std::set<int> s;
        for (const auto& p : parts)
            s.insert(p.begin(), p.end());
        return s;
    }
};

TEST_F(DlgEditLayoutTest, TheLayoutTableByType)
{
    LoadFixture("records.zav");
    // In these ranges an odd id is a caption and the next even id its field: type and running
    // number, then name and index, then the three sizes.
    const std::set<int> head1 = Range(22001, 22004), head2 = Range(22005, 22008);
    const std::set<int> sizes = Range(22009, 22014), index = {22007, 22008};
    struct Case
    {
        int nTyp;
        std::set<int> shown;
        std::set<int> readOnly;
        // 0 stands for no sketch, and the sketch control is then expected to be hidden.
        int nSketch;
    };
    // A corner row takes six ids, caption and field for x, y and z. BT4 with 22015 to 22038 has
    // four rows, the SLA record with 22015 to 22050 has six. The read-only 22026, 22032 and so on
    // are the z fields of the rows after the first, whose own z, 22020, can be typed. PP lists
    // kYluAlt after caption 22017, where other rows have field 22018. An empty set means that no
    // control is shown at all.
    const Case cases[] = {
        {ZavTyp::kQS, Join({head1, head2, sizes, Range(22015, 22020)}), {22002, 22004}, 240},
        {ZavTyp::kPLI1, Join({head1, head2, sizes, Range(22015, 22020)}), {22002, 22004}, 240},
        {ZavTyp::kBT4,
         Join({head1, head2, sizes, Range(22015, 22038)}),
         {22002, 22004, 22026, 22032, 22038},
         239},
        {ZavTyp::kSLA1 + 1,
         Join({head1, head2, sizes, Range(22015, 22050)}),
         {22002, 22004, 22026, 22032, 22038, 22044, 22050},
         238},
        {ZavTyp::kModul, Join({head1, head2, sizes, Range(22015, 22020)}), {22002, 22004}, 0},
        // a BOZ on a beam hides its z field
        {ZavTyp::kBOZ, Join({head1, Range(22009, 22013), Range(22015, 22018)}), {22002, 22004}, 0},
        {ZavTyp::kFRY, Join({head1, sizes, {22015, 22016}}), {22002, 22004}, 0},
        {ZavTyp::kNR,
         Join({head1, index, {22009, 22010}, Range(22015, 22026)}),
         {22002, 22004, 22020, 22026},
         0},
        {ZavTyp::kNBR, Join({head1, index, Range(22009, 22012)}), {22002, 22004}, 0},
        {ZavTyp::kMPL,
         Join({head1, index, {22009, 22010}, Range(22015, 22018), Range(22021, 22024)}),
         {22002, 22004},
         0},
        {ZavTyp::kKN, Join({head1, head2, sizes, {22015, 22016}}), {22002, 22004}, 241},
        {ZavTyp::kNC, Join({head1, {22005, 22006}}), {22002, 22004, 22006}, 0},
        {ZavTyp::kSZ, Join({head1, Range(22009, 22012)}), {22002, 22004}, 0},
        {ZavTyp::kREFKER, Join({head1, {22005, 22006}, Range(22009, 22012)}), {22002, 22004}, 0},
        {ZavTyp::kTXT, Join({head1, {22005, 22006}}), {22002, 22004}, 0},
        {ZavTyp::kPP,
         Join({head1, index, sizes, {22015, 22016, 22017, CDlgEdit::kYluAlt}}),
         {22002, 22004, 22014},
         0},
        {ZavTyp::kEndModul, {}, {}, 0},
        {ZavTyp::kUnit, {}, {}, 0},
        {ZavTyp::kEndUnit, {}, {}, 0},
    };
    for (const Case& c : cases)
    {
        // Takes the first object of the type, so the order of records in the fixture matters: its
        // first BOZ must be the one on a beam.
        C3DObject* p = FirstOfType(c.nTyp);
        ASSERT_NE(p, nullptr) << c.nTyp;
        auto d = Open(p);
        EXPECT_EQ(Shown(*d), c.shown) << c.nTyp;
        EXPECT_EQ(ReadOnly(*d), c.readOnly) << c.nTyp;
        EXPECT_EQ(d->GetSketchId(), c.nSketch) << c.nTyp;
        EXPECT_EQ(d->Control(CDlgEdit::kSketch)->isHidden(), c.nSketch == 0) << c.nTyp;
    }
}

TEST_F(DlgEditLayoutTest, ModuleMembersShowTheModuleRowReadOnly)
{
    LoadFixture("records.zav");
    C3DObject* pBT6 = FirstOfType(ZavTyp::kBT6);
    // The module row depends on this membership, so a changed fixture stops the test here and not
    // with a puzzling set of ids.
    ASSERT_TRUE(pBT6->IsInModulList());
    auto d = Open(pBT6);
    EXPECT_TRUE(Shown(*d).count(22052));
    EXPECT_EQ(ReadOnly(*d), (std::set<int>{22002, 22004, 22026, 22032, 22038, 22044, 22050, 22052,
                                           22054, 22056}));
    // Its corners show relative to the module's lower-left corner, the
    // module's corner in the module row.
    EXPECT_EQ(d->Field(22016)->text().toStdString(), "0");
    // A corner at x 0 in a module at x 3600 lies at 3600 in the element.
    EXPECT_EQ(d->Field(22052)->text().toStdString(), "3600");
    EXPECT_EQ(d->Field(22054)->text().toStdString(), "1000");
}

TEST_F(DlgEditLayoutTest, ABeamsRowsReadLuRuRoLoAndADrillingHidesItsOwnAxis)
{
    LoadFixture("records.zav");
    auto d = Open(FirstOfType(ZavTyp::kBT4));
    EXPECT_EQ(Caption(*d, 22021), "xru:");
    EXPECT_EQ(Caption(*d, 22027), "xro:");
    EXPECT_EQ(Caption(*d, 22033), "xlo:");
    // The second corner row is the record's second corner.
    EXPECT_EQ(d->Field(22022)->text().toStdString(), "1200");
    // 22022 and 22024 are x and y of the second row, so the corner reads 1200, 2200.
    EXPECT_EQ(d->Field(22024)->text().toStdString(), "2200");
    auto box = Open(FirstOfType(ZavTyp::kBOX));
    // Only the field disappears; its caption 22009 stays and still reads "x:".
    EXPECT_TRUE(box->Field(22010)->isHidden());
    EXPECT_FALSE(box->Control(22009)->isHidden());
    EXPECT_EQ(Caption(*box, 22009), "x:");
    // A BOZ on a board keeps all three size fields.
    auto boz = Open(FirstOfType(ZavTyp::kBOZ, 1));
    // In the layout table the BOZ on a beam stops at caption 22013, without this field.
    EXPECT_FALSE(boz->Field(22014)->isHidden());
}

TEST_F(DlgEditLayoutTest, ATextRecordsNameFieldReachesTheIndexFieldsRightEdge)
{
    LoadFixture("records.zav");
    auto d = Open(FirstOfType(ZavTyp::kTXT));
    // The index controls are hidden for a text record, but their geometry still gives the edge to
    // which the name field is widened.
    EXPECT_EQ(d->Control(22006)->geometry().right(), d->Control(22008)->geometry().right());
    // QRect::right() is the last pixel inside the rectangle, so + 1 means that field and caption
    // touch without a gap.
    EXPECT_EQ(d->Control(22006)->geometry().left(), d->Control(22005)->geometry().right() + 1);
}

TEST_F(DlgEditLayoutTest, KbShowsTheArcTypeInPlaceOfTheName)
{
    LoadElement("VERSION 3.2;\nPLI1     3000,2800,12.5,0,0,1,Gips;\nPP       0,0,0;\n"
                "KB       100,0,50,1,0,0;\n");
    C3DObject* p = FirstOfType(ZavTyp::kKB);
    ASSERT_NE(p, nullptr);
    auto d = Open(p);
    auto* pCombo = qobject_cast<QComboBox*>(d->Control(CDlgEdit::kArcType));
    EXPECT_FALSE(pCombo->isHidden());
    EXPECT_TRUE(d->Field(22006)->isHidden());
    // The position in this list decides what is written: choosing index 2 puts ACW into the record
    // line.
    EXPECT_EQ(pCombo->count(), 4);
    EXPECT_EQ(pCombo->itemText(3).toStdString(), "ACC");
}

TEST_F(DlgEditLayoutTest, TheSketchesAreDrawnOnWhiteWithRedOutlines)
{
    for (int nId : {238, 239, 240, 241})
    {
        const QImage img = CDlgEdit::DrawSketch(nId).toImage();
        // Sketch 241 is one pixel narrower than the other three.
        EXPECT_EQ(img.width(), nId == 241 ? 333 : 334);
        EXPECT_EQ(img.height(), 72);
        int nWhite = 0, nRed = 0, nGreen = 0;
        for (int y = 0; y < img.height(); ++y)
        {
            for (int x = 0; x < img.width(); ++x)
            {
                const QRgb c = img.pixel(x, y);
                nWhite += c == qRgb(255, 255, 255);
                // The limits let in the blended shades along a smoothed line, while white above
                // must match exactly.
                nRed += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
                nGreen += qGreen(c) > 120 && qRed(c) < 60 && qBlue(c) < 60;
            }
        }
        // Half of 334 by 72 pixels is 12024, so the drawing must leave most of the area blank.
        EXPECT_GT(nWhite, img.width() * img.height() / 2) << nId;
        EXPECT_GT(nRed, 60) << nId;
        EXPECT_GT(nGreen, 20) << nId; // the Y axis
    }
    // An id next to the known ones gives a null pixmap and not some default sketch.
    EXPECT_TRUE(CDlgEdit::DrawSketch(237).isNull());
}
} // namespace

// A part's captions are the dialog's own ("Länge:", "xlu:"), whichever of
// its fields have a slot in its table.
TEST_F(DlgEditLayoutTest, APartsCaptionsAreTheDialogsOwn)
{
    LoadFixture("records.zav");
    const struct
    {
        int nTyp;
        // Only the captions listed are compared. toStdString() gives UTF-8, so the umlauts in
        // these literals must be UTF-8 as well.
        std::vector<std::pair<int, std::string>> captions;
    } cases[] = {
        {ZavTyp::kQS,
         {{22005, "Name:"},
          {22007, "Index:"},
          {22009, "Länge:"},
          {22011, "Breite:"},
          {22013, "Höhe:"},
          {22015, "xlu:"}}},
        {ZavTyp::kBT4, {{22005, "Name:"}, {22007, "Index:"}, {22009, "Länge:"}}},
        {ZavTyp::kPLI1, {{22005, "Name:"}, {22007, "Index:"}, {22009, "Länge:"}}},
        {ZavTyp::kModul, {{22005, "Name:"}}},
    };
    for (const auto& c : cases)
    {
        C3DObject* p = FirstOfType(c.nTyp);
        ASSERT_NE(p, nullptr) << c.nTyp;
        auto d = Open(p);
        for (const auto& [nId, text] : c.captions)
            EXPECT_EQ(Caption(*d, nId), text) << c.nTyp << " caption " << nId;
    }
}
