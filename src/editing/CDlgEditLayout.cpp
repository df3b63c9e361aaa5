// CDlgEdit: which controls each type code shows, with which captions,
// which fields are read-only, which replacement controls stand in for the
// standard fields, and which sketch stands under the buttons. Each slot of
// a record's field table shows with its caption from the table; a layout
// names the other controls and the captions the table does not give.
#include "editing/CDlgEdit.h"

#include "editing/EditingTexts.h"

#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace
{
// What one layout does to the controls.
struct Layout
{
    // An id may occur more than once, since the layouts and the field table can both name it;
    // showing a control twice changes nothing.
    std::vector<int> shown;
    std::vector<std::pair<int, int>> texts;  // caption <- language text
    // Each pair is target, then source. The source text comes from m_aFieldDefault, so a source id
    // must lie between kFirstControl and kLastControl.
    std::vector<std::pair<int, int>> copies; // caption <- restored caption of
    // Only ids of line edits may go in here, because ShowFieldLayout uses the result of Field()
    // without a null test.
    std::vector<int> readOnly;
    // Applied after everything in shown, so it wins over a layout or a field table that shows the
    // same control.
    std::vector<int> hiddenAgain;
    // caption <- the caption of a field table's row
    std::vector<std::pair<int, const CZavField*>> captions;
    int nSketch = 0;

    void Show(std::initializer_list<int> ids) { shown.insert(shown.end(), ids); }
    void ShowRange(int nFirst, int nLast)
    {
        for (int n = nFirst; n <= nLast; ++n)
            shown.push_back(n);
    }
    // Six consecutive ids make three pairs of caption and field for x, y and z. Row(22015) shows
    // 22015 to 22020, with the captions on the odd ids and the fields on the even ones.
    void Row(int nFirstId) { ShowRange(nFirstId, nFirstId + 5); }
    void Head1() { ShowRange(22001, 22004); }
    void Head2() { ShowRange(22005, 22008); }
    void Index() { Show({22007, 22008}); }
    void Sizes() { ShowRange(22009, 22014); }
    // Row lu with the replacement fields of the angles.
    void AngleRow() { Show({22015, CDlgEdit::kXluAlt, 22017, CDlgEdit::kYluAlt, 22019, 22020}); }
    void Texts(std::initializer_list<std::pair<int, int>> list) { texts.insert(texts.end(), list); }
    void Text(int nCaptionId, int nTextId) { texts.emplace_back(nCaptionId, nTextId); }
    void ReadOnly(std::initializer_list<int> ids) { readOnly.insert(readOnly.end(), ids); }
};

// The caption of the field that shows a slot; 0 for a slot without one.
int CaptionOf(CZavFieldSlot slot)
{
    using S = CZavFieldSlot;
    // Loading and storing pass the same mapping to ZavSlots, so a value appears in the control it
    // is read back from.
    slot = ZavSlots::ForRecordDialog(slot);
    // The slots from kLength to kZlo must stand in the order of the control ids, two ids per slot.
    // The slot three places after kLength gives 22009 + 2 * 3 = 22015, and its field is 22016.
    if (slot >= S::kLength && slot <= S::kZlo)
        return 22009 + 2 * (static_cast<int>(slot) - static_cast<int>(S::kLength));
    switch (slot)
    {
    case S::kName:
    case S::kArcType: return 22005;
    case S::kIndex: return 22007;
    case S::kXluAlt: return 22015;
    case S::kYluAlt: return 22017;
    case S::kYmuAlt: return 22023;
    default: return 0;
    }
}

// The field or box that shows a slot; 0 for a slot without one.
int FieldOf(CZavFieldSlot slot)
{
    using S = CZavFieldSlot;
    slot = ZavSlots::ForRecordDialog(slot);
    switch (slot)
    {
    case S::kXluAlt: return CDlgEdit::kXluAlt;
    case S::kYluAlt: return CDlgEdit::kYluAlt;
    case S::kYmuAlt: return CDlgEdit::kYmuAlt;
    case S::kArcType: return CDlgEdit::kArcType;
    // The check box has no caption of its own: CaptionOf gives 0 for this slot, so AddTableSlots
    // shows the box alone.
    case S::kParamS: return CDlgEdit::kParamS;
    default:
    {
        const int nCaption = CaptionOf(slot);
        return nCaption ? nCaption + 1 : 0;
    }
    }
}

// Each slot of a field table shows, with the caption its row gives.
void AddTableSlots(Layout& l, CZavFieldTable fields)
{
    for (const CZavField& f : fields)
    {
        const int nCaption = CaptionOf(f.slot);
        if (nCaption)
            l.shown.push_back(nCaption);
        if (const int nField = FieldOf(f.slot))
            l.shown.push_back(nField);
        // A row without a label leaves the caption as it is. The layout keeps a pointer to the
        // row, so the table's rows must outlive this call until ShowFieldLayout has set the
        // captions.
        if (nCaption && (f.nLabel || f.pszLabel))
            l.captions.emplace_back(nCaption, &f);
    }
}

// Maps type codes that share a layout to one representative code, and the plain frame parts and
// IsPL types to 3. Any other code stands for itself, so code that must tell merged types apart has
// to ask the object for its type, as the kBOX layout does.
int LayoutGroup(int nTyp)
{
    if ((nTyp >= ZavTyp::kOG && nTyp <= ZavTyp::kEBT) || CTools::IsPL(nTyp))
        return 3;
    if (CTools::IsSL(nTyp))
        return ZavTyp::kBT6;
    if (nTyp == ZavTyp::kBOX || nTyp == ZavTyp::kBOY || nTyp == ZavTyp::kBOZ)
        return ZavTyp::kBOX;
    if (nTyp == ZavTyp::kPSF || nTyp == ZavTyp::kPSG || nTyp == ZavTyp::kPML ||
        nTyp == ZavTyp::kPSZ)
        return ZavTyp::kPAF;
    return nTyp;
}

void FrameLayouts(Layout& l, int nGroup, bool bInModule)
{
    l.Head1();
    l.Head2();
    l.Sizes();
    l.Row(22015);
    if (nGroup == 3)
    {
        if (bInModule)
        {
            // The row of the mu corner is free here and shows the module's origin, where
            // LoadFrameValues puts it for these frame parts. It is read-only because the origin
            // belongs to the module and not to the part.
            l.Row(22021);
            l.Texts({{22021, 22051}, {22023, 22053}, {22025, 22055}});
            l.ReadOnly({22022, 22024, 22026});
        }
        l.nSketch = 240;
        return;
    }
    if (nGroup == ZavTyp::kBT4)
    {
        l.Row(22021);
        l.Row(22027);
        l.Row(22033);
        // The four corners fill the first four rows without a gap, so rows two to four borrow the
        // captions of the ru, ro and lo rows. The row at 22039 stays free for the module's origin.
        l.copies = {{22021, 22027}, {22023, 22029}, {22025, 22031}, {22027, 22033}, {22029, 22035},
                    {22031, 22037}, {22033, 22045}, {22035, 22047}, {22037, 22049}};
        // Only the z of the first row, 22020, can be edited; FlattenCorners gives its value to the
        // other corners on every apply.
        l.ReadOnly({22026, 22032, 22038});
        if (bInModule)
        {
            l.Row(22039);
            l.Texts({{22039, 22051}, {22041, 22053}, {22043, 22055}});
            l.ReadOnly({22040, 22042, 22044});
        }
        l.nSketch = 239;
        return;
    }
    // BT6 and the sheathing layers
    l.ShowRange(22021, 22050);
    l.ReadOnly({22026, 22032, 22038, 22044, 22050});
    if (bInModule)
    {
        // With six corner rows in use, the module's origin gets the extra row at 22051, whose own
        // captions already fit.
        l.Row(22051);
        l.ReadOnly({22052, 22054, 22056});
    }
    l.nSketch = 238;
}

// Adds the controls of a single operation type. A group without a case leaves the layout empty,
// which ShowFieldLayout takes as an unknown type.
void OperationLayouts(Layout& l, int nGroup, C3DObject* pObject)
{
    switch (nGroup)
    {
    case ZavTyp::kSG:
        l.Index();
        l.Sizes();
        l.AngleRow();
        l.Show({22021, 22022, 22023, CDlgEdit::kYmuAlt, CDlgEdit::kParamS});
        l.Texts({{22009, 21020},
                 {22011, 21021},
                 {22013, 21022},
                 {22015, 21023},
                 {22017, 21024},
                 {22019, 21025},
                 {22021, 21026},
                 {22023, 21963}});
        l.nSketch = 241;
        break;
    case ZavTyp::kBOX:
        l.Sizes();
        l.ShowRange(22015, 22018);
        l.Texts({{22009, 21020}, {22011, 21021}, {22013, 21022}, {22015, 21028}, {22017, 21027}});
        // The three types share this layout but each hides a different size field: length, width
        // or, for a beam operation only, height. Just the field goes; its caption stays visible.
        if (pObject->GetTyp() == ZavTyp::kBOX)
            l.hiddenAgain.push_back(22010);
        else if (pObject->GetTyp() == ZavTyp::kBOY)
            l.hiddenAgain.push_back(22012);
        else if (pObject->IsBalkenBearbeitung())
            l.hiddenAgain.push_back(22014);
        break;
    case ZavTyp::kFRY:
    case ZavTyp::kFRZ:
        l.Sizes();
        l.Show({22015, 22016});
        break;
    case ZavTyp::kPFY:
    case ZavTyp::kPFZ:
        l.Show({22009, 22010});
        l.Texts({{22009, nGroup == ZavTyp::kPFY ? 21042 : 21043}});
        break;
    case ZavTyp::kNR:
        l.Index();
        l.Show({22009, 22010});
        l.Row(22015);
        l.Row(22021);
        l.ReadOnly({22020, 22026});
        break;
    case ZavTyp::kNBR:
        l.Index();
        l.ShowRange(22009, 22012);
        break;
    case ZavTyp::kMPL:
        l.Index();
        l.Show({22009, 22010});
        l.ShowRange(22015, 22018);
        l.ShowRange(22021, 22024);
        break;
    case ZavTyp::kKN:
        l.Head2();
        l.Sizes();
        l.Show({22015, 22016});
        l.Text(22005, 21030); // the property form captions the text "Name:"
        l.nSketch = 241;
        break;
    case ZavTyp::kNC:
        l.Show({22005, 22006});
        // StoreSlots writes nothing back for this type, so the text is for reading only.
        l.ReadOnly({22006});
        break;
    case ZavTyp::kSZ:
        l.ShowRange(22009, 22012);
        l.Text(22011, 22090); // the property form captions the zone length with 22009
        break;
    case ZavTyp::kREFKER:
        l.Show({22005, 22006});
        l.ShowRange(22009, 22012);
        l.Text(22005, 21030); // the property form captions the text "Name:"
        break;
    case ZavTyp::kTXT: l.Show({22005, 22006}); break;
    case ZavTyp::kRBE:
        l.Sizes();
        l.AngleRow();
        l.Show({CDlgEdit::kParamS});
        l.Texts({{22009, 21020},
                 {22011, 21021},
                 {22013, 21022},
                 {22015, 21023},
                 {22017, 21024},
                 {22019, 21026}});
        l.nSketch = 241;
        break;
    default: break;
    }
}

// Lays out the three vertex types. They share index and sizes and differ in the rows below; the
// last branch serves kKB, where the arc type box takes the place of the name field under caption
// 22005.
void VertexLayouts(Layout& l, int nGroup, C3DObject* pObject, CZavFile* pFile)
{
    l.Index();
    l.Sizes();
    // 22014 is the field of m_dHeight; it can be edited only while the object reports its z as
    // given.
    if (!pObject->IsZGiven())
        l.ReadOnly({22014});
    if (nGroup == ZavTyp::kPP)
        l.Show({22015, 22016, 22017, CDlgEdit::kYluAlt});
    else if (nGroup == ZavTyp::kMP)
    {
        l.Show({22015, CDlgEdit::kXluAlt, 22017, 22018, 22019, 22020, 22021, 22022});
        if (pFile && pFile->GetMPwAngles() == 0)
            l.ReadOnly({22020, 22022});
    }
    else
    {
        l.Show({22005, CDlgEdit::kArcType});
        l.AngleRow();
    }
}
} // namespace

