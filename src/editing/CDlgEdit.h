// CDlgEdit: the modal record editor. It shows the values of one record
// object of the element by the object's type code, checks what the
// operator types and writes it back into the object through the object's
// own setter. Modes: 9 edit, 10 a new object, 11 pasted after Cut, 12
// pasted after Copy. Every OK or "Übernehmen" that changes the object is
// one undo step of the element and marks the document modified; Cancel
// puts back what "Übernehmen" changed and takes its undo steps off again.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "zavfile/ZavEditCommand.h"

#include <QDialog>
#include <QRect>
#include <QString>

#include <map>

// After Qt: the number type's operator templates must not take part in
// Qt's signal templates.
#include "zavfile/CZavSlotValues.h"

class C3DObject;
class CRecordDialogHost;
class CZavFile;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The values the dialog edits; the saved copy is a second instance. The
// slots' values are the form's (CZavSlotValues); the dialog adds its own.
struct CDlgEditValues : CZavSlotValues
{
    CString m_strType;
    int m_nRunningNo = 0;
    double m_d0Xlo = 0, m_d0Ylo = 0, m_d0Zlo = 0;
};

class CDlgEdit : public QDialog
{
public:
    // The edit modes of the caller.
    static constexpr int kModeEdit = ZavEdit::kEdit, kModeInsert = ZavEdit::kInsert,
                         kModeCut = ZavEdit::kCut, kModeCopy = ZavEdit::kCopy;
    // Control ids.
    static constexpr int kGroup = 22000, kFirstControl = 22001, kLastControl = 22059;
    static constexpr int kApply = 22060, kOK = 1, kCancel = 2, kSketch = 1451, kParamS = 1452;
    static constexpr int kXluAlt = 22057, kYluAlt = 22058, kYmuAlt = 22369, kArcType = 22059;

    explicit CDlgEdit(QWidget* pParent = nullptr);
    ~CDlgEdit() override;

    void SetHost(CRecordDialogHost* pHost) { m_pHost = pHost; }
    void SetMode(int nMode) { m_nMode = nMode; }
    void SetObject(C3DObject* pObject, int nListRow);
    void SetZavFile(CZavFile* pFile) { m_pZavFile = pFile; }

    // Lays the dialog out for its object and loads the values; ShowModal
    // and tests call it before the dialog is shown.
    void Prepare();
    // Runs the dialog modally: 1 after OK, 2 after Cancel; 1 at once
    // without an object.
    int ShowModal();
    // Some value differs from the saved copy (the values of the last load
    // or successful apply).
    BOOL IsModified() const;
    // Writes the values into the object: checks, setter, refresh. FALSE,
    // after its message, when a check refuses them (nothing is changed).
    BOOL ApplyToObject();

    // The buttons, as a click on them runs them.
    void OnApply();
    void accept() override;
    void reject() override;

    int GetLanguage() const;
    const CDlgEditValues& Values() const { return m_v; }
    CDlgEditValues& Values() { return m_v; }
    // The control of an id (caption, field, combo box, check box, button).
    QWidget* Control(int nId) const;
    QLineEdit* Field(int nId) const;
    // The sketch shown under the buttons (0 when none).
    int GetSketchId() const { return m_nSketchId; }
    QPixmap SketchPixmap() const;
    // How many undo steps the dialog's applies have added so far.
    int GetAppliedSteps() const { return m_nAppliedSteps; }

    BOOL IsValidName(const CString& strName) const;
    BOOL IsNameEditable() const;
    BOOL IsValidReferencePlane(int nPlane) const;

    static QPixmap DrawSketch(int nBitmapId);

private:
    struct FieldDefault
    {
        QRect rcWindow;
        QString szText;
    };
    void CreateControls();
    QLabel* AddCaption(int nId, const wchar_t* pszText, int x, int y, int w, int h);
    QLineEdit* AddField(int nId, int x, int y, int w, int h);
    void CreateCornerRows();
    void TranslateTexts();
    void InitFieldDefaults();
    void ResetFields();
    void BuildTabOrder();
    void ShowFieldLayout(int nTyp, BOOL bInModule, C3DObject* pObject);
    void LoadObjectValues();
    void LoadTypeValues(C3DObject* pObject);
    void LoadFrameValues(C3DObject* pObject);
    void LoadBeamCorners(C3DObject* pObject);
    void LoadOperationValues(C3DObject* pObject);
    void ShowSketch(int nBitmapId);
    void SaveValues() { m_saved = m_v; }
    void ShowValues();
    // Takes the values from the controls: all of them or, after the message
    // for the first field that holds no number, none.
    bool TakeValues();
    int ReadArcType() const;
    // The values handed to the setters: a number or name the operator left
    // as it was loaded keeps the object's own value, unrounded.
    CDlgEditValues EffectiveValues() const;
    BOOL CheckBeforeWrite(const CDlgEditValues& v);
    BOOL WriteValues(const CDlgEditValues& v);
    BOOL WritePartValues(const CDlgEditValues& v);
    BOOL WriteOperationValues(const CDlgEditValues& v);
    void MoveLayer(const CDlgEditValues& v);
    void FlattenCorners(CDlgEditValues& v);
    BOOL Refuse(int nTextId, int nTag, int nFocusId);
    void RefreshElement();
    // One apply as OK or "Übernehmen" makes it: an undo step, the write,
    // the step taken off again when the write is refused.
    BOOL ApplyAsStep();
    void RevertApplied();
    CString Text(int nTextId) const;

    std::map<int, QWidget*> m_controls;
    FieldDefault m_aFieldDefault[kLastControl - kFirstControl + 1];
    BOOL m_bFieldDefaultsSaved = FALSE;
    QComboBox* m_cbArcType = nullptr;
    QCheckBox* m_chkParamS = nullptr;
    QLabel* m_picSketch = nullptr;
    int m_nSketchId = 0;

    CDlgEditValues m_v;      // the values under edit
    CDlgEditValues m_saved;  // the saved copy
    CDlgEditValues m_loaded; // as loaded (rounded), for EffectiveValues
    CDlgEditValues m_raw;    // as the object holds them (unrounded)
    CZavFile* m_pZavFile = nullptr;
    int m_nListRow = -1;
    CRecordDialogHost* m_pHost = nullptr;
    int m_nMode = kModeEdit;
    C3DObject* m_pObject = nullptr;
    bool m_bPrepared = false;
    bool m_bReverting = false; // putting the loaded values back: no checks
    int m_nAppliedSteps = 0;   // applies a cancel reverts
    int m_nPushedSteps = 0;    // of them, those with an undo step of their own
    bool m_bModifiedAtOpen = false;
    CString m_strMessageCaption;
};
