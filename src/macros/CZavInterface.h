// CZavInterface: the automation object "theApp" of one element window. It
// holds the run's state (macro id, path, last error, actual and last added
// object, temporary storage), marks what a run adds with the macro's id,
// removes or unmarks what an earlier run of that macro added, and offers
// its entries to the script through a table of named methods.
#pragma once

#include "view/CMacroAutomation.h"

#include "platform/CString.h"
#include "script/ScriptHostObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class C3DObject;
class CStringList;

class CZavInterface : public CMacroAutomation
{
public:
    CZavInterface();
    ~CZavInterface() override;
    CZavInterface(const CZavInterface&) = delete;
    CZavInterface& operator=(const CZavInterface&) = delete;

    // The maker that the program installs for the macro runner.
    static std::unique_ptr<CMacroAutomation> Make();

    // CMacroAutomation
    void SetParentWindow(CElementWindowCalls* pWindow) override { m_pParentWindow = pWindow; }
    void SetDocument(CZavFile* pFile) override;
    void SetMacroId(int nId) override;
    void RemoveMacroObjects(int nFlag) override;
    void SetMacroPath(const CString& strPath) override { m_sMacroPath = strPath; }
    ScriptObject* GetDispatch() override { return &m_dispatch; }

    // Links a new object to a directly preceding RBE, inserts it into the
    // element (selected alone) and refreshes the window. False when the
    // element refused it (an operation without a part): the object is
    // then gone.
    bool AttachNewObject(C3DObject* pObject);
    // Selects the part of the part lookup, refreshes the window and marks
    // the document modified.
    void RefreshViews();

    const CString& GetLastError() const { return m_sLastError; }
    int GetMacroId() const { return m_nMacroId; }
    const CString& GetMacroPath() const { return m_sMacroPath; }
    C3DObject* GetLastAdded() const;

    // ---- adders (false, with the last error text, when nothing was added)
    bool AddBT4(double lx, double by, double hz, const double* pCorners8, int i,
                const CString& strName, double z);
    bool AddBT6(double lx, double by, double hz, const double* pCorners12, int i,
                const CString& strName, double z);
    bool AddWeb(int nTyp, double lx, double by, double hz, double x, double y, int i,
                const CString& strName, double z);
    bool AddBoard(int nFamily1, int n, double lx, double by, double hz, double x, double y, int i,
                  const CString& strName, double z);
    bool AddSheathing(int nFamily1, int n, double lx, double by, double hz,
                      const double* pCorners12, int i, const CString& strName, double z);
    bool AddRBE(double x, double y, double z, double alpha, double gamma, int e, int s);
    bool AddSG(double x, double y, double z, double alpha, double gamma, double h, int e, int i,
               double beta, int s);
    bool AddSZ(double x, double l);
    bool AddDrilling(int nTyp, double x, double y, double z, double d, double t);
    bool AddMilling(int nTyp, double x, double xb, double ty, double tz);
    bool AddPF(int nTyp, double value);
    bool AddKN(double x, int e, const CString& strTxt, double y, double z, int i);
    bool AddMPL(double xa, double ya, double xe, double ye, int i5, int i6);
    bool AddKER(double x, const CString& strTxt);
    bool AddNC(const CString& strTxt);
    bool AddEmptyPolygon(int nTyp);
    bool AddPolygonOperation(int nTyp, int nSide);
    bool AddNR(double xa, double ya, double xe, double ye, double a, int i);
    bool AddNBR(double x, double y, int i);
    bool AddPP(double x, double y, double z, int i, double a, double zv);
    bool AddMP(double x, double y, double z, double r, int i, double w6);
    bool AddKB(double x, double y, double z, const CString& strDir, double r, int i, double a,
               double zv);

    // ---- tests on the actual object (false without one)
    bool IsActualBeam();
    bool IsActualPlate();
    bool IsActualProcessing();
    bool IsActualBeamProcessing();
    bool IsActualPlateProcessing();
    // ---- searches and selection: each sets the actual object; true when
    // there is one afterwards (SelectParentBeam: when a beam was reached)
    bool SelectParent();
    bool SelectParentBeam();
    bool FindFirstSelected();
    bool FindNextSelected();
    bool FindLast();
    bool FindFirst();
    bool FindNext();
    bool FindFirstType(int nTyp);
    bool FindNextType(int nTyp);
    int GetCount();
    int GetCountType(int nTyp);
    // ---- the object stacks (nStack 1 or 2)
    bool PushActual(int nStack);
    bool PopActual(int nStack, bool bTake);
    C3DObject* GetActual() const;

