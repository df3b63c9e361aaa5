// The property form: its controls, header area and field layout.
#include "editing/CZavEdFormDetail.h"

#include "editing/FormFieldLayout.h"

#include "view/CChildFrame.h"
#include "view/CColorListBox.h"
#include "view/CMenuViewCalls.h"
#include "view/CTabView.h"
#include "view/CViewDocument.h"
#include "view/CViewHost.h"
#include "view/CZavEdView.h"

#include "core/CTools.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
QString ToQt(const CString& s) { return QString::fromStdWString(s.Str()); }

// Dialog units of the 8-point Arial template to pixels.
QRect Dlu(int x, int y, int w, int h)
{
    // Integer arithmetic that multiplies before it divides and drops the fraction: (406, 9, 102,
    // 12) becomes x 609, y 14, width 153, height 19. An extent of 0 comes out as 1 pixel, so
    // callers that need just one dimension may pass 0 for the other.
    return QRect(x * 3 / 2, y * 13 / 8, std::max(1, w * 3 / 2), std::max(1, h * 13 / 8));
}

// One control of the field area. The parity of nId decides its kind in CreateFieldArea: odd makes
// a label, even a read-only edit. pszText is not owned and must stay valid until the control is
// made.
struct ControlPlace
{
    int nId;
    const char* pszText;
    int x, y, w, h;
};

// The header area: label id, default text, label and edit rectangles.
struct HeaderPlace
{
    int nLabelId;
    const char* pszText;
    int lx, ly, lw, lh;
    int nEditId;
    int ex, ey, ew, eh;
};

// The rows run by position on the form, so the edit ids are out of sequence. Labels are stored by
// row number and edits by nEditId - 1012, so a new row needs an edit id within 1012..1022 and a
// free slot in the label array.
const HeaderPlace kHeader[] = {
    {22100, "Dateiname:", 2, 77, 44, 8, 1012, 46, 75, 204, 12},
    {22101, "Ansicht:", 250, 75, 59, 8, 1016, 309, 73, 57, 12},
    {22102, "Auftrag:", 2, 90, 44, 8, 1013, 46, 88, 76, 12},
    {22103, "Zeichnung:", 122, 91, 74, 8, 1014, 196, 89, 54, 12},
    {22104, "Bezeich:", 250, 89, 59, 8, 1017, 309, 87, 57, 12},
    {22105, "Name:", 2, 104, 44, 8, 1015, 46, 102, 204, 12},
    {22106, "Reihenflg:", 250, 103, 59, 8, 1018, 309, 101, 57, 12},
    {22107, "L\u00e4nge:", 2, 118, 44, 8, 1019, 46, 116, 38, 12},
    {22108, "Breite:", 84, 118, 41, 8, 1020, 125, 116, 38, 12},
    {22109, "H\u00f6he:", 163, 118, 49, 8, 1021, 212, 116, 38, 12},
    {22351, "St\u00fcckzahl:", 250, 118, 87, 8, 1022, 337, 116, 29, 12},
};

// The first seven field pairs; the coordinate rows follow a pattern.
const ControlPlace kFirstPairs[] = {
    {22111, "Typ:", 371, 11, 35, 8},        {22112, "", 406, 9, 102, 12},
    {22113, "Lfd.Nr.:", 508, 11, 37, 8},    {22114, "", 545, 9, 27, 12},
    {22115, "Name:", 371, 25, 35, 8},       {22116, "", 406, 23, 102, 12},
    {22117, "Index:", 508, 25, 37, 8},      {22118, "", 545, 23, 27, 12},
    {22119, "L\u00e4nge:", 371, 39, 35, 8}, {22120, "", 406, 37, 32, 12},
    {22121, "Breite:", 438, 39, 38, 8},     {22122, "", 476, 37, 32, 12},
    {22123, "H\u00f6he:", 507, 39, 33, 8},  {22124, "", 540, 37, 32, 12},
};

// Row order fixes the ids: row r and column c (x, y, z) give label 22125 + 2 * (3r + c). "ru" is
// row 2, so its y label is 22139 and its value 22140, the id under which ExchangeToControls writes
// m_dYru.
const char* const kRowNames[6] = {"lu", "mu", "ru", "ro", "mo", "lo"};
const int kRowLabelY[6] = {55, 68, 80, 93, 106, 119};

// A value shows from its first character, as a field shows a long text
// before it is edited, not scrolled to its end.
void ShowFromStart(QLineEdit* pField, const QString& text)
{
    pField->setText(text);
    pField->setCursorPosition(0);
}
} // namespace

