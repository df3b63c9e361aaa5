// CZavLeimAnlage: the nozzle row's checks and the forming of the nozzle
// sets, one per pass, alternating their direction of travel.
#include "elementcalc/glue/CZavLeimAnlage.h"

#include "elementcalc/glue/CZavDuesenSatz.h"
#include "elementcalc/glue/CZavRaupenObject.h"
#include "core/CTools.h"
#include "platform/MessageSink.h"

#include <cmath>

// Answers questions about the nozzle row and spreads the beads over nozzle sets, each set being
// one pass. The stride, nozzle spacing divided by bead spacing, tells how many shifted passes are
// needed to fill the gaps between neighbouring nozzles. BuildNozzleSets needs the numbered beads
// and a valid stride; it then walks from block to block and turns the travel direction after each
// set. Without a configurator the getters return zero.
int CZavLeimAnlage::GetDuesenAnzahl() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetDuesenAnzahl() : 0;
}

CReal CZavLeimAnlage::GetDuesenAbstand() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetDuesenAbstand() : CReal(0);
}

int CZavLeimAnlage::GetIndexStartUnten() const
{
    return m_pKonfigurator ? m_pKonfigurator->GetIndexStartUnten() : 0;
}

// Reversed when the beads are laid from the bottom but nozzle 0 is the top
// one, or from the top but nozzle 0 is the bottom one.
bool CZavLeimAnlage::IsNozzleOrderReversed() const
{
    if (!m_pKonfigurator)
        return false;
    const int n = m_pKonfigurator->GetStartposition();
    const int i = m_pKonfigurator->GetIndexStartUnten();
    // Start position 1 with nozzle 0 at the bottom (index 1) is not reversed, nor is start
    // position 4 with index 0.
    return (i == 0 && (n == 1 || n == 2)) || (i == 1 && (n == 3 || n == 4));
}

CZavRaupenObject* CZavLeimAnlage::FindBead(int nNummer) const
{
    for (const auto& p : m_plRaupen)
        if (p->GetNummer() == nNummer)
            return p.get();
    return nullptr;
}

// Returns the first match in list order, which is the next higher number only because the list is
// sorted by number. Passing -1 starts at bead 0; a result of -1 means there are no more active
// beads.
int CZavLeimAnlage::NextActiveBead(int a) const
{
    for (const auto& p : m_plRaupen)
        if (p->GetNummer() > a && p->IsActive())
            return p->GetNummer();
    return -1;
}

int CZavLeimAnlage::FirstActiveBead() const
{
    for (const auto& p : m_plRaupen)
        if (p->IsActive())
            return p->GetNummer();
    return -1;
}

// Returns how many bead spacings lie between two nozzles, or 0 when no sets can be formed. A
// spacing of 50 mm and beads every 12.5 mm give 4.
int CZavLeimAnlage::GetNozzleStride() const
{
    if (!m_pKonfigurator)
        return 0;
    const int n = m_pKonfigurator->GetDuesenAnzahl();
    // A single nozzle has no neighbour to match, so the spacing check does not apply and every
    // bead gets its own pass.
    if (n <= 1)
        return n == 1 ? 1 : 0;
    const CReal dSpacing = m_pKonfigurator->GetDuesenAbstand();
    const CReal u = m_pKonfigurator->GetLeimraupenabstand();
    const CReal q = dSpacing / u;
    const int k = CTools::RoundCReal(q);
    // 50 / 12 is 4.17, which rounds to 4 and misses by 0.17, so the pair is refused.
    const bool bSpacing = CReal(std::fabs((CReal(k) - q).GetValue())) < 0.01;
    // The generator keeps the open nozzles in an int mask and reads a negative sum as none open,
    // which leaves 31 usable bits.
    const bool bCount = n <= 31;
    if (bSpacing && bCount)
        return k;
    CString strText, strPart;
    if (!bSpacing)
        strText.Format(
            L"*************************************\n Fehlermeldung:\n\n"
            L" Duesenabstand (%.2f mm) und Leimraupenabstand (%.2f mm)\n"
            L" muessen ohne Rest teilbar sein (Toleranz 0.01)!\n"
            L" Bitte Duesenabstand (Extraswert5 in WZ-DB)\n"
            L" oder Leimraupenabstand (Nagelabstand im Parameterfeld) korrigieren.\n\n\n",
            dSpacing.GetValue(), u.GetValue());
    if (!bCount)
        strPart.Format(L"*************************************\n Fehlermeldung:\n\n"
                       L" Die Duesenanzahl (%d) ist zu hoch\n"
                       L" (maximal sind 31 Duesen zulaessig)!\n"
                       L" Bitte Duesenanzahl (Extraswert4 in WZ-DB) korrigieren.\n\n",
                       n);
    strText += strPart;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    CTools::WriteTimeLog(0, L"LEIM_ERROR", strText);
    return 0;
}

// k passes shifted by one bead each cover a block of k * N beads; a block
// starts at the first active bead after the previous one.
int CZavLeimAnlage::BuildNozzleSets()
{
    if (m_plRaupen.empty())
        return 0;
    int a = NextActiveBead(-1);
    const int k = GetNozzleStride();
    if (k <= 0)
        return 0;
    const int nBeads = static_cast<int>(m_plRaupen.size());
    const int n = GetDuesenAnzahl();
    bool bReverse = false;
    while (a != -1)
    {
        for (int i = 0; i < k; ++i)
        {
            // Bead numbers equal list positions, so once the start lies past the end no later set
            // of this block or another can hold a bead.
            if (a + i >= nBeads)
                return 1;
            auto pSet =
                std::make_unique<CZavDuesenSatz>(this, a + i, k, bReverse, IsNozzleOrderReversed());
            pSet->AssignBeads();
            pSet->SetSatzNummer(static_cast<int>(m_plDuesenSaetze.size()));
            m_plDuesenSaetze.push_back(std::move(pSet));
            bReverse = !bReverse;
        }
        // With k = 4 and 8 nozzles a block spans 32 beads. From a = 0 the search continues after
        // bead 31, so the next block starts at bead 32 or at the first active one beyond it.
        a = NextActiveBead(a + k * n - 1);
    }
    return 1;
}
