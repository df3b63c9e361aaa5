// The factory of the record classes of the model's second half, for the
// element reader's type-code table: PP 63, MP 64, KB 65 (CPP), MODUL 9 and
// ENDMODUL 11 (CModul), UNIT 96 and ENDUNIT 97 (CUnit).
#pragma once

class C3DObject;
class CZavFile;

namespace ModelRecordFactory
{
// A new record object of the type code, registered with the file; null
// for a code this factory does not make.
C3DObject* Create(CZavFile* pFile, int nTyp);
// True for the codes above.
bool Handles(int nTyp);
} // namespace ModelRecordFactory
