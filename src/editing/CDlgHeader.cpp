// CDlgHeader: the header dialog's controls, the split of the nine records
// into fields, the checks and the records built anew.
#include "editing/CDlgHeader.h"
#include "view/ProgramText.h"

#include "editing/CRecordDialogHost.h"
#include "editing/EditingTexts.h"

#include "core/CTools.h"
#include "platform/MessageSink.h"
#include "zavfile/CZavFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <climits>
#include <string>

using namespace EditingTexts;

namespace
{
// Positions in m_astrText of CZavHeaderRecords. kSlotFields, m_aShownFields and m_abUntouched are
// indexed by the same numbers, so a change of order here has to be made in the rows of kSlotFields
// too.
enum Slot
{
    kSlotVersion,
    kSlotANR,
    kSlotELB,
    kSlotELN,
    kSlotZNR,
    kSlotREIHE,
    kSlotELA,
    kSlotELM,
    kSlotWNP
};

// The record text without its closing semicolons, keyword and the blanks
// around them.
CString Strip(const CString& strText, int nSlot)
{
    CString s = strText;
    // Trailing blanks go first, because the second trim finds the semicolons only when they end
    // the text.
    s.TrimRight();
    s.TrimRight(L';');
    s.TrimLeft();
    const CString keyword = CZavHeaderRecords::KeywordOf(nSlot);
    // A text that does not start with the keyword in this spelling keeps its start, and LeadingInt
    // then yields 0 for it if a letter comes first.
    if (s.Left(keyword.GetLength()).Compare(keyword) == 0)
        s = s.Mid(keyword.GetLength());
    s.TrimLeft();
    return s;
}

// The leading decimal number after blanks and a sign, 0 when there is
// none; saturated at the int range.
int LeadingInt(const CString& str)
{
    const std::wstring& s = str.Str();
    size_t i = 0;
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t'))
        ++i;
    bool bNegative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
        bNegative = s[i++] == L'-';
    long long n = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i)
    {
        n = n * 10 + (s[i] - L'0');
        // Holding n at INT_MAX + 1 keeps the next multiplication by ten far inside long long,
        // however many digits follow. The extra 1 leaves room for INT_MIN: -99999999999 ends as
        // -2147483648, while 99999999999 is cut to 2147483647 by the last line.
        if (n > static_cast<long long>(INT_MAX) + 1)
            n = static_cast<long long>(INT_MAX) + 1;
    }
    n = bNegative ? -n : n;
    return static_cast<int>(n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : n));
}

// One line of a control grid: a label, an optional keyword label and the input. The ids are the
// keys under which CreateControls files the widgets; nKeyword 0 means the row has no keyword
// label.
struct FieldRow
{
    int nLabel;
    const wchar_t* pszLabel;
    bool bTranslated;
    int nKeyword;
    const wchar_t* pszKeyword;
    int nControl;
};
// The order is the order on screen. The label texts serve until TranslateTexts finds one in the
// operator's language; VERSION: and RELEASE: are not in its list and stay as they are here.
constexpr FieldRow kRows[] = {
    {22071, L"VERSION:", false, 0, L"", CDlgHeader::kVersion},
    {22075, L"RELEASE:", false, 0, L"", CDlgHeader::kRelease},
    {22079, L"Auftragsnummer:", true, 22077, L"(ANR)", CDlgHeader::kOrderNo},
    {22080, L"Ansicht:", true, 22078, L"(ELA)", CDlgHeader::kView},
    {22329, L"NullPunkt:", true, 22328, L"(WNP)", CDlgHeader::kZeroPoint},
    {22081, L"Elementbezeichnung:", true, 22082, L"(ELB)", CDlgHeader::kDesignation},
    {22083, L"Elementname:", true, 22084, L"(ELN)", CDlgHeader::kName},
    {22085, L"Zeichnungsnummer:", true, 22086, L"(ZNR)", CDlgHeader::kDrawingNo},
    {22087, L"Produktionsreihenfolge:", true, 22088, L"(REIHE)", CDlgHeader::kSequence}};
