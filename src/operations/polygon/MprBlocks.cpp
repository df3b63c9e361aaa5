// CMprWalk: the MPR component blocks of a polygon machining's chain
// (circle, arc, pocket, line) and their common lines.
#include "operations/polygon/MprWalkState.h"

#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/WZDBWerkzeug.h"
#include "operations/polygon/CLeimPunkt.h"
#include "operations/polygon/CPML.h"
#include "zavfile/CZavFile.h"

namespace
{
CString Num(CReal v) { return CTools::DoubleToString(double(v)); }
CString Int(int n) { return CTools::IntToString(n); }
} // namespace

// Appends one line of the form VA="key value" to m_text, with a blank set between key and value. A
// key that itself ends in a blank, such as "Z " in Circle, therefore gives two.
void CMprWalk::Va(const wchar_t* pszKey, const CString& strValue)
{
    m_text += CString(L"VA=\"") + pszKey + L" " + strValue + L"\"\n";
}

CString CMprWalk::X(CReal x, CReal y, CReal z, CReal t)
{
    return m_m.FormatMprX(x, y, z, t, m_nSide, m_nVariant);
}
CString CMprWalk::Y(CReal x, CReal y, CReal z)
{
    return m_m.FormatMprY(x, y, z, m_nSide, m_nVariant);
}
CString CMprWalk::Z(CReal x, CReal y, CReal z)
{
    return m_m.FormatMprZ(x, y, z, m_nSide, m_nVariant);
}
// Writes the three coordinate lines of one point. The depth t goes only into the X text, because
// FormatMprX shifts x by it for a PZF on side codes 5 and 6.
void CMprWalk::VaPoint(const wchar_t* pszX, const wchar_t* pszY, const wchar_t* pszZ, CReal x,
                       CReal y, CReal z, CReal t)
{
    Va(pszX, X(x, y, z, t));
    Va(pszY, Y(x, y, z));
    Va(pszZ, Z(x, y, z));
}
CString CMprWalk::T(CReal v) { return m_m.FormatMprT(v, m_nSide, m_nVariant); }
CString CMprWalk::I(CReal v) { return m_m.FormatMprI(v, m_nSide, m_nVariant); }
CString CMprWalk::A(CReal v) { return m_m.FormatMprAlpha(v, m_nSide, m_nVariant); }

const wchar_t* CMprWalk::KindKeyword() const
{
    // PML, PZF and PSG have a keyword of their own; every other kind is written under that of the
    // PAF.
    const bool bOwn = m_nTyp == ZavTyp::kPML || m_nTyp == ZavTyp::kPZF || m_nTyp == ZavTyp::kPSG;
    return ZavText::KeywordOf(bOwn ? m_nTyp : ZavTyp::kPAF);
}

void CMprWalk::Prefix(const wchar_t* pszKeyword)
{
    m_text += CString(L"\\") + pszKeyword + L"\n\\" + m_m.GetOrgString() + L"\n";
}

void CMprWalk::Call(const wchar_t* pszStem)
{
    m_text +=
        CString(L"<139 \\Komponente\\\nIN=\"") + pszStem + m_m.GetMprComponentName() + L".mpr\"\n";
}

// Both build their lines apart and append them, so that a long text is not
// copied per block.
void CMprWalk::Tool() { m_text += m_m.FormatMprHeader(m_m.FormatMprToolData()); }

void CMprWalk::Dims()
{
    // An empty string goes in, so that only the part's own lines come back and m_text is not
    // copied.
    if (m_nVariant == 4)
        m_text += m_m.AppendMprDimensions(CString());
}

void CMprWalk::ENp()
{
    if (m_nVariant != 4)
        return;
    Va(L"e", Int(m_m.GetBezugsebeneSide()));
    // Without an owning part np is written as 0, so the component still receives the key.
    Va(L"np", Int(m_m.GetOrgBauteil() ? m_m.GetOrgBauteil()->GetNp() : 0));
}

