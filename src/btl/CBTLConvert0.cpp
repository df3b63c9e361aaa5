// CBTLConvert group 0: the saw lines along the component (010, 012 with its
// two variants) and the single saw line of given length (013), each as a PSG
// polygon saw cut with two PP vertices.
#include "btl/CBTLConvert.h"

#include "btl/BtlLines.h"
#include "core/CTools.h"

namespace
{
using btl::Param;
using btl::Rad;

void AddPsg(CBTLConvert& c, int nSide) { btl::AddSideLine(c, L"PSG  %s;", nSide); }

// One PP vertex; the index text is given, as some processings write it as an
// integer and others as a number.
void AddPp(CBTLConvert& c, const CReal& x, const CReal& y, const CReal& z, const CString& strIndex,
           const CReal& a)
{
    btl::AddVertex(c, L"PP     %s,%s,%s,%s,%s,%s;", x, y, z, strIndex, a, 0);
}

// The depth limit of 012: B from sides 1 and 3, H from every other side.
CReal Through012(const CBTLConvert& c, int nSide)
{
    return nSide == 1 || nSide == 3 ? c.m_dValues[1] : c.m_dValues[2];
}

// One saw line of 012 from x = 0 to x = L, z held at -through.
void AddBlock012(CBTLConvert& c, int nSide, double dIndex, const CReal& y, CReal z, const CReal& a)
{
    const CReal dLimit = -Through012(c, nSide);
    if (CTools::IsLess(z, dLimit))
        z = dLimit;
    const CString strIndex = CTools::DoubleToString(dIndex);
    AddPsg(c, nSide);
    AddPp(c, 0, y, z, strIndex, a);
    AddPp(c, c.m_dValues[0], y, z, strIndex, a);
}

// What both forms of 012 start from: the opposite side e, P02, P11, the
// angles P07 and P09 and the rest m of side e beyond P02.
struct Values012
{
    int e = 0;
    CReal p2, p11, a7, a9, m;
};

Values012 Load012(const CBTLConvert& c)
{
    Values012 v;
    v.e = CBTLConvert::GetOppositeSide(c.m_pElement->m_nSide);
    v.p2 = Param(c, 2);
    v.p11 = Param(c, 11);
    v.a7 = Param(c, 7);
    v.a9 = Param(c, 9);
    v.m = c.Across(v.e) - v.p2;
    return v;
}

// p11 / tan(a); 0 for a flat angle, where the quotient has no finite value.
CReal OffsetOverTan(const CReal& p11, const CReal& a)
{
    if (CTools::IsEqual(a, 0.0))
        return 0;
    return p11 / tan(Rad(a));
}
} // namespace

BOOL CBTLConvert::Convert0_010()
{
    const int e = GetOppositeSide(m_pElement->m_nSide);
    const CReal p2 = Param(*this, 2);
    const CReal p11 = Param(*this, 11);
    CReal a7 = Param(*this, 7);
    const CReal t7 = tan(Rad(a7));
    if (CTools::IsEqual(a7, 90.0))
        a7 = 0;
    CReal d = p2;
    CReal k = t7;
    if (CTools::IsLess(a7, 0.0))
    {
        d = Across(e) - p2;
        k = -t7;
    }
    const CReal depth = CTools::IsEqual(p11, 0.0) ? d * k : p11;
    const CString strIndex = CTools::IntToString(211);
    AddPsg(*this, e);
    AddPp(*this, 0, p2, -depth, strIndex, -a7);
    AddPp(*this, m_dValues[0], p2, -depth, strIndex, -a7);
    return TRUE;
}

BOOL CBTLConvert::Convert0_012()
{
    const CReal a7 = Param(*this, 7);
    const CReal a9 = Param(*this, 9);
    if (CTools::IsGreaterEqual(a7, 0.0) && CTools::IsGreaterEqual(a9, 0.0))
        return Convert0_012_A();
    if (CTools::IsLess(a7, 0.0) && CTools::IsLess(a9, 0.0))
        return Convert0_012_B();
    m_sError = L"Angles have different sign.";
    return FALSE;
}

BOOL CBTLConvert::Convert0_012_A()
{
    const Values012 v = Load012(*this);
    CReal rise7 = 0;
    CReal q7 = 0;
    if (!CTools::IsEqual(v.a7, 90.0))
    {
        rise7 = v.p2 * tan(Rad(v.a7));
        q7 = OffsetOverTan(v.p11, v.a7);
    }
    CReal rise9 = 0;
    CReal q9 = 0;
    if (!CTools::IsEqual(v.a9, 90.0))
    {
        rise9 = v.m * tan(Rad(v.a9));
        q9 = OffsetOverTan(v.p11, v.a9);
    }
    AddBlock012(*this, v.e, 211, v.p2 + q7, -(rise7 + v.p11), v.a7 - 90);
    AddBlock012(*this, v.e, 111, v.p2 - q9, -(rise9 + v.p11), 90 - v.a9);
    return TRUE;
}

BOOL CBTLConvert::Convert0_012_B()
{
    const Values012 v = Load012(*this);
    AddBlock012(*this, v.e, 111, v.m - v.p11 / tan(Rad(-v.a9)), -v.p11, 90 + v.a7);
    AddBlock012(*this, v.e, 211, v.m + v.p11 / tan(Rad(-v.a7)), -v.p11, -(90 + v.a9));
    return TRUE;
}

BOOL CBTLConvert::Convert0_013()
{
    const int e = GetOppositeSide(m_pElement->m_nSide);
    const CReal p1 = Param(*this, 1);
    const CReal p2 = Param(*this, 2);
    const CReal p11 = Param(*this, 11);
    const CReal p12 = Param(*this, 12);
    const CReal a6 = Param(*this, 6);
    CReal a7 = Param(*this, 7);
    const CReal a8 = Param(*this, 8);
    if (CTools::IsLess(a8, -45.0) || CTools::IsGreater(a8, 45.0))
    {
        m_sError = L"Invalid parameter range";
        return FALSE;
    }
    if (CTools::IsEqual(a7, 90.0))
        a7 = 0;
    const CReal b = 180 - a6;
    const CReal dy = p12 * sin(Rad(b));
    CReal dx = p12;
    if (CTools::IsEqual(b, 0.0))
        dx = -p12;
    else if (!CTools::IsEqual(b, 180.0))
        dx = dy * tan(Rad(b - 90));
    const CReal dz = -p12 * tan(Rad(a8));
    const CString strIndex = CTools::IntToString(300);
    AddPsg(*this, e);
    AddPp(*this, p1, p2, -p11, strIndex, a7);
    AddPp(*this, p1 + dx, p2 + dy, -p11 + dz, strIndex, a7);
    return TRUE;
}