// The order matters: the controls get their template geometry first, the minimum size becomes the
// template size, and RecordTemplatePlaces then stores those rectangles as the base for later
// stretching. Field captions and saved defaults come later, through InitFieldDefaults.
CZavEdFormDetail::CZavEdFormDetail(QWidget* pParent) : CChildDialog(131, pParent)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    CreateControls();
    // 864 by 219 pixels. resizeEvent measures the surplus extent against this minimum, so changing
    // it shifts the whole stretched layout.
    setMinimumSize(Dlu(0, 0, 576, 135).size());
    RecordTemplatePlaces();
}

CZavEdFormDetail::~CZavEdFormDetail()
{
    WatchFile(nullptr);
    // While the element window itself goes it is no element window any
    // more: only a window that stays is told that its form went.
    CChildFrame* pFrame = qobject_cast<CChildFrame*>(m_pFrameObject.data());
    // The QPointer turns null once the window object is gone, and qobject_cast fails when its
    // CChildFrame part has already been destroyed. The comparison leaves a form alone that the
    // window has taken in the meantime.
    if (pFrame && pFrame->GetForm() == static_cast<CViewForm*>(this))
        pFrame->SetForm(nullptr);
    m_pDoc = nullptr;
}

// All controls are children of the form, which deletes them. The group boxes are siblings of the
// controls they surround, not their parents, so all rectangles are in form coordinates; each box
// is made before its contents so that it lies beneath them.
void CZavEdFormDetail::CreateControls()
{
    m_pListBox = new QGroupBox(QStringLiteral("Datensatz"), this);
    m_pListBox->setGeometry(Dlu(0, 0, 369, 65));
    m_lbObjects = new CDetailListBox(this);
    m_lbObjects->setObjectName(QStringLiteral("1332"));
    m_lbObjects->setGeometry(Dlu(6, 10, 359, 52));
    m_lbObjects->SetForm(this);
    // Every row is one line of text: a refill of a large element needs no
    // measuring row by row.
    m_lbObjects->setUniformItemSizes(true);
    CreateHeaderArea();
    CreateFieldArea();
}

void CZavEdFormDetail::CreateHeaderArea()
{
    m_pHeaderBox = new QGroupBox(QStringLiteral("Datensatzinformationen"), this);
    m_pHeaderBox->setGeometry(Dlu(0, 66, 369, 66));
    int i = 0;
    for (const HeaderPlace& h : kHeader)
    {
        QLabel* pLabel = new QLabel(QString::fromUtf8(h.pszText), this);
        pLabel->setObjectName(QString::number(h.nLabelId));
        pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pLabel->setGeometry(Dlu(h.lx, h.ly, h.lw, h.lh));
        // Eleven rows fill twelve slots, so the last label pointer stays null; loops over the
        // array must allow for that.
        m_pHeadLabel[i++] = pLabel;
        QLineEdit* pEdit = new QLineEdit(this);
        pEdit->setObjectName(QString::number(h.nEditId));
        pEdit->setReadOnly(true);
        pEdit->setGeometry(Dlu(h.ex, h.ey, h.ew, h.eh));
        m_pHeadEdit[h.nEditId - 1012] = pEdit;
    }
}

void CZavEdFormDetail::CreateFieldArea()
{
    m_pFieldBox = new QGroupBox(QStringLiteral("Elementinformationen"), this);
    m_pFieldBox->setGeometry(Dlu(370, 0, 204, 132));
    std::vector<ControlPlace> places(std::begin(kFirstPairs), std::end(kFirstPairs));
    // Owns the caption strings that places points into through c_str(). It is cleared because it
    // is static and would otherwise grow with each form created.
    static std::vector<std::string> s_texts;
    s_texts.clear();
    const int lx[3] = {371, 438, 508}, lw[3] = {35, 38, 32}, vx[3] = {406, 476, 540};
    // All captions are stored before the first c_str() is taken below. Filling both vectors in one
    // loop would leave dangling pointers whenever s_texts reallocates.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            s_texts.push_back(std::string(1, "xyz"[c]) + kRowNames[r] + ":");
    for (int r = 0, k = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c, ++k)
        {
            // k counts the 18 coordinate pairs: k = 0 gives label 22125 and value 22126, k = 17
            // gives 22159 and 22160, which is kLastField.
            const int nLabel = 22125 + 2 * k;
            places.push_back({nLabel, s_texts[k].c_str(), lx[c], kRowLabelY[r], lw[c], 8});
            places.push_back({nLabel + 1, "", vx[c], kRowLabelY[r] - 2, 32, 12});
        }
    for (const ControlPlace& p : places)
    {
        QWidget* pWnd = nullptr;
        // GetLabel and GetValueField cast by this same parity, so an id of the wrong parity here
        // would make their casts invalid.
        if (p.nId % 2 == 1)
        {
            QLabel* pLabel = new QLabel(QString::fromUtf8(p.pszText), this);
            pLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            pWnd = pLabel;
        }
        else
        {
            QLineEdit* pEdit = new QLineEdit(this);
            pEdit->setReadOnly(true);
            pWnd = pEdit;
        }
        pWnd->setObjectName(QString::number(p.nId));
        pWnd->setGeometry(Dlu(p.x, p.y, p.w, p.h));
        // Fields stay hidden until ShowFieldLayout shows those that belong to a type.
        pWnd->hide();
        m_pFieldWnd[p.nId - kFirstField] = pWnd;
    }
}

