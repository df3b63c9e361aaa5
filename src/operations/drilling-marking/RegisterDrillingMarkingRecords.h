// Connects the drilling, milling, marking-text, notch and beam-zone record
// classes to the element reader, the object factory, the processing update
// and the layer calculation.
#pragma once

// Fills the reader and factory slots of BOX, BOY, BOZ, FRY, FRZ, KN, SZ
// and REFKER that are still empty (a slot someone registered stays
// theirs) and sets their processing-value and layer hooks. Cheap and
// idempotent: every CZavFile calls it on construction.
void RegisterDrillingMarkingRecords();
