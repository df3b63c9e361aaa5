// CZavReader: one run of the ZAV reader over the lines of a file or an undo
// snapshot. It prepares every line (normal form, deactivation prefix),
// looks its keyword up in the one keyword table, and dispatches it to the
// header store, to the record class that the type code's descriptor names
// (CZavRecordTypes), to a text or to an unknown record. It keeps the running
// values that decide which part, module, unit and polygon a record belongs
// to.
//
// The path of a record line: ReadLine -> Prepare (CutRecord builds the
// record text "the keyword, one blank and the rest" in one reused buffer)
// -> Dispatch (a branch by type code) -> Make (the descriptor's pfnCreate,
// then pfnRead with Args: views of that buffer).
//
// No line is dropped: a line that no branch can place, or whose code has
// no registered class, becomes an unknown record in its place and is written back
// unchanged; the placed-nowhere ones are counted for the load's message.
#pragma once

#include "core/ZavTyp.h"
#include "platform/CString.h"
#include "platform/CStringList.h"
#include "zavfile/CZavRecordType.h"

#include <string>
#include <string_view>
#include <vector>

class C3DObject;
class CZavFile;

class CZavReader
{
public:
    explicit CZavReader(CZavFile& file);
    CZavReader(const CZavReader&) = delete;
    CZavReader& operator=(const CZavReader&) = delete;

    BOOL Run(CStringList* pSnapshot);
    // Reads lines of an undo snapshot that a run from the start reads with
    // nothing open and no part current: the element's first lines, or lines
    // that begin with a part outside every module and unit and follow no
    // reference saw cut. Their objects are numbered from nFirstLine, go in
    // front of posBefore (null: at the end) and are given in *pFresh in
    // order. FinishStretch then ends the run as a whole run ends (layers,
    // deselection over the element); true when the layers placed only the
    // objects read, the others standing as they did.
    void RunStretch(const CStringList& lines, int nFirstLine, POSITION posBefore,
                    std::vector<C3DObject*>* pFresh);
    bool FinishStretch(const std::vector<C3DObject*>& fresh);

    // The record text the reader hands a class for a line: the line's first
    // token, one blank, blanks up to column 8 (one when the keyword is 8 or
    // more characters long), the fields. *pnKeyword receives the keyword's
    // length; the rest starts one character behind it.
    static void CutRecord(std::wstring_view line, std::wstring& text, size_t* pnKeyword);
    static bool IsKeywordAlone(std::wstring_view line, size_t nLast);

private:
    enum class Taken
    {
        No,
        Yes
    };
    void Start();
    void ReadLine(const CString& strLine);
    void Prepare(const CString& strLine);
    // A TXT line whose text starts with "//" once the options are read.
    bool IsDeactivatedLine() const;
    void SetRecord(std::wstring_view record);
    void Dispatch();
    Taken Header();
    Taken Member();
    Taken Beam();
    Taken Board();
    Taken BeamProcessing();
    Taken BoardNC();
    Taken Modul();
    Taken EndModul();
    Taken Unit();
    Taken EndUnit();
    Taken BoardProcessing();
    Taken NailOfRow();
    Taken PolygonOfBoard(int nTyp, bool bOption, bool bBeamToo);
    Taken Vertex();
    Taken Text();
    // Keeps the line as an unknown record; a stand-in for a record that
    // could not be built leaves the last type alone.
    void Unknown(bool bUnplaced, bool bStandIn = true);
    // Makes the unknown record of args.line (behind the deactivation prefix
    // when args.bDeactivated), not yet in the master list.
    C3DObject* KeptLine(CZavReadArgs& args);
    void AfterLine();
    // Keeps the record a repeated header keyword displaces from its slot.
    void KeepDisplacedHeader(int nSlot);
    // Places the displaced header records on their lines as unknown records.
    void PlaceDisplacedHeaders();
    void Finish(bool bFromFile);
    // Polygon machinings left without an active vertex become invalid (and,
    // read from a file, deactivated).
    void MarkEmptyPolygons(bool bFromFile);
    void MarkIfEmptyPolygon(C3DObject* p, bool bFromFile);
    void Torvanek(std::wstring_view rest);

