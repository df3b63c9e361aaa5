// The undo tests' comparison of two elements: what a read makes of each
// object and of the element's lists, as text, so that what differs shows
// in the diff; and the record dialog's edits, which leave an object's
// values as a read of its new line gives them.
#pragma once

#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "zavfile/CZavField.h"
#include "zavfile/CZavFile.h"
#include "zavfile/CZavRecordType.h"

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

// What a read derives from the lines beyond the line itself: an object's
// places and angles, and a vertex's chain flags, previous vertex values
// and edge points. A vertex's own z is left out: the layer calculation
// sets it and a saved state takes it back to its line's value, so that it
// follows the order of the two.
// A value as text, a negative zero as zero.
inline double Num(CReal v) { return double(v) + 0.0; }

inline void DescribeDerived(std::wostream& s, C3DObject* p)
{
    s << " at " << Num(p->GetXLU()) << ',' << Num(p->GetYLU()) << ',' << Num(p->GetZLU()) << ' '
      << Num(p->GetXLO()) << ',' << Num(p->GetYLO()) << ' ' << Num(p->GetXRO()) << ','
      << Num(p->GetYRO()) << " angles " << p->GetBaseAngle() << ',' << p->GetAngleA() << ','
      << p->GetEdgeAngle() << ',' << p->GetMiddleLineAngle() << ',' << p->GetEdgeAngle2();
    if (!p->IsPP())
        return;
    const CPP* pp = static_cast<const CPP*>(p);
    s << " chain " << int(pp->IsFirstInChain()) << int(pp->IsSecondInChain()) << pp->IsLastInChain()
      << " prev " << Num(pp->GetPrevX()) << ',' << Num(pp->GetPrevY()) << ',' << Num(pp->GetPrevZ())
      << ',' << Num(pp->GetPrevTiefe()) << ',' << Num(pp->GetPrevWinkel()) << " depth "
      << Num(pp->GetTiefe()) << " angle " << Num(pp->GetWinkel()) << " owner " << pp->GetOwnerType()
      << " edges";
    for (int i = 0; i < 12; ++i)
        s << ' ' << pp->GetEdgePoints()[i] + 0.0f;
}

// The category lists and the front and back draw lists, by index.
inline void DescribeLists(std::wostream& s, CZavFile& file)
{
    for (int t = 0; t < ZavTyp::kCount; ++t)
        s << "list " << t << ": " << Indices(file, file.GetCategoryList(t)) << L'\n';
    s << "front " << Indices(file, file.m_plFrontDrawList) << "\nback "
      << Indices(file, file.m_plBackDrawList) << L'\n';
}
// What a load makes of the element, as text: what differs shows in the
// diff. Undo counts, selection and the file's time are not a load's.
// Without bUnsetZeroPoint an element without a WNP record leaves out its
// zero point and the empty slot's line, which a step across a header
// change leaves otherwise than a read (known, apart from what is tested).
inline std::wstring DescribeAsLoaded(CZavFile& f, bool bUnsetZeroPoint = true)
{
    std::wostringstream s;
    for (POSITION pos = f.GetObjectList()->GetHeadPosition(); pos;)
    {
        C3DObject* p = static_cast<C3DObject*>(f.GetObjectList()->GetNext(pos));
        DescribeObject(s, f, p);
        DescribeDerived(s, p);
        s << " depth " << double(p->GetTiefe()) << " side " << p->GetElementSide() << '/'
          << p->GetLayerSide() << '/' << p->GetLayerFlag() << " size " << double(p->GetLaenge())
          << ',' << double(p->GetBreite()) << ',' << double(p->GetHoehe()) << L'\n';
    }
    DescribeLists(s, f);
    const CZavHeaderRecords h = f.GetHeaderRecords();
    constexpr int kZeroPointSlot = 8;
    const bool bZeroPoint = bUnsetZeroPoint || !h.m_astrText[kZeroPointSlot].IsEmpty();
    for (int i = 0; i < CZavHeaderRecords::kCount; ++i)
    {
        if (i != kZeroPointSlot || bZeroPoint)
            s << "header " << h.m_anLine[i] << ' ' << h.m_astrText[i].Str() << L'\n';
    }
    s << "values " << f.GetSide() << ' ' << f.GetVersion() << ' '
      << (bZeroPoint ? f.GetZeroPoint() : 0) << ' ' << double(f.GetElementLength()) << ' '
      << double(f.GetElementWidth()) << ' ' << double(f.GetElementHeight()) << ' '
      << f.GetElementDesignation().Str() << L'\n';
    s << "bounds " << double(f.m_rMinX) << ' ' << double(f.m_rMaxX) << ' ' << double(f.m_rMinY)
      << ' ' << double(f.m_rMaxY) << ' ' << double(f.m_rMinZ) << ' ' << double(f.m_rMaxZ) << ' '
      << double(f.m_rFrameHeight) << L'\n';
    s << "layers";
    for (int nFace = 0; nFace < 2; ++nFace)
    {
        for (int n = 0; n <= 10; ++n)
            s << ' ' << double(f.CalcLayerPosition(nFace, nFace, n, true, false));
    }
    return s.str();
}

// A field typed into the record dialog: the slot taken, the line rebuilt
// and the element refreshed.
inline void TypeInDialog(C3DObject* p, CZavFieldSlot slot, double d)
{
    const CZavSlotValue v{slot, d, CString()};
    ZavFields::SetSlot(*p, CZavRecordTypes::FieldsOf(*p, p->GetTyp()), slot, v);
    CZavRecordTypes::RebuildShown(*p);
}

// The module's x typed into the record dialog: its members and its end
// line follow.
inline void MoveInDialog(CZavFile& f, C3DObject* pModul, double x)
{
    const CReal x0 = pModul->GetXLU();
    TypeInDialog(pModul, CZavFieldSlot::kXlu, x);
    f.MoveModuleMembers(pModul, pModul->GetXLU() - x0, CReal(0), CReal(0));
    f.RebuildAfterEdit();
    f.CalcLayersAfterEdit();
}
} // namespace UndoCompareKit