void CMprWalk::Id(int nAddend)
{
    // The addend keeps the components of one machining apart: Circle adds 1, Arc and Line the
    // walk's m_nOffset, and Pocket m_nOffset plus the strip's index. With GetLfd() 20 and addend 3
    // the line reads Lfd 23.
    Va(L"Lfd", Int(m_m.GetLfd() + nAddend));
    Va(L"Orgi", Int(m_m.GetOrgi()));
}

void CMprWalk::PartVersQuad(bool bQuad)
{
    if (C3DObject* pPart = m_m.GetParentBauteil())
        Va(L"PLATTE_I", Int(pPart->GetIndex()));
    if (m_m.GetMprVersion() == 1)
    {
        Va(L"spri", Int(m_nSide));
        m_text += m_m.FormatMprSlxLines();
    }
    // Line passes false here and writes quad_l itself at its end, which keeps the line from
    // appearing twice in a block.
    if (bQuad && m_bQuad)
        Va(L"quad_l", Int(int(m_quad)));
}

void CMprWalk::SplitOnce()
{
    if (m_bSplitDone)
        return;
    // Set before the kind is tested, so that later blocks return at once for every kind. The
    // passes land in m_vMprPasses, and CPAF::BuildMprText appends their texts after the walk.
    m_bSplitDone = true;
    if (m_nTyp != ZavTyp::kPAF)
        return;
    m_m.SplitIntoDepthPasses(&m_m.m_vMprPasses, 0);
    // Drops the two kept tool path values, so that MprToolPath calculates them anew after the
    // split instead of handing out those from before it.
    m_m.m_mprPath.bA = m_m.m_mprPath.bB = false;
}

void CMprWalk::Circle(CPP* v)
{
    if (m_nTyp == ZavTyp::kPSG)
        return;
    Call(m_nTyp == ZavTyp::kPML ? L"Ml_KR" : m_nTyp == ZavTyp::kPZF ? L"ZFr_KR" : L"Fr_KR");
    Tool();
    Dims();
    VaPoint(L"xm", L"ym", L"Z ", v->GetPM1(), v->GetPM2(), v->GetMprPointZ(), v->GetTiefe());
    Va(L"r", Num(v->GetRadius()));
    Va(L"t", T(v->GetPM4()));
    Va(L"i", I(v->GetPM5()));
    ENp();
    const double r = double(v->GetPM3());
    // Writes 1 when GetMprValue() is larger than the circle's area, taken from PM3 and not from
    // GetRadius(). With PM3 = 10 the area is about 314.16, so a value of 400 gives 1 and 300 gives
    // 0.
    Va(L"zersp", Int(CReal(m_m.GetMprValue()) > CReal(3.1415926535 * r * r) ? 1 : 0));
    Id(1);
    PartVersQuad(true);
}

namespace
{
// Type 1..4 of an arc direction, 0 for none.
int ArcType(int nOrient, bool bReversed)
{
    // Indexed by the orientation 0..3. Reversal swaps type 1 with 2 and 3 with 4: orientation 2
    // gives type 3 normally and type 4 reversed.
    static const int normal[] = {1, 2, 3, 4};
    static const int reversed[] = {2, 1, 4, 3};
    // Keeps the index within both tables. Arc takes the 0 as no type and leaves out the Type line.
    if (nOrient < 0 || nOrient > 3)
        return 0;
    return bReversed ? reversed[nOrient] : normal[nOrient];
}
} // namespace

