// CBauteilTXT: a TXT record of a ZAV file, a comment line kept as an object.
// It also classifies a TXT line as a comment or as a deactivated record
// ("TXT // " followed by another record), and one TXT record of an element
// may be the editor's marker line.
#pragma once

#include "model/C3DObject.h"

struct CZavField;
struct CZavRecordType;

class CBauteilTXT : public C3DObject
{
public:
    // What the element needs of the class (its record-type descriptor).
    static const CZavRecordType& RecordType();
    // The one field of a comment line: its text, the rest of the line; the
    // form and the record dialog show it without the blanks before it.
    static const CZavField kFields[];
    explicit CBauteilTXT(CZavFile* pOwner);
    CBauteilTXT(const CBauteilTXT& src);

    ~CBauteilTXT() override = default;
    void Recalculate() override;
    void SaveState() override;
    int GetLayerSide() override;
    int GetLayerNumber() override;
    bool ContainsText(const CString& str) override;
    // Stores the line and classifies it; the numbers are not used.
    void SetFromZavLine(const CString& strLine, int n1, int n2) override;
    void SetFromZavLine(const CString& strLine) { SetFromZavLine(strLine, 0, 0); }
    // Sets the id, the comment text and the rebuilt record line.
    virtual void SetRecordText(unsigned nId, const CString& strText);

    // TRUE when the line is "TXT" followed (after blanks and tabs) by "//".
    static bool IsDeactivatedLine(const CString& strLine);

    bool IsComment() const { return m_bIsComment; }
    void SetIsComment(bool b) { m_bIsComment = b; }
    void SetComment(const CString& str) { m_strComment = str; }
    CString GetComment() const { return m_strComment; }
    CString GetCommentSaved() const { return m_strCommentSaved; }
    bool IsCommentSaved() const { return m_bIsCommentSaved; }
    // The comment text without its leading white space.
    CString GetTextTrimmed() const;
    // Marker line text: a + "  " + b + "  " + c + ",  " + d.
    void SetStampText(const CString& a, const CString& b, const CString& c, const CString& d);

private:
    // The part (or part operation) after this record in the master list.
    C3DObject* FindFollowingPart() const;

    bool m_bIsComment = true;
    CString m_strComment; // text after "TXT" and one separator, no trailing ";"
    CString m_strCommentSaved;
    bool m_bIsCommentSaved = true;
};
