// Nail and glue rows laid automatically across boards (the macros' GENNR):
// the default outline of a board without vertices, the row lines across an
// outline cut to where the board rests on its supporting boards, and the
// board and stud variants. Callable without a window: an element file and
// its objects are all they need.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

class C3DObject;
class CObList;
class CPtrList;
class CZavFile;

// Gives a board without vertices the closed rectangle of its corner and
// extents as five PP vertices (complete records, in the element's object
// list behind the board). True when the board has vertices afterwards.
bool CreateDefaultBoardOutline(CZavFile* pFile, C3DObject* pBoard);

// Lays parallel rows across the outline (CPP vertices, closed), cut to where
// the board rests on boards of its type code minus layerOffset and outside
// their closed PAF, PSG and (unless skipGlue) PSF contours; each piece
// becomes an NR row of the element. kind 2 or 3 names the rows "Kleben".
// The ids come from *idCounter. False when no row was made, also for a row
// distance below 1.
bool GenerateRowsOnOutline(int kind, int layerOffset, CZavFile* pOwner, CPtrList* outline,
                           CObList* objects, C3DObject* pBoard, int spacing, int angle, int margin,
                           int rowDistance, int marginDivisor, int* idCounter, int index,
                           BYTE skipGlue);

// Rows on every board of pBoard's type code, where they rest on boards of
// layerOffset layers below. An outline without rows is tried again with
// margin / marginDivisor (not for a divisor of 0). True when rows were made.
bool GenNrOnPlate(int kind, int layerOffset, CZavFile* pFile, CObList* objects, C3DObject* pBoard,
                  int spacing, int angle, int margin, int rowDistance, int marginDivisor,
                  int firstId, int index, BYTE skipGlue);

// Rows along every stud, web and beam where a board of pBoard's type code
// lies on it. True when rows were made.
bool GenNrOnPlateSimple(int kind, CZavFile* pFile, CObList* objects, C3DObject* pBoard, int spacing,
                        int angle, int margin, int rowDistance, int marginDivisor, int firstId,
                        int index, BYTE skipGlue);

// What the GENNR entry does with the current board, with its seven
// arguments: refuses a margin divisor of 0 and a row distance below 1 (-1,
// with the reason in *pError when given, element unchanged); otherwise one
// undo step for the whole change when it changed anything, and the number
// of rows made (0: the element is as before).
int GenNrForBoard(CZavFile* pFile, C3DObject* pBoard, int spacing, int angle, int margin,
                  int rowDistance, int marginDivisor, int index, int layerOffset,
                  CString* pError = nullptr);
