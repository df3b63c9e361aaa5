// WZDBWerkzeug: one entry of the tool database as the machine-program text
// reads it: the tool's type number, its width, its length and its numbered
// extra values (1 to 8 are written as Ext1..Ext8, 9 is the largest depth
// one pass may cut).
#pragma once

#include "core/CReal.h"

#include <array>

class WZDBWerkzeug
{
public:
    static constexpr int kExtraCount = 10;
    // Tool type numbers the machine-program text treats apart: a pocket's
    // strips take their width from this tool (twice its width less 2) ...
    static constexpr double kTypeStripTool = 215;
    // ... and a machining with this tool on side 3 is written turned (its
    // coordinates and arc types mapped as on the part turned over).
    static constexpr double kTypeTurnedTool = 16;

    double GetTyp() const { return m_dTyp; }
    void SetTyp(double d) { m_dTyp = d; }
    CReal GetMassB() const { return CReal(m_dMassB); }
    void SetMassB(double d) { m_dMassB = d; }
    double GetLaenge() const { return m_dLaenge; }
    void SetLaenge(double d) { m_dLaenge = d; }
    // 0 for an index outside 0..9.
    double GetExtraswert(int nIndex) const
    {
        return nIndex >= 0 && nIndex < kExtraCount ? m_adExtra[nIndex] : 0.0;
    }
    void SetExtraswert(int nIndex, double d)
    {
        if (nIndex >= 0 && nIndex < kExtraCount)
            m_adExtra[nIndex] = d;
    }

private:
    double m_dTyp = 0.0;
    double m_dMassB = 0.0;
    double m_dLaenge = 0.0;
    std::array<double, kExtraCount> m_adExtra{};
};
