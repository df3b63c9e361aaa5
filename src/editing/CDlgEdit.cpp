// CDlgEdit: the dialog frame, its controls, the data exchange with them and
// the three buttons.
#include "editing/CDlgEdit.h"
#include "view/ProgramText.h"

#include "editing/CRecordDialogHost.h"
#include "editing/EditingTexts.h"
#include "view/CWaitCursor.h"

#include "core/CTools.h"
#include "model/C3DObject.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

using namespace EditingTexts;

namespace
{
// Dialog units of the Arial 8 point dialog font, in pixels.
int DU(int x) { return x * 3 / 2; }
int DV(int y) { return y * 13 / 8; }
// Each part is scaled and cut to whole pixels on its own: 43, 79, 45, 12 becomes 64, 128, 67, 19.
// The right edge is then 131, one pixel short of DU(88), which is 132.
QRect DialogRect(int x, int y, int w, int h) { return QRect(DU(x), DV(y), DU(w), DV(h)); }

// The corner rows: first caption id, caption y, field y, row name.
struct CornerRow
{
    // A row takes six ids in a run, captions and fields in turn: 22015 is the x caption, 22016 its
    // field, and 22020 the z field.
    int nFirstId;
    int yCaption;
    int yField;
    const wchar_t* pszX;
    const wchar_t* pszY;
    const wchar_t* pszZ;
};
// The first ids lie six apart so that the rows do not share an id; the last row ends at 22056.
constexpr CornerRow kCornerRows[] = {
    {22015, 81, 79, L"xlu:", L"ylu:", L"zlu:"},        {22021, 95, 93, L"xmu:", L"ymu:", L"zmu:"},
    {22027, 109, 107, L"xru:", L"yru:", L"zru:"},      {22033, 123, 121, L"xro:", L"yro:", L"zro:"},
    {22039, 137, 135, L"xmo:", L"ymo:", L"zmo:"},      {22045, 151, 149, L"xlo:", L"ylo:", L"zlo:"},
    {22051, 164, 162, L"0_XLO:", L"0_YLO:", L"0_ZLO:"}};

// The number fields in the order of the data exchange (the two int
// fields and the two texts stand between the first five).
struct NumberField
{
    int nId;
    // A member pointer lets one loop show, read, compare or replace the values of any
    // CDlgEditValues.
    double CDlgEditValues::*p;
};
// ShowValues, TakeValues, IsModified and EffectiveValues all run over this table, so a number left
// out of it would be neither shown nor compared. Each id must belong to a line edit.
constexpr NumberField kNumberFields[] = {
    {22012, &CDlgEditValues::m_dWidth},  {22014, &CDlgEditValues::m_dHeight},
    {22010, &CDlgEditValues::m_dLength}, {22046, &CDlgEditValues::m_dXlo},
    {22016, &CDlgEditValues::m_dXlu},    {22040, &CDlgEditValues::m_dXmo},
    {22022, &CDlgEditValues::m_dXmu},    {22034, &CDlgEditValues::m_dXro},
    {22028, &CDlgEditValues::m_dXru},    {22048, &CDlgEditValues::m_dYlo},
    {22018, &CDlgEditValues::m_dYlu},    {22042, &CDlgEditValues::m_dYmo},
    {22024, &CDlgEditValues::m_dYmu},    {22036, &CDlgEditValues::m_dYro},
    {22030, &CDlgEditValues::m_dYru},    {22050, &CDlgEditValues::m_dZlo},
    {22020, &CDlgEditValues::m_dZlu},    {22044, &CDlgEditValues::m_dZmo},
    {22026, &CDlgEditValues::m_dZmu},    {22038, &CDlgEditValues::m_dZro},
    {22032, &CDlgEditValues::m_dZru},    {22052, &CDlgEditValues::m_d0Xlo},
    {22054, &CDlgEditValues::m_d0Ylo},   {22056, &CDlgEditValues::m_d0Zlo},
    {22057, &CDlgEditValues::m_dXluAlt}, {22058, &CDlgEditValues::m_dYluAlt},
    {22369, &CDlgEditValues::m_dYmuAlt}};

// The three fields of the last corner row. IsModified passes over them, so a change in these alone
// writes nothing.
bool IsModuleValue(int nId) { return nId == 22052 || nId == 22054 || nId == 22056; }

// A value shows from its first character, as a field shows a long text
// before it is edited, not scrolled to its end.
void ShowFromStart(QLineEdit* pField, const QString& text)
{
    pField->setText(text);
    pField->setCursorPosition(0);
}

} // namespace

