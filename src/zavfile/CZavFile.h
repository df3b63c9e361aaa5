// CZavFile: one wall element in memory. This header holds the data model:
// the master list that owns every record object, the category lists by type
// code, the draw lists, the element's header values and display settings,
// and the accessors the record objects use. Reading, writing, layers, undo
// and the other element operations live in their own files.
#pragma once

#include "model/ModelDeps.h"
#include "core/ZavTyp.h"
#include "zavfile/CZavObjectList.h"
#include "zavfile/CZavRecordType.h"

#include "core/CParVar.h"
#include "zavfile/CZavLiveLines.h"
#include "zavfile/CZavSnapshot.h"
#include "zavfile/ZavEditCommand.h"

#include "platform/CStringList.h"
#include "zavfile/CZavFileIteration.h"
#include "zavfile/CZavHeaderRecords.h"
#include "zavfile/CZavLinkIndex.h"
#include "zavfile/CZavPlaceShifts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class C3DObject;
class CBauteilTXT;
struct ZavRestoreStretch;

class CZavFile : public CObject
{
public:
    explicit CZavFile(CObject* pPage = nullptr);
    CZavFile(const CZavFile&) = delete;
    CZavFile& operator=(const CZavFile&) = delete;
    ~CZavFile() override;

    // Deletes every object of the element (unless the options keep them).
    void DeleteContents(bool bKeepUndo);
    // Deletes every undo and redo snapshot.
    void ClearUndoRedo();

    // ---- lists the record objects use ------------------------------------
    CZavObjectList* GetObjectList() const { return m_plObjects; }
    CObListChecked* GetAuxList() const { return m_plEmpty; }
    // The category list of a type code, or null for an unregistered code.
    CObListChecked* GetCategoryList(int nTyp) const;
    BOOL IsClearing() const { return m_bClearing; }
    // Clearings begun (each a run of objects that end without unlinking).
    uint64_t GetClearingCount() const { return m_nClearings; }
    // Who points at whom as part, module, unit or reference saw cut.
    CZavLinkIndex& GetLinkIndex() { return m_LinkIndex; }
    // The current draw list, rebuilt first when insertions or deletions
    // left it pending. The line numbering may still be pending: what draws
    // (pick names) settles the edits first.
    CObListChecked* GetDrawList()
    {
        if (m_bListsPending)
            SettleEditsNow();
        return m_plDrawList;
    }
    void SetDrawList(CObListChecked* pList) { m_plDrawList = pList; }

    // ---- settings and tables ---------------------------------------------
    CParVar& GetParVar() { return m_ParVar; }
    CElementText* GetTypeTexts() const { return m_pTypeTexts; }
    void SetTypeTexts(CElementText* pTexts) { m_pTypeTexts = pTexts; }
    int GetRbeNew() const { return m_nRbeNew; }
    // MPwAngles of the editor INI, read at each call.
    int GetMPwAngles() const;
    // The editor INI's depth adjustment of milling vertices (on unless 0).
    bool IsPPDepthAdjust() const;
    // While fixed (a read of the element), the settings above that record
    // classes ask per record are those read at the start, not read again.
    void FixReadSettings(bool bFix);
    void SetRbeNew(int n) { m_nRbeNew = n; }
    float GetToolSize() const { return m_fToolSize; }
    void SetToolSize(float f);
    void SetWriteZCoordinate(bool b);
    bool GetWriteZCoordinate() const { return m_bWriteZCoordinate; }
    // Colour-table index of a type code (1..103), normal or selected.
    int GetColorIndex(int nTyp, bool bSelected) const;
    void SetColorIndex(int nTyp, bool bSelected, int nIndex);

    // ---- path --------------------------------------------------------------
    void SetDrive(const CString& str);
    CString GetDrive() const { return m_strDrive; }
    void SetDir(const CString& str);
    CString GetDir() const { return m_strDir; }
    void SetFileTitle(const CString& str);
    CString GetFileTitle() const { return m_strFileTitle; }
    void SetExt(const CString& str) { m_strExt = str; }
    CString GetExt() const { return m_strExt; }
    CString GetPathName() const;
    void SetSide(int nSide);
    int GetSide() const { return m_nSide; }
    CString GetSideText() const { return m_strSide; }
    float GetVersion() const { return m_fVersion; }

    static int GetInstanceCount() { return s_nInstances; }

    // ---- data model ----------------------------------------------------------
    BOOL m_bUnicode = 0;
    CObList m_olUndo; // owned text snapshots
    CObList m_olRedo;
    BOOL m_bClearing = 0; // objects skip their unlinking
    uint64_t m_nClearings = 0;
    CElementText* m_pTypeTexts = nullptr; // not owned
    CParVar m_ParVar;
    CObListChecked* m_plEmpty; // owned, always empty
    CObListChecked* m_plNR;
    CObListChecked* m_plModul;   // MODUL and ENDMODUL
    CZavObjectList* m_plObjects; // master list; owns the objects
    CObListChecked* m_plEBT;
    CObListChecked* m_plQS;
    CObListChecked* m_plLS;
    CObListChecked* m_plBT6;
    CObListChecked* m_plBT4;
    CObListChecked* m_plUG;
    CObListChecked* m_plOG;
    CObListChecked* m_plPLI[10]; // index = layer number - 1
    CObListChecked* m_plPLA[10];
    CObListChecked* m_plSLI[10];
    CObListChecked* m_plSLA[10];
    CObListChecked* m_plPSF;
    CObListChecked* m_plPAF;
    CObListChecked* m_plPSG;
    CObListChecked* m_plBOZ;
    CObListChecked* m_plBOY;
    CObListChecked* m_plBOX;
    CObListChecked* m_plFRZ;
    CObListChecked* m_plFRY;
    CObListChecked* m_plPFZ;
    CObListChecked* m_plPFY;
    CObListChecked* m_plPZF;
    CObListChecked* m_plSG;
    CObListChecked* m_plRBE;
    CObListChecked* m_plKN;
    CObListChecked* m_plMPL;
    CObListChecked* m_plNC;
    CObListChecked* m_plSZ;
    CObListChecked* m_plPML;
    CObListChecked* m_plREFKER;
    CObListChecked* m_plPSZ;
    CObListChecked* m_plTXT;
    CObListChecked* m_plUnknown;
    CObListChecked* m_plPresse; // PRESSE and NOTPRESSE
    CObListChecked* m_plUnit;   // UNIT and ENDUNIT
    CObListChecked* m_plBefest;
    CObListChecked* m_plSavedDrawList = nullptr; // not owned
    CObListChecked* m_plDrawList = nullptr;      // not owned
    float m_fVersion = 0.0f;
    int m_nElementCount = 0;
    CReal m_rHeight, m_rWidth, m_rLength;
    int m_nOrderNumber = 0;
    CString m_strDrawingNumber, m_strElementName, m_strElementDesignation, m_strSide;
    int64_t m_FileTime = 0;
    bool m_bSolidWireMode = true;
    CBauteilTXT* m_pMarkerLine = nullptr; // not owned through this member
    bool m_bHasMarkerLine = false;
    int m_nZeroPointLanguage = -1;
    int m_nZeroPoint = 0;
    float m_fToolSize = 0.0f;
    float m_fMarkingSize = 100.0f;
    float m_fMarkingScale = 1.0f;
    bool m_bMarkedListShown = false;
    int m_nSelectedId = 0;
    bool m_abPlxLayerDrawn[20] = {};
    bool m_abSlxLayerDrawn[20] = {};
    bool m_bBackSideView = false;
    int m_nMaxDrawId = 0;
    int m_nNextObjectId = 0;
    int m_aColors[ZavTyp::kCount][2] = {}; // by type code: normal, selected
    CReal m_rMinX, m_rMinY, m_rMinZ, m_rMaxX, m_rMaxY, m_rMaxZ, m_rFrameHeight;
    CObListChecked* m_plFrontDrawList;
    CObListChecked* m_plBackDrawList;
    CObListChecked* m_plMarkedList;
    CString m_strExt;
    int m_nSide = 0; // 1 outside, 0 inside
    CString m_strDrive, m_strDir, m_strFileTitle;
    CString m_strPathUpper;
    bool m_bWriteZCoordinate = true;
    bool m_bDrawSolid = true;
    bool m_bDrawWire = true;
    int m_nRbeNew = 0;                 // RBE_NEW of the editor INI, read once
    bool m_bReadSettingsFixed = false; // during a read: the two below stand
    int m_nFixedMPwAngles = 0;
    bool m_bFixedPPDepthAdjust = true;

private:
    void CreateLists();
    void DeleteLists();
    void EmptyCategoryLists();
    // Before the listed objects die unregistered: those in a category list
    // but not in the element (made for it, not placed yet) forget their
    // nodes there, as the emptying takes them out.
    void ForgetCategoryNodesOfUnlisted();
    template <class F>
    void ForEachOwnedList(F f);

