// Connects the webs, boards and panels to the element reader, the object
// factory and the layer calculation of the element file.
#pragma once

// Fills the slots of the web, board and panel codes that are still empty;
// a slot someone registered stays theirs. Cheap and idempotent: every
// CZavFile calls it on construction.
void RegisterWebBoardReaders();
