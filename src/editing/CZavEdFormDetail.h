// CZavEdFormDetail: the property form, the first page (131) of the element
// window's bottom tab view. It lists the element's objects (one row per
// listed object, coloured by its invalid code), shows the element header
// and the fields of the selected object laid out by its type code, and
// carries the edit commands: insert, delete, edit, header, the "//TXT"
// toggle, cut, copy, paste, undo and redo. Every value field is
// display-only; objects change through the commands and the record
// dialogs (IRecordDialogs). Messages and questions go through the message
// sink.
#pragma once

#include "view/CChildDialog.h"
#include "view/CViewForm.h"

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "zavfile/CZavSlotValues.h"
#include "zavfile/ZavEditCommand.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <vector>

class C3DObject;
class CBauteilTXT;
class CChildFrame;
class CDlgChoose;
class CDetailListBox;
class CMenuViewCalls;
class CTabView;
class CViewDocument;
class CZavEdView;
class CZavFile;
class CZavObjectList;
class QLabel;
class QLineEdit;
class QGroupBox;
class QTreeWidget;

// The saved default of one field control: its rectangle and its text.
struct CFieldDefault
{
    QRect rcWindow;
    CString szText;
};

class CZavEdFormDetail : public CChildDialog, public CViewForm
{
    Q_OBJECT

public:
    // The edit modes and last commands.
    static constexpr int kModeEdit = ZavEdit::kEdit;
    static constexpr int kModeInsert = ZavEdit::kInsert;
    static constexpr int kModeCut = ZavEdit::kCut;
    static constexpr int kModeCopy = ZavEdit::kCopy;
    static constexpr int kModeDelete = ZavEdit::kDelete;
    static constexpr int kModeHeader = ZavEdit::kHeader;
    static constexpr int kModeNone = ZavEdit::kNone;
    static constexpr int kFirstField = 22111;
    static constexpr int kLastField = 22160;
    static constexpr int kFieldCount = kLastField - kFirstField + 1;

    explicit CZavEdFormDetail(QWidget* pParent = nullptr);
    ~CZavEdFormDetail() override;

    // ---- page, header and fields -------------------------------------------
    void AttachToFrame(CTabView* pTabView);
    void SetDocument(CViewDocument* pDoc);
    CViewDocument* GetDocument() const { return m_pDoc; }
    CChildFrame* GetFrame() const { return m_pFrame; }
    void UpdatePage() override;
    void ShowElementHeader() override;
    void InitFieldDefaults();
    void ResetFields();
    void ShowFieldLayout(int nType);
    void NotifyMenuPage(CZavFile* pFile) override;
    int GetLanguage() const;
    // The field control of an id (22111..22160: odd labels, even values)
    // and the header fields (1012..1022), null for another id.
    QWidget* GetFieldControl(int nId) const;
    QLineEdit* GetValueField(int nId) const;
    QLabel* GetLabel(int nId) const;
    QLineEdit* GetHeaderField(int nId) const;
    CDetailListBox* GetObjectListBox() const { return m_lbObjects; }
    // How a value field shows a number (three decimals at most).
    static QString FormatValue(double d);
    // Rounded to three decimals, half away from zero; a value whose
    // thousandfold lies beyond the 32-bit range stays as it is.
    static double RoundTo3(double d);

    // ---- loading an object's values ----------------------------------------
    void OnObjectSelChange(BOOL bSelectInView);
    void OnObjectSelChange() override { OnObjectSelChange(TRUE); }
    void LoadObjectValues(C3DObject* pObject);
    void NotifyNavigatorSelection(C3DObject* pObject, int nRow);
    // The element navigator (page 0 of the left tab view), or null.
    CMenuViewCalls* Navigator() const;

    // ---- object list and selection -----------------------------------------
    void FillObjectList(BOOL bSkipCheck, C3DObject* pChanged) override;
    void CheckObjectState(int nType, C3DObject* pObject);
    C3DObject* GetObjectAtRow(int nRow);
    C3DObject* GetSelectedObject(int* pRow);
    C3DObject* GetSelectedObject() override { return GetSelectedObject(nullptr); }
    bool HasSelection() override { return GetSelectedObject(nullptr) != nullptr; }
    void SelectObjectById(int nId) override;
    void SelectObject(C3DObject* pObject) override;
    void SelectFirstEntry() override;
    void ClearSelection();
    void SelectRowAndNotify(int nRow, BOOL bFocusList);
    int SetCaretRow(int nRow);
    void OnSelChangeObjectList() override { OnObjectSelChange(TRUE); }
    void SetShowTextLines(bool bShow) override { m_bShowTextLines = bShow ? 1 : 0; }
    void OnPreviousObject() override;
    void OnNextObject() override;
    void FindInNavigator(bool bBackwards) override;
    void SetTitle(const CString& str) override { m_strTitle = str; }
    CString GetTitle() override { return m_strTitle; }
    void UpdateFrameTitle();
    // The colour index of an invalid code, -1 for black without index.
    static int ColourIndexOfCode(int nCode);
    static COLORREF RowColour(int nCode);
    // The object's type name; its keyword when the element has no type texts.
    static CString TypeNameOf(C3DObject* p);