    CObject* m_pPage; // kept, not used
    static int s_nInstances;

    // ---- Reading, header store, writing and change watch -------------------
public:
    // Reads the file (or the snapshot lines instead) into the emptied
    // element. FALSE, after telling the user, when nothing could be read;
    // the element then has no objects and must not be saved over the file.
    BOOL Load(const CString& strPath, CElementText* pTypeTexts, CStringList* pSnapshot);
    // The reader; silent. FALSE when there was no text to read.
    virtual BOOL Read(CStringList* pSnapshot);
    // The lines of a ZAV file, trimmed, each whole; a line ends at LF, CR LF
    // or a lone CR. *pbUnicode tells whether it began with the UTF-16
    // byte-order mark. FALSE when it cannot be read (only a regular file of
    // at most GetMaxFileBytes is), has a line longer than GetMaxLineChars,
    // or holds no line; *pstrNote (optional)
    // then says why, as the end of a sentence about the file, or on success
    // what the reading had to mend.
    static BOOL ReadFileLines(const CString& strPath, CStringList& lines, BOOL* pbUnicode,
                              CString* pstrNote = nullptr);
    // The largest file the reader accepts, in bytes: the value set, or
    // (none set, or 0) the editor INI's setting (ZavLimits: General,
    // MaxFileSizeMB; 512 MiB).
    static uint64_t GetMaxFileBytes();
    static void SetMaxFileBytes(uint64_t nBytes) { s_nMaxFileBytes = nBytes; }
    // The longest line the reader accepts, in characters (UTF-16 code units
    // in a UTF-16 file): what one line may cost stays bounded, and a file
    // with a longer line is refused. The value set, or the editor INI's
    // (General, MaxLineLength; 1 Mi).
    static size_t GetMaxLineChars();
    static void SetMaxLineChars(size_t nChars) { s_nMaxLineChars = nChars; }
    // The path as given to Load (kept as is: the file system may be
    // case-sensitive) and its upper-cased form.
    CString GetFilePath() const { return m_strFilePath.IsEmpty() ? GetPathName() : m_strFilePath; }
    CString GetPathUpper() const { return m_strPathUpper; }
    int CountFileLines();
    // Lines the last read could not place; they are kept as unknown records.
    int GetUnplacedLineCount() const { return m_nUnplacedLines; }
    // Of them, the header records that a later record of their keyword
    // replaced (each stays on its line, written back unchanged).
    int GetRepeatedHeaderLineCount() const { return m_nRepeatedHeaderLines; }
    // A problem a record class meets with one of its records. While a file
    // loads, the problems are gathered and each caption is shown once at
    // the end of the load (with the first text and how often it came);
    // otherwise the box is shown at once. Re-reading an undo snapshot shows
    // none.
    void ReportProblem(const CString& strCaption, const CString& strText);
    // The 3D view's drawing mode: while set, nail rows skip their solid pass.
    void SetSolidWireMode(bool b) { m_bSolidWireMode = b; }
    bool GetSolidWireMode() const { return m_bSolidWireMode; }
    // One above the larger of the last id handed out and the largest object
    // id present (so never the same id twice in a row); also kept as the
    // last id handed out.
    int NextObjectId();
    // The zero point of the WNP header record and the language whose table
    // named it (-1 unset).
    int GetZeroPoint() const { return m_nZeroPoint; }
    int GetZeroPointLanguage() const { return m_nZeroPointLanguage; }
    void SetZeroPointLanguage(int n) { m_nZeroPointLanguage = n; }
    // The text object that holds the editor's marker line.
    bool HasMarkerLine() const { return m_bHasMarkerLine; }
    void SetHasMarkerLine(bool b) { m_bHasMarkerLine = b; }
    CBauteilTXT* GetMarkerLine() const { return m_pMarkerLine; }
    void SetMarkerLine(CBauteilTXT* p) { m_pMarkerLine = p; }
    // The MPR running number and org counter kept while machine-program
    // text is produced (not part of the element).
    int GetMprLfd() const { return m_nMprLfd; }
    void SetMprLfd(int n) { m_nMprLfd = n; }
    int GetMprOrgCounter() const { return m_nMprOrgCounter; }
    void SetMprOrgCounter(int n) { m_nMprOrgCounter = n; }
    // Stores the full path a Save As gave, upper-cased as Load keeps it.
    void SetPathUpper(const CString& strPath);
    // Some object that is not hidden stands on a line no later than the
    // last header line.
    bool HasVisibleListedObject();
    // The smallest lower Z of the beams (CZavFileIteration::GetMinBeamZ).
    CReal GetLowestBeamZ();
    // The BTL merge of the lines before they are parsed: FALSE with an
    // error text on failure. Null (the default) runs the import of the BTL
    // file that the EZST line names.
    using BTLMergeHook = BOOL (*)(CZavFile* pFile, CStringList& lines, CString& strError);
    static void SetBTLMergeHook(BTLMergeHook pfn) { s_pfnBTLMerge = pfn; }

    // header store
    void ClearHeaderRecords();
    void SetHeaderRecord(int nSlot, const CString& strText, int nLine);
    CString GetHeaderLine(int nLine) const;
    int GetLastHeaderLine() const;
    void ShiftHeaderLines(int nLine, bool bInserting);
    CReal GetElementLength() const { return m_rLength; }
    CReal GetElementWidth() const { return m_rWidth; }
    CReal GetElementHeight() const { return m_rHeight; }
    BOOL SetElementLength(CReal v);
    BOOL SetElementWidth(CReal v);
    BOOL SetElementHeight(CReal v);
    int GetElementCount() const { return m_nElementCount; }
    int GetOrderNumber() const { return m_nOrderNumber; }
    CString GetElementName() const { return m_strElementName; }
    CString GetElementDesignation() const { return m_strElementDesignation; }
    CString GetDrawingNumber() const { return m_strDrawingNumber; }
    int GetHeaderSpareValue() const { return m_nHeaderSpare; }
    void SetHeaderSpareValue(int n) { m_nHeaderSpare = n; }
    CZavHeaderRecords GetHeaderRecords() const { return m_Header; }
    void SetHeaderRecords(CZavHeaderRecords records);
    void CopyHeaderToBackup() { m_HeaderBackup = m_Header; }
    void ApplyHeaderRecords();
    BOOL AllHeaderLinesSet() const;
    void AssignFirstUnsetHeaderLine(int nLine);
    CString FormatHeaderSummary() const;
    // Takes the value of a header record as the reader does.
    void ApplyHeaderValue(int nSlot, const CString& strRest);

