// CZavSlotValues: the values of the generic slots of one object as the
// property form and the record dialog hold them, one member per slot, and
// the walks that fill them from a field table and give them back to it.
// Where a window shows a slot in another slot's field (the form shows the
// dialog's angle fields in its lu and mu rows), it says so by a placement,
// a function from the table's slot to the slot it holds the value in.
#pragma once

#include "zavfile/CZavField.h"

struct CZavSlotValues
{
    CString m_strName;
    int m_nIndex = 0;
    double m_dWidth = 0, m_dHeight = 0, m_dLength = 0;
    double m_dXlo = 0, m_dXlu = 0, m_dXmo = 0, m_dXmu = 0, m_dXro = 0, m_dXru = 0;
    double m_dYlo = 0, m_dYlu = 0, m_dYmo = 0, m_dYmu = 0, m_dYro = 0, m_dYru = 0;
    double m_dZlo = 0, m_dZlu = 0, m_dZmo = 0, m_dZmu = 0, m_dZro = 0, m_dZru = 0;
    double m_dXluAlt = 0, m_dYluAlt = 0, m_dYmuAlt = 0;
    int m_nParamS = 0;
    // A machining's one value.
    double m_dValue = 0;
    // An arc's direction word by its number; -1: none.
    int m_nArcType = -1;

    // The member of a number slot; null for the name, the index, the
    // convention box and kNone.
    double* Number(CZavFieldSlot slot);
    const double* Number(CZavFieldSlot slot) const;
    // Stores a slot's value; Get gives it back as SetSlot takes it.
    void Take(const CZavSlotValue& value);
    CZavSlotValue Get(CZavFieldSlot slot) const;
};

// Where a window holds a table's slot; the identity for the slots it
// shows as they stand.
using CZavSlotPlacement = CZavFieldSlot (*)(CZavFieldSlot slot);

namespace ZavSlots
{
CZavFieldSlot AsTheyStand(CZavFieldSlot slot);
// The record dialog shows a machining's one value in its length field.
CZavFieldSlot ForRecordDialog(CZavFieldSlot slot);
// The property form shows the dialog's angle fields in its lu and mu rows,
// the tilt convention in zmu, a machining's one value in its index field
// and an arc's direction word in the name field.
CZavFieldSlot ForForm(CZavFieldSlot slot);
// The axis of a coordinate of the six corner rows (lu to lo): 0 x, 1 y,
// 2 z; -1 for every other slot.
int AxisOf(CZavFieldSlot slot);
// Takes every slot of the object's table into the values, each where the
// placement puts it.
void Load(C3DObject& object, CZavFieldTable fields, CZavSlotValues& values,
          CZavSlotPlacement place = &AsTheyStand);
// Gives every slot of the table its value back from where the placement
// put it (ZavFields::SetSlot), the tilt convention first, so that the
// angles are taken in the convention shown with them; false when a field
// refused its value. The caller rebuilds the record line afterwards
// (C3DObject::Recalculate).
bool Store(C3DObject& object, CZavFieldTable fields, const CZavSlotValues& values,
           CZavSlotPlacement place = &AsTheyStand);
} // namespace ZavSlots
