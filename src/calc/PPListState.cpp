// The polygon-point list state and its two maintenance routines.
#include "calc/PPListState.h"

// Defines the shared polygon-point state and the routines that free it. The lists hold heap
// points, so emptying one means deleting its points before its pointers are dropped.
CObList g_lRefOutline;
int g_nRefType = 0;
CReal g_dRefAngle;
CPosition g_posRefOrigin;

CObList g_lPiece1Outline;
CObList g_lPiece2Outline;
CObList g_lPocketOutline;
CReal g_dPocketOwner;
BYTE g_bCovered = 0;

int g_nPiece1Type = 0, g_nPiece2Type = 0;
int g_nPiece1Index = 0, g_nPiece2Index = 0;
CString g_strPiece1Name, g_strPiece2Name;
CReal g_dPiece1Length, g_dPiece2Length;
CReal g_dPiece1Width, g_dPiece2Width;
CReal g_dPiece1Height, g_dPiece2Height;
CPosition g_posPiece1, g_posPiece2;
CReal g_dPiece1Angle, g_dPiece2Angle;

void DeleteListObjects(CObList* list)
{
    if (list == nullptr)
        return;
    // GetNext moves pos on before the point is deleted; RemoveAll then drops the dangling
    // pointers, so a second call finds an empty list.
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        delete list->GetNext(pos);
    list->RemoveAll();
}

void ResetPPLists()
{
    DeleteListObjects(&g_lRefOutline);
    g_dRefAngle = 0.0;
    g_posRefOrigin = CPosition();
    g_dPocketOwner = 0.0;
    DeleteListObjects(&g_lPiece1Outline);
    DeleteListObjects(&g_lPiece2Outline);
    DeleteListObjects(&g_lPocketOutline);
    g_bCovered = 0;
    g_dPiece1Angle = 0.0;
    g_dPiece2Angle = 0.0;
}
