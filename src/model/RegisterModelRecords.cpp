// Registration of CModul, CUnit and CPP with the reader and the factory.
// A static initialiser would be dropped by the linker from a static
// library whose object file nothing references, so registration is an
// explicit call that the element's constructor makes.
#include "model/RegisterModelRecords.h"

#include "model/CModul.h"
#include "model/CPP.h"
#include "model/CUnit.h"
#include "model/ModelRecordFactory.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordRegistry.h"

#include <cmath>

namespace
{
C3DObject* CreateRecord(CZavFile* pFile, int nTyp, int)
{
    return ModelRecordFactory::Create(pFile, nTyp);
}

// A record line in normal form: the keyword padded with blanks to 8
// characters (one blank when longer), then the fields.
CString NormalForm(const CString& strLine)
{
    CString s = strLine;
    s.TrimLeft();
    int i = 0;
    while (i < s.GetLength() && s.GetAt(i) != _T(' ') && s.GetAt(i) != _T(';'))
        ++i;
    CString strKeyword = s.Left(i);
    CString strRest = s.Mid(i);
    strRest.TrimLeft();
    if (strRest.IsEmpty())
        return strKeyword;
    while (strKeyword.GetLength() < 7)
        strKeyword += _T(' ');
    return strKeyword + _T(" ") + strRest;
}

// The reader hands "keyword, blank, padded rest", one blank more than the
// file had, and an end "END" plus its begin's text; both are brought to
// normal form so that a file in normal form is written back unchanged.
CString RecordText(const CZavReadArgs& args)
{
    if (args.pPartner)
        return NormalForm(args.strText);
    if (args.nTyp == 11 || args.nTyp == 97)
        return args.strText; // a lone end parses its bare keyword
    return args.strKeyword + args.strRest;
}

C3DObject* CreateNew(CZavFile* pFile, int nTyp) { return ModelRecordFactory::Create(pFile, nTyp); }

BOOL ReadModul(C3DObject* pObject, const CZavReadArgs& args)
{
    CModul* p = dynamic_cast<CModul*>(pObject);
    if (!p)
        return FALSE;
    // The end takes its begin before parsing: its values are the module's.
    CModul* pBegin = dynamic_cast<CModul*>(args.pPartner);
    if (args.nTyp == 11 && pBegin)
    {
        p->SetBeginModul(pBegin);
        pBegin->SetEndModul(p);
    }
    p->SetFromZavLine(RecordText(args), 0, 0, 0);
    return TRUE;
}

BOOL ReadUnit(C3DObject* pObject, const CZavReadArgs& args)
{
    CUnit* p = dynamic_cast<CUnit*>(pObject);
    if (!p)
        return FALSE;
    CUnit* pBegin = dynamic_cast<CUnit*>(args.pPartner);
    if (args.nTyp == 97 && pBegin)
    {
        p->SetBeginUnit(pBegin);
        pBegin->SetEndUnit(p);
    }
    p->SetFromZavLine(RecordText(args));
    return TRUE;
}

void SetModulValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    CModul* p = dynamic_cast<CModul*>(pObject);
    if (!p)
        return;
    C3DObject* m = a.pTemplate;
    if (!m)
    {
        const CReal o(0);
        p->RebuildRecord(0, a.nTyp, o, o, o, o, o, a.z, p->GetTypeName());
        return;
    }
    p->RebuildRecord(0, a.nTyp, m->GetLaenge(), m->GetBreite(), m->GetHoehe(), m->GetXLU(),
                     m->GetYLU(), a.z, m->GetName());
}

void SetVertexValues(C3DObject* pObject, const CZavFile::FactoryArgs& a)
{
    CPP* p = dynamic_cast<CPP*>(pObject);
    if (!p)
        return;
    const CPP* t = dynamic_cast<const CPP*>(a.pTemplate);
    const CReal o(0);
    if (a.nTyp == 63)
    {
        if (t)
            p->SetAsPP(0, t->GetPM1(), t->GetPM2(), t->GetPM3(), a.pTemplate->GetIndex(),
                       t->GetPM5(), t->GetZ());
        else
            p->SetAsPP(0, o, o, o, 0, o, o);
    }
    else if (a.nTyp == 64)
    {
        if (t)
            p->SetAsMP(0, t->GetPM1(), t->GetPM2(), t->GetPM3(), t->GetPM4(),
                       a.pTemplate->GetIndex(), t->GetZ(), t->GetWinkel(), t->GetNeigungsWinkel());
        else
            p->SetAsMP(0, o, o, o, o, 0, o, o, o);
    }
    else if (t)
        p->SetAsKB(0, t->GetPM1(), t->GetPM2(), t->GetPM3(),
                   static_cast<int>(std::lround(static_cast<double>(t->GetPM4()))), t->GetPM5(),
                   a.pTemplate->GetIndex(), t->GetPM7(), t->GetZ());
    else
        p->SetAsKB(0, o, o, o, 0, o, 0, o, o);
}

void FillReader(int nTyp, BOOL (*pfnRead)(C3DObject*, const CZavReadArgs&))
{
    if (CZavRecordRegistry::Find(nTyp))
        return;
    CZavRecordClass cls;
    cls.pfnCreate = &CreateRecord;
    // Vertices get no read function: the reader places them only through
    // the add-vertex function of their host, else keeps them as text.
    cls.pfnRead = pfnRead;
    CZavRecordRegistry::Register(nTyp, cls);
}

void FillFactory(int nFamily, void (*pfnSetValues)(C3DObject*, const CZavFile::FactoryArgs&))
{
    if (!CZavFile::FindFactory(nFamily))
        CZavFile::RegisterFactory(nFamily, {&CreateNew, pfnSetValues});
}
} // namespace

void RegisterModelRecords()
{
    FillReader(9, &ReadModul);
    FillReader(11, &ReadModul);
    FillReader(96, &ReadUnit);
    FillReader(97, &ReadUnit);
    for (int t : {63, 64, 65})
        FillReader(t, nullptr);
    // Units have no factory family: the factory makes none by design.
    FillFactory(9, &SetModulValues);
    FillFactory(63, &SetVertexValues);
}
