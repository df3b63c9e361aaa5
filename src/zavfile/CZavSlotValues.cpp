// CZavSlotValues: the one mapping from a slot to its member, and the
// walks between a field table and the values.
#include "zavfile/CZavSlotValues.h"

// Moves values between an object's field table and a flat set of slot members, in both directions.
// Number maps a slot to its double; Take and Get build on it and handle the integer slots and the
// name themselves where it gives null. Load passes each slot through a placement function before
// storing it, and Store looks the values up through such a function and writes them to the table's
// own slots. A round trip therefore needs the same placement in both calls.
const double* CZavSlotValues::Number(CZavFieldSlot slot) const
{
    return const_cast<CZavSlotValues*>(this)->Number(slot);
}

double* CZavSlotValues::Number(CZavFieldSlot slot)
{
    switch (slot)
    {
    case CZavFieldSlot::kLength: return &m_dLength;
    case CZavFieldSlot::kWidth: return &m_dWidth;
    case CZavFieldSlot::kHeight: return &m_dHeight;
    case CZavFieldSlot::kXlu: return &m_dXlu;
    case CZavFieldSlot::kYlu: return &m_dYlu;
    case CZavFieldSlot::kZlu: return &m_dZlu;
    case CZavFieldSlot::kXmu: return &m_dXmu;
    case CZavFieldSlot::kYmu: return &m_dYmu;
    case CZavFieldSlot::kZmu: return &m_dZmu;
    case CZavFieldSlot::kXru: return &m_dXru;
    case CZavFieldSlot::kYru: return &m_dYru;
    case CZavFieldSlot::kZru: return &m_dZru;
    case CZavFieldSlot::kXro: return &m_dXro;
    case CZavFieldSlot::kYro: return &m_dYro;
    case CZavFieldSlot::kZro: return &m_dZro;
    case CZavFieldSlot::kXmo: return &m_dXmo;
    case CZavFieldSlot::kYmo: return &m_dYmo;
    case CZavFieldSlot::kZmo: return &m_dZmo;
    case CZavFieldSlot::kXlo: return &m_dXlo;
    case CZavFieldSlot::kYlo: return &m_dYlo;
    case CZavFieldSlot::kZlo: return &m_dZlo;
    case CZavFieldSlot::kXluAlt: return &m_dXluAlt;
    case CZavFieldSlot::kYluAlt: return &m_dYluAlt;
    case CZavFieldSlot::kYmuAlt: return &m_dYmuAlt;
    case CZavFieldSlot::kValue: return &m_dValue;
    // The first four are held as int or CString, so there is no double to point to; null sends
    // Take and Get on to their own branches.
    case CZavFieldSlot::kIndex:
    case CZavFieldSlot::kName:
    case CZavFieldSlot::kParamS:
    case CZavFieldSlot::kArcType:
    case CZavFieldSlot::kNone: return nullptr;
    }
    return nullptr;
}

void CZavSlotValues::Take(const CZavSlotValue& value)
{
    if (double* p = Number(value.slot))
        *p = value.d;
    else if (value.slot == CZavFieldSlot::kIndex)
        m_nIndex = ZavFields::TruncToInt(value.d);
    else if (value.slot == CZavFieldSlot::kParamS)
        m_nParamS = ZavFields::TruncToInt(value.d);
    else if (value.slot == CZavFieldSlot::kArcType)
        m_nArcType = ZavFields::TruncToInt(value.d);
    else if (value.slot == CZavFieldSlot::kName)
        m_strName = value.str;
}

CZavSlotValue CZavSlotValues::Get(CZavFieldSlot slot) const
{
    // For kNone no branch below matches, and the result carries just the slot and its default
    // values.
    CZavSlotValue v;
    v.slot = slot;
    if (const double* p = Number(slot))
        v.d = *p;
    else if (slot == CZavFieldSlot::kIndex)
        v.d = m_nIndex;
    else if (slot == CZavFieldSlot::kParamS)
        v.d = m_nParamS;
    else if (slot == CZavFieldSlot::kArcType)
        v.d = m_nArcType;
    else if (slot == CZavFieldSlot::kName)
        v.str = m_strName;
    return v;
}