// ---- stretching with the window ---------------------------------------------------------------

void CZavEdFormDetail::RecordTemplatePlaces()
{
    // Takes the geometry the control has at this moment, so it must run before anything stretches
    // or widens a control.
    const auto add = [this](QWidget* p, EStretch kind) {
        if (p) // the label array has a spare slot
            m_stretch.push_back({p, p->geometry(), kind});
    };
    add(m_pListBox, EStretch::kListArea);
    add(m_lbObjects, EStretch::kListArea);
    add(m_pHeaderBox, EStretch::kHeaderBox);
    for (QLabel* p : m_pHeadLabel)
        add(p, EStretch::kHeaderPart);
    for (QLineEdit* p : m_pHeadEdit)
        add(p, EStretch::kHeaderPart);
    add(m_pFieldBox, EStretch::kFieldBox);
    for (QWidget* p : m_pFieldWnd)
        add(p, EStretch::kFieldPart);
}

// The template is the least extent: what the pane has beyond it goes to the
// object list and the header fields, the field area keeps to the right edge.
void CZavEdFormDetail::resizeEvent(QResizeEvent* e)
{
    CChildDialog::resizeEvent(e);
    const QSize least = minimumSize();
    const int dx = std::max(width() - least.width(), 0);
    const int dy = std::max(height() - least.height(), 0);
    const int nLeft = Dlu(0, 0, 369, 0).width(); // the template's left column
    // Scales an x position in the left column by the surplus width. With dx = 100 and nLeft = 553,
    // 69 moves to 81 and 375 to 443.
    const auto widen = [&](int x) {
        return x + static_cast<int>(std::lround(x * double(dx) / nLeft));
    };
    // Each place is worked out from the template rectangle, not the current one, so rounding does
    // not add up over repeated resizes and shrinking leads back to the template.
    for (const CStretch& s : m_stretch)
    {
        const QRect& rc = s.rcTemplate;
        switch (s.kind)
        {
        case EStretch::kListArea: s.pWnd->setGeometry(rc.adjusted(0, 0, dx, dy)); break;
        case EStretch::kHeaderBox:
            // The list above has grown by dy, so the box moves down by the same amount and keeps
            // its height.
            s.pWnd->setGeometry(rc.translated(0, dy).adjusted(0, 0, dx, 0));
            break;
        case EStretch::kHeaderPart:
            // Both edges are scaled and the width is their difference. A label that ends at 69 and
            // an edit that starts at 69 therefore still meet after rounding, which scaling the
            // widths separately would not guarantee.
            s.pWnd->setGeometry(widen(rc.left()), rc.top() + dy,
                                widen(rc.left() + rc.width()) - widen(rc.left()), rc.height());
            break;
        case EStretch::kFieldBox:
            s.pWnd->setGeometry(rc.translated(dx, 0).adjusted(0, 0, 0, dy));
            break;
        // Just x is set: the size is left alone because WidenNameField may have enlarged the name
        // field for the current type.
        case EStretch::kFieldPart: s.pWnd->move(rc.left() + dx, s.pWnd->y()); break;
        }
    }
}

// ---- controls by id ---------------------------------------------------------------------------

QWidget* CZavEdFormDetail::GetFieldControl(int nId) const
{
    return nId >= kFirstField && nId <= kLastField ? m_pFieldWnd[nId - kFirstField] : nullptr;
}

