// RaupenPunkt and RaupenEnden: a point on a glue bead where the bead
// crosses a region outline (or one of its two ends), with its switching
// state and switching position; and the two end points of a bead.
#pragma once

#include "core/Vec3.h"

// Region kinds of the bead points.
namespace RaupenArt
{
constexpr int kPSF = 2;    // PSF region: no glue inside
constexpr int kTisch = 3;  // the machine table
constexpr int kPlatte = 4; // board region: glue inside
} // namespace RaupenArt

// Switching states.
namespace Schaltung
{
constexpr int kEin = 0;   // the nozzle opens here
constexpr int kAus = 1;   // it closes here
constexpr int kKeine = 2; // no switching

// EIN for AUS and AUS for EIN; no switching stays.
inline int Opposite(int nState) { return nState == kEin ? kAus : nState == kAus ? kEin : nState; }
} // namespace Schaltung

struct RaupenPunkt
{
    int m_nArt = 0;    // region kind (RaupenArt)
    int m_nIndex = -1; // not assigned by the planner
    int m_nEnde = 0;   // 1 start end, 2 far end, 0 a crossing
    int m_nSchaltung = Schaltung::kKeine;
    int m_nKantenCode = 0; // how it lies on the outline (segment-end code)
    Vec3 m_ptPunkt{0, 0, 0};
    Vec3 m_ptSchaltPunkt{0, 0, 0}; // the point, X moved by the nozzle offset
    double m_dKantenWinkel = 0;    // direction angle of its outline edge
};

struct RaupenEnden
{
    RaupenPunkt m_Start; // start end
    RaupenPunkt m_Ende;  // far end
};