// Collects the whole layout first and then applies it in a fixed order: show, captions, read-only,
// hide. pObject must be valid for operation and vertex types, whose layouts query it.
void CDlgEdit::ShowFieldLayout(int nTyp, BOOL bInModule, C3DObject* pObject)
{
    ResetFields();
    const int nGroup = LayoutGroup(nTyp);
    Layout l;
    if (nGroup == 3 || nGroup == ZavTyp::kBT4 || nGroup == ZavTyp::kBT6)
        FrameLayouts(l, nGroup, bInModule);
    else if (nGroup == ZavTyp::kModul)
    {
        l.Head1();
        l.Head2();
        l.Sizes();
        l.Row(22015);
    }
    else if (nGroup == ZavTyp::kPP || nGroup == ZavTyp::kMP || nGroup == ZavTyp::kKB)
        VertexLayouts(l, nGroup, pObject, m_pZavFile);
    else if (nGroup == ZavTyp::kPAF || nGroup == ZavTyp::kPZF)
    {
        l.Index();
        l.Show({22009, 22010});
        if (m_pZavFile && CZavFile::GetPolyProcessWToolIdx() == 0)
            l.ReadOnly({22008});
        // 22010 holds the reference plane that CheckBeforeWrite tests for these types; for a panel
        // operation it is shown but cannot be changed.
        if (pObject->IsPlattenBearbeitung())
            l.ReadOnly({22010});
    }
    else
        OperationLayouts(l, nGroup, pObject);
    // A type that no layout covers gets neither the head controls nor its table slots, except
    // kUnknown and kNC, which pass in any case.
    const bool bKnown = !l.shown.empty() || nGroup == ZavTyp::kUnknown || nGroup == ZavTyp::kNC;
    if (bKnown)
    {
        l.Head1();
        AddTableSlots(l, CZavRecordTypes::Fields(nTyp));
    }
    for (int nId : l.shown)
        Control(nId)->show();
    // Captions copied from others take the captions as they were restored.
    std::vector<QString> copied;
    // Reading the defaults instead of the labels keeps chained copies apart: 22021 takes the
    // default of 22027, at index 22027 - 22001 = 26, although 22027 itself is given the caption of
    // 22033.
    for (const auto& c : l.copies)
        copied.push_back(m_aFieldDefault[c.second - kFirstControl].szText);
    for (size_t i = 0; i < l.copies.size(); ++i)
        qobject_cast<QLabel*>(Control(l.copies[i].first))->setText(copied[i]);
    // Captions are set in rising priority: copies, then table labels, then the layout's own texts,
    // so the last one set stays. An empty text leaves the earlier caption in place.
    for (const auto& [nCaption, pField] : l.captions)
    {
        const CString str = pField->nLabel ? Text(pField->nLabel) : CString(pField->pszLabel);
        if (!str.IsEmpty())
            qobject_cast<QLabel*>(Control(nCaption))->setText(ToQString(str));
    }
    for (const auto& t : l.texts)
    {
        const CString str = Text(t.second);
        if (!str.IsEmpty())
            qobject_cast<QLabel*>(Control(t.first))->setText(ToQString(str));
    }
    for (int nId : l.readOnly)
        Field(nId)->setReadOnly(true);
    // Must follow the loop that shows the controls, or the field would come back.
    for (int nId : l.hiddenAgain)
        Control(nId)->hide();
    if (nTyp == ZavTyp::kTXT)
    {
        const QRect rcName = Control(22006)->geometry();
        const QRect rcIndex = Control(22008)->geometry();
        // Stretches the text field to the right edge of the index field. QRect::right() is x +
        // width - 1, hence the + 1: with the name at x = 100 and the index field from 300 to 349,
        // the width is 349 - 100 + 1 = 250.
        Control(22006)->setGeometry(rcName.x(), rcName.y(), rcIndex.right() - rcName.x() + 1,
                                    rcName.height());
    }
    if (l.nSketch)
        ShowSketch(l.nSketch);
}
