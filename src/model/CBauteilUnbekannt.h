// CBauteilUnbekannt: a record the element does not interpret (an unknown
// keyword, PRESSE and NOTPRESSE, an empty line, a record of a kind without
// a registered class, or a line the reader could not place). It is never drawn and
// never processed, and it is written back exactly as it was read: behind
// the deactivation prefix only when it was read behind it.
#pragma once

#include "model/C3DObject.h"

struct CZavRecordType;

class CBauteilUnbekannt : public C3DObject
{
public:
    // What the element needs of the class (its record-type descriptor).
    static const CZavRecordType& RecordType();
    explicit CBauteilUnbekannt(CZavFile* pOwner);

    ~CBauteilUnbekannt() override = default;
    void Recalculate() override {}
    // Keeps the line as an active record.
    void SetFromZavLine(const CString& strLine, int n1, int n2) override;
    void SetFromZavLine(const CString& strLine) { SetFromZavLine(strLine, 0, 0); }
    // Keeps a line read behind the deactivation prefix; strInner is the
    // record behind it.
    void SetDeactivatedLine(const CString& strLine, const CString& strInner);
    // The line to write: the line as read while the deactivation state is
    // the one it was read with.
    CString GetDisplayText() override;
    const CString* GetDisplayTextInPlace() const override;
    void SetHidden(bool b) override;
    void SetDeactivated(bool bFlag, bool bPropagate) override;

    CString GetLine() const { return m_strLine; }
    bool WasReadDeactivated() const { return m_bReadDeactivated; }
    // The reader kept the line because it could not place it (not because
    // no class reads its keyword): counted for the load's message.
    void SetUnplaced(bool b) { m_bUnplaced = b; }
    bool IsUnplaced() const { return m_bUnplaced; }

private:
    CString m_strLine; // the line as the reader prepared it
    bool m_bReadDeactivated = false;
    bool m_bUnplaced = false;
};
