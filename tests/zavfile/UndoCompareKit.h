// The undo tests' comparison of two elements: what a read makes of each
// object and of the element's lists, as text, so that what differs shows
// in the diff.
#pragma once

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "zavfile/CZavFile.h"

#include <ostream>
#include <sstream>
#include <string>

namespace UndoCompareKit
{
// The index of an object in the master list, -1 for none.
inline int IndexOf(CZavFile& file, const C3DObject* p)
{
    return p ? static_cast<int>(file.GetObjectList()->IndexOf(p)) : -1;
}

inline std::wstring Indices(CZavFile& file, CObList* pList)
{
    std::wostringstream s;
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;)
        s << IndexOf(file, static_cast<C3DObject*>(pList->GetNext(pos))) << ' ';
    return s.str();
}

// An object's code, id and line, its owners by index, and its drawn state,
// colour and z.
inline void DescribeObject(std::wostream& s, CZavFile& file, C3DObject* p)
{
    s << p->GetTyp() << ' ' << p->GetId() << ' ' << p->GetOrgString().Str() << " | part "
      << IndexOf(file, p->GetParentBauteil()) << " modul " << IndexOf(file, p->GetParentModul())
      << " unit " << IndexOf(file, p->GetParentUnit()) << " rbe "
      << IndexOf(file, p->GetParentRBE()) << " deact " << p->IsDeactivated() << " drawn "
      << p->IsDrawn() << " colour " << p->GetColor() << " z " << double(p->GetZLU());
}

// The category lists and the front and back draw lists, by index.
inline void DescribeLists(std::wostream& s, CZavFile& file)
{
    for (int t = 0; t < ZavTyp::kCount; ++t)
        s << "list " << t << ": " << Indices(file, file.GetCategoryList(t)) << L'\n';
    s << "front " << Indices(file, file.m_plFrontDrawList) << "\nback "
      << Indices(file, file.m_plBackDrawList) << L'\n';
}
} // namespace UndoCompareKit