QLineEdit* CZavEdFormDetail::GetValueField(int nId) const
{
    // The parity test is what makes the cast valid, since even ids were created as edits. An even
    // id outside the field range gives null as well.
    return nId % 2 == 0 ? static_cast<QLineEdit*>(GetFieldControl(nId)) : nullptr;
}

QLabel* CZavEdFormDetail::GetLabel(int nId) const
{
    return nId % 2 == 1 ? static_cast<QLabel*>(GetFieldControl(nId)) : nullptr;
}

QLineEdit* CZavEdFormDetail::GetHeaderField(int nId) const
{
    return nId >= 1012 && nId <= 1022 ? m_pHeadEdit[nId - 1012] : nullptr;
}

// ---- language texts ---------------------------------------------------------------------------

int CZavEdFormDetail::GetLanguage() const
{
    return m_pFrame ? m_pFrame->GetLanguage() : CViewHost::Get()->GetLanguage();
}

// The language is asked on each call, so a text fetched here follows a language change at once.
// Captions saved by InitFieldDefaults keep the earlier language until that method runs again.
CString CZavEdFormDetail::Text(int nTextId) const
{
    const CString file = CTools::GetLanguageFilePath(GetLanguage(), L"ZavWorks");
    return CTools::GetText(file, L"Editor-Texte", nullptr, nTextId, false);
}

// ---- field defaults and layout ----------------------------------------------------------------

void CZavEdFormDetail::InitFieldDefaults()
{
    // Must run before the first ShowFieldLayout: ResetFields copies these saved texts into the
    // controls, and without them the captions come out empty. Each text is cut to 79 characters.
    for (int n = kFirstField; n <= kLastField; ++n)
    {
        CFieldDefault& d = m_aFieldDefault[n - kFirstField];
        QWidget* pWnd = GetFieldControl(n);
        d.rcWindow = pWnd->geometry();
        d.szText = Text(n).Left(79);
        pWnd->hide();
    }
}

// Returns the field area to its neutral state: all hidden, default texts, name field at its saved
// width. Value fields are overwritten too, so the values have to be written with
// ExchangeToControls after a layout, not before.
void CZavEdFormDetail::ResetFields()
{
    for (int n = kFirstField; n <= kLastField; ++n)
    {
        QWidget* pWnd = GetFieldControl(n);
        pWnd->hide();
        const QString text = ToQt(m_aFieldDefault[n - kFirstField].szText);
        if (QLabel* pLabel = GetLabel(n))
            pLabel->setText(text);
        else
            GetValueField(n)->setText(text);
    }
    // Takes back WidenNameField. Just the size is restored, because the position may have moved
    // with the window since the rectangle was saved. A rectangle that was never saved is invalid
    // and leaves the control as it is.
    const QRect& rc = m_aFieldDefault[22116 - kFirstField].rcWindow;
    if (rc.isValid())
        GetFieldControl(22116)->resize(rc.size());
}

void CZavEdFormDetail::SetLabelText(int nLabelId, const CString& str)
{
    if (QLabel* pLabel = GetLabel(nLabelId))
        pLabel->setText(ToQt(str));
}

void CZavEdFormDetail::SetLabelToText(int nLabelId, int nTextId)
{
    SetLabelText(nLabelId, Text(nTextId));
}

// Stretches the name field to the right edge of the index field, across the index pair in the same
// row. QRect::right() is the last pixel inside, hence the + 1: at template size 856 - 609 + 1 =
// 248 pixels instead of 153. Both fields move by the same dx, so it holds at any window size.
void CZavEdFormDetail::WidenNameField()
{
    QWidget* pIndex = GetFieldControl(22118);
    QWidget* pName = GetFieldControl(22116);
    const QRect rcIndex = pIndex->geometry(), rcName = pName->geometry();
    pName->resize(rcIndex.right() - rcName.left() + 1, rcName.height());
}

namespace
{
// The label of the field that shows a slot; 0 for a slot without one.
int LabelOf(CZavFieldSlot slot)
{
    using S = CZavFieldSlot;
    slot = ZavSlots::ForForm(slot);
    // Relies on the slots from kLength to kZlo standing in the same order as the label ids, two
    // apart: the slot three after kLength gives 22125, the "xlu:" label. Reordering the
    // enumeration would put captions on the wrong fields.
    if (slot >= S::kLength && slot <= S::kZlo)
        return 22119 + 2 * (static_cast<int>(slot) - static_cast<int>(S::kLength));
    if (slot == S::kName)
        return 22115;
    return slot == S::kIndex ? 22117 : 0;
}
} // namespace

