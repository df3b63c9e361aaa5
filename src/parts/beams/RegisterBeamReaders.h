// Connects the beam classes CBT4 and CBT6 to the element reader, the object
// factory, the layer calculation and the module copy.
#pragma once

// Fills the slots of BT4 and BT6 that are still empty; a slot someone
// registered stays theirs. Cheap and idempotent: every CZavFile calls it on
// construction.
void RegisterBeamReaders();
