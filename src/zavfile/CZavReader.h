// CZavReader: one run of the ZAV reader over the lines of a file or an undo
// snapshot. It prepares every line (normal form, deactivation prefix),
// dispatches it by keyword to the header store, a record class of the
// registry, a text or an unknown record, and keeps the running values that
// decide which part, module, unit and polygon a record belongs to.
//
// No line is dropped: a line that no branch can place, or whose class is
// not built, becomes an unknown record in its place and is written back
// unchanged; the placed-nowhere ones are counted for the load's message.
#pragma once

#include "platform/CString.h"
#include "platform/CObList.h"
#include "platform/CStringList.h"
#include "zavfile/CZavRecordRegistry.h"

class C3DObject;
class CZavFile;

class CZavReader
{
public:
    explicit CZavReader(CZavFile& file);
    CZavReader(const CZavReader&) = delete;
    CZavReader& operator=(const CZavReader&) = delete;

    BOOL Run(CStringList* pSnapshot);

private:
    enum class Taken
    {
        No,
        Yes
    };
    void Start();
    void ReadLine(const CString& strLine);
    void Prepare(const CString& strLine);
    void SetKeywordAndRest(const CString& strLine);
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
    Taken PolygonOfBoard(int nTyp, bool bOption, bool bBeamToo);
    Taken Vertex();
    Taken Text();
    // Keeps the line as an unknown record; a stand-in for a record that
    // could not be built leaves the last type alone.
    void Unknown(bool bUnplaced, bool bStandIn = true);
    void AfterLine();
    void Finish(bool bFromFile);
    void Torvanek(const CString& strRest);

    CZavReadArgs Args(int nTyp, C3DObject* pParent) const;
    // Makes, appends and reads an object of the type; null when the type has
    // no class (*pbNoClass set) or its reader refused the record.
    template <class Prep>
    C3DObject* Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass, Prep prepare);
    C3DObject* Make(int nTyp, const CZavReadArgs& args, bool* pbNoClass);
    Taken Part(int nTyp, bool bOption, bool bBoard);
    Taken Processing(int nTyp, C3DObject* pParent);
    Taken OpenGroup(int nTyp, CObList& stack);
    Taken CloseGroup(int nTyp, CObList& stack, const wchar_t* pszBare);
    Taken StandIn(bool bUnplaced);
    void Finalize(C3DObject* pObject, bool bDeactivate);
    bool IsInOpaqueModule() const { return m_nOpaqueModules > 0; }

    CZavFile& m_file;
    // running values of one read
    int m_nLine = 0;
    bool m_bDeactivated = false;
    int m_nBeamType = 104;
    int m_nBoardType = 104;
    int m_nLastType = 104;
    int m_nVertexRun = -1;
    int m_nVertexCount = -1;
    int m_nClearIndex = 0;
    CString m_strTorvanekSection;
    bool m_bTorvanekOpen = false;
    bool m_bKeepReference = false;
    bool m_bFromFile = false;
    int m_nOpaqueModules = 0; // open MODUL records kept as unknown records
    C3DObject* m_pNailRow = nullptr;
    C3DObject* m_apHost[104] = {}; // polygon host by type code
    // the line being read
    CString m_strRaw; // trimmed, ";" appended: the line as read
    CString m_strKeyword;
    CString m_strRest;  // padded fields
    CString m_strInner; // the record behind a deactivation prefix
};
