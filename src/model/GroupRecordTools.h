// Helpers shared by the grouping records MODUL/ENDMODUL and UNIT/ENDUNIT:
// the blank run after a record's keyword and the walk over the records of
// the element that name a group record as their parent.
#pragma once

#include "model/C3DObject.h"

#include <functional>

namespace GroupRecord
{
// The record text without deactivation prefix, trailing ";" and keyword
// characters: the run of blanks that followed the keyword. False when the
// record text is empty (nothing is to be rebuilt then).
bool KeywordBlanks(const C3DObject& obj, const CString& strKeyword, CString& strBlanks);

// Calls f for every object of pGroup's element, in master-list order,
// except pGroup itself.
void ForEachObject(C3DObject* pGroup, const std::function<void(C3DObject*)>& f);

// Clears the parent-module or parent-unit link of every record that names
// pGroup, so that none dangles once pGroup is gone.
void ClearParentLinks(C3DObject* pGroup, bool bModule);
} // namespace GroupRecord