    // ---- edit commands --------------------------------------------------------
    void InsertNewObject(int bFocusList) override;
    void DeleteSelectedObject(int bFocusList) override;
    void EditSelectedObject(int bFocusList) override;
    void EditHeader() override;
    void ToggleTextLine() override;
    void AdjustZAfterEdit(int nLayer, BYTE bSkipCheck, C3DObject* pChanged);
    int ChooseNewType();
    // The form's new-record chooser, which keeps its tree in the form's
    // hidden store tree between runs.
    CDlgChoose* GetChooser();
    C3DObject* CreateFileObject(int nType, C3DObject* pParent, C3DObject* pTemplate,
                                C3DObject* pModule);
    void SetLastCommand(int n) { m_nLastCommand = n; }
    int GetLastCommand() const { return m_nLastCommand; }
    void ResetLastCommand() override { m_nLastCommand = kModeNone; }
    void SetBusy(BYTE b) override { m_bBusy = b; }
    void AfterMacroEdit(C3DObject* pObject, int nLayer) override;

    // ---- cut, copy, paste, undo and redo ------------------------------------
    void SetPendingObject(C3DObject* pObject, int nMode);
    C3DObject* GetPendingObject() override { return m_pPendingObject; }
    int GetPendingMode() override { return m_nPendingMode; }
    BOOL HasNoPendingObject() const { return m_pPendingObject == nullptr; }
    BOOL IsPendingModeNone() const { return m_nPendingMode == kModeNone; }
    void ClearPendingObject();
    BOOL CanCutObject(C3DObject* pObject);
    void CutSelectedObject(int bFocusList) override;
    void CopySelectedObject() override;
    void PasteObject(int bFocusList) override;
    void OnMakeCopy(); // message 2053
    void Undo();
    void Undo(int, int) override { Undo(); }
    void Redo() override;

    // ---- placing new and pasted objects ---------------------------------------
    BOOL PlacePendingObject(BOOL bFocusList);
    BOOL CheckPendingInsert(int nMode, int* pCode, BYTE* pFlag);
    BOOL CreateNewObject(int nMode, C3DObject* pSource, C3DObject* pSelected, int nRow, int nCode,
                         BYTE bFlag);
    BOOL EditNewObject(int nMode, C3DObject* pNew);

