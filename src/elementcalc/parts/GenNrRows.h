// Inside the row generation: one row line cut into pieces and made into NR
// rows (the crossing table and its order), shared by the row layout.
#pragma once

#include "core/CPosition.h"
#include "core/CReal.h"
#include "platform/WinTypes.h"

#include <vector>

class C3DObject;
class CObList;
class CPtrList;
class CZavFile;

namespace GenNrRows
{
// One crossing of the row line.
struct Entry
{
    CReal x, y;
    int code = 0; // 10 piece, 11 outline, 12 support, 13 PAF, 14 PSG, 15 PSF
    C3DObject* owner = nullptr;
};

// What stays the same for every row line of one call.
struct Job
{
    int kind;
    int layerOffset;
    CZavFile* owner;
    CPtrList* outline;
    CObList* objects;
    C3DObject* board;
    int spacing;
    int margin;
    int index;
    BYTE skipGlue;
    int* idCounter;
    std::vector<C3DObject*> supports; // the supporting boards, in list order
    std::vector<Entry> table;         // kept between row lines (its owners are)
};

// The supporting boards of the job's board, given default outlines first.
void FindSupports(Job& job);

// Cuts the row line RA-RB and makes the rows of its pieces; their number.
int RowsOnLine(Job& job, const CPosition& ra, const CPosition& rb);
} // namespace GenNrRows
