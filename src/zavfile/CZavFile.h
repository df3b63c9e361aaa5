// CZavFile: one wall element in memory. This header holds the data model:
// the master list that owns every record object, the category lists by type
// code, the draw lists, the element's header values and display settings,
// and the accessors the record objects use. Reading, writing, layers, undo
// and the other element operations live in their own files.
#pragma once

#include "model/ModelDeps.h"
#include "zavfile/CZavObjectList.h"

#include "core/CParVar.h"

#include <cstdint>

class C3DObject;
class CBauteilTXT;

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
    CObListChecked* GetDrawList() const { return m_plDrawList; }
    void SetDrawList(CObListChecked* pList) { m_plDrawList = pList; }

    // ---- settings and tables ---------------------------------------------
    CParVar& GetParVar() { return m_ParVar; }
    CElementText* GetTypeTexts() const { return m_pTypeTexts; }
    void SetTypeTexts(CElementText* pTexts) { m_pTypeTexts = pTexts; }
    int GetRbeNew() const { return m_nRbeNew; }
    // MPwAngles of the editor INI, read at each call.
    int GetMPwAngles() const;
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
    CObList m_olUndo;                        // owned text snapshots
    CObList m_olRedo;
    BOOL m_bClearing = 0;                    // objects skip their unlinking
    CElementText* m_pTypeTexts = nullptr;    // not owned
    CParVar m_ParVar;
    CObListChecked* m_plEmpty;               // owned, always empty
    CObListChecked* m_plNR;
    CObListChecked* m_plModul;               // MODUL and ENDMODUL
    CZavObjectList* m_plObjects;             // master list; owns the objects
    CObListChecked* m_plEBT;
    CObListChecked* m_plQS;
    CObListChecked* m_plLS;
    CObListChecked* m_plBT6;
    CObListChecked* m_plBT4;
    CObListChecked* m_plUG;
    CObListChecked* m_plOG;
    CObListChecked* m_plPLI[10];             // index = layer number - 1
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
    CObListChecked* m_plPresse;              // PRESSE and NOTPRESSE
    CObListChecked* m_plUnit;                // UNIT and ENDUNIT
    CObListChecked* m_plBefest;
    CObListChecked* m_plSavedDrawList = nullptr;   // not owned
    CObListChecked* m_plDrawList = nullptr;        // not owned
    float m_fVersion = 0.0f;
    int m_nElementCount = 0;
    CReal m_rHeight, m_rWidth, m_rLength;
    int m_nOrderNumber = 0;
    CString m_strDrawingNumber, m_strElementName, m_strElementDesignation, m_strSide;
    int64_t m_FileTime = 0;
    bool m_bSolidWireMode = true;
    CBauteilTXT* m_pMarkerLine = nullptr;    // not owned through this member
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
    int m_aColors[104][2] = {};              // by type code: normal, selected
    CReal m_rMinX, m_rMinY, m_rMinZ, m_rMaxX, m_rMaxY, m_rMaxZ, m_rFrameHeight;
    CObListChecked* m_plFrontDrawList;
    CObListChecked* m_plBackDrawList;
    CObListChecked* m_plMarkedList;
    CString m_strExt;
    int m_nSide = 0;                         // 1 outside, 0 inside
    CString m_strDrive, m_strDir, m_strFileTitle;
    CString m_strPathUpper;
    bool m_bWriteZCoordinate = true;
    bool m_bDrawSolid = true;
    bool m_bDrawWire = true;
    int m_nRbeNew = 0;                       // RBE_NEW of the editor INI, read once

private:
    void CreateLists();
    void DeleteLists();
    void EmptyCategoryLists();
    template <class F> void ForEachOwnedList(F f);

    CObject* m_pPage;                        // kept, not used
    static int s_nInstances;
};
