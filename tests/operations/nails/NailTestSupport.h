// Hosts for the nail-row tests: beams and boards derived from the wall-part
// base (the beam and board classes stand apart), registered with the
// element reader for one test, and a loaded element's written bytes.
#pragma once

#include "zavfile/EditTestObjects.h"
#include "zavfile/ZavTestHelpers.h"

#include "operations/nails/CMPL.h"
#include "operations/nails/CNBR.h"
#include "operations/nails/CNC.h"
#include "operations/nails/CNR.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"
#include "zavfile/ScopedRecordType.h"

#include <vector>

// BT4 is a beam, PLI1 and PLA1 are boards, each read as "x,y,z,l,b,h,i";
// they stand in for the beam and board classes while a test runs.
class ScopedNailHosts
{
public:
    ScopedNailHosts() : m_type({ZavTyp::kBT4, ZavTyp::kPLI1, ZavTyp::kPLA1}, Type()) {}

    static CZavRecordType Type()
    {
        CZavRecordType type;
        type.pszClass = L"nail-row test host";
        type.pfnCreate = &Create;
        type.pfnRead = &Read;
        return type;
    }
    static C3DObject* Create(CZavFile* pFile, int nTyp, int)
    {
        if (nTyp == ZavTyp::kBT4)
            return new EditFrame(pFile, nTyp);
        return new EditBoard(pFile, nTyp, 0);
    }
    static BOOL Read(C3DObject* p, const CZavReadArgs& args)
    {
        p->SetText(args.Keyword() + args.Rest());
        CString strWork = args.Text();
        double v[8] = {};
        CTools::NextTokenDoubles(strWork, 8, v);
        p->SetPosition(v[1], v[2], v[3]);
        p->SetLaenge(v[4]);
        p->SetBreite(v[5]);
        p->SetHoehe(v[6]);
        return TRUE;
    }

private:
    ScopedRecordType m_type;
};

// Objects of the element of one type code, in file order.
template <class T>
std::vector<T*> All(CZavFile& file, int nTyp)
{
    std::vector<T*> v;
    for (POSITION pos = file.GetObjectList()->GetHeadPosition(); pos;)
    {
        auto* p = static_cast<C3DObject*>(file.GetObjectList()->GetNext(pos));
        if (p->GetTyp() == nTyp)
            v.push_back(dynamic_cast<T*>(p));
    }
    return v;
}

class NailFileTest : public ZavFileTest
{
protected:
    ScopedNailHosts m_hosts;
};

// A record object in the element's master list, deleted with the element.
template <class T, class... A>
T* Add(CZavFile& file, A... args)
{
    T* p = new T(&file, args...);
    file.GetObjectList()->AddTail(p);
    return p;
}

// An element that deletes its objects when it goes.
class TestElement : public CZavFile
{
public:
    ~TestElement() override { DeleteContents(false); }
};

inline std::string S(const CString& s)
{
    std::string r;
    for (wchar_t c : s.Str())
        r += static_cast<char>(c);
    return r;
}