// The fields that show each header record, in slot order; 0 ends a row.
constexpr int kSlotFields[CZavHeaderRecords::kCount][4] = {
    {CDlgHeader::kVersion, CDlgHeader::kRelease},
    {CDlgHeader::kOrderNo},
    {CDlgHeader::kDesignation},
    {CDlgHeader::kName},
    {CDlgHeader::kDrawingNo},
    {CDlgHeader::kSequence},
    {CDlgHeader::kView},
    {CDlgHeader::kLength, CDlgHeader::kWidth, CDlgHeader::kHeight, CDlgHeader::kCount},
    {CDlgHeader::kZeroPoint}};

// Turns a control id into its record's slot by searching kSlotFields, for example kRelease into 0
// and kCount into 7. TakeValues uses the result as an index without testing for -1, so an id added
// there needs an entry in the table. Pass no 0, since it would match the padding of a row.
int SlotOfField(int nField)
{
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
        for (int nId : kSlotFields[i])
            if (nId == nField)
                return i;
    return -1;
}

constexpr FieldRow kSizeRows[] = {{22090, L"Länge:", true, 22091, L"(lx)", CDlgHeader::kLength},
                                  {22092, L"Breite:", true, 22093, L"(by)", CDlgHeader::kWidth},
                                  {22094, L"Höhe:", true, 22095, L"(hz)", CDlgHeader::kHeight},
                                  {22096, L"Stückzahl:", true, 22097, L"(n)", CDlgHeader::kCount}};
} // namespace

// Only builds the controls. The host and the records are handed in by setters afterwards, so
// language and values wait for Prepare.
CDlgHeader::CDlgHeader(QWidget* pParent) : QDialog(pParent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Kopfdaten"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    CreateControls();
}

