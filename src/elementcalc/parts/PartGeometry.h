// Part geometry on record objects: the crossing test over a vertex list,
// polygon vertices as kernel points, the object-list trace, the ordering of
// object lists, the board contact search and the fitting of studs and beams
// to their partners.
#pragma once

#include "core/CReal.h"
#include "geometry/KernelTypes.h"
#include "platform/CString.h"

class C3DObject;
class CObList;
class CPPObject;
class CPtrList;

// 1 when (x, y) lies inside the closed chain of CPP vertices (their first
// and second values), else 0.
int IsPointInVertexPolygon(CReal x, CReal y, CPtrList* vertices);

// Appends one point per vertex of the object's vertex list: its plane
// values on two axes (plane 0-5) and on the third its Z (withZ), plus its
// depth (withDepth, only with withZ), else 0.
void CollectModulePoints(CPPObject* pObject, Contour3D& points, bool withZ, bool withDepth,
                         int plane);

// Appends a readable dump of the objects to the file (wide text); nothing
// for an empty list or a file that cannot be opened.
void WriteObjectTrace(CObList* objects, const CString& fileName, const CString& caption,
                      const CString& para1, const CString& para2);

// ---- ordering --------------------------------------------------------------------

// Sorts the C3DObject pointers in place by kind 1 the workpiece's length,
// 2 its width, 3 a polygon machining's angle value, 4 the workpiece's
// contact flag; stable, objects without a workpiece stay where they are
// (kinds 1, 2, 4). Any other kind keeps the order. Returns true.
bool SortObjectList(bool descending, int kind, CPtrList* list);
void ResetCalcMarks(CPtrList* list);
// qsort form over two C3DObject** entries: larger left-bottom X first.
int CompareBoardsByXLU(const void* a, const void* b);
// Copies source into target, sorted by CompareBoardsByXLU when sort is 1,
// reversed when reverse is not 0; source may be target.
void SortListByXLU(int reverse, int sort, CPtrList* source, CPtrList* target);

// ---- fitting -----------------------------------------------------------------------

// Lengthens a cross stud (QS) or a four-corner beam to the lower or upper
// edge of the LS, UG or OG partner it touches (a beam along X counts as a
// stud); holders is a list of CListKontakte. True when the key changed.
bool FitPartsToContacts(C3DObject* key, CPtrList* holders);

// ---- contacts ----------------------------------------------------------------------

// For consecutive pairs of polygon machinings on boards, the placement of
// the earlier outline (a quarter turn and a vertex on a vertex of the later
// one) that touches the later outline without overlap inside limX x limY
// (nine tenths of them) with the smallest common box; recorded on both
// boards. Machinings without a board are passed over. Returns true.
bool FindBoardContacts(CPtrList* list, CReal r, CReal limX, CReal limY);