    // writing
    // The element's lines in file order: header records on their lines, the
    // objects' record lines between them. A hidden object gives an empty
    // line unless bWriteHidden.
    void GetOutputLines(std::vector<CString>& lines, bool bWriteHidden);
    // Sets *pbUnicode when the line does not survive the code page.
    static void NeedsUnicode(BOOL* pbUnicode, const CString& strLine);
    // The encoded file: UTF-16LE with byte-order mark or the code page,
    // every line ended by CR LF. 8-bit text that would begin with the bytes
    // FF FE is written as UTF-16, so that it reads back as written.
    static std::string EncodeLines(const std::vector<CString>& lines, BOOL bUnicode);
    // The file a save writes: in the code page when every line survives it
    // and bUnicode is not set, else in UTF-16 (NeedsUnicode over the lines,
    // then EncodeLines, with one conversion of each line at most).
    static std::string EncodeText(const std::vector<CString>& lines, BOOL bUnicode);
    // The bytes a save writes, EncodeText of GetOutputLines, in one pass
    // over the element into one buffer.
    std::string EncodeFile(bool bWriteHidden = true);
    // The same bytes written into buffer from its start, which grows as
    // needed and never shrinks (a buffer used again is not zero-filled or
    // mapped anew); the view covers what was written.
    std::string_view EncodeFileInto(std::string& buffer, bool bWriteHidden = true);
    // Writes the element to the path through a temporary file beside the
    // file it names (ZavReplaceFileContents: links followed, mode and owner
    // kept, read-only files refused), so that a failed write leaves the old
    // file whole; remembers the new file time. FALSE, after telling the user
    // why, when the file could not be written; a file with further hard
    // links is saved under its own name and the user is told that the
    // other links keep the old text.
    BOOL WriteFile(const CString& strPath, bool bWriteHidden = true);

    // change watch
    static int64_t GetFileTime(const CString& strPath);
    void RememberFileTime(const CString& strPath);
    BOOL CheckExternalChange();

    // filtered walk
    CZavFileIteration* GetIteration();
    void ResetNailRowTools();
    void SaveAllStates();

    CZavHeaderRecords m_Header; // every change calls NoteHeaderEdit
    CZavHeaderRecords m_HeaderBackup;
    int m_nHeaderSpare = 0;
    int m_nUnplacedLines = 0;
    int m_nRepeatedHeaderLines = 0; // of them: header records a later one replaced
    CString m_strReadNote;          // what the last read of the file had to say about it
    CString m_strFilePath;
    CZavFileIteration m_Iteration;

private:
    static BTLMergeHook s_pfnBTLMerge;
    static uint64_t s_nMaxFileBytes;
    static size_t s_nMaxLineChars;
    void SplitPath(const CString& strPath);
    // Frame height, bounds and largest draw id as Load stores them.
    void StoreBounds();
    void ShowLoadMessage(const CString& strText);
    // Load after its resets: the read and what follows it; may throw when
    // memory runs out.
    BOOL ReadAndPrepare(const CString& strPath, CStringList* pSnapshot);
    // What follows the read: saw widths, nail rows and states of the objects
    // read (null: of all), colours and bounds of the element, and (for a
    // read of all) its draw lists.
    void PrepareRead(const std::vector<C3DObject*>* pFresh);
    // The part of it that the objects read need alone.
    void PrepareReadObjects(const std::vector<C3DObject*>& fresh);
    void ShowReadNotes(const CString& strPath);
    bool HasHeaderFromFile() const;  // a header record was read from the file
    int CountUnknownRecords() const; // live lines that are no record of any kind
    void ShowWriteMessage(const CString& strText);
    static std::string EncodeLinesAs(const std::vector<CString>& lines, BOOL bUnicode);
    // The lines in the code page, each ended by CR LF; *pbLossless
    // (optional) is cleared when a line does not survive it.
    static std::string EncodeEightBit(const std::vector<CString>& lines, BOOL* pbLossless);
    void ShowReportedProblems(bool bShow);
    struct ReportedProblem
    {
        CString strCaption;
        CString strText; // the first text of the caption
        int nCount = 0;
    };
    std::vector<ReportedProblem> m_vProblems;
    bool m_bGatherProblems = false;

public:
    // Hands the lines to the BTL merge and reports its failure.
    void RunBTLMerge(CStringList& lines);

    // ---- Layers, editing, undo and turning over ---------------------------
public:
    // layer tables (the Z of every board layer and of the objects on them)
    void CalcLayers();
    // The same for the objects given only, when the tables and settings are
    // those of the last calculation (true); else for every object.
    bool CalcLayersFor(const std::vector<C3DObject*>& fresh);
    // CalcLayers after an edit of objects' values: for the objects whose
    // lines changed since the last calculation and those placed from them,
    // when that gives what the calculation over every object gives.
    void CalcLayersAfterEdit();
    // Layer boundary height on a face (0 inner, 1 outer); only equal faces
    // and upwards counting are supported.
    CReal CalcLayerPosition(int nFromFace, int nToFace, int nLayer, bool bFlag, bool bDownwards);
    CReal GetLayerThickness(int nLayerTyp);
    // Largest top of the frame parts (record mode 7: modules too).
    CReal GetFrameHeight();
    void NormalizeVertexDepthSign(C3DObject* pVertex);

    // insertion, deletion and line numbering
    bool HasObjects() const;
    // The place in the draw list of the object whose line a pick name
    // gives (the numbering done first).
    POSITION FindObjectByPickName(int nPickName);
    // The object of the draw list that draws under a pick name, as the
    // last frame drew it (the numbering left as it is).
    C3DObject* FindDrawnObject(unsigned nPickName);
    // Places the new object's block; the element owns it afterwards. FALSE
    // when an operation or vertex has no part to go to: the object is then
    // destroyed and the caller must not use it any more.
    BOOL InsertObject(ZavEdit::Command command, C3DObject* pReplaced, C3DObject* pNew,
                      C3DObject* pRef, bool bBefore);
    int DeleteObject(C3DObject* pObject, bool bKeepLists);
    void Rebuild(bool bKeepNumbers);
    void RebuildAll() { Rebuild(false); }
    // RebuildAll after an edit of objects' values (no insertion or
    // deletion): the objects whose lines changed take their places in the
    // draw lists again, when the lists are otherwise in the rebuild's order
    // and every line has its number; else RebuildAll.
    void RebuildAfterEdit();
    void AssignLineNumbers(CObList* pList);
    // Insertions and deletions leave the numbering and the draw lists to
    // be done when next needed, so that a run of them costs what it
    // changes. While the numbering is pending a listed object's id is
    // computed from its place; the ids read are those the numbering after
    // every change would give. The stored ids, which the pick names are
    // made of, are made the lines only when something needs them so (a
    // change of the header store or of the master list from elsewhere, an
    // id set by hand, a pick name looked up as a line): until then the
    // objects the edits did not touch keep their pick names and display
    // lists, and the objects placed get names of their own.
    unsigned CurrentObjectId(const C3DObject* pObject, unsigned nStored);
    void SettleIdsBeforeSet(const C3DObject* pObject);
    // An object of the element changed its record line (its text or its
    // deactivation), or leaves the element: the live lines note where.
    void NoteLineChange(const C3DObject* pObject);
    // What a draw needs after edits: the draw lists up to date.
    void SettleEdits()
    {
        if (m_bEditsUnsettled || m_bListsPending)
            SettleEditsNow();
    }
    // SettleEdits, and every listed object's stored id made its line.
    void SettleNumbering()
    {
        SettleEdits();
        if (m_bIdsPending)
            SettleIds();
    }
    bool HasPendingEdits() const { return m_bEditsUnsettled || m_bListsPending; }
    // An object got a selection state or a label position: the
    // deselection visits only such objects.
    void NoteMarkedObject(C3DObject* pObject);
    // The object lost its selection state and label position: the
    // deselection need not visit it (read, every vertex is selected once).
    void NoteUnmarkedObject(C3DObject* pObject);
    C3DObject* FindModuleOf(C3DObject* pObject);
    bool IsObjectInFile(C3DObject* pObject);
    // Destroys an object the reader has just made and whose record its
    // class refused: nothing but its part can hold it yet, so its unlinking
    // looks there and at the tail of its category list instead of walking
    // the element (a drop costs what it drops).
    void DropFreshObject(C3DObject* pObject, C3DObject* pParent);
    bool IsFreshDrop(const C3DObject* pObject) const { return pObject == m_pFreshDrop; }
    C3DObject* GetFreshDropParent() const { return m_pFreshDropParent; }

