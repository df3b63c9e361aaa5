// The polygon-point list state: one set of program-wide variables through
// which the macros' part-outline entries hand a reference outline, the
// remaining pieces of a cut part, a pocket outline and the covered flag to
// the getters. It exists once per process, shared by every element and
// macro; the element file resets it when its last instance goes. Lists hold
// heap CPosition points that they own (every point is a copy made for its
// list). Angles are radians.
#pragma once

#include "core/CPosition.h"
#include "core/CReal.h"
#include "platform/CObList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

extern CObList g_lRefOutline;    // closed outline of the start-mode part
extern int g_nRefType;           // its type code (2-6 webs, 7 BT4, 8 BT6)
extern CReal g_dRefAngle;        // its direction angle
extern CPosition g_posRefOrigin; // its first outline point with the part's z

extern CObList g_lPiece1Outline;
extern CObList g_lPiece2Outline;
extern CObList g_lPocketOutline; // in the reference part's coordinates
extern CReal g_dPocketOwner;     // 0: the reference part
extern BYTE g_bCovered;          // one outline lay wholly inside the other

extern int g_nPiece1Type, g_nPiece2Type;
extern int g_nPiece1Index, g_nPiece2Index;
extern CString g_strPiece1Name, g_strPiece2Name;
extern CReal g_dPiece1Length, g_dPiece2Length;
extern CReal g_dPiece1Width, g_dPiece2Width;
extern CReal g_dPiece1Height, g_dPiece2Height;
extern CPosition g_posPiece1, g_posPiece2; // reference corners
extern CReal g_dPiece1Angle, g_dPiece2Angle;

// Deletes every non-null element of the list, then empties it.
void DeleteListObjects(CObList* list);

// Empties the four outline lists and clears the reference angle and origin,
// the pocket owner, the covered flag and both piece angles; the per-piece
// types, indices, names, measures and corners and the reference type stay.
void ResetPPLists();
