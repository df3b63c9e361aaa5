// CUnit: the UNIT (96) and ENDUNIT (97) records that group a run of
// consecutive records. Keeps the pair linked, keeps and rebuilds both lines
// and passes deactivation to the records of the unit.
#pragma once

#include "model/C3DObject.h"

struct CZavField;
struct CZavRecordType;

class CUnit : public C3DObject
{
public:
    // What the element needs of the class (its record-type descriptor).
    static const CZavRecordType& RecordType();
    // The one field of both lines: the unit's name, the rest of the line
    // behind the keyword's blanks (an ENDUNIT reads it, but writes none).
    static const CZavField kFields[];
    CUnit(CZavFile* pOwner, int nTyp);
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;

    // ---- C3DObject overrides, in slot order --------------------------------
    ~CUnit() override;
    void Recalculate() override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;

    virtual void BuildZavLine(int nId, int nTyp, const CString& strName);

    using C3DObject::SetFromZavLine;

    void SetFromZavLine(const CString& strLine);
    void SetBeginUnit(CUnit* p);
    void SetEndUnit(CUnit* p);
    CUnit* GetBeginUnit() const { return m_pBeginUnit; }
    CUnit* GetEndUnit() const { return m_pEndUnit; }

    CObListChecked m_lBauteile;  // deleted with the unit
    CUnit* m_pEndUnit = nullptr; // partner, deleted with the unit
    CUnit* m_pBeginUnit = nullptr;
};