// Builds the rows from the two tables and files the widgets in m_controls under their ids, through
// which the other methods reach them. The map holds plain pointers; Qt's parent relation owns the
// widgets and deletes them with the dialog.
void CDlgHeader::CreateControls()
{
    auto* pMain = new QVBoxLayout(this);
    auto addRows = [this](QGridLayout* pGrid, const FieldRow* pRows, int nRows) {
        for (int i = 0; i < nRows; ++i)
        {
            const FieldRow& r = pRows[i];
            auto* pLabel = new QLabel(QString::fromWCharArray(r.pszLabel), this);
            m_controls[r.nLabel] = pLabel;
            pGrid->addWidget(pLabel, i, 0);
            if (r.nKeyword)
            {
                auto* pKeyword = new QLabel(QString::fromWCharArray(r.pszKeyword), this);
                m_controls[r.nKeyword] = pKeyword;
                pGrid->addWidget(pKeyword, i, 1);
            }
            QWidget* pValue = nullptr;
            // The two choices become lists, the rest line edits. Field and List return null for
            // the wrong kind, so a change here also affects the callers that use their results
            // unchecked.
            if (r.nControl == kView || r.nControl == kZeroPoint)
                pValue = new QComboBox(this);
            else
                pValue = new QLineEdit(this);
            m_controls[r.nControl] = pValue;
            pGrid->addWidget(pValue, i, 2);
        }
    };
    auto* pGrid = new QGridLayout;
    addRows(pGrid, kRows, static_cast<int>(std::size(kRows)));
    pMain->addLayout(pGrid);
    auto* pGroup = new QGroupBox(QStringLiteral("Elementmasse (ELM)"), this);
    m_controls[22089] = pGroup;
    auto* pSizes = new QGridLayout(pGroup);
    addRows(pSizes, kSizeRows, static_cast<int>(std::size(kSizeRows)));
    pMain->addWidget(pGroup);
    List(kView)->addItems({QStringLiteral("INNEN/INTERIOR"), QStringLiteral("AUSSEN/EXTERNAL")});
    List(kZeroPoint)
        ->addItems({QStringLiteral("LINKS UNTEN"), QStringLiteral("LINKS OBEN"),
                    QStringLiteral("RECHTS UNTEN"), QStringLiteral("RECHTS OBEN")});
    // The operator can see the zero point but not change it, so its slot counts as untouched in a
    // store and the WNP record stays as it was read.
    List(kZeroPoint)->setEnabled(false);
    auto* pButtons = new QHBoxLayout;
    auto* pApply = new QPushButton(QStringLiteral("Übernehmen"), this);
    auto* pOK = new QPushButton(ProgramText::Tr("OK"), this);
    auto* pCancel = new QPushButton(ProgramText::Tr("Cancel"), this);
    // Qt would make a focused auto-default button the default one. With this off, Return presses
    // OK even while Apply or Cancel has the focus.
    pApply->setAutoDefault(false);
    pCancel->setAutoDefault(false);
    pOK->setDefault(true);
    m_controls[kApply] = pApply;
    // 1 and 2 are the values of IDOK and IDCANCEL.
    m_controls[1] = pOK;
    m_controls[2] = pCancel;
    pButtons->addWidget(pApply);
    pButtons->addStretch();
    pButtons->addWidget(pOK);
    pButtons->addWidget(pCancel);
    pMain->addLayout(pButtons);
    connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(pOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

QWidget* CDlgHeader::Control(int nId) const
{
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

// Null when the id is unknown or belongs to another kind of widget. SlotState relies on that to
// tell lists from line edits.
QLineEdit* CDlgHeader::Field(int nId) const { return qobject_cast<QLineEdit*>(Control(nId)); }

QComboBox* CDlgHeader::List(int nId) const { return qobject_cast<QComboBox*>(Control(nId)); }

CString CDlgHeader::Text(int nTextId) const { return EditingTexts::Text(m_nLanguage, nTextId); }

// Call this before Prepare, which fills the controls from the parsed members a single time. The
// copy in m_recInitial is the state that IsChanged compares with and RevertStored puts back.
void CDlgHeader::SetHeaderRecords(CZavHeaderRecords records)
{
    m_recCurrent = records;
    ParseHeaderRecords(m_recCurrent);
    m_recInitial = m_recCurrent;
}

// Sets the members from the record texts and touches neither the controls nor m_recCurrent. Empty
// or unreadable number records give 0, which is why the original texts are kept beside the
// members.
void CDlgHeader::ParseHeaderRecords(CZavHeaderRecords r)
{
    m_nVersion = m_nRelease = 0;
    if (!r.m_astrText[kSlotVersion].IsEmpty())
    {
        CString parts[2];
        bool bRelease = false;
        const CString version = Strip(r.m_astrText[kSlotVersion], kSlotVersion);
        for (wchar_t c : version.Str())
        {
            // The first point or comma switches from version to release and is itself dropped:
            // "3.2" and "3,2" both give version 3 and release 2, and "3" gives release 0.
            if (c == L'.' || c == L',')
                bRelease = true;
            else
                parts[bRelease ? 1 : 0] += c;
        }
        m_nVersion = LeadingInt(parts[0]);
        m_nRelease = LeadingInt(parts[1]);
    }
    m_nOrderNo = LeadingInt(Strip(r.m_astrText[kSlotANR], kSlotANR));
    m_nDrawingNo = LeadingInt(Strip(r.m_astrText[kSlotZNR], kSlotZNR));
    m_nSequence = LeadingInt(Strip(r.m_astrText[kSlotREIHE], kSlotREIHE));
    m_strDesignation = Strip(r.m_astrText[kSlotELB], kSlotELB);
    m_strName = Strip(r.m_astrText[kSlotELN], kSlotELN);
    CString side = r.m_astrText[kSlotELA];
    // Upper case comes before Strip and the comparisons, so a side written in small letters is
    // recognised as well.
    side.MakeUpper();
    side = Strip(side, kSlotELA);
    // 1 is the second entry of the view list. Any other text, an empty record included, selects
    // the first.
    m_nView = side.Compare(L"AUSSEN") == 0 || side.Compare(L"EXTERNAL") == 0 ? 1 : 0;
    m_dLength = m_dWidth = m_dHeight = 0;
    m_nCount = 0;
    if (!r.m_astrText[kSlotELM].IsEmpty())
    {
        CString s = r.m_astrText[kSlotELM];
        s.TrimLeft();
        // Drops the three letters of the keyword. The calls below then take the values off the
        // front of s one after another, so their order must stay length, width, height, count, as
        // BuildHeaderRecords writes them.
        s = s.Mid(3);
        m_dLength = CTools::NextTokenDouble(s);
        m_dWidth = CTools::NextTokenDouble(s);
        m_dHeight = CTools::NextTokenDouble(s);
        m_nCount = CTools::NextTokenInt(s);
    }
    m_nZeroPoint = 0;
    if (!r.m_astrText[kSlotWNP].IsEmpty())
    {
        CString s = r.m_astrText[kSlotWNP];
        s.TrimLeft();
        s = s.Mid(3);
        int nLanguage = 0;
        // GetNullPunkt counts from 1 and the list from 0. A result of 0 becomes -1, which Prepare
        // shows as no selection; an empty record leaves the first entry.
        m_nZeroPoint = CTools::GetNullPunkt(CTools::NextToken(s, false), nLanguage) - 1;
    }
}

// A text that is missing in the language leaves the German one from CreateControls in place. The
// same id list covers labels, the size group and the Apply button, told apart by their widget
// type.
void CDlgHeader::TranslateTexts()
{
    setWindowTitle(ToQString(Text(21015)));
    for (int nId : {22079, 22080, 22081, 22083, 22085, 22087, 22089, 22090, 22092, 22094, 22096,
                    22329, 22062})
    {
        const CString str = Text(nId);
        if (str.IsEmpty())
            continue;
        if (auto* pLabel = qobject_cast<QLabel*>(Control(nId)))
            pLabel->setText(ToQString(str));
        else if (auto* pGroup = qobject_cast<QGroupBox*>(Control(nId)))
            pGroup->setTitle(ToQString(str));
        else if (auto* pButton = qobject_cast<QPushButton*>(Control(nId)))
            pButton->setText(ToQString(str));
    }
    QComboBox* pZero = List(kZeroPoint);
    // Refilling the list loses its selection, so Prepare sets the index after this method has run.
    pZero->clear();
    for (int i = 0; i < 4; ++i)
        pZero->addItem(ToQString(GetZeroPointName(i, FALSE, m_nLanguage == 1, FALSE)));
}

// Runs once, so a caller may prepare the dialog itself and still call exec without losing what has
// been entered since. The host and the records must be set before.
void CDlgHeader::Prepare()
{
    if (m_bPrepared)
        return;
    m_bPrepared = true;
    m_nLanguage = m_pHost ? m_pHost->GetLanguage() : 0;
    // Taken before any store, so that RevertStored can give the document back the flag it had.
    m_bModifiedAtOpen = m_pHost && m_pHost->IsDocumentModified();
    TranslateTexts();
    List(kView)->setCurrentIndex(m_nView);
    List(kZeroPoint)->setCurrentIndex(m_nZeroPoint >= 0 ? m_nZeroPoint : -1);
    ShowValues();
    // Reads back what the lists really show: an index outside the entries leaves a list at -1, and
    // the members follow it.
    m_nView = List(kView)->currentIndex();
    m_nZeroPoint = List(kZeroPoint)->currentIndex();
    // Comes after the last change made by the program; text set later would look like the
    // operator's input.
    RememberShownFields();
}

// Joins what the fields of one record show into a single text for comparison. The separator keeps
// neighbouring fields apart: version 3 with release 21 differs from version 32 with release 1. The
// zeros that pad a row match no control and add just a separator, the same on both sides of a
// comparison.
QString CDlgHeader::SlotState(int nSlot) const
{
    QString state;
    for (int nId : kSlotFields[nSlot])
    {
        if (QComboBox* pList = List(nId))
            state += QString::number(pList->currentIndex());
        else if (QLineEdit* pField = Field(nId))
            state += pField->text();
        state += QChar(0x1f);
    }
    return state;
}

void CDlgHeader::RememberShownFields()
{
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
        m_aShownFields[i] = SlotState(i);
}

int CDlgHeader::exec()
{
    Prepare();
    return QDialog::exec();
}

// Writes the members into the line edits; ShowRecordTexts must come last because it replaces some
// of the numbers set here.
void CDlgHeader::ShowValues()
{
    Field(kOrderNo)->setText(QString::number(m_nOrderNo));
    Field(kDesignation)->setText(ToQString(m_strDesignation));
    Field(kHeight)->setText(FormatNumber(m_dHeight));
    Field(kWidth)->setText(FormatNumber(m_dWidth));
    Field(kLength)->setText(FormatNumber(m_dLength));
    Field(kCount)->setText(QString::number(m_nCount));
    Field(kName)->setText(ToQString(m_strName));
    Field(kSequence)->setText(QString::number(m_nSequence));
    Field(kRelease)->setText(QString::number(m_nRelease));
    Field(kVersion)->setText(QString::number(m_nVersion));
    Field(kDrawingNo)->setText(QString::number(m_nDrawingNo));
    ShowRecordTexts();
}

void CDlgHeader::ShowRecordTexts()
{
    for (int nSlot : {kSlotANR, kSlotZNR, kSlotREIHE})
    {
        const CString strValue = Strip(m_recCurrent.m_astrText[nSlot], nSlot);
        // A record whose text differs from its own number written out is shown as it stands: "12a"
        // reads as 12, so the field shows "12a" instead of "12", and "007" keeps its zeros. An
        // empty record leaves the field empty rather than showing 0.
        if (strValue.Str() != CTools::IntToString(LeadingInt(strValue)).Str())
            Field(kSlotFields[nSlot][0])->setText(ToQString(strValue));
    }
}

// Works in two passes: the numbers are first collected in local arrays, and the members are
// written after the last check has passed. A refusal therefore leaves the members as they were.
bool CDlgHeader::TakeValues()
{
    auto refuse = [this](int nId, const CString& strText) {
        ZavMessageBox(strText, FromQString(windowTitle()), MB_OK | MB_ICONEXCLAMATION);
        Field(nId)->setFocus();
        Field(nId)->selectAll();
        return false;
    };
    int ints[6] = {};
    const int intIds[6] = {kOrderNo, kCount, kSequence, kRelease, kVersion, kDrawingNo};
    int* const intMembers[6] = {&m_nOrderNo, &m_nCount,   &m_nSequence,
                                &m_nRelease, &m_nVersion, &m_nDrawingNo};
    double doubles[3] = {};
    const int doubleIds[3] = {kHeight, kWidth, kLength};
    double* const doubleMembers[3] = {&m_dHeight, &m_dWidth, &m_dLength};
    for (int i = 0; i < 6; ++i)
    {
        // The field of an untouched record may show text that is no integer, put there by
        // ShowRecordTexts. Its member is used instead, so such a record does not block the store
        // of another one.
        const bool bUntouched = m_abUntouched[SlotOfField(intIds[i])];
        if (bUntouched)
            ints[i] = *intMembers[i];
        else if (!ParseInteger(Field(intIds[i])->text(), &ints[i]))
            return refuse(intIds[i], MessageText(m_nLanguage, kTextEnterInteger));
        // The three sizes are checked in the first round, right after the order number. This
        // decides which message comes first when several fields are wrong.
        for (int k = 0; i == 0 && k < 3; ++k)
        {
            if (m_abUntouched[kSlotELM])
                doubles[k] = *doubleMembers[k];
            else if (!ParseNumber(Field(doubleIds[k])->text(), &doubles[k]))
                return refuse(doubleIds[k], MessageText(m_nLanguage, kTextEnterNumber));
            // A size of 0 leaves the element's bounds to its objects; a
            // negative one is no size.
            else if (doubles[k] < 0)
                return refuse(doubleIds[k], MessageText(m_nLanguage, kTextSizeNotNegative));
        }
        // 0 and 99999 are both accepted. A count outside the range that came with an untouched ELM
        // record passes.
        if (!bUntouched && intIds[i] == kCount && (ints[i] < 0 || ints[i] > 99999))
        {
            CString str = MessageText(m_nLanguage, kTextEnterIntegerBetween);
            str.Replace(L"%1", L"0");
            str.Replace(L"%2", L"99999");
            return refuse(kCount, str);
        }
    }
    for (int i = 0; i < 6; ++i)
        *intMembers[i] = ints[i];
    for (int k = 0; k < 3; ++k)
        *doubleMembers[k] = doubles[k];
    // The names are taken over unchecked here; ValidateAndApply trims and tests them next.
    m_strDesignation = FromQString(Field(kDesignation)->text());
    m_strName = FromQString(Field(kName)->text());
    m_nView = List(kView)->currentIndex();
    m_nZeroPoint = List(kZeroPoint)->currentIndex();
    return true;
}

// The four names have consecutive text ids, so index 2 reads text 21120; a negative index gives
// the first name. With bElementLanguage the language noted in the file wins over the dialog's,
// provided the file has one (0 or above).
CString CDlgHeader::GetZeroPointName(int nIndex, BOOL bUnderscores, BOOL bLower,
                                     BOOL bElementLanguage)
{
    int nLanguage = m_nLanguage;
    if (bElementLanguage && m_pZavFile && m_pZavFile->m_nZeroPointLanguage >= 0)
        nLanguage = m_pZavFile->m_nZeroPointLanguage;
    CString str = EditingTexts::Text(nLanguage, 21118 + (nIndex >= 0 ? nIndex : 0));
    if (bUnderscores)
        str.Replace(L' ', L'_');
    if (bLower)
        str.MakeLower();
    return str;
}

// Once the element has vertices, the typed version may not cross 3.2 from the side the file's
// version is on. With a file at 3.0, 3.1 passes and 4.0 is refused; with a file at 3.5, 3.2 passes
// and 3.1 is refused. Without vertices every version passes, and without a file none does.
BOOL CDlgHeader::CheckVersion() const
{
    if (!m_pZavFile)
        return FALSE;
    if (!m_pZavFile->HasVertices())
        return TRUE;
    const std::string text = std::to_string(m_nVersion) + "." + std::to_string(m_nRelease);
    float v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    const float f = m_pZavFile->GetVersion();
    const float k = 3.2f;
    // The exact comparison works because from_chars yields the float nearest to the text, so "3.2"
    // gives the same value as the literal. It also ignores the locale's decimal sign.
    if (v == k)
        return f >= k;
    if (v < k)
        return f < k;
    return f > k;
}

// Expects trimmed text, so that a name made of blanks arrives empty and is refused. The semicolon
// is barred because it ends a record.
BOOL CDlgHeader::IsValidNameText(const CString& str)
{
    // A line break would end the record and start another one in the file.
    return !str.IsEmpty() && str.FindOneOf(L",;") < 0 && !HasLineBreak(str);
}

// The result is false in every case, so a caller can show the message and return in one statement.
// strMode appears in the title alone, and nFocusId 0 leaves the focus where it is.
bool CDlgHeader::Refuse(int nTextId, const CString& strMode, int nFocusId)
{
    ZavMessageBox(Text(nTextId), Text(21013) + L" - [DlgHeader] " + strMode, MB_OK | MB_ICONERROR);
    if (nFocusId)
        Field(nFocusId)->setFocus();
    return false;
}

// The shared path of Apply and OK: find the touched records, take the values, check them, rebuild
// the records, show them again and store. FALSE means that a message was shown and nothing was
// stored.
BOOL CDlgHeader::ValidateAndApply(const CString& strMode)
{
    if (!m_pZavFile)
        return Refuse(21012, strMode, 0);
    // Must be settled before TakeValues, the checks and BuildHeaderRecords, which all read these
    // flags.
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
        m_abUntouched[i] = SlotState(i) == m_aShownFields[i];
    if (!TakeValues())
        return FALSE;
    m_strDesignation.Trim();
    m_strName.Trim();
    // The checks apply to touched records alone, so an old header with a value that would be
    // refused today can still be edited elsewhere.
    if (!m_abUntouched[kSlotVersion] && !CheckVersion())
        return Refuse(21122, strMode, kVersion);
    if (!m_abUntouched[kSlotELB] && !IsValidNameText(m_strDesignation))
        return Refuse(21014, strMode, kDesignation);
    if (!m_abUntouched[kSlotELN] && !IsValidNameText(m_strName))
        return Refuse(21014, strMode, kName);
    BuildHeaderRecords();
    m_abUntouched.fill(false);
    ShowValues(); // the trimmed names, and the records' own texts

    // The fields as they now stand become the new baseline. After Apply, an OK without further
    // typing finds every record untouched and stores nothing.
    RememberShownFields();
    // The lock set here is released below, so nothing between the two calls may return early.
    if (m_pHost)
        m_pHost->SetUpdateLock(0);
    StoreRecords(m_recCurrent);
    if (m_pHost)
    {
        m_pHost->SetUpdateLock(1);
        m_pHost->OnHeaderChanged();
    }
    return TRUE;
}

// The undo step is pushed before the new records are set, so that it holds the old header.
void CDlgHeader::StoreRecords(const CZavHeaderRecords& records)
{
    // Records that change nothing are no edit: no undo step, no mark.
    if (records.SameTexts(m_pZavFile->GetHeaderRecords()))
        return;
    const int nBefore = m_pZavFile->GetUndoCount();
    m_pZavFile->PushUndo();
    // PushUndo need not raise the count. Counting real additions keeps RevertStored from dropping
    // a step that was there before the dialog opened.
    if (m_pZavFile->GetUndoCount() > nBefore)
        ++m_nSteps;
    m_pZavFile->SetHeaderRecords(records);
    if (m_pHost)
        m_pHost->SetDocumentModified(true);
}

// Writes the touched records of m_recCurrent from the members and leaves the element alone;
// StoreRecords passes them on. m_abUntouched must be current when this runs.
void CDlgHeader::BuildHeaderRecords()
{
    CString values[CZavHeaderRecords::kCount];
    values[kSlotVersion] = CTools::IntToString(m_nVersion) + L"." + CTools::IntToString(m_nRelease);
    values[kSlotANR] = CTools::IntToString(m_nOrderNo);
    values[kSlotELB] = m_strDesignation;
    values[kSlotELN] = m_strName;
    values[kSlotZNR] = CTools::IntToString(m_nDrawingNo);
    values[kSlotREIHE] = CTools::IntToString(m_nSequence);
    values[kSlotELA] = m_nView == 0 ? L"INNEN" : L"AUSSEN";
    values[kSlotELM] = CTools::DoubleToString(m_dLength) + L"," + CTools::DoubleToString(m_dWidth) +
                       L"," + CTools::DoubleToString(m_dHeight) + L"," +
                       CTools::IntToString(m_nCount);
    // The file gets the name in the element's language with underscores for blanks, such as
    // LINKS_UNTEN, while the list shows the operator's language.
    values[kSlotWNP] = GetZeroPointName(m_nZeroPoint, TRUE, FALSE, TRUE);
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        if (m_abUntouched[i])
            continue; // kept as it was read
        const CString keyword = CZavHeaderRecords::KeywordOf(i);
        const CString& old = m_recCurrent.m_astrText[i];
        // A record that existed keeps its own spacing after the keyword. A new one gets ten
        // blanks: the name Wand becomes the keyword, ten blanks and "Wand;".
        const CString indent =
            old.IsEmpty() ? CString(L' ', 10) : CTools::GetIndentAfter(keyword, old);
        m_recCurrent.m_astrText[i] = keyword + indent + values[i] + L";";
    }
}

void CDlgHeader::OnApply() { ValidateAndApply(L"Apply"); }

// The dialog closes only after a successful store; a refusal leaves it open with the typed text.
void CDlgHeader::accept()
{
    if (ValidateAndApply(L"OK"))
        QDialog::accept();
}

// Puts the header back without a new undo step and drops the steps this dialog added, newest
// first. The loop ends with m_nSteps at 0, so a second call would drop none.
void CDlgHeader::RevertStored()
{
    m_recCurrent = m_recInitial;
    if (m_pZavFile)
    {
        m_pZavFile->SetHeaderRecords(m_recInitial);
        for (; m_nSteps > 0; --m_nSteps)
            m_pZavFile->DropNewestUndo();
    }
    if (m_pHost)
    {
        m_pHost->SetDocumentModified(m_bModifiedAtOpen);
        m_pHost->OnHeaderChanged();
    }
}

// IsChanged looks at the rebuilt records, so text typed but not yet applied is discarded without a
// question. Any answer but Yes keeps the dialog open and the stored header in place. Escape
// arrives here as well.
void CDlgHeader::reject()
{
    if (IsChanged())
    {
        if (ZavMessageBox(Text(21002), Text(21003) + L" - [DlgHeader 4]",
                          MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        RevertStored();
    }
    QDialog::reject();
}