    // ---- values of the actual object and the element
    double GetParam(int n);
    CString GetParamText(int n);
    bool SetParam(int n, double value);
    bool SetParamText(int n, const CString& strText);
    double GetTempParam(int n);
    CString GetTempParamText(int n);
    bool SetTempParam(int n, double value);
    bool SetTempParamText(int n, const CString& strText);
    size_t GetTempCount() const { return m_vTempValues.size(); }
    size_t GetTempTextCount() const { return m_vTempTexts.size(); }
    // nWhich: 0 length, 1 width, 2 height
    double GetElementSize(int nWhich);
    bool SetElementSize(int nWhich, double value);
    bool DeleteActual();
    CString GetFileName();
    // ---- files, profiles, language
    // A name with a folder as it stands; else beside the running macro when
    // it is there, else in the configured macro folder.
    CString ResolveFileName(const CString& strName) const;
    bool FileAppend(const CString& strFile, const CString& strText);
    bool FileDelete(const CString& strFile);
    CString GetProfileText(const CString& strSection, const CString& strKey,
                           const CString& strDefault, const CString& strFile) const;
    bool WriteProfileText(const CString& strSection, const CString& strKey, const CString& strValue,
                          const CString& strFile);
    CString GetActualLanguage() const;
    bool Imperial() const;
    bool MakeCopy();
    // ---- lines, beam cut and join, BTL processings
    // c: two lines, (c[0], c[1])-(c[2], c[3]) and (c[4], c[5])-(c[6], c[7]),
    // then the script's x and y (c[8], c[9]).
    int32_t IntersectLine(const double* c);
    bool BeamsCut();
    bool AllBeamsCut();
    bool BeamsJoin(int nKind, const double* c3);
    bool AllBeamsJoin(int nKind, const double* c3);
    // pP15: P01 to P15 in millimetres or degrees.
    bool BTLFunction(int nGroup, int nProcess, int nSide, const double* pP15);
    // Adds the records of converted lines; false when any line failed.
    bool AddConvertedRecords(const CStringList& lines);
    // ---- part-geometry calculations
    // p: the seven integers of GENNR in their order.
    bool GenNr(const int* p);
    // The outline getters leave their values in the temporary store from
    // 10000 on; 10000 when all went well, else 0.
    int32_t GetStegOutline(int nIndex, const double* c6, const CString& strName, double z);
    int32_t GetBeamOutline(int nCorners, int nIndex, const double* c, const CString& strName,
                           double z);
    int32_t GetPafOutline(int nIndex, const double* c6);

private:
    enum Lookup
    {
        kBeam,
        kPart,
        kBoard,
        kPartWithHost,
        kPointHost
    };
    // The parent window and element are there; else the adders' text.
    bool CanAdd();
    // The window and element are there; else the family's text.
    bool CanUse(const wchar_t* pszNoWindow, const wchar_t* pszNoDocument);
    bool CanGet();
    bool CanSet();
    // The actual object; null with the text when there is none.
    C3DObject* ActualOrText(const wchar_t* pszText);
    void AfterParamChange(C3DObject* p);
    template <class V>
    bool SetTemp(std::vector<V>& v, int n, const V& value);
    std::vector<C3DObject*> OtherBeams(C3DObject* pStack1);
    bool CutOne(C3DObject* pA, C3DObject* pB);
    bool JoinOne(C3DObject* pA, C3DObject* pB, int nKind, const double* c3);
    void AfterBeamChange();
    int32_t StoreOutline(const double* pValues, int nValues, int nText, const CString& strText);
    int AddConvertedLine(const CString& strKeyword, const CString& strRest);
    int AddConvertedOperation(const CString& strKeyword, const CString& strRest);
    // A board adder's type code for the layer number; 0, with the text,
    // for a number below 1.
    int BoardType(int nFamily1, int n);
    C3DObject* FindPartFor(Lookup lookup);
    C3DObject* FindNailRow();
    // Operation adder: creates the object under the looked-up part, lets
    // the setter give it its values, and attaches it; false with the text
    // when no part is found.
    template <class T, class F>
    bool AddOperation(int nTyp, Lookup lookup, const wchar_t* pszNoPart, F setValues);
    template <class T, class F>
    bool AddPart(int nTyp, F setValues);
    bool AddVertex(int nTyp, const wchar_t* pszNoPart, const double* pValues, int nDirection);
    void Tag(C3DObject* pObject) const;
    // An object of the element goes (null: the element itself): it is no
    // longer the actual or the last added object.
    static void OnObjectGone(void* pThis, C3DObject* pObject);
    void RegisterEntries();
    void RegisterPartEntries();
    void RegisterBoardEntries();
    void RegisterOperationEntries();
    void RegisterPolygonEntries();
    void RegisterSearchEntries();
    void RegisterStackEntries();
    void RegisterValueEntries();
    void RegisterFileEntries();
    void RegisterBeamEntries();
    void RegisterBTLEntries();
    void RegisterCalcEntries();
    // The parent window and element are there (else the text), and the
    // actual object cleared: the start of every search entry.
    bool StartSearch();
    template <class F>
    bool TestActual(F test);

    CString m_sMacroPath;
    CElementWindowCalls* m_pParentWindow = nullptr;
    CZavFile* m_pZavFile = nullptr;
    int m_nMacroId = -1;
    CString m_sLastError;
    C3DObject* m_pActual = nullptr;
    C3DObject* m_pLastAdded = nullptr;
    std::vector<double> m_vTempValues;
    std::vector<CString> m_vTempTexts;
    ScriptHostObject m_dispatch;
};