void CMprWalk::Arc(CPP* v, POSITION& pos)
{
    SplitOnce();
    // A PSG gets no arc block, yet the walk still has to move on: MoveStart, the step of pos and
    // the offset count run for it too.
    const bool bWrite = m_nTyp != ZavTyp::kPSG;
    if (bWrite)
    {
        Prefix(KindKeyword());
        Call(m_nTyp == ZavTyp::kPML ? L"pml_kb" : m_nTyp == ZavTyp::kPZF ? L"Zfr_kb" : L"fr_kb");
        Tool();
        Dims();
        VaPoint(L"X1", L"Y1", L"Z1", m_sx, m_sy, m_sz, v->GetTiefe());
        VaPoint(L"X2", L"Y2", L"Z2 ", v->GetPM1(), v->GetPM2(), v->GetMprPointZ(), v->GetTiefe());
        for (const wchar_t* pszKey : {L"X1U", L"Y1U", L"Z1U", L"UEBER"})
            Va(pszKey, Int(0));
        Va(L"r", Num(v->GetRadius()));
        const WZDBWerkzeug* pTool = m_m.GetWZDBWerkzeug();
        // The arc direction turns only for a type-16 tool on side code 3 and output variant 4,
        // without a parent RBE and not for a PML.
        const bool bReversed = !m_m.GetParentRBE() && m_nSide == 3 && pTool &&
                               pTool->GetTyp() == WZDBWerkzeug::kTypeTurnedTool &&
                               m_nVariant == 4 && m_nTyp != ZavTyp::kPML;
        if (const int nType = ArcType(int(v->GetPM4()), bReversed))
            Va(L"Type", Int(nType));
        Va(L"t", T(v->GetPM5()));
        Va(L"i", I(v->GetPM6()));
        Va(L"i1", I(m_prevIndex));
        Va(L"i2", I(v->GetPM6()));
        ENp();
        Va(L"alpha", A(v->GetPM7()));
        Id(m_nOffset);
    }
    // Must follow the block above, which has read the start point m_sx, m_sy, m_sz and m_prevIndex
    // from the walk's state.
    MoveStart(v);
    // Steps pos before ENDE is written: a null pos then means that this arc was the last element,
    // and ENDE becomes 1.
    m_pList->GetNext(pos);
    if (bWrite)
        Va(L"ENDE", Int(pos ? 0 : 1));
    if (pos)
        ++m_nOffset;
    if (bWrite)
        PartVersQuad(true);
}

void CMprWalk::Pocket(CPP* v)
{
    if (m_vStrips.empty())
    {
        // Without strips the pocket is one block, and its angle line is written only for an angle
        // other than 0. Strips below write their angle line even when it is 0.
        PocketBlock(v, m_pcx, m_pcy, m_pl, m_pb, m_pangle, double(m_pangle) != 0.0, m_nOffset);
        m_m.SetText(m_m.GetOrgString() + L" //T ");
        return;
    }
    int k = 0;
    CZavFile* pFile = m_m.MprCounterFile();
    for (const MprPocketStrip& s : m_vStrips)
    {
        PocketBlock(v, s.centre.GetX(), s.centre.GetY(), s.length, s.width, s.angle, true,
                    m_nOffset + k);
        // Each further strip is one more program component of the file.
        if (k++ >= 1 && pFile)
        {
            // k++ tests the old value, so the first strip changes no counter: three strips raise
            // the Lfd counter by 2 and lower the Org counter by 2. As k++ stands left of the &&, k
            // also advances without a counter file, and the addend given to PocketBlock stays
            // right.
            pFile->SetMprLfd(pFile->GetMprLfd() + 1);
            pFile->SetMprOrgCounter(pFile->GetMprOrgCounter() - 1);
        }
        m_m.SetText(m_m.GetOrgString() + L" //TB ");
    }
}

void CMprWalk::PocketBlock(CPP* v, CReal cx, CReal cy, CReal l, CReal b, CReal angle, bool bAlp,
                           int nAddend)
{
    Prefix(ZavText::KeywordOf(m_nTyp == ZavTyp::kPZF ? ZavTyp::kPZF : ZavTyp::kPAF));
    Call(m_nTyp == ZavTyp::kPZF ? L"ZFr_TA" : L"Fr_TA");
    Tool();
    Dims();
    VaPoint(L"xm", L"ym", L"Z1", cx, cy, v->GetMprPointZ(), v->GetTiefe());
    Va(L"l", Num(l));
    Va(L"b", Num(b));
    Va(L"t", T(v->GetPM3()));
    if (bAlp)
        Va(L"alp", A(angle));
    Va(L"i", I(v->GetPM4()));
    ENp();
    // Writes 1 when GetMprValue() exceeds the area of the rectangle: for 60 by 20 that is any
    // value above 1200, while 1200 itself gives 0.
    Va(L"zersp", Int(CReal(m_m.GetMprValue()) > l * b ? 1 : 0));
    Id(nAddend);
    PartVersQuad(true);
}