// The steps build on each other: the reset removes the previous type's captions and widened name,
// the field table then shows its pairs, and the layout group comes last so that its captions win
// over those of the table.
void CZavEdFormDetail::ShowFieldLayout(int nType)
{
    ResetFields();
    // Each slot of the field table shows with the caption the table gives;
    // then the layout's fields and captions. A type without a layout shows
    // none.
    const int nGroup = FormFieldLayout::GroupOf(nType);
    const bool bLaidOut = !FormFieldLayout::LayoutOf(nGroup).shown.empty();
    for (const CZavField& f : CZavRecordTypes::Fields(nType))
    {
        const int nLabel = LabelOf(f.slot);
        if (!nLabel || !bLaidOut)
            continue;
        GetFieldControl(nLabel)->show();
        GetFieldControl(nLabel + 1)->show();
        // A text number takes precedence over a literal caption; with neither, the default that
        // ResetFields has just put there stays.
        if (f.nLabel)
            SetLabelToText(nLabel, f.nLabel);
        else if (f.pszLabel)
            SetLabelText(nLabel, CString(f.pszLabel));
    }
    ApplyLayoutGroup(nGroup);
    for (QWidget* pWnd : m_pFieldWnd)
        pWnd->update();
}

void CZavEdFormDetail::ApplyLayoutGroup(int nGroup)
{
    using FormFieldLayout::LabelText;
    const FormFieldLayout::Layout& layout = FormFieldLayout::LayoutOf(nGroup);
    if (layout.bWidenName)
        WidenNameField();
    // A caption comes from the language file by number, from the saved default of another control,
    // or is the fixed "s:". For kDefaultOf, nValue is a control id that indexes the array
    // unchecked, so it must lie within 22111..22160.
    for (const LabelText& l : layout.labels)
    {
        if (l.kind == LabelText::kTextId)
            SetLabelToText(l.nLabelId, l.nValue);
        else if (l.kind == LabelText::kDefaultOf)
            SetLabelText(l.nLabelId, m_aFieldDefault[l.nValue - kFirstField].szText);
        else
            SetLabelText(l.nLabelId, CString(L"s:"));
    }
    // Both ends of a range are included, and labels and values are shown alike: 22111 to 22114
    // would show the type and running number pairs. The ids must be field ids, because
    // GetFieldControl gives null for others.
    for (const auto& range : layout.shown)
        for (int n = range.first; n <= range.second; ++n)
            GetFieldControl(n)->show();
}

// ---- header area ------------------------------------------------------------------------------

void CZavEdFormDetail::ShowElementHeader()
{
    // Without a document or file the form keeps what it shows. Otherwise both paths set the object
    // list and the watched file before they refill the list; an element with a path also has its
    // header read and written to the controls.
    CZavFile* pFile = m_pDoc ? m_pDoc->GetZavFile() : nullptr;
    if (!m_pDoc || !pFile)
        return;
    if (!m_pDoc->HasPathName())
    {
        // A new element has no header to show yet, but its list must be
        // there: a record inserted into it is selected and edited at once.
        m_pObjectList = pFile->GetObjectList();
        WatchFile(pFile);
        FillObjectList(FALSE, nullptr);
        return;
    }
    TakeHeaderFields(pFile);
    m_pObjectList = pFile->GetObjectList();
    WatchFile(pFile);
    ExchangeToControls();
    FillObjectList(FALSE, nullptr);
}

// Fills the header members and the box title. The edits do not change until ExchangeToControls
// copies the members into them.
void CZavEdFormDetail::TakeHeaderFields(CZavFile* pFile)
{
    m_pHeaderBox->setTitle(ToQt(Text(22099) + L" " + pFile->FormatHeaderSummary()));
    // The path as it is: upper-cased it names another file on this system.
    m_strHeadFile = pFile->GetFilePath();
    m_strHeadOrder = CTools::IntToString(pFile->GetOrderNumber());
    m_strHeadDrawing = pFile->GetDrawingNumber();
    m_strHeadName = pFile->GetElementName();
    m_strHeadView = pFile->GetSideText();
    m_strHeadDesignation = pFile->GetElementDesignation();
    m_strHeadSequence = CTools::IntToString(pFile->GetHeaderSpareValue());
    m_strHeadLength = CTools::DoubleToString(pFile->GetElementLength().GetValue());
    m_strHeadWidth = CTools::DoubleToString(pFile->GetElementWidth().GetValue());
    m_strHeadHeight = CTools::DoubleToString(pFile->GetElementHeight().GetValue());
    m_dPieceCount = pFile->GetElementCount();
}