    // element queries and module moves
    C3DObject* FindLastTopLevelBeam();
    C3DObject* FindLastBeam();
    C3DObject* FindLastPlate();
    void DeselectAll(bool bClearLabels = true);
    BOOL IsEmpty() { return GetIteration()->IsEmpty(); }
    BOOL IsOnlyMarkerText() { return GetIteration()->IsOnlyMarkerText(); }
    BOOL HasNoParts() { return GetIteration()->HasNoParts(); }
    BOOL HasNoBoards() { return GetIteration()->HasNoBoards(); }
    BOOL HasBoardOnSide(int nSide) { return GetIteration()->HasBoardOnSide(nSide); }
    BOOL HasVertices() { return GetIteration()->HasVertices(); }
    C3DObject* FindLast() { return GetIteration()->FindLast(); }
    C3DObject* FindLastPart() { return GetIteration()->FindLastPart(); }
    C3DObject* FindLastPointHost() { return GetIteration()->FindLastPointHost(); }
    C3DObject* FindSelected(bool bFromEnd) { return GetIteration()->FindSelected(bFromEnd); }
    C3DObject* FindSelectedBeam() { return GetIteration()->FindSelectedBeam(); }
    C3DObject* FindSelectedPlate() { return GetIteration()->FindSelectedPlate(); }
    C3DObject* FindSelectedPart() { return GetIteration()->FindSelectedPart(); }
    C3DObject* FindSelectedPointHost() { return GetIteration()->FindSelectedPointHost(); }
    int GetMaxMacroFileIndex(int nNumber) { return GetIteration()->GetMaxMacroFileIndex(nNumber); }
    C3DObject* FindByMacroRunTag(int nTag) { return GetIteration()->FindByMacroRunTag(nTag); }
    C3DObject* FindPreviousPart(C3DObject* p) { return GetIteration()->FindPreviousPart(p); }
    C3DObject* FindLayerObject(int nLayer, C3DObject* pRef)
    {
        return GetIteration()->FindLayerObject(nLayer, pRef);
    }
    C3DObject* SearchFrom(int nSide, int nLayer, int nTyp, C3DObject* pStart, bool bForwards)
    {
        return GetIteration()->SearchFrom(nSide, nLayer, nTyp, pStart, bForwards);
    }
    C3DObject* FindFirstType(int nTyp, bool bSelect)
    {
        return GetIteration()->FindFirstType(nTyp, bSelect);
    }
    C3DObject* FindNextType(int nTyp, bool bSelect)
    {
        return GetIteration()->FindNextType(nTyp, bSelect);
    }
    C3DObject* FindFirst(bool bSelect) { return GetIteration()->FindFirst(bSelect); }
    C3DObject* FindNext(bool bSelect) { return GetIteration()->FindNext(bSelect); }
    C3DObject* FindFirstSelected() { return GetIteration()->FindFirstSelected(); }
    C3DObject* FindNextSelected() { return GetIteration()->FindNextSelected(); }
    int GetCount() { return GetIteration()->GetCount(); }
    int CountType(int nTyp) { return GetIteration()->CountType(nTyp); }
    void SetRangeToLayer(int nLayerIndex)
    {
        GetIteration()->RangeToLayer(true, m_nSide, nLayerIndex);
    }
    void AddLayerToRange(int nLayerIndex)
    {
        GetIteration()->RangeToLayer(false, m_nSide, nLayerIndex);
    }
    int GetRangeLayer() { return GetIteration()->GetRangeLayer(); }
    void ClearMarkers() { GetIteration()->ClearLabelPositions(); }
    void PushActual1() { GetIteration()->PushActual1(); }
    void PushActual2() { GetIteration()->PushActual2(); }
    C3DObject* PopActual1(bool bTake) { return GetIteration()->PopActual1(bTake); }
    C3DObject* PopActual2(bool bTake) { return GetIteration()->PopActual2(bTake); }
    void PushPosition1(POSITION pos) { GetIteration()->PushPosition1(pos); }
    void PushPosition2(POSITION pos) { GetIteration()->PushPosition2(pos); }
    C3DObject* FindLastOfLayerRun(C3DObject* p) { return GetIteration()->FindLastOfLayerRun(p); }
    C3DObject* FindPreviousVisibleObject(C3DObject* p)
    {
        return GetIteration()->FindPreviousVisibleObject(p);
    }
    C3DObject* FindFirstPartOrModule() { return GetIteration()->FindFirstPartOrModule(); }
    C3DObject* FindFirstPartBeyondSide(C3DObject* p)
    {
        return GetIteration()->FindFirstPartBeyondSide(p);
    }
    // kind 0 inner boards, 1 outer boards, 2 beams, 3 the first object
    C3DObject* FindFirstOfKind(int nKind);
    // The layer numbers used on a side, ascending and without repeats.
    void CollectSideLayers(int nSide, std::vector<int>* pLayers);
    // The type names of the objects of a layer, each once.
    void CollectLayerObjects(int nSide, int nLayer, CStringList* pNames);
    // Shifts what lies above a changed layer by the change of its extent.
    void AdjustZCoordinates(int nLayerIndex);
    void UpdateCategoryList(C3DObject* pObject, bool bRemove);
    void DeleteAllDisplayLists();
    void DeleteWithPartner(C3DObject* pObject);
    void ReleaseModuleMembers(C3DObject* pModul);
    // Moves the beams and web members listed in the module.
    void MoveModuleMembers(C3DObject* pModul, CReal dx, CReal dy, CReal dz);
    int GetTopLayer(int nSide);
    static int GetHandleZValuesNew();
    static int GetPolyProcessWToolIdx();

