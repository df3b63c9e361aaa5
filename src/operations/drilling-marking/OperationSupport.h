// Helpers that the drilling, milling, marking-text, notch and beam-zone
// classes share: the blanks behind a record's keyword, the text fields of
// KN and REFKER lines, attaching an operation to the part it fits, and the
// drawing of a translucent or opaque box.
#pragma once

#include "platform/CObList.h"
#include "core/CReal.h"
#include "model/CGLSharedList.h"
#include "platform/CString.h"

class C3DObject;

namespace OperationSupport
{
// The blanks that lead the record text once trailing ";" and the leading
// keyword characters (any of pszKeywordChars) are removed; one blank when
// there are none, so that the keyword never runs into the first value.
CString KeywordBlanks(const CString& strText, const wchar_t* pszKeywordChars);

// True when a record line can carry the text as one field: no "," or ";"
// and no line break.
bool IsRecordText(const CString& str);

// Reads n numbers with the record-line tokenizer (the first is the
// keyword), then the text field that follows: everything up to the next
// "," or ";", trimmed. An empty field reads as an empty text and the
// fields behind it keep their places. The line keeps what follows.
void ReadNumbersThenText(CString& strLine, int n, double* pValues, CString& strText);

// The integer part of a number read from a record (toward zero), held
// within the int range.
int TruncToInt(double v);

// Walks up from pGiven through the parts to the first one that pfnFits
// accepts, moves pOp there (out of its old part's lists), records it as
// the saved part when none is recorded yet and deselects it. Returns the
// part found, null when none fits (pOp then has no part).
C3DObject* AttachToFitting(C3DObject* pOp, C3DObject* pGiven, bool (*pfnFits)(C3DObject*));
bool IsBeam(C3DObject* p);
bool IsWallPart(C3DObject* p);

// Copies the part's length, width and height into the operation's.
void CopyPartSize(C3DObject* pOp, const C3DObject* pPart);

// Draws the operation under its pick name on its part's face (nothing
// while it is hidden, deactivated or without a part: the placement on the
// part needs one).
void RenderOnPart(C3DObject* pOp, CReal x, CReal y, CReal z, int nSide);

// Removes the first entry of pOp from the list.
void RemoveFirst(CObList* pList, C3DObject* pOp);

// The colour of a solid body: translucent with blending and without depth
// test under the wire overlay, else opaque. Returns true when the depth
// test was switched off; EndSolid switches it on again.
bool BeginSolid(int nColor, bool bWireOverlay);
void EndSolid(bool bDepthOff);

// The six faces (two triangles each, one flat normal) and the twelve
// edges of a box given by its eight corners P0..P7 in the corner order of
// the milling and beam-zone boxes; bDiagonals adds both diagonals of
// every face.
void DrawBoxFaces(const float (*P)[3]);
void DrawBoxEdges(const float (*P)[3], bool bDiagonals);
// The lists (faces, edges) a box operation drew last, shared with the
// boxes of the same corners; the operation lets them go with ReleaseBoxes
// when its drawing may change and when it dies.
struct SharedBox
{
    CGLSharedShapesOf<25>::Handle handle[2];
};
// The box under the operation's pick name + 1 from the list of the boxes
// of its corners (recorded at its first use); the list's id in the context
// is kept as the operation's list nList, which it does not own.
void DrawBoxFacesList(C3DObject* pOp, SharedBox& box, int& nList, const float (*P)[3]);
void DrawBoxEdgesList(C3DObject* pOp, SharedBox& box, int& nList, const float (*P)[3], int nColor,
                      bool bDiagonals);
// Lets the box's lists go and clears the list ids that named them; a box
// that held one tells the operation's drawing as changed.
void ReleaseBoxes(C3DObject* pOp, SharedBox& box, int& nList1, int& nList2);
} // namespace OperationSupport
