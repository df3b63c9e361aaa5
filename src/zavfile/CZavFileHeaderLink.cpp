// The editing code's view of the header store: header lines between the
// objects, their shifts, and the header records carried by undo snapshots.
#include "zavfile/CZavFile.h"

CString CZavFile::HeaderTextOnLine(int /*nLine*/) const { return CString(); }
int CZavFile::LastHeaderLineOrZero() const { return 0; }
void CZavFile::ShiftHeaderFor(int /*nLine*/, bool /*bInserting*/) {}
void CZavFile::BackupHeader() {}
void CZavFile::CaptureHeader(CZavSnapshot* /*pSnapshot*/) const {}
void CZavFile::RestoreHeader(const CZavSnapshot& /*snapshot*/) {}
void CZavFile::SetSideRecordText(const CString& /*strText*/) {}
