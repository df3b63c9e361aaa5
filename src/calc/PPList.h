// Part outlines cut against a reference outline, for the macros' IN_PPList
// and GET_ entries: the outline cutting, the three entries that put a web,
// a four- or a six-corner beam into the polygon-point lists, and the getters
// that hand the pieces, the pocket and the covered flag back. Everything
// works on values and the state of PPListState.h; no element or window is
// needed.
#pragma once

#include "core/CPosition.h"
#include "core/CReal.h"
#include "platform/CObList.h"
#include "platform/CString.h"

// ---- Outline cutting ------------------------------------------------------------

// Cuts outline A (type typeA) by outline B. pass 0 builds the pieces and
// pockets into the result lists (which receive new points), pass 1 only runs
// the covered test, pass 100 is the pre-pass that fills *side and returns a
// position of A (0 otherwise). The caller empties the result lists and sets
// *side to 0 first.
POSITION CutOutline(int pass, int* side, int typeA, CObList* outlineA, int typeB, CObList* outlineB,
                    int* piece1Type, CObList* piece1, int* piece2Type, CObList* piece2,
                    CObList* pocket);

// True when some point differs from the first in x and some in y (each
// coordinate rounded as int(v + 0.5)); false for fewer than two points.
bool OutlineHasExtent(CObList* outline);

// Moves the points into the part's frame: minus the origin, then (when the
// angle is not 0) turned so that a point at the part's direction lies on -x.
void ToPartCoordinates(CObList* outline, CPosition* origin, CReal angle);

// True when the piece is usable; sets *corner to the piece's reference corner
// (a point of the list) and *length to its longest edge along the part's
// direction theta, and may turn the list to start at the corner.
bool EvaluatePiece(int pieceType, CReal theta, CObList* refOutline, CObList* piece,
                   CPosition** corner, CReal* length);

// ---- Parts into the polygon-point lists -----------------------------------------

// start 1: the part becomes the reference outline (result false). Otherwise
// it is cut by the reference; true when a usable piece remains.
int SteginPPList(int start, int type, CReal lx, CReal by, CReal hz, CReal x, CReal y, CReal i,
                 CString name, CReal z);
// Corners in the record's order: LinksUnten, RechtsUnten, RechtsOben, LinksOben.
int BT4inPPList(int start, int type, CReal lx, CReal by, CReal hz, CReal x1, CReal y1, CReal x2,
                CReal y2, CReal x3, CReal y3, CReal x4, CReal y4, CReal i, CString name, CReal z);
// Six corner pairs; the outline takes the sixth before the fifth.
int BT6inPPList(int start, int type, CReal lx, CReal by, CReal hz, CReal x1, CReal y1, CReal x2,
                CReal y2, CReal x3, CReal y3, CReal x4, CReal y4, CReal x5, CReal y5, CReal x6,
                CReal y6, CReal i, CString name, CReal z);

// The fixed example: an LS as reference, a BT4 cut by it, then the reset.
void RunPPListSample();

// ---- Getters ------------------------------------------------------------------------
// Each delivers the next piece of its kind (piece 1, then piece 2) and frees
// its points; outputs it does not write keep the caller's values.

bool GetStegValues(int* type, double* length, double* width, double* height, double* x, double* y,
                   double* index, CString* name, double* z);
// corners: x1, y1 ... x4, y4 (rounded to whole numbers); z is never written.
bool GetBT4Values(int* type, double* length, double* width, double* height, double corners[8],
                  double* index, CString* name, double* z);
// corners: x1, y1 ... x6, y6.
bool GetBT6Values(int* type, double* length, double* width, double* height, double corners[12],
                  double* index, CString* name, double* z);
// *points receives a new[] array of *count doubles (x1, y1, ...) that the
// caller frees with delete[]; null when nothing was delivered.
bool GetPAFValues(int* first, double* owner, double* count, double* height, double* constant,
                  double* zero1, double* zero2, double** points);
// The covered flag, cleared by the call.
bool GetDel();