namespace ZavSlots
{
CZavFieldSlot AsTheyStand(CZavFieldSlot slot) { return slot; }

CZavFieldSlot ForRecordDialog(CZavFieldSlot slot)
{
    return slot == CZavFieldSlot::kValue ? CZavFieldSlot::kLength : slot;
}

CZavFieldSlot ForForm(CZavFieldSlot slot)
{
    switch (slot)
    {
    // Several slots share one target: if a table held both kXluAlt and kXlu, the value loaded
    // later would replace the earlier one, and Store would give it to both.
    case CZavFieldSlot::kXluAlt: return CZavFieldSlot::kXlu;
    case CZavFieldSlot::kYluAlt: return CZavFieldSlot::kYlu;
    case CZavFieldSlot::kYmuAlt: return CZavFieldSlot::kYmu;
    case CZavFieldSlot::kParamS: return CZavFieldSlot::kZmu;
    case CZavFieldSlot::kValue: return CZavFieldSlot::kIndex;
    // Under kName, Take copies the value's text and not its number, so the str part is what
    // travels.
    case CZavFieldSlot::kArcType: return CZavFieldSlot::kName;
    default: return slot;
    }
}

int AxisOf(CZavFieldSlot slot)
{
    switch (slot)
    {
    case CZavFieldSlot::kXlu:
    case CZavFieldSlot::kXmu:
    case CZavFieldSlot::kXru:
    case CZavFieldSlot::kXro:
    case CZavFieldSlot::kXmo:
    case CZavFieldSlot::kXlo: return 0;
    case CZavFieldSlot::kYlu:
    case CZavFieldSlot::kYmu:
    case CZavFieldSlot::kYru:
    case CZavFieldSlot::kYro:
    case CZavFieldSlot::kYmo:
    case CZavFieldSlot::kYlo: return 1;
    case CZavFieldSlot::kZlu:
    case CZavFieldSlot::kZmu:
    case CZavFieldSlot::kZru:
    case CZavFieldSlot::kZro:
    case CZavFieldSlot::kZmo:
    case CZavFieldSlot::kZlo: return 2;
    // The Alt slots end here too; placed by ForForm first, kXluAlt becomes kXlu and yields 0.
    default: return -1;
    }
}

void Load(C3DObject& object, CZavFieldTable fields, CZavSlotValues& values, CZavSlotPlacement place)
{
    ZavFields::ForEachSlot(object, fields, [&](CZavSlotValue v) {
        // Must come before Take, which picks the member by v.slot.
        v.slot = place(v.slot);
        values.Take(v);
    });
}

bool Store(C3DObject& object, CZavFieldTable fields, const CZavSlotValues& values,
           CZavSlotPlacement place)
{
    bool bAll = true;
    auto store = [&](const CZavField& f) {
        CZavSlotValue v = values.Get(place(f.slot));
        // Get stamps the placed slot on the value, so the table's slot is put back: under ForForm
        // a kValue field is read from kIndex and handed to SetSlot as kValue.
        v.slot = f.slot;
        // SetSlot stands left of the && so that it still runs after an earlier refusal; swapped,
        // the first refusal would skip the remaining fields.
        bAll = ZavFields::SetSlot(object, fields, f.slot, v) && bAll;
    };
    // A pass of its own, because the table may list kParamS behind the angles that depend on it.
    for (const CZavField& f : fields)
        if (f.slot == CZavFieldSlot::kParamS)
            store(f);
    for (const CZavField& f : fields)
        if (f.slot != CZavFieldSlot::kNone && f.slot != CZavFieldSlot::kParamS)
            store(f);
    return bAll;
}
} // namespace ZavSlots