CDlgEdit::CDlgEdit(QWidget* pParent) : QDialog(pParent)
{
    setModal(true);
    setFixedSize(DU(268), DV(267));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    // The controls must exist first, since the tab order looks them up by id.
    CreateControls();
    BuildTabOrder();
}

CDlgEdit::~CDlgEdit() = default;

// Only stores the pointer and the row; Prepare reads the object, so this has to be called before
// it.
void CDlgEdit::SetObject(C3DObject* pObject, int nListRow)
{
    m_pObject = pObject;
    m_nListRow = nListRow;
}

QLabel* CDlgEdit::AddCaption(int nId, const wchar_t* pszText, int x, int y, int w, int h)
{
    auto* p = new QLabel(QString::fromWCharArray(pszText), this);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p->setGeometry(DialogRect(x, y, w, h));
    // The map only finds controls by id; the dialog owns them as their parent.
    m_controls[nId] = p;
    return p;
}

QLineEdit* CDlgEdit::AddField(int nId, int x, int y, int w, int h)
{
    auto* p = new QLineEdit(this);
    p->setGeometry(DialogRect(x, y, w, h));
    m_controls[nId] = p;
    return p;
}

void CDlgEdit::CreateControls()
{
    auto* pGroup = new QGroupBox(QStringLiteral("Elementinformationen"), this);
    pGroup->setGeometry(DialogRect(3, 7, 261, 172));
    m_controls[kGroup] = pGroup;
    AddCaption(22001, L"Typ:", 5, 22, 38, 8);
    AddField(22002, 43, 20, 118, 12)->setReadOnly(true);
    AddCaption(22003, L"Lfd.Nr.:", 161, 22, 49, 8);
    AddField(22004, 210, 20, 45, 12)->setReadOnly(true);
    AddCaption(22005, L"Name:", 5, 35, 38, 8);
    AddField(22006, 43, 33, 118, 12);
    AddCaption(22007, L"Index:", 161, 35, 49, 8);
    AddField(22008, 210, 33, 45, 12);
    AddCaption(22009, L"Länge:", 5, 56, 38, 8);
    AddField(22010, 44, 54, 45, 12);
    AddCaption(22011, L"Breite:", 90, 56, 36, 8);
    AddField(22012, 126, 54, 45, 12);
    AddCaption(22013, L"Höhe:", 172, 56, 38, 8);
    AddField(22014, 210, 54, 45, 12);
    CreateCornerRows();
    // These lie over corner fields: kXluAlt over 22016, kYluAlt over 22018, kYmuAlt exactly over
    // 22024. Only one of each pair should be visible at a time.
    AddField(kXluAlt, 43, 78, 45, 12);
    AddField(kYluAlt, 126, 78, 45, 12);
    AddField(kYmuAlt, 126, 93, 45, 12);
    m_cbArcType = new QComboBox(this);
    m_cbArcType->setGeometry(DialogRect(44, 34, 46, 12));
    m_cbArcType->addItems({QStringLiteral("Acw"), QStringLiteral("Acc"), QStringLiteral("ACW"),
                           QStringLiteral("ACC")});
    // Adding items to an empty combo box selects the first, so this goes back to no choice, which
    // ReadArcType reports as -1.
    m_cbArcType->setCurrentIndex(-1);
    m_controls[kArcType] = m_cbArcType;
    m_chkParamS = new QCheckBox(QStringLiteral("              s:"), this);
    // Puts the box to the right of its text, in line with the captions that stand left of their
    // fields.
    m_chkParamS->setLayoutDirection(Qt::RightToLeft);
    m_chkParamS->setGeometry(DialogRect(171, 94, 50, 10));
    m_controls[kParamS] = m_chkParamS;
    auto* pApply = new QPushButton(QStringLiteral("Übernehmen"), this);
    pApply->setGeometry(DialogRect(3, 191, 50, 14));
    // Otherwise this button would take the Enter key from OK whenever it has the focus.
    pApply->setAutoDefault(false);
    m_controls[kApply] = pApply;
    auto* pOK = new QPushButton(ProgramText::Tr("OK"), this);
    pOK->setGeometry(DialogRect(151, 191, 50, 14));
    pOK->setDefault(true);
    m_controls[kOK] = pOK;
    auto* pCancel = new QPushButton(ProgramText::Tr("Cancel"), this);
    pCancel->setGeometry(DialogRect(214, 191, 50, 14));
    pCancel->setAutoDefault(false);
    m_controls[kCancel] = pCancel;
    m_picSketch = new QLabel(this);
    m_picSketch->setGeometry(DialogRect(21, 212, 223, 44));
    m_picSketch->setFrameShape(QFrame::Box);
    m_picSketch->hide();
    m_controls[kSketch] = m_picSketch;
    connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(pOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Captions get the odd ids and fields the even ones; TranslateTexts relies on this when it steps
// by two.
void CDlgEdit::CreateCornerRows()
{
    for (const CornerRow& row : kCornerRows)
    {
        AddCaption(row.nFirstId, row.pszX, 5, row.yCaption, 38, 8);
        AddField(row.nFirstId + 1, 43, row.yField, 45, 12);
        AddCaption(row.nFirstId + 2, row.pszY, 90, row.yCaption, 36, 8);
        AddField(row.nFirstId + 3, 126, row.yField, 45, 12);
        AddCaption(row.nFirstId + 4, row.pszZ, 172, row.yCaption, 38, 8);
        AddField(row.nFirstId + 5, 210, row.yField, 45, 12);
    }
}

// Follows the ids, but puts each overlaid control just before the field it lies over or beside:
// kXluAlt comes after caption 22015 and so ahead of field 22016.
void CDlgEdit::BuildTabOrder()
{
    std::vector<int> order;
    // The last three ids are left out of the run; the buttons are appended after the loop.
    for (int k = kFirstControl; k <= kLastControl - 3; ++k)
    {
        order.push_back(k);
        if (k == 22005)
            order.push_back(kArcType);
        if (k == 22015)
            order.push_back(kXluAlt);
        if (k == 22017)
            order.push_back(kYluAlt);
        if (k == 22023)
            order.push_back(kYmuAlt);
        if (k == 22025)
            order.push_back(kParamS);
    }
    order.insert(order.end(), {kApply, kOK, kCancel});
    QWidget* pPrev = nullptr;
    for (int nId : order)
    {
        QWidget* p = Control(nId);
        // Labels take no focus and are skipped, and pPrev stays on the last control that does, so
        // the chain has no gaps.
        if (!p || p->focusPolicy() == Qt::NoFocus)
            continue;
        if (pPrev)
            setTabOrder(pPrev, p);
        pPrev = p;
    }
}

QWidget* CDlgEdit::Control(int nId) const
{
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

// Null both for an unknown id and for a control of another kind.
QLineEdit* CDlgEdit::Field(int nId) const { return qobject_cast<QLineEdit*>(Control(nId)); }

// Language 0 stands in when there is no host.
int CDlgEdit::GetLanguage() const { return m_pHost ? m_pHost->GetLanguage() : 0; }

CString CDlgEdit::Text(int nTextId) const { return EditingTexts::Text(GetLanguage(), nTextId); }

void CDlgEdit::TranslateTexts()
{
    setWindowTitle(ToQString(Text(21009)));
    std::vector<int> ids = {kGroup};
    // Only the odd ids, the captions, are translated; the even ones are fields, whose contents
    // must stay.
    for (int nId = 22001; nId <= 22055; nId += 2)
        ids.push_back(nId);
    ids.push_back(kApply);
    for (int nId : ids)
    {
        const CString str = Text(nId);
        // Without a translation the built-in German text stays.
        if (str.IsEmpty())
            continue;
        QWidget* p = Control(nId);
        if (auto* pLabel = qobject_cast<QLabel*>(p))
            pLabel->setText(ToQString(str));
        else if (auto* pGroup = qobject_cast<QGroupBox*>(p))
            pGroup->setTitle(ToQString(str));
        else if (auto* pButton = qobject_cast<QPushButton*>(p))
            pButton->setText(ToQString(str));
    }
}

// Records position and text of each control in the id range and hides it. Every id from
// kFirstControl to kLastControl needs a control, because the pointer is used unchecked.
void CDlgEdit::InitFieldDefaults()
{
    for (int nId = kFirstControl; nId <= kLastControl; ++nId)
    {
        QWidget* p = Control(nId);
        FieldDefault& e = m_aFieldDefault[nId - kFirstControl];
        e.rcWindow = p->geometry();
        if (auto* pLabel = qobject_cast<QLabel*>(p))
            e.szText = pLabel->text().left(79);
        else if (auto* pEdit = qobject_cast<QLineEdit*>(p))
            e.szText = pEdit->text().left(79);
        p->hide();
    }
}

// Undoes what a field layout moved, renamed or locked. Captions get their saved text back, while
// the fields keep their current contents and only have their read-only state set again.
void CDlgEdit::ResetFields()
{
    for (int nId = kFirstControl; nId <= kLastControl; ++nId)
    {
        QWidget* p = Control(nId);
        const FieldDefault& e = m_aFieldDefault[nId - kFirstControl];
        p->setGeometry(e.rcWindow);
        if (auto* pLabel = qobject_cast<QLabel*>(p))
            pLabel->setText(e.szText);
        else if (auto* pEdit = qobject_cast<QLineEdit*>(p))
            pEdit->setReadOnly(nId == 22002 || nId == 22004);
        p->hide();
    }
    Control(kYmuAlt)->hide();
    Field(kYmuAlt)->setReadOnly(false);
    m_chkParamS->hide();
}

void CDlgEdit::Prepare()
{
    if (m_bPrepared)
        return;
    // A second call does nothing, so the values of a dialog in use are not loaded again.
    m_bPrepared = true;
    // Taken before anything is applied; RevertApplied gives the document this state back.
    m_bModifiedAtOpen = m_pHost && m_pHost->IsDocumentModified();
    ShowValues();
    // Comes before InitFieldDefaults, so that the saved captions, which ResetFields puts back, are
    // the translated ones.
    TranslateTexts();
    if (!m_bFieldDefaultsSaved)
    {
        InitFieldDefaults();
        m_bFieldDefaultsSaved = TRUE;
    }
    if (m_pObject)
    {
        ShowFieldLayout(m_pObject->GetTyp(), m_pObject->IsInModulList(), m_pObject);
        LoadObjectValues();
    }
}

// Returns 1 for OK and 2 for any other end; without an object it returns 1 and shows nothing.
int CDlgEdit::ShowModal()
{
    if (!m_pObject)
        return 1;
    Prepare();
    return exec() == static_cast<int>(QDialog::Accepted) ? 1 : 2;
}

void CDlgEdit::ShowValues()
{
    ShowFromStart(Field(22002), ToQString(m_v.m_strType));
    ShowFromStart(Field(22004), QString::number(m_v.m_nRunningNo));
    ShowFromStart(Field(22006), ToQString(m_v.m_strName));
    ShowFromStart(Field(22008), QString::number(m_v.m_nIndex));
    for (const NumberField& f : kNumberFields)
        ShowFromStart(Field(f.nId), FormatNumber(m_v.*f.p));
    m_chkParamS->setChecked(m_v.m_nParamS != 0);
}

// Reads the controls into a copy and assigns m_v only when all of them parse, so a refused entry
// leaves the earlier values whole. The first bad field gets the message, the focus and the
// selection.
bool CDlgEdit::TakeValues()
{
    CDlgEditValues v = m_v;
    auto refuse = [this](int nId, int nTextId) {
        ZavMessageBox(MessageText(GetLanguage(), nTextId), FromQString(windowTitle()),
                      MB_OK | MB_ICONEXCLAMATION);
        Field(nId)->setFocus();
        Field(nId)->selectAll();
        return false;
    };
    auto number = [&](int nId, double* p) {
        // A good number ends the expression as true; a bad one calls refuse, whose false stops the
        // caller's chain before further messages appear.
        return ParseNumber(Field(nId)->text(), p) || refuse(nId, kTextEnterNumber);
    };
    auto integer = [&](int nId, int* p) {
        return ParseInteger(Field(nId)->text(), p) || refuse(nId, kTextEnterInteger);
    };
    if (!number(22012, &v.m_dWidth) || !integer(22004, &v.m_nRunningNo) ||
        !number(22014, &v.m_dHeight) || !integer(22008, &v.m_nIndex) ||
        !number(22010, &v.m_dLength))
        return false;
    v.m_strName = FromQString(Field(22006)->text());
    v.m_strType = FromQString(Field(22002)->text());
    for (const NumberField& f : kNumberFields)
    {
        // Width, height and length were read above and are not parsed twice.
        if (f.nId != 22012 && f.nId != 22014 && f.nId != 22010 && !number(f.nId, &(v.*f.p)))
            return false;
    }
    v.m_nParamS = m_chkParamS->isChecked() ? 1 : 0;
    v.m_nArcType = m_v.m_nArcType;
    m_v = v;
    return true;
}

int CDlgEdit::ReadArcType() const { return m_cbArcType->currentIndex(); }

// Compares m_v with m_saved, not with the controls, so TakeValues and ReadArcType must have run
// for new input to count.
BOOL CDlgEdit::IsModified() const
{
    const CDlgEditValues& a = m_v;
    const CDlgEditValues& b = m_saved;
    if (a.m_nIndex != b.m_nIndex || a.m_nRunningNo != b.m_nRunningNo ||
        a.m_strName.Compare(b.m_strName) != 0 || a.m_strType.Compare(b.m_strType) != 0)
        return TRUE;
    for (const NumberField& f : kNumberFields)
    {
        if (!IsModuleValue(f.nId) && !CTools::IsEqual(a.*f.p, b.*f.p))
            return TRUE;
    }
    return a.m_nParamS != b.m_nParamS || a.m_nArcType != b.m_nArcType;
}

// Swaps a value that still equals m_loaded for its m_raw counterpart. If a number was loaded as
// 1.23 from a raw 1.23456, leaving it alone gives 1.23456, while typing 1.5 gives 1.5. The
// comparison is exact, so even a tiny change counts as an entry.
CDlgEditValues CDlgEdit::EffectiveValues() const
{
    CDlgEditValues v = m_v;
    for (const NumberField& f : kNumberFields)
    {
        if (v.*f.p == m_loaded.*f.p)
            v.*f.p = m_raw.*f.p;
    }
    if (v.m_strName.Compare(m_loaded.m_strName) == 0)
        v.m_strName = m_raw.m_strName;
    return v;
}

BOOL CDlgEdit::ApplyAsStep()
{
    // A record just placed (inserted, pasted) takes its values in the step
    // that placed it, which a cancel drops as a whole: one command, one undo.
    const bool bOwnStep = m_nMode == kModeEdit;
    const int nBefore = m_pZavFile ? m_pZavFile->GetUndoCount() : 0;
    if (m_pZavFile && bOwnStep)
        m_pZavFile->PushUndo();
    // The count shows whether PushUndo really added a step; only such a step may be dropped later.
    const bool bPushed = m_pZavFile && m_pZavFile->GetUndoCount() > nBefore;
    if (!ApplyToObject())
    {
        // A failed apply takes its step away again, so that no undo entry without a change
        // remains.
        if (bPushed)
            m_pZavFile->DropNewestUndo();
        return FALSE;
    }
    if (bPushed)
        ++m_nPushedSteps;
    // Steps inside a placing command count as applied but not as pushed: two applies there give 2
    // and 0, while two pushed steps in edit mode give 2 and 2. RevertApplied needs both counts.
    if (bPushed || !bOwnStep)
        ++m_nAppliedSteps;
    if (m_pHost)
        m_pHost->SetDocumentModified(true);
    return TRUE;
}

void CDlgEdit::OnApply()
{
    CWaitCursor wait;
    if (!TakeValues())
        return;
    m_v.m_nArcType = ReadArcType();
    // Unchanged values leave the object as it is: nothing to write, no
    // undo step.
    if (!IsModified())
        return;
    if (ApplyAsStep())
    {
        // Makes the applied values the new base, so that pressing the button again without a
        // change does nothing.
        SaveValues();
        ShowValues();
        if (m_pHost)
            m_pHost->ShowObjectInfo(m_pObject);
    }
}

// Bad input or a failed apply returns early and leaves the dialog open. Unchanged values close it
// without an undo step.
void CDlgEdit::accept()
{
    CWaitCursor wait;
    if (!TakeValues())
        return;
    m_v.m_nArcType = ReadArcType();
    if (IsModified() && m_pHost)
        m_pHost->HoldPaintingUntilIdle();
    if (IsModified() && !ApplyAsStep())
        return;
    QDialog::accept();
}

// Takes back what was applied since the dialog opened; with nothing applied it changes nothing.
void CDlgEdit::RevertApplied()
{
    if (m_nAppliedSteps == 0)
        return;
    // With m_v equal to m_loaded, EffectiveValues yields the raw numbers and the raw name again.
    m_v = m_loaded;
    m_bReverting = true;
    // Called directly and not through ApplyAsStep, which would push another undo step and mark the
    // document modified.
    ApplyToObject();
    m_bReverting = false;
    m_nAppliedSteps = 0;
    // Drops exactly the steps this dialog pushed, leaving older undo entries alone.
    for (; m_nPushedSteps > 0; --m_nPushedSteps)
    {
        if (m_pZavFile)
            m_pZavFile->DropNewestUndo();
    }
    if (m_pHost)
        m_pHost->SetDocumentModified(m_bModifiedAtOpen);
    m_saved = m_v;
}

void CDlgEdit::reject()
{
    CWaitCursor wait;
    // After an apply IsModified is false again, yet a cancel would still discard that work, so
    // applied steps count too.
    const bool bChanged = IsModified() || m_nAppliedSteps > 0;
    // Stays at yes when no question is needed, as when an edit changed nothing; the insert and cut
    // modes always ask.
    int nAnswer = IDYES;
    if (m_nMode == kModeEdit && bChanged)
        nAnswer =
            ZavMessageBox(Text(21002), Text(21003) + L" - [DlgEdit 1]", MB_YESNO | MB_ICONWARNING);
    else if (m_nMode == kModeInsert || m_nMode == kModeCut)
        nAnswer =
            ZavMessageBox(Text(21004), Text(21003) + L" - [DlgEdit 2]", MB_YESNO | MB_ICONWARNING);
    if (nAnswer != IDYES)
        return;
    // Must come before closing, and only after a yes; any other answer keeps both the dialog and
    // the applied values.
    RevertApplied();
    QDialog::reject();
}
