// CNBR: one single nail (record NBR) placed by hand on a nail row. Its x
// and y are measured from its row's start point; its part is the board
// that carries the row. The row keeps it in its nail list and draws it.
#pragma once

#include "model/CBearbeitung.h"

class CGLSharedList;
struct CZavField;
struct CZavRecordType;
class CNR;

class CNBR : public CBearbeitung
{
    friend class CNR;

public:
    // What the element needs of the class: reader, factory, passes.
    static const CZavRecordType& RecordType();
    // The fields of the NBR line: x, y, index; the row's start (property
    // indexes 1 and 2) is a value of the nail but no column.
    static const CZavField kFields[];

    explicit CNBR(CZavFile* pOwner);
    CNBR(const CNBR& src);
    ~CNBR() override;

    bool IsPlattenBearbeitung() override { return true; }
    void Recalculate() override;
    void RestoreState(bool bDeleteLists, bool b2, bool b3) override;
    void SaveState() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    void Deselect() override;
    CString GetInfoText() override;
    void Render() override;

    // Rebuilds the record line from x, y and i (the id is not used);
    // nothing changes on a nail without a record line.
    virtual void SetFromValues(int nId, CReal x, CReal y, int i);
    // The row's start (origin of x and y) and height; the line stays.
    virtual void SetCoordinates(CReal xa, CReal ya, CReal z);

    // The reader's step: keeps the line and reads x, y and i from it.
    void SetFromZavLine(const CString& strLine);
    // Makes the nail a member of a nail row, directly behind pAfter (at
    // the front for null) and lets the row place it. With no row, or an
    // object that is no row, the nail leaves its part and its row.
    void AttachToRow(C3DObject* pRow, CNBR* pAfter);

    CReal GetParamX() const { return m_posNagel.GetX(); }
    CReal GetParamY() const { return m_posNagel.GetY(); }
    CReal GetParamZ() const { return m_posNagel.GetZ(); }
    void SetParamX(CReal v) { m_posNagel.SetX(v); }
    void SetParamY(CReal v) { m_posNagel.SetY(v); }
    void SetParamZ(CReal v);
    CReal GetRowXa() const { return m_dRowXa; }
    CReal GetRowYa() const { return m_dRowYa; }
    void SetRowStart(CReal xa, CReal ya);
    // The row whose nail list holds the nail, null when none does.
    CNR* GetRow() const { return m_pRow; }
    // The nail in front of this one in its row's list; null at the front.
    CNBR* GetRowPredecessor() const;

    static int GetInstanceCount() { return s_nInstances; }
    static CGLSharedList& CrossList();

private:
    CReal m_dRowYa;
    CReal m_dRowXa;
    CPosition m_posNagel; // x, y of the record; z absolute
    CReal m_dSavedRowXa;
    CReal m_dSavedRowYa;
    CPosition m_posSavedNagel;
    CNR* m_pRow = nullptr;         // not owned; kept by the row
    POSITION m_posInRow = nullptr; // place in that row's nail list

    static int s_nInstances;
};
