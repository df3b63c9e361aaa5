// Connects the nail rows, single nails, NC records and marking lines to
// the element reader, the object factory and the element's layer and
// processing passes.
#pragma once

// Fills the slots of NR, NBR, MPL and NC that are still empty; a slot
// someone registered stays theirs. Cheap and idempotent: every CZavFile
// calls it on construction.
void RegisterNailRecords();
