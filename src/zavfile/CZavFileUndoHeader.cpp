// Header records carried by the undo snapshots.
#include "zavfile/CZavFile.h"

void CZavFile::CaptureHeader(CZavSnapshot* /*pSnapshot*/) const {}