    // ---- page refresh and saving hook ---------------------------------------
    void CommitEdits() override;
    void TakeBackStamp() override;
    void OnHeaderChanged(); // message 2030
    void OnHeaderFieldsChanged() override { OnHeaderChanged(); }
    void OnViewLock(int wParam); // message 2035

signals:
    // The form beeps (previous or next at an end of the list, or an empty list).
    void Beeped();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // How a control follows the form's extent beyond its template size.
    enum class EStretch
    {
        kListArea,   // grows in width and height
        kHeaderBox,  // grows in width, moves down
        kHeaderPart, // widens with the left column, moves down
        kFieldBox,   // moves right, grows in height
        kFieldPart,  // moves right, keeps the size its layout gives it
    };
    struct CStretch
    {
        QWidget* pWnd;
        QRect rcTemplate; // at the template's size
        EStretch kind;
    };
    void RecordTemplatePlaces();
    void CreateControls();
    QTreeWidget* ChooserStoreTree();
    void CreateHeaderArea();
    void CreateFieldArea();
    void ApplyLayoutGroup(int nGroup);
    void SetLabelText(int nLabelId, const CString& str);
    void SetLabelToText(int nLabelId, int nTextId);
    void WidenNameField();
    void ExchangeToControls();
    // The element's header values and the header box's title, from the file.
    void TakeHeaderFields(CZavFile* pFile);
    void LoadTypeValues(C3DObject* p);
    void LoadPartValues(C3DObject* p);
    void LoadBeamValues(C3DObject* p);
    void LoadOperationValues(C3DObject* p);
    void RoundAllValues();
    bool IsListed(C3DObject* p) const;
    void CheckPolygonMachining(C3DObject* p, bool* pbFailed, bool* pbChangedAhead,
                               C3DObject* pChanged);
    bool DependsOn(C3DObject* p, C3DObject* pChanged) const;
    void CheckBeamCorners(C3DObject* p);
    void ClearListSelection();
    void Beep();
    void FocusAfterCommand(BOOL bFocusList);
    void RefreshLayerSettings();
    int LayerOf(C3DObject* p);
    bool IsMarkerRecord(C3DObject* p) const;
    int ShowError(int nTextId, const CString& strSuffix, int nCaptionId, int nTag);
    int ShowFormBox(const CString& strText, int nCaptionId, int nTag, UINT nType);
    CString Text(int nTextId) const;
    void RepaintView();
    void RedrawView();
    CZavEdView* GetView() const;
    void SetViewSelected(C3DObject* p);
    void MarkModified();
    void RefillKeepingSelection(bool bRepaintView = true);
    // The same with the record to select again, taken before the element
    // changed under the list's rows.
    void RefillKeepingSelection(bool bRepaintView, C3DObject* pKept);
    int UndoDepth() const;
    void DropUndoAbove(int nDepth);
    void StepUndoRedo(bool bUndo);
    void ReselectRowAfterStep(int nRow);
    void WatchFile(CZavFile* pFile);
    static void OnObjectGone(void* pForm, C3DObject* pObject);
    // placing
    C3DObject* MakeFamilyCopy(int nMode, C3DObject* pSource, C3DObject* pSelected);
    BOOL InsertModulPair(int nMode, C3DObject* pSource, C3DObject* pSelected, CZavFile* pFile);
    void PlaceCopy(int nFamily, C3DObject* pCopy, C3DObject* pSource, C3DObject* pSelected,
                   int nMode);
    void ApplyBoardRule(C3DObject* pCopy, C3DObject* pSelected, bool bBeamItself);
    void UndoCancelledPlacement(int nMode, C3DObject* pCopy, C3DObject* pCopyEnd,
                                C3DObject* pSource, C3DObject* pSelectedBefore);
    C3DObject* FindObjectById(unsigned nId) const;
    BOOL FinishPlacement(int nMode, C3DObject* pCopy, C3DObject* pSource, C3DObject* pSel);
    void DeleteCutSource(C3DObject* pSource);
    void ShowSourceAgain(C3DObject* pSource);
    // The cut object shows again: when the cut was the only change of an
    // unmodified document, its undo step goes and the document is unmodified.
    void GiveBackCut();
    // A cut object that waits and is not p shows again (cut and copy hold one
    // object at a time).
    void GiveBackEarlierCut(C3DObject* p);

public:
    // ---- field members (public for the tests that read them) ---------------
    CString m_strHeadView, m_strHeadDesignation, m_strHeadHeight, m_strHeadLength, m_strHeadName,
        m_strHeadOrder, m_strHeadSequence, m_strHeadWidth, m_strHeadFile, m_strHeadDrawing;
    // The slots' values, as the record dialog holds them too; the form's
    // index field shows the index or a machining's one value (m_dIndex).
    CZavSlotValues m_values;
    CString m_strType;
    double m_dRunningNo = 0, m_dIndex = 0;
    double m_dPieceCount = 0;

private:
    CViewDocument* m_pDoc = nullptr;
    CTabView* m_pTabView = nullptr;
    CChildFrame* m_pFrame = nullptr;
    QPointer<QObject> m_pFrameObject; // the same window, asked only as an object
    CString m_strTitle;
    BYTE m_bBusy = 1;
    int m_nLastCommand = kModeNone;
    C3DObject* m_pPendingObject = nullptr;
    int m_nPendingMode = kModeNone;
    // The undo step of a cut that marked an unmodified document, and the undo
    // depth with it; null once another change marks the document.
    const void* m_pCutStep = nullptr;
    int m_nCutDepth = 0;
    BYTE m_bShowTextLines = 1;
    std::array<CFieldDefault, kFieldCount> m_aFieldDefault;
    std::array<QWidget*, kFieldCount> m_pFieldWnd{};
    CZavObjectList* m_pObjectList = nullptr;
    QTreeWidget* m_tree = nullptr;
    CDlgChoose* m_pChooser = nullptr; // a child of the form
    CDetailListBox* m_lbObjects = nullptr;
    std::array<QLineEdit*, 11> m_pHeadEdit{}; // ids 1012..1022
    QGroupBox* m_pHeaderBox = nullptr;        // 22099
    QGroupBox* m_pListBox = nullptr;          // 22098
    QGroupBox* m_pFieldBox = nullptr;         // 22110
    std::array<QLabel*, 12> m_pHeadLabel{};   // 22100..22109, 22351
    // The object loaded last, its record line and its number: a repeated
    // selection of the same unchanged object is not loaded again.
    C3DObject* m_pLastLoaded = nullptr;
    CString m_strLastOrgString;
    unsigned m_nLastLoadedId = 0;
    // The record the list's current row was selected for, and that row,
    // until the list is filled again (null once the record is gone).
    C3DObject* m_pSelectedRecord = nullptr;
    int m_nSelectedRow = -1;
    CZavFile* m_pWatchedFile = nullptr;
    C3DObject* m_pPlacedEnd = nullptr;         // the ENDMODUL of a MODUL pair being placed
    std::vector<CStretch> m_stretch;           // every control of the template
    bool m_bFilling = false;                   // the list is being filled or selected by the form
    bool m_bKeepView = false;                  // a refill that changes nothing drawn: no repaint
    bool m_bFillPushedUndo = false;            // a repairing check of this fill took its undo step
    const C3DObject* m_pRefilledFor = nullptr; // the changed object of the last checked fill
    // What the last stamp before a save changed, for a save that fails: the
    // marker it stamped (inserted, or its former line and comment) and the
    // element's marker as it was.
    struct CStampBefore
    {
        CZavFile* pFile = nullptr;
        CBauteilTXT* pMarker = nullptr;
        bool bInserted = false;
        CBauteilTXT* pOldMarker = nullptr;
        bool bOldHas = false;
        CString strLine, strComment;
        bool bComment = true;
    };
    CStampBefore m_stampBefore;
};
