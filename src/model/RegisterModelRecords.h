// Connects the module, unit and vertex record classes to the element
// reader's type-code table and to the object factory.
#pragma once

// Fills the reader and factory slots of MODUL, ENDMODUL, UNIT, ENDUNIT, PP,
// MP and KB that are still empty; a slot someone registered stays theirs.
// Cheap and idempotent: every CZavFile calls it on construction, so the
// classes are in place however the library is linked.
void RegisterModelRecords();