    // draw lists and visibility flags
    void BuildSortedDrawList(bool bRefreshModules);
    void BuildBackDrawList();
    void BuildMarkedList();
    // Whether a deletion can take the object out of the draw lists in place:
    // they are up to date and know its places.
    bool CanLeaveDrawListsInPlace(const C3DObject* pObject) const;
    // Takes the object out of the front, back and marked lists.
    void LeaveDrawLists(C3DObject* pObject);
    // Whether an insertion can put the object into the draw lists in place.
    bool CanEnterDrawListsInPlace(const C3DObject* pObject) const;
    // Puts the object, just placed in the master list at posMaster, into the
    // front, back and marked lists where a rebuild would put it.
    void EnterDrawLists(C3DObject* pObject, POSITION posMaster);
    // The objects' places in the draw lists are no longer known (lists
    // emptied, objects listed from elsewhere) until the next rebuild.
    void ForgetDrawListPlaces();
    // A restore in place: the objects it replaces leave the front and back
    // lists where their places are known (true), else both lists are
    // emptied; the marked list is emptied either way.
    bool KeepDrawListsForRestore(const std::vector<C3DObject*>& doomed);
    // After the restore's numbering: the objects it read join the lists
    // kept, which must then be those a rebuild makes (checked over the
    // whole lists); false, with the lists to be rebuilt, where they are not.
    bool PlaceRestoredInDrawLists(const std::vector<C3DObject*>& fresh);
    // The front and back lists may no longer be the master list in the
    // rebuild's order (an object's key or the lists changed other than
    // through the in-place joins and leaves).
    void ForgetDrawListOrder();
    void UpdateDrawnFlag(C3DObject* pObject, CReal rReference);
    void SelectDrawOrder(float fAngleX, float fAngleY);
    void SetBackSideView(bool b) { m_bBackSideView = b; }
    bool IsBackSideView() const { return m_bBackSideView; }
    void SwitchToMarkedList(bool bOn);
    bool IsMarkedListShown() const { return m_bMarkedListShown; }
    void DeselectObject(C3DObject* pObject);
    void SetPlxLayerDrawn(int nTyp, bool bDrawn);
    void SetSlxLayerDrawn(int nTyp, bool bDrawn);
    void ResetLayerVisibleFlags();
    void ClearLayerFlags2();
    void SetDrillingDrawn(int nTyp, bool bDrawn);
    void SetSawCutListsDrawn(int nTyp, bool bDrawn);
    void SetMillingListsDrawn(int nTyp, bool bDrawn);

    // colours, display settings and bounds
    void LoadColors();
    void ApplyColors();
    void ApplyBoardColorsAll(bool bUseTable);
    void ApplyBoardColors(C3DObject* pObject, bool bUseTable);
    // What an open does after its read (colours, bounds, draw lists), for
    // an element read by Read() alone.
    void PrepareAsOpened() { PrepareRead(nullptr); }
    void SetTypeTransparency(int nTyp, int nPercent);
    void SetMarkingStyle(float a, float b, float c, float d);
    void SetLineWidthDelta(float f);
    // Gives the saw cuts of the list without a 3D width the width W (or
    // their start/end saw-cut value); W > 0 also becomes the element's.
    void SetSawWidth(CObList* pList, CReal rWidth);
    // The view's display settings: what SetTypeTransparency of the ten
    // inner and outer board layers and of the modules, SetSawWidth of the
    // draw list, SetToolSize, SetMarkingStyle, SetLineWidthDelta and
    // SetWriteZCoordinate give, in that order, in one walk of the draw list
    // (an undo gives them to the objects it read anew).
    struct DisplaySettings
    {
        int nBoardPercent = 0;
        int nModulPercent = 0;
        CReal rSawWidth;
        float fToolSize = 0;
        float fMarkingLineWidth = 0;
        float fTextSize = 0;
        float fLineWidth = 0;
        bool bWriteZ = false;
    };
    void ApplyDisplaySettings(const DisplaySettings& s);
    void InitTypeTextIds();
    // The language text id of a type code's display name.
    static int GetTypeTextId(int nTyp);
    CReal GetExtentX() const { return m_rMaxX - m_rMinX; }
    CReal GetExtentY() const { return m_rMaxY - m_rMinY; }
    CReal GetMaxExtent() const;
    CReal GetMaxX() const { return m_rMaxX; }
    CReal GetMaxY() const { return m_rMaxY; }
    // A board whose Z range overlaps that of the beams.
    bool IsBoardInBeamZone(C3DObject* pObject);
    int m_nModulTransparency = -1;
    int m_nInnerLayerTransparency = -1;
    CReal m_rSawWidth = CReal(-1), m_rSawWidth2 = CReal(-1);
    float m_fMarkingSize2 = 0.0f;
    int m_nMprLfd = 0;
    int m_nMprOrgCounter = 0;

    // object factory
    // What a record class needs to give a new object its default values
    // (the descriptor's pfnSetValues receives it).
    using FactoryArgs = CZavFactoryArgs;
    // A copy in no list yet; null for a null object or a code whose class
    // gives no copy (CZavRecordType::pfnClone).
    C3DObject* CloneObject(C3DObject* pObject);
    // Deselects the object and links it again to its part or polygon.
    void ReattachObject(C3DObject* pObject);
    // Null, after a message, when no class is registered for the code;
    // null without one for types that have no record class at all.
    C3DObject* CreateObject(int nTyp, C3DObject* pCurrent, C3DObject* pTemplate, C3DObject* pModul);
    static int GetTypeFamily(int nTyp);
    static CString GetKeyword(int nTyp);
    CString GetTypeName(int nTyp) const;
    CReal GetDefaultZ(int nTyp, int nLayerIndex, int nMode, CReal rHeight);

    // undo and redo (whole-element snapshots with shared line texts)
    void PushUndo();
    // The deactivation toggle of an object as an edit: an undo step, then
    // the toggle passed on to the object's dependants. TRUE when the
    // element changed (the document then counts as modified).
    BOOL ToggleDeactivatedEdit(C3DObject* pObject);
    void Undo();
    void Redo();
    int GetUndoCount() const { return static_cast<int>(m_olUndo.GetCount()); }
    // Takes the newest undo snapshot off the stack and frees it (an edit
    // that was refused after its snapshot was taken).
    void DropNewestUndo();
    CZavSnapshotPool& GetSnapshotPool() { return m_SnapshotPool; }
    // A step reads again only the lines that differ where it can (on by
    // default); off, every step reads the whole snapshot.
    static void SetRestoreInPlace(bool b) { s_bRestoreInPlace = b; }
    // Undo and redo steps that read the whole snapshot, counted over the
    // program's run.
    static uint64_t FullRestoreCount() { return s_nFullRestores; }
    CZavSnapshot* TakeSnapshot();

    // processing update after an edit
    // Values of one operation that the update rules read, filled by the
    // class's pfnProcessingValues; the steps the base cannot take are the
    // class's pfnProcessingRule (CZavRecordType).
    using ProcessingValues = CZavProcessingValues;
    // The outside test: TRUE when both range ends lie before the limit or
    // beyond the workpiece's length minus it.
    static BOOL IsOutsideWorkpiece(C3DObject* pObject, double s, double e, double g);
    void UpdateProcessing(C3DObject* pObject);

    // turning the element over (undoable as a whole)
    void TurnElement();

