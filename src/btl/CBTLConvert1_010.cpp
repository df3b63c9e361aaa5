// CBTLConvert groups 1 and 2, processings 010, 014 and 015: one saw cut
// right through the component from the side opposite the reference side.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
// The SG line of the cut; group 1 mirrors the angles, group 2 takes them as
// they are. 010 writes i as an integer and beta as a literal, 014 and 015
// both as numbers: the texts are the same.
BOOL AddSawCut(CBTLConvert& c, bool bGroup1, bool bProcess010)
{
    const int e = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    const CReal* p = c.m_pElement->m_dP;
    const CReal x = p[1] / 10.0;
    const CReal a6 = p[6] / 10.0;
    const CReal a7 = p[7] / 10.0;
    const CReal alpha = bGroup1 ? 180 - a6 : a6;
    const CReal gamma = bGroup1 ? 180 - a7 : a7;
    const int i = bGroup1 ? 1 : 2;
    if (bProcess010)
    {
        btl::AddSawCut(c, L"SG     %s,%s,%s,%s,%s,%s,%s,%s,0,1;", x, c.CornerY(e), c.CornerZ(e),
                       alpha, gamma, c.Through(e), e, i);
        return TRUE;
    }
    CString strLine;
    strLine.Format(L"SG     %s,%s,%s,%s,%s,%s,%s,%s,%s,1;", CTools::DoubleToString(x),
                   CTools::DoubleToString(c.CornerY(e)), CTools::DoubleToString(c.CornerZ(e)),
                   CTools::DoubleToString(alpha), CTools::DoubleToString(gamma),
                   CTools::DoubleToString(c.Through(e)), CTools::IntToString(e),
                   CTools::DoubleToString(i), CTools::DoubleToString(0));
    btl::AddLine(c, strLine);
    return TRUE;
}

BOOL Convert010(CBTLConvert& c, bool bGroup1)
{
    if (!btl::CheckAngle(c, 6) || !btl::CheckAngle(c, 7))
        return FALSE;
    return AddSawCut(c, bGroup1, true);
}
} // namespace

BOOL CBTLConvert::Convert1_010() { return Convert010(*this, true); }

BOOL CBTLConvert::Convert2_010() { return Convert010(*this, false); }

BOOL CBTLConvert::Convert1_014() { return AddSawCut(*this, true, false); }

BOOL CBTLConvert::Convert2_014() { return AddSawCut(*this, false, false); }

BOOL CBTLConvert::Convert1_015() { return AddSawCut(*this, true, false); }

BOOL CBTLConvert::Convert2_015() { return AddSawCut(*this, false, false); }