    // the record being read, as views of the line buffer
    std::wstring_view Keyword() const { return std::wstring_view(m_text).substr(0, m_nKeyword); }
    std::wstring_view Rest() const { return std::wstring_view(m_text).substr(m_nKeyword + 1); }
    std::wstring_view Text() const { return m_text; }
    CString NormalForm() const;
    bool Is(int nTyp) const { return m_nTyp == nTyp; }

    CZavReadArgs Args(int nTyp, C3DObject* pParent) const;
    // Makes, appends and reads an object of the type; null when the type has
    // no class (*pbNoClass set) or its reader refused the record.
    template <class Prep>
    C3DObject* Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass, Prep prepare);
    C3DObject* Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass);
    Taken Part(int nTyp, bool bOption, bool bBoard);
    Taken Processing(int nTyp, C3DObject* pParent);
    Taken OpenGroup(int nTyp, std::vector<C3DObject*>& stack);
    Taken CloseGroup(int nTyp, std::vector<C3DObject*>& stack);
    Taken StandIn(bool bUnplaced);
    void Finalize(C3DObject* pObject, bool bDeactivate);
    // A group record's own flag, without the walk for members its class
    // makes (a new group record has none yet).
    static void DeactivateGroupRecord(C3DObject* pGroup);
    bool IsInOpaqueModule() const { return m_nOpaqueModules > 0; }

    CZavFile& m_file;
    // reader state (the pointers refer to objects of the master list)
    C3DObject* m_pCurrentBeam = nullptr;  // last beam or member; cleared by a board
    C3DObject* m_pCurrentBoard = nullptr; // last board; cleared by a beam or member
    C3DObject* m_pCurrentModul = nullptr; // innermost open module
    C3DObject* m_pCurrentUnit = nullptr;  // innermost open unit
    std::vector<C3DObject*> m_modulStack; // open MODUL objects, innermost last
    std::vector<C3DObject*> m_unitStack;  // open UNIT objects, innermost last
    // The members read so far of each open MODUL and UNIT (parallel to the
    // stacks), so that closing a deactivated one deactivates them without
    // a walk over the whole element: reading stays linear at any nesting.
    std::vector<std::vector<C3DObject*>> m_modulMembers;
    std::vector<std::vector<C3DObject*>> m_unitMembers;
    C3DObject* m_pLastProcessing = nullptr;
    C3DObject* m_pLastVertex = nullptr;
    C3DObject* m_pLastRBE = nullptr; // the RBE whose reference is in force
    C3DObject* m_pNailRow = nullptr;
    C3DObject* m_apHost[ZavTyp::kCount] = {}; // polygon host by type code
    // running values of one read
    int m_nLine = 0;
    bool m_bDeactivated = false;
    int m_nBeamType = ZavTyp::kNone;
    int m_nBoardType = ZavTyp::kNone;
    int m_nLastType = ZavTyp::kNone;
    int m_nVertexRun = -1;
    int m_nVertexCount = -1;
    int m_nClearIndex = 0;
    CString m_strTorvanekSection;
    bool m_bTorvanekOpen = false;
    bool m_bKeepReference = false;
    bool m_bFromFile = false;
    int m_nOpaqueModules = 0;        // open MODUL records kept as unknown records
    unsigned m_nHeaderSlotsRead = 0; // bit per header slot this read has filled
    struct DisplacedHeader
    {
        int nLine;
        CString strText;
    };
    std::vector<DisplacedHeader> m_displaced; // header records a later one replaced
    const CString* m_pLineRead = nullptr;     // the line ReadLine reads, while it reads it
    // the line being read: one buffer each, reused from line to line
    std::wstring m_raw;     // trimmed, ";" appended: the line as read
    std::wstring m_text;    // the record text: keyword, one blank, the rest
    std::wstring m_endText; // an end record's text: "END" and its begin's text
    size_t m_nKeyword = 0;  // length of the keyword at the start of m_text
    int m_nTyp = -1;        // the keyword's type code, -1 when not a record keyword
};
