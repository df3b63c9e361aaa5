// CNC: an NC record, six free text fields attached to one part. The
// editor neither interprets nor draws it; it reads, keeps, edits and
// writes it. A new record is deactivated; a read one keeps the state its
// line shows.
#pragma once

#include "model/CBearbeitung.h"

struct CZavField;
enum class CZavFieldSlot : unsigned char;
struct CZavRecordType;

class CNC : public CBearbeitung
{
public:
    // What the element needs of the class: reader, factory, passes.
    static const CZavRecordType& RecordType();

    static constexpr int kFieldCount = 6;
    // The six fields of the NC line, property indexes 1..6.
    static const CZavField kFields[];

    explicit CNC(CZavFile* pOwner);
    CNC(const CNC& src);
    ~CNC() override;

    bool IsPlattenBearbeitung() override;
    bool IsBalkenBearbeitung() override;
    void Recalculate() override;
    void RestoreState(bool bDeleteLists, bool b2, bool b3) override;
    void SaveState() override;
    void SetParentBauteil(C3DObject* pPart) override;

    // Rebuilds the line from six fields (the id is not used). False, and
    // nothing changed, when the record has no line or a field cannot be
    // carried.
    virtual bool SetFromValues(int nId, const CString& f1, const CString& f2, const CString& f3,
                               const CString& f4, const CString& f5, const CString& f6);
    // The reader's step: keeps the line, reads the six fields.
    virtual void SetFromZavLine(const CString& strLine, int, int, C3DObject* pPart);
    virtual void Deactivate(int);

    CString GetField(int i) const; // 1..6
    // False, and the field unchanged, for an index outside 1..6 or a text
    // the record line cannot carry as one field (the property index is the
    // field's number).
    bool SetField(int i, const CString& str);
    CString GetField1() const { return GetField(1); }
    CString GetField2() const { return GetField(2); }
    CString GetField3() const { return GetField(3); }
    CString GetField4() const { return GetField(4); }
    CString GetField5() const { return GetField(5); }
    CString GetField6() const { return GetField(6); }
    bool SetField1(const CString& s) { return SetField(1, s); }
    bool SetField2(const CString& s) { return SetField(2, s); }
    bool SetField3(const CString& s) { return SetField(3, s); }
    bool SetField4(const CString& s) { return SetField(4, s); }
    bool SetField5(const CString& s) { return SetField(5, s); }
    bool SetField6(const CString& s) { return SetField(6, s); }

    // The number field 1 starts with (its whole text, fraction included);
    // 0 when it starts with none.
    double GetField1Number() const;
    // The processing update's shift: a field 1 that starts with a number
    // gets that number plus dx, the text behind the number kept; any other
    // field 1 stays as it is.
    void ShiftField1(double dx);

private:
    // The table entry of field I (0..5).
    template <size_t I>
    static constexpr CZavField Field(const wchar_t* pszLabel, CZavFieldSlot slot);

    CString m_strField[kFieldCount];
    CString m_strSavedField[kFieldCount];
};
