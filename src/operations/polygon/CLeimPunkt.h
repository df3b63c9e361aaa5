// CLeimPunkt: one glue point record that the glue planning attaches to a
// PML line: the controller word, the point's element number, its
// direction and its X position.
#pragma once

#include "core/CReal.h"
#include "platform/CObject.h"

class CLeimPunkt : public CObject
{
public:
    int m_nSpsWort = -1;
    int m_nElement = 0;
    int m_nRichtung = 1;
    CReal m_dX;
    CReal m_dValue2;
};
