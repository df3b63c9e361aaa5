// CPolyCalculat::CCalcTascheData: one strip of a slanted pocket cut in
// strips (CalcPocketPaths): a rectangle with its centre, two sizes, the
// common corner value and its rotation in degrees.
#pragma once

#include "core/CPosition.h"
#include "core/CReal.h"
#include "operations/polygon/CPolyCalculat.h"
#include "platform/CObject.h"

class CPolyCalculat::CCalcTascheData : public CObject
{
public:
    CCalcTascheData(CReal x, CReal y, CReal z, CReal dLaenge, CReal dBreite, CReal dPM3,
                    CReal dDrehwinkel)
        : m_Mitte(x, y, z), m_dLaenge(dLaenge), m_dBreite(dBreite), m_dPM3(dPM3),
          m_dDrehwinkel(dDrehwinkel)
    {}
    ~CCalcTascheData() override = default;

    CPosition m_Mitte;
    CReal m_dLaenge;
    CReal m_dBreite;
    CReal m_dPM3;
    CReal m_dDrehwinkel;
};