void CZavEdFormDetail::NotifyMenuPage(CZavFile* pFile)
{
    if (CMenuViewCalls* pNavigator = Navigator())
        pNavigator->RefillFromFile(pFile);
}

void CZavEdFormDetail::NotifyNavigatorSelection(C3DObject* pObject, int nRow)
{
    if (CMenuViewCalls* pNavigator = Navigator())
        pNavigator->FillFromElement(pObject, nRow, true);
}

CMenuViewCalls* CZavEdFormDetail::Navigator() const
{
    // Null without a frame, and also when page 0 is missing or is of another class, so callers
    // have to test the result.
    return m_pFrame ? dynamic_cast<CMenuViewCalls*>(m_pFrame->GetLeftPage(0)) : nullptr;
}

// ---- numbers ----------------------------------------------------------------------------------

double CZavEdFormDetail::RoundTo3(double d)
{
    // 0.0625 becomes 62.5, rounds to 63 and returns 0.063; -0.0625 gives -0.063. The range test
    // comes first because converting an out-of-range double to an integer is undefined, and its
    // negated form also catches NaN. Going through the integer turns a tiny negative such as
    // -0.0001 into plain 0.
    const double t = d * 1000.0;
    if (!(t > static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          t < static_cast<double>(std::numeric_limits<int32_t>::max())))
        return d; // beyond the 32-bit range (or not a number): unchanged
    return static_cast<double>(static_cast<int32_t>(std::round(t))) / 1000.0;
}

QString CZavEdFormDetail::FormatValue(double d)
{
    // Also true for negative zero, which would otherwise show as "-0".
    if (d == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits, not decimals: 0.1 + 0.2 shows as 0.3, while 0.0625 keeps its
    // four decimals unless RoundTo3 has been applied first.
    return QString::number(d, 'g', 15);
}

// Copies one way, from the members to the controls, and writes hidden fields as well, so a field
// shown later already holds its value. Nothing is read back, which fits the read-only edits.
void CZavEdFormDetail::ExchangeToControls()
{
    const std::pair<int, const CString*> heads[] = {
        {1016, &m_strHeadView},     {1017, &m_strHeadDesignation}, {1021, &m_strHeadHeight},
        {1019, &m_strHeadLength},   {1015, &m_strHeadName},        {1013, &m_strHeadOrder},
        {1018, &m_strHeadSequence}, {1020, &m_strHeadWidth},       {1012, &m_strHeadFile},
        {1014, &m_strHeadDrawing}};
    for (const auto& h : heads)
        ShowFromStart(GetHeaderField(h.first), ToQt(*h.second));
    ShowFromStart(GetHeaderField(1022), FormatValue(m_dPieceCount));
    // The ids must be even ones from the field range, since GetValueField gives null for others
    // and the result is used untested. The index field takes m_dIndex, not a slot of m_values.
    const std::pair<int, const double*> values[] = {
        {22122, &m_values.m_dWidth}, {22124, &m_values.m_dHeight}, {22120, &m_values.m_dLength},
        {22114, &m_dRunningNo},      {22118, &m_dIndex},           {22128, &m_values.m_dYlu},
        {22130, &m_values.m_dZlu},   {22156, &m_values.m_dXlo},    {22158, &m_values.m_dYlo},
        {22160, &m_values.m_dZlo},   {22150, &m_values.m_dXmo},    {22152, &m_values.m_dYmo},
        {22154, &m_values.m_dZmo},   {22134, &m_values.m_dYmu},    {22136, &m_values.m_dZmu},
        {22144, &m_values.m_dXro},   {22146, &m_values.m_dYro},    {22148, &m_values.m_dZro},
        {22138, &m_values.m_dXru},   {22140, &m_values.m_dYru},    {22142, &m_values.m_dZru},
        {22126, &m_values.m_dXlu},   {22132, &m_values.m_dXmu}};
    for (const auto& v : values)
        ShowFromStart(GetValueField(v.first), FormatValue(*v.second));
    ShowFromStart(GetValueField(22116), ToQt(m_values.m_strName));
    ShowFromStart(GetValueField(22112), ToQt(m_strType));
}