    // Those who keep an object of the element (the view's selection, the
    // form's pending object) learn here when it goes: undo, redo, a
    // macro's deletion, closing. The function gets a null object when the
    // element itself goes; listeners are then forgotten.
    using ObjectGoneFn = void (*)(void* pListener, C3DObject* pObject);
    void AddObjectGoneListener(void* pListener, ObjectGoneFn pfn);
    void RemoveObjectGoneListener(void* pListener);
    void NotifyObjectGone(C3DObject* pObject);

private:
    std::vector<std::pair<void*, ObjectGoneFn>> m_vGoneListeners;
    static bool s_bRestoreInPlace;
    static uint64_t s_nFullRestores;
    CZavSnapshotPool m_SnapshotPool;
    // The record lines as they stand, kept up as objects' lines and the
    // master list change (each edit noted where it falls), so that the
    // snapshot before an edit cuts again only what changed; given up on a
    // change that has no one place, then taken by a walk again.
    CZavLiveLines m_LiveLines;
    uint64_t m_nLiveListEdits = 0; // m_nListEdits the live lines account for
    const CObList* m_pLiveList = nullptr;
    uint64_t m_nListEdits = 0; // changes of the master list, counted by its hook
    // The live lines follow the master list's changes.
    bool LiveLinesTracked() const;
    // Brings the live lines up to date, by a walk when they were given up.
    void KeepLiveLines();
    void GiveUpLiveLines();
    // Takes lines known to be those of the objects as they stand.
    void AdoptLiveLines(const CZavSnapshot& lines);
    static void MasterListPlace(void* pFile, INT_PTR nIndex, int nDelta);
    void RestoreSnapshot(CZavSnapshot* pSnapshot);
    void StepBack(CObList& from, CObList& to);
    // The restore of only the lines that differ from the current ones
    // (CZavFileRestore.cpp): false where their reading cannot be redone in
    // place; the full restore then follows.
    bool RestoreChanged(const CZavSnapshot& target, const CZavSnapshot& current);
    // bSideTurns: the objects may stand for another side than the target's.
    bool CanRestoreInPlace(const CZavSnapshot& target, const CZavSnapshot& current,
                           bool bSideTurns) const;
    // The element's sizes given to every nail row, as a snapshot's read
    // gives them.
    void SetNailRowSizes();
    // The nail rows hold the sizes of the ELM record m_strRowSizesFrom, as
    // a snapshot's read gives them (not known after a file's read, where a
    // row read before the record has none).
    static constexpr int kSizesRecord = 7;
    bool m_bRowSizesKnown = false;
    CString m_strRowSizesFrom;
    bool NailRowSizesDue(const CZavSnapshot& target) const;
    // The side every listed object was read and placed with (the reading
    // of boards, their millings and nail rows takes it), -1 when not one:
    // a step to a header of that side reads nothing for the side.
    static constexpr int kSideRecord = 6;
    int m_nSideOfObjects = -1;
    // After a read of the whole element (bSnapshot: of an undo snapshot,
    // which is read with its own side).
    void NoteSideOfRead(bool bSnapshot);
    // The side of the header records as they stand, set before a read.
    void ApplySideRecord();
    bool SideStandsFor(const CZavSnapshot& target) const;
    // The side the target's header names.
    static int SideOf(const CZavSnapshot& target);
    // What a read takes from the side derived again on every object as a
    // read with nSide gives it, the lines left as they are
    // (CZavFileSide.cpp); false, nothing changed, where a calculation or a
    // chain cannot be turned (only a read gives what it gives). objects:
    // every listed object in order, as the turn found them.
    bool TurnObjectsToSide(int nSide, std::vector<C3DObject*>& objects);
    // An object whose z a turn moved, with its place in the master list.
    struct MovedByTurn
    {
        C3DObject* p;
        size_t nPlace;
    };
    // After a turn: the draw lists, in the rebuild's order before it
    // (bWasInOrder), take the objects whose z moved (in the master list's
    // order; bIdsAscend: the stored ids ascend along it) where a rebuild
    // puts them; false, the lists left to the rebuild, where that is not
    // known so.
    bool ResortMovedInDrawLists(const std::vector<MovedByTurn>& moved, bool bIdsAscend,
                                bool bWasInOrder);
    // After a turn: the bounds' folds taken over the list as it stands
    // before it (folds, with their ends), given the heights folded again.
    void KeepBoundsFoldsWithHeights(std::vector<CZavFileIteration::ExtentsFold>& folds,
                                    std::vector<size_t>& ends);
    // The stretch of lines to read again for a step (CZavFileRestore.cpp),
    // its reading independent of the lines around it; false for none.
    bool FindLocalStretch(const std::vector<const CZavSnapshot::Line*>& target,
                          const std::vector<const CZavSnapshot::Line*>& current,
                          const std::vector<C3DObject*>& v, ZavRestoreStretch* pStretch) const;
    static constexpr int kMostStretchGrowths = 4;
    // Reads the target's lines over the stretch in place of its objects and
    // prepares the element as after a full read; false where the full read
    // must follow. bAgain: a block of the current lines read again before
    // the step's own stretch (the objects it leaves unread stay so).
    bool ReadStretch(const CZavSnapshot& target,
                     const std::vector<const CZavSnapshot::Line*>& targetLines,
                     const std::vector<C3DObject*>& v, const ZavRestoreStretch& st, bool bSizes,
                     bool bAgain);
    // The blocks around objects far from a step's lines that it must read
    // again (left unread by an edit, or linked from the step's objects),
    // each read from its own lines; false where that cannot be done.
    bool ReadAgainFarBlocks(const CZavSnapshot& current,
                            const std::vector<const CZavSnapshot::Line*>& currentLines,
                            const ZavRestoreStretch& main);
    static constexpr size_t kFarBlockGap = 64;  // objects nearer share a block
    static constexpr size_t kMostFarBlocks = 4; // beyond: the full read
    // A restore in place given up half-way: the full read follows.
    void AbandonInPlace();
    // Objects an insertion placed or left behind it, or a deletion left
    // behind its gap or in a vertex chain (the chain's owner), that a read
    // of the lines as they now stand may give otherwise (another parent,
    // another place in a category list, another record, another chain
    // walk): a step in place must read them again, else the full read
    // does. Forgotten when every object is read again.
    void NoteUnreadPlaced(const std::vector<C3DObject*>& block);
    void NoteUnreadAfterGap(POSITION posAfter);
    // A module's or unit's opening changed its line: its end, whose line a
    // read makes from the opening's.
    void NoteGroupEndUnread(const C3DObject* pOpening);
    // A deactivation toggled over a block: a read may give its objects
    // otherwise (a vertex reads active again).
    void NoteUnreadToggled(C3DObject* pObject);
    void NoteUnread(const C3DObject* pObject);
    void ForgetUnread();
    bool UnreadOutside(const std::vector<C3DObject*>& v, size_t nFirst, size_t nEnd) const;
    // Whether one of the objects still in the list stands outside v[nFirst, nEnd).
    bool AnyListedOutside(const std::vector<const C3DObject*>& objects,
                          const std::vector<C3DObject*>& v, size_t nFirst, size_t nEnd) const;
    static constexpr size_t kMostUnread = 64; // beyond: the full read
    std::vector<const C3DObject*> m_vUnread;
    bool m_bUnreadOverflow = false;
    void ReplaceObjects(const std::vector<C3DObject*>& objects, size_t nFirst, size_t nEnd,
                        const CStringList& lines, std::vector<C3DObject*>* pFresh);
    // The objects read in place join their category lists where a read
    // from the top puts them: behind the objects before nFirst.
    void PlaceInCategoryLists(const std::vector<C3DObject*>& fresh, size_t nFirst);
    // The line the numbering that the shifts start from gave a 0-based place.
    unsigned LineSkippingNumberedHeld(INT_PTR nIndex) const;
    void NoteInPlaceStep(size_t nFirst, size_t nEnd);
    void PrepareRestored(const std::vector<C3DObject*>& fresh, const CZavSnapshot* pLines,
                         uint64_t nLineEdits);
    // A restore's steps after its read. The lines kept for the next step are
    // pLines when given and no line changed since the count nLineEdits of
    // C3DObject's line edits: the objects' lines are known to be those.
    void FinishRestore(const CZavSnapshot* pLines = nullptr, uint64_t nLineEdits = 0);
    // The drawing mode's flags, as the end of a restore sets them.
    void SetDrawingFlags(C3DObject* pObject);
    // While a restore in place runs: it kept the draw lists, and the objects
    // it read (for FinishRestore).
    bool m_bRestoreKeepsDrawLists = false;
    const std::vector<C3DObject*>* m_pRestoredFresh = nullptr;
    // The objects the far blocks of the step under way read again,
    // numbered, with their states saved and in the draw lists: their
    // colours, drawing flags and bounds wait for the step's own stretch,
    // which prepares them with its objects on one walk of the element
    // instead of one per block.
    std::vector<C3DObject*> m_vFarRead;
    bool m_bFarReadKeepsDrawLists = true; // every far block placed its objects
    void DeferFarRead(const std::vector<C3DObject*>& fresh);
    void ForgetFarRead();
    // The objects read in place whose colours are to be given: the far
    // blocks' with those of the stretch.
    const std::vector<C3DObject*>& WithFarRead(const std::vector<C3DObject*>& fresh,
                                               std::vector<C3DObject*>& all) const;
    // The front and back lists are the master list in the rebuild's order,
    // each object once, except perhaps for the objects that changed a line
    // since (noted, up to a few): set by a rebuild from the master list and
    // by a restore that placed its objects into lists in that order.
    bool m_bDrawListsInOrder = false;
    std::vector<const C3DObject*> m_vOrderTouched;
    static constexpr size_t kMostOrderTouched = 64;
    bool m_bDrawListKeysNumbers = false; // of the last rebuild
    // The bounds' fold after about every kBoundsStride-th object of the last
    // walk over the master list, and at its end, while the list did not change
    // and no object but those noted changed its line since: a restore in
    // place folds again around what it read only, up to where it comes to
    // the values the walk had there.
    std::vector<CZavFileIteration::ExtentsFold> m_vBoundsFolds;
    // How many objects each fold inside the walk took (rising): a restore
    // that changed the count shifts those behind its stretch.
    std::vector<size_t> m_vBoundsFoldEnds;
    std::vector<const C3DObject*> m_vBoundsTouched;
    bool m_bBoundsFoldsKnown = false;
    uint64_t m_nBoundsListEdits = 0;
    static constexpr size_t kBoundsStride = 256;
    void ForgetBoundsFolds();
    bool FoldBoundsAroundRead(CZavFileIteration::ExtentsFold& fold);
    // The fold over the list after a restore in place read the objects
    // given, from the folds (which stay as they are); false where they do
    // not tell it. The folds a walk from the stretch's stride passed go to
    // pFolds with their ends (in the list as it stands) to pEnds.
    bool FoldAroundRead(const std::vector<C3DObject*>& fresh, CZavFileIteration::ExtentsFold& fold,
                        std::vector<CZavFileIteration::ExtentsFold>* pFolds,
                        std::vector<size_t>* pEnds = nullptr) const;
    // GetFrameHeight while a restore in place places what it read.
    CReal FrameHeightAfterRead(const std::vector<C3DObject*>& fresh);
    bool BoundsFoldsHoldFor(const std::vector<C3DObject*>& v, size_t nFirst, size_t nEnd) const;
    // Objects moved other than by their lines: neither the draw-list order
    // nor the bounds' folds are known any longer.
    void ForgetKeptPlaces();
    void KnowDrawListOrder();
    // An object changed its line: its keys may have moved.
    void NoteOrderTouched(const C3DObject* pObject);
    void NoteDrawOrderTouched(const C3DObject* pObject);
    // The touched objects leave the draw lists and join them where a
    // rebuild puts them; false where the lists are not known to be in
    // order otherwise or do not come out so (they must be built again).
    bool PlaceTouchedInDrawLists();
    // The numbering of every line gives each object the line it holds.
    bool NumberingStandsAsAssigned() const;
    // The objects that changed a line since the last layer calculation, while
    // they are known: no more than kMostOrderTouched, the master list as it
    // was then, and no object moved otherwise.
    std::vector<const C3DObject*> m_vLayerTouched;
    bool m_bLayerTouchedKnown = false;
    uint64_t m_nLayerListEdits = 0;
    void KnowLayerTouched();
    // The listed objects a layer calculation after the touched ones changed
    // must place again: those, what they belong to and what belongs to them.
    bool CollectLayerDependents(std::vector<C3DObject*>* pObjects) const;
    // While a restore in place runs with the lists in order: for each
    // replaced object and list, the first entry behind it that stays (null
    // for the list's end), near which the objects read take their places.
    bool m_bRestoreInOrder = false;
    std::vector<C3DObject*> m_avRestoreAnchors[2];
    // The replaced objects' keys there with their indices, sorted.
    std::vector<std::pair<double, size_t>> m_avRestoreKeys[2];
    bool PlaceRestoredInOrder(const std::vector<C3DObject*>& fresh);
    // The marked list, which lost the replaced objects, takes those read.
    void PlaceRestoredInMarkedList(const std::vector<C3DObject*>& fresh);
    bool DrawListsInRebuildOrder();
    // A restore in place while it runs: where it read, and whether the
    // objects it did not read stand as the full read would leave them.
    struct InPlaceStep
    {
        const std::vector<C3DObject*>* pFresh = nullptr;
        size_t nFirst = 0;
        size_t nDropped = 0;
        bool bNumbered = false;     // every line had its number before the step
        bool bOthersStand = false;  // the layers placed the read ones only
        bool bLocalIds = false;     // only the read ones and those behind are numbered
        uint64_t nColorsBefore = 0; // the objects' colour changes when the step began
        bool bDrawFlagsSet = false; // every object's drawing flags set as after a read
        bool bBoundsFolds = false;  // the bounds' folds stood when the step began
        // The beam zone of the element after the read.
        bool bZoneKnown = false, bZoneAny = false;
        double dZoneMin = 0.0, dZoneMax = 0.0;
    };
    InPlaceStep m_inPlace;
    // What a turn's last walk gave every object as the end of a restore
    // gives it (the drawing flags) and found (the unplaced lines, the beam
    // zone), with the list it walked: a step that then reads nothing takes
    // them instead of a walk of its own.
    struct TurnWalked
    {
        bool bKnown = false;
        uint64_t nListEdits = 0;
        int nUnplaced = 0;
        bool bZoneAny = false;
        double dZoneMin = 0.0, dZoneMax = 0.0;
    };
    TurnWalked m_turnWalked;
    bool IsNumberingComplete() const;
    void NumberAfterRestore();
    // The colours from the table, for the objects given when the table and
    // the beam zone are as before (the others' layers standing), else for
    // every object.
    void ColorAfterRead(const std::vector<C3DObject*>* pOnly);
    // The beam zone the boards were last coloured by.
    struct BoardZone
    {
        bool bKnown = false, bAny = false;
        double dMin = 0.0, dMax = 0.0;
    };
    BoardZone m_boardZone;
    // The objects' colour changes when the element last coloured them all
    // (none since: every object has the colours it gave).
    uint64_t m_nColoredAt = 0;
    bool m_bColoredKnown = false;
    // The element values a read starts from.
    void ResetReadValues();
    // The header store as the editing code sees it (one place that knows
    // the store's layout).
    void CaptureHeader(CZavSnapshot* pSnapshot);
    void RestoreHeader(const CZavSnapshot& snapshot);
    CString HeaderTextOnLine(int nLine) const;
    int LastHeaderLineOrZero() const;
    void ShiftHeaderFor(int nLine, bool bInserting);
    void BackupHeader();
    C3DObject* AnchorOf(C3DObject* pParent, C3DObject* pNew);
    void SettleEditsNow();
    void SettleIds();
    // The numbering waits and is redone from the 0-based place on (the
    // lowest place noted since it was last done).
    void NoteIdsChangedFrom(INT_PTR nIndex);
    void RenumberFrom(INT_PTR nFrom);
    // An inserted or deleted object: what draws it draws again.
    void ForgetDrawnBy(C3DObject* pObject);
    void DropPendingEdits();
    static void BeforeMasterListChange(void* pFile);
    // The walk's deselection: only the objects the element knows as marked.
    static void DeselectForWalk(void* pFile, bool bClearLabels);
    // The walk steps past an entry that leaves the master list.
    static void BeforeMasterListRemoval(void* pFile, POSITION pos);
    // The line of the object at a 0-based place of the master list.
    unsigned LineOfIndex(INT_PTR nIndex) const;
    void RebuildDrawLists(bool bRefreshModules);
    // DeleteObject with the lines of the block's objects given (null: their
    // ids).
    int DeleteBlock(C3DObject* pObject, const std::vector<int>* pLines);
    void PlaceBlock(const std::vector<C3DObject*>& block, POSITION pos, C3DObject* pAnchor,
                    bool bBefore, int nShiftLine);
    // A pick name of its own for an object placed while the numbering is
    // pending: above every line, so that it draws under no other's name.
    unsigned TakeFreshName();
    static constexpr unsigned kFirstFreshName = 100000000;
    static constexpr unsigned kFreshNameEnd = 107000000; // pick names stay ints
    bool m_bIdsPending = false;     // stored ids from m_nIdsFrom on need not be lines
    INT_PTR m_nIdsFrom = 0;         // while m_bIdsPending: the first place to number again
    bool m_bEditsUnsettled = false; // an insertion or deletion since the last settling
    unsigned m_nNextFreshName = kFirstFreshName;
    // The line of a listed object the edits left alone, from the line it
    // was numbered at and the shifts since, without a look at the list:
    // known while every listed object without a fresh name keeps the line
    // it was numbered at (around the held lines then) and the shifts hold
    // every insertion and deletion since. Placed objects are keyed at the
    // gap they went into.
    bool m_bShiftsKnown = false;
    INT_PTR m_nShiftsListed = 0; // the master list's count the shifts account for
    // Counts the times the shifts were forgotten. An object numbered in
    // the current round (C3DObject::GetNumberingRound) has been listed once
    // since, as every change that could take it out of the list unnoticed
    // forgets the shifts: its line needs no look-up in the list's index.
    uint32_t m_nNumberingRound = 1;
    // Counts the changes of the header records: every change of m_Header
    // counts itself, so that the lines they hold are found again after one.
    uint64_t m_nHeaderEdits = 0;
    void NoteHeaderEdit() { ++m_nHeaderEdits; }
    // The lines the header records hold, sorted, as found at the count of
    // header changes nFor.
    struct HeldLines
    {
        int anHeld[CZavHeaderRecords::kCount];
        int nHeld;
        uint64_t nFor;
    };
    mutable HeldLines m_held{{}, 0, UINT64_MAX};
    const HeldLines& CurrentHeldLines() const;
    // The stored lines [nFrom, nTo] that the shifts and the held lines last
    // looked at move alike, by nOffset: ids read in the list's order are
    // mostly found there.
    struct IdRun
    {
        int64_t nFrom, nTo, nOffset;
        uint64_t nShiftsVersion, nHeaderEdits;
    };
    mutable IdRun m_idRun{1, 0, 0, 0, 0};
    uint64_t m_nShiftsVersion = 0; // counts the changes of the shifts
    int m_anNumberedHeld[CZavHeaderRecords::kCount] = {};
    int m_nNumberedHeld = 0;
    CZavPlaceShifts m_shifts;
    std::unordered_map<const C3DObject*, int64_t> m_freshKeys;
    static constexpr size_t kMostShifts = 4096; // beyond: the lines from the places
    // Every listed object holds its line: the shifts are known from here.
    void KnowShiftsFromHere();
    // Stored ids are made lines as the element stands when they all are.
    void KnowShiftsIfNumbered();
    void ForgetShifts();
    int64_t NumberedPlace(unsigned nLine) const;
    unsigned LineFromShifts(unsigned nStored) const;
    // The object joined the master list at pos / is about to leave it.
    void NoteShiftPlaced(C3DObject* pObject, POSITION pos);
    void NoteShiftLeaving(C3DObject* pObject);
    bool m_bListsPending = false;
    bool m_bDrawListPlacesKnown = false;     // every listed object knows its draw-list places
    bool m_bOwnListEdit = false;             // the master list is changed by insertion or deletion
    const C3DObject* m_pFreshDrop = nullptr; // while DropFreshObject destroys it
    C3DObject* m_pFreshDropParent = nullptr;
    ZavPointerMap<ZavNoValue> m_setMarked; // flat: a mark costs no allocation
    CZavLinkIndex m_LinkIndex;
    C3DObject* ParentForInsert(C3DObject* pNew, C3DObject* pRef, bool* pbBefore);
    // bSaveBoards: a board's state is saved as it is placed (a turn to the
    // other side saves what it moves).
    void ApplyLayerRule(C3DObject* pObject, const CReal* pInner, const CReal* pOuter, CReal rH,
                        int nUpper, bool bSaveBoards = false);
    void PlacePolygon(C3DObject* pObject, int nUpper);
    CReal CalcLayerPositionOn(CReal rFrameHeight, int nFromFace, int nToFace, int nLayer,
                              bool bFlag, bool bDownwards);
    CReal m_rLayerFrameHeight; // frame height of the running layer calculation
    // What the last layer calculation placed every object from: its tables,
    // the frame height and the settings it reads.
    struct LayerBasis
    {
        std::array<double, 23> adValue = {};
        std::array<int, 10> anSetting = {};
        bool bKnown = false;
        bool operator==(const LayerBasis&) const = default;
    };
    LayerBasis m_layerBasis;
    // pOnly: the objects to place when the others stand, read by a restore
    // in place (bRead) or changed by an edit.
    // pSide (with pOnly null): every object was placed from the same
    // values but the side, which changed: only the objects whose places it
    // moves (IsPlacedBySide) are placed again, the others take the side's
    // flags from the turn; the objects and the frame height are the turn's.
    struct SidePlacing
    {
        const std::vector<C3DObject*>* pMoved; // in the master list's order
        CReal rFrameHeight;
        // Told of each object as soon as it is placed (null: none).
        void (*pfnPlaced)(void* pContext, C3DObject* p) = nullptr;
        void* pContext = nullptr;
    };
    // Objects of the code take their places from the side or what it moves.
    static bool IsPlacedBySide(int nTyp);
    bool CalcLayersOver(const std::vector<C3DObject*>* pOnly, bool bRead = true,
                        const SidePlacing* pSide = nullptr);
    void TurnFirstPass(C3DObject* pObject, CReal rL, CReal rC);
    // The ELA header record's text; the record keeps its line.
    void SetSideRecordText(const CString& strText);
};
