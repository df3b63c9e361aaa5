// Record factory of vertices, modules and units.
#include "model/ModelRecordFactory.h"

#include "model/CModul.h"
#include "model/CPP.h"
#include "model/CUnit.h"

namespace ModelRecordFactory
{
bool Handles(int nTyp)
{
    // ORDER: keep in step with Create.
    return (nTyp >= 63 && nTyp <= 65) || nTyp == 9 || nTyp == 11 || nTyp == 96 || nTyp == 97;
}

C3DObject* Create(CZavFile* pFile, int nTyp)
{
    switch (nTyp)
    {
    case 63:
    case 64:
    case 65: return new CPP(pFile, nTyp);
    case 9:
    case 11: return new CModul(pFile, nTyp);
    case 96:
    case 97: return new CUnit(pFile, nTyp);
    default: return nullptr;
    }
}
} // namespace ModelRecordFactory
