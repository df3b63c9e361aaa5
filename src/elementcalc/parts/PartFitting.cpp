// Fitting cross studs and four-corner beams to the horizontal partners in
// their contact lists.
#include "elementcalc/parts/PartGeometry.h"

#include "core/CListKontakte.h"
#include "core/CTools.h"
#include "core/ZavTyp.h"
#include "parts/beams/CBT4.h"
#include "parts/webs/CSteg.h"
#include "platform/CPtrList.h"

#include <cmath>
#include <memory>

namespace
{
// The beam's direction in the plan, 0 along the X axis.
CReal PlanAngle(C3DObject* beam)
{
    // The direction's sign counts: lower corners running towards negative X give pi rather than 0,
    // and AsStud then turns the beam down.
    return std::atan2(double(beam->GetYRU() - beam->GetYLU()),
                      double(beam->GetXRU() - beam->GetXLU()));
}

// A beam along X read as a temporary LS stud from its corner.
bool AsStud(C3DObject* x, CSteg* stud)
{
    const int t = x->GetTyp();
    if ((t != ZavTyp::kBT4 && t != ZavTyp::kBT6) || !(PlanAngle(x) == 0))
        return false;
    const bool b4 = t == ZavTyp::kBT4;
    const CReal px = b4 ? x->GetXRU() : x->GetXLU();
    const CReal py = b4 ? x->GetYRU() : x->GetYLU();
    const CReal pz = b4 ? x->GetZRU() : x->GetZLU();
    auto num = [](CReal v) { return CTools::DoubleToString(double(v)); };
    const CString line = CString(L"LS ") + num(x->GetLaenge()) + L"," + num(x->GetBreite()) + L"," +
                         num(x->GetHoehe()) + L"," + num(px) + L"," + num(py) + L"," +
                         CTools::IntToString(x->GetIndex()) + L",name," + num(pz) + L";";
    stud->SetFromZavLine(line, 0.0, 0.0, 0.0);
    // FitToPartner accepts only LS, UG and OG, so the temporary stud, created with kNone, has to
    // carry LS to be considered.
    stud->SetTyp(ZavTyp::kLS);
    return true;
}

bool FitToPartner(C3DObject* key, C3DObject* e)
{
    const int te = e->GetTyp();
    if (te != ZavTyp::kLS && te != ZavTyp::kUG && te != ZavTyp::kOG)
        return false;
    // The key's whole width must lie within the partner's X range: with a partner from 0 to 4000,
    // a key at 3980 that is 60 wide ends at 4040 and is refused.
    if (!(key->GetXLU() >= e->GetXLU() &&
          key->GetXLU() + key->GetBreite() <= e->GetXLU() + e->GetLaenge()))
        return false;
    const CReal top = e->GetYLU() + e->GetBreite();
    if (key->GetTyp() == ZavTyp::kQS)
    {
        CSteg* stud = static_cast<CSteg*>(key);
        if (key->GetYLU() > e->GetYLU())
        {
            // The distance is taken before SetPosition changes Y, and the length grows by it, so
            // the upper end stays put: Y 60 and length 2440 with a partner at Y 0 become Y 0 and
            // length 2500.
            const CReal moved = key->GetYLU() - e->GetYLU();
            stud->SetPosition(key->GetXLU(), e->GetYLU(), key->GetZLU());
            key->SetLaenge(key->GetLaenge() + moved);
            return true;
        }
        if (key->GetYLU() + key->GetLaenge() < top)
        {
            // Here only the upper end moves: a stud at Y 0 with length 2500 and a partner whose
            // top is at 2560 gets length 2560.
            key->SetLaenge(top - key->GetYLU());
            return true;
        }
        return false;
    }
    CBT4* beam = static_cast<CBT4*>(key);
    if (key->GetYLU() > e->GetYLU())
    {
        const CReal d = key->GetYLU() - e->GetYLU();
        // Both lower corners drop by the same d, so a slanted lower edge keeps its slope; the
        // upper corners stay where they are.
        beam->SetCornersInPlane(key->GetXLU(), key->GetYLU() - d, key->GetXRU(), key->GetYRU() - d,
                                key->GetXRO(), key->GetYRO(), key->GetXLO(), key->GetYLO());
        return true;
    }
    if (key->GetYLU() + key->GetLaenge() < top)
    {
        // The shift is measured at the upper left corner, which lands exactly on top; the upper
        // right one moves by the same amount.
        const CReal u = top - key->GetYLO();
        beam->SetCornersInPlane(key->GetXLU(), key->GetYLU(), key->GetXRU(), key->GetYRU(),
                                key->GetXRO(), key->GetYRO() + u, key->GetXLO(), key->GetYLO() + u);
        return true;
    }
    return false;
}
} // namespace

bool FitPartsToContacts(C3DObject* key, CPtrList* holders)
{
    if (key == nullptr || holders == nullptr || holders->IsEmpty())
        return false;
    if (key->GetTyp() != ZavTyp::kQS && key->GetTyp() != ZavTyp::kBT4)
        return false;
    bool bChanged = false;
    for (POSITION pos = holders->GetHeadPosition(); pos != nullptr;)
    {
        CListKontakte* holder = static_cast<CListKontakte*>(holders->GetNext(pos));
        if (holder == nullptr || holder->GetPart() != key || holder->IsEmpty())
            continue;
        for (POSITION c = holder->GetHeadPosition(); c != nullptr;)
        {
            CTeileKontakt* contact = static_cast<CTeileKontakt*>(holder->GetNext(c));
            C3DObject* x = contact ? dynamic_cast<C3DObject*>(contact->m_pLink1) : nullptr;
            if (x == nullptr || x->GetUngueltig() != 0)
                continue;
            // The temporary stud must live until FitToPartner returns, since e may point to it.
            // The key is changed in place, so the next contact is compared with its new position
            // and length.
            auto stud = std::make_unique<CSteg>(key->GetOwner(), ZavTyp::kNone);
            C3DObject* e = AsStud(x, stud.get()) ? stud.get() : x;
            if (FitToPartner(key, e))
                bChanged = true;
        }
    }
    return bChanged;
}
