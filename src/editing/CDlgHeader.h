// CDlgHeader: the modal header dialog "Kopfdaten". It splits the element's
// nine header records into fields, checks what the operator types, builds
// anew the records whose fields the operator changed (the others stay as
// they were read, so a value the fields cannot hold is never lost) and
// stores them into the element with
// "Übernehmen" (the dialog stays open) or OK. Every store that changes the
// header is one undo step and marks the document modified; Cancel after a
// store offers to put the header back as it was handed in.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "zavfile/CZavHeaderRecords.h"

#include <QDialog>

#include <array>
#include <map>

class CRecordDialogHost;
class CZavFile;
class QComboBox;
class QLineEdit;

class CDlgHeader : public QDialog
{
public:
    // Control ids of the fields and buttons.
    static constexpr int kVersion = 22063, kRelease = 22064, kOrderNo = 22065;
    static constexpr int kDesignation = 22066, kName = 22067, kDrawingNo = 22068;
    static constexpr int kLength = 22069, kSequence = 22070, kWidth = 22072, kCount = 22073;
    static constexpr int kHeight = 22074, kView = 22076, kZeroPoint = 22400, kApply = 22062;

    explicit CDlgHeader(QWidget* pParent = nullptr);

    void SetHost(CRecordDialogHost* pHost) { m_pHost = pHost; }
    void SetHeaderRecords(CZavHeaderRecords records);
    void SetZavFile(CZavFile* pFile) { m_pZavFile = pFile; }
    // Texts, lists and fields as the dialog starts; exec and tests call it
    // before the dialog is shown.
    void Prepare();
    // Some of the nine texts differ from those handed in.
    BOOL IsChanged() const { return !m_recCurrent.SameTexts(m_recInitial); }
    const CZavHeaderRecords& GetCurrentRecords() const { return m_recCurrent; }

    void OnApply();
    void accept() override;
    void reject() override;
    int exec() override;

    CString GetZeroPointName(int nIndex, BOOL bUnderscores, BOOL bLower, BOOL bElementLanguage);
    BOOL CheckVersion() const;
    static BOOL IsValidNameText(const CString& str);
    BOOL ValidateAndApply(const CString& strMode);
    void BuildHeaderRecords();
    void ParseHeaderRecords(CZavHeaderRecords records);

    QLineEdit* Field(int nId) const;
    QComboBox* List(int nId) const;
    QWidget* Control(int nId) const;

    // The members the fields show.
    int m_nOrderNo = 0;
    CString m_strDesignation;
    double m_dHeight = 0, m_dWidth = 0, m_dLength = 0;
    int m_nCount = 0;
    CString m_strName;
    int m_nSequence = 0, m_nRelease = 0, m_nVersion = 0, m_nDrawingNo = 0;
    int m_nView = -1;
    int m_nZeroPoint = -1;
    int m_nLanguage = 0;

private:
    void CreateControls();
    void TranslateTexts();
    void ShowValues();
    // The texts of ANR, ZNR and REIHE that are no plain integer, shown as
    // they stand in the records.
    void ShowRecordTexts();
    // What the fields of one record show, to see whether the operator
    // changed them.
    QString SlotState(int nSlot) const;
    void RememberShownFields();
    // All fields or, after the message for the first that cannot be
    // taken, none; fields of untouched records keep their values.
    bool TakeValues();
    bool Refuse(int nTextId, const CString& strMode, int nFocusId);
    void StoreRecords(const CZavHeaderRecords& records);
    void RevertStored();
    CString Text(int nTextId) const;

    std::map<int, QWidget*> m_controls;
    CZavFile* m_pZavFile = nullptr;
    CRecordDialogHost* m_pHost = nullptr;
    CZavHeaderRecords m_recCurrent;
    CZavHeaderRecords m_recInitial;
    bool m_bPrepared = false;
    int m_nSteps = 0; // undo steps the dialog's stores added
    bool m_bModifiedAtOpen = false;
    // The fields of each record as last shown, and which records the
    // operator left untouched in the store under way.
    std::array<QString, CZavHeaderRecords::kCount> m_aShownFields;
    std::array<bool, CZavHeaderRecords::kCount> m_abUntouched{};
};
