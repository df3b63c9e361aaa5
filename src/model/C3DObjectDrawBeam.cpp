// C3DObject placement of an operation on a beam face: beam corner, beam
// direction, face offset, face rotation, RBE frame and operation offset.
#include "model/C3DObject.h"
#include "core/ZavTyp.h"

#include "model/ModelGL.h"
#include "zavfile/CZavFile.h"

#include <cmath>

namespace
{
float F(const CReal& r) { return static_cast<float>(r.GetValue()); }
bool IsBoxType(int t) { return t >= ZavTyp::kBOX && t <= ZavTyp::kBOZ; }
bool IsBoxOrPlaneType(int t) { return IsBoxType(t) || t == ZavTyp::kPFY || t == ZavTyp::kPFZ; }
void RotX(float a) { glRotatef(a, 1.0f, 0.0f, 0.0f); }
void RotY(float a) { glRotatef(a, 0.0f, 1.0f, 0.0f); }
void RotZ(float a) { glRotatef(a, 0.0f, 0.0f, 1.0f); }

// Angle between two 3D vectors in degrees.
float AngleBetween(float ux, float uy, float vx, float vy)
{
    const double dDot = double(ux) * vx + double(uy) * vy;
    double dLen =
        std::sqrt(double(ux) * ux + double(uy) * uy) * std::sqrt(double(vx) * vx + double(vy) * vy);
    // Two equal corner points give a vector of no length. The dot product is then 0 as well, so
    // the angle comes out as 90 and ApplyFaceRotation, which takes 90 minus it, gets no tilt.
    if (CReal(dLen) == 0.0)
        dLen = 1e-20;
    double c = dDot / dLen;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    c = c < -1.0 ? -1.0 : (c > 1.0 ? 1.0 : c);
    return static_cast<float>(std::acos(c) * 57.29577951308232);
}

// Extra turn of a PAF/PZF onto the plane of its RBE reference.
void ApplyRbeFrame(bool bOldMode, int nSide, int r, float D, float N, float Np, float A)
{
    if (bOldMode)
    {
        if (nSide >= 1 && nSide <= 4)
        {
            if (r == nSide)
            {
                RotY(N);
                RotX(90.0f - A);
            }
            return;
        }
        if (nSide != 5 && nSide != 6)
            return;
        // Side 6 takes the X turns of side 5 with the opposite sign, while the Y turns are the
        // same: for r of 1 and N of 100 the X turn is -10 on side 5 and 10 on side 6.
        const float s = nSide == 5 ? 1.0f : -1.0f;
        switch (r)
        {
        case 1:
            RotX(-s * (N - 90.0f));
            RotY(A - 90.0f);
            break;
        case 2:
            RotX(s * (D - 90.0f));
            RotY(Np - 90.0f);
            break;
        case 3:
            RotX(s * (N - 90.0f));
            RotY(-(A - 90.0f));
            break;
        case 4:
            RotX(-s * (D - 90.0f));
            RotY(-(Np - 90.0f));
            break;
        default: break;
        }
        return;
    }
    // The new mode acts on sides 5 and 6 alone and uses D and Np, not N and A. Both enter as their
    // distance from 90, while the last turn about Z depends on the side and r. For side 5, r of 2,
    // D of 100 and Np of 90 the calls are X by 10, Y by 0, Z by -90. Turns do not commute, so the
    // order within a case matters.
    if (nSide == 5)
    {
        switch (r)
        {
        case 1:
            RotY(D - 90.0f);
            RotX(-(Np - 90.0f));
            RotZ(0.0f);
            break;
        case 2:
            RotX(D - 90.0f);
            RotY(Np - 90.0f);
            RotZ(-90.0f);
            break;
        case 3:
            RotY(-(D - 90.0f));
            RotX(Np - 90.0f);
            RotZ(180.0f);
            break;
        case 4:
            RotX(-(D - 90.0f));
            RotY(-(Np - 90.0f));
            RotZ(90.0f);
            break;
        default: break;
        }
    }
    else if (nSide == 6)
    {
        switch (r)
        {
        case 1:
            RotY(D - 90.0f);
            RotX(Np - 90.0f);
            RotZ(0.0f);
            break;
        case 2:
            RotX(-(D - 90.0f));
            RotY(Np - 90.0f);
            RotZ(90.0f);
            break;
        case 3:
            RotY(-(D - 90.0f));
            RotX(-(Np - 90.0f));
            RotZ(180.0f);
            break;
        case 4:
            RotY(-(Np - 90.0f));
            RotX(D - 90.0f);
            RotZ(-90.0f);
            break;
        default: break;
        }
    }
}

// Dimensions of the parent beam, read once as floats. BeamFaceOffset sets W to the length L of an
// upright part and to the breadth B of any other. P is not owned.
struct BeamValues
{
    int T;
    float L, B, H, W;
    C3DObject* P;
    float p(int n) const { return F(P->GetPropertyValue(n)); }
};

// Gives the way from the beam corner to the start of a face, measured in the turned beam frame.
// With W of 100 and H of 200 side 1 yields 0, 100, 200, but 0, 100, 0 for box and plane types;
// sides 3, 5 and 7 stay at the corner.
void FaceOffset(const BeamValues& b, int t, int nSide, float ox, float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    switch (nSide)
    {
    case 1:
        out[1] = b.W;
        out[2] = IsBoxOrPlaneType(t) ? 0.0f : b.H;
        break;
    case 2: out[2] = b.H; break;
    case 4: out[1] = IsBoxOrPlaneType(t) ? 0.0f : b.W; break;
    case 6:
        // On a kBT4 or kBT6 the end is placed by indexed values. DrawOnBeam has already moved by
        // ox, so it is taken off here: a value of 2500 with ox of 100 gives 2400.
        out[0] = b.T == ZavTyp::kBT4 ? b.p(8) - ox : (b.T == ZavTyp::kBT6 ? b.p(10) - ox : b.L);
        out[2] = b.T == ZavTyp::kBT4 ? b.p(14) + b.H : (b.T == ZavTyp::kBT6 ? b.p(18) + b.H : b.H);
        break;
    case 8:
        out[0] = b.T == ZavTyp::kBT6 ? b.p(12) - ox : b.L;
        out[1] = b.T == ZavTyp::kBT6 ? b.p(13) - b.p(11) : 0.0f;
        out[2] = b.T == ZavTyp::kBT6 ? b.p(18) + b.H : b.H;
        break;
    default: break;
    }
}
} // namespace

void C3DObject::DrawOnBeam(float x, float y, float z, int nSide)
{
    // The parent must not be null, which DrawOnParent checks. The scopes below nest and unwind in
    // reverse order; the corner translation stands before the first of them and is undone by the
    // scope in DrawOnParent.
    C3DObject* P = m_pParentBT;
    const float H = F(P->GetHoehe());
    const float W = F(P->IsUprightEBT() ? P->GetLaenge() : P->GetBreite());

    // 1. beam corner
    float ox = 0.0f, oy = 0.0f, oz = 0.0f;
    if (!GetBeamAlignment(P, &ox, &oy, &oz))
    {
        // No alignment, as for a kBOX on a part other than its m_pOrgBauteil: the operation's own
        // coordinates serve as the corner, and a kBOX takes just x.
        ox = x;
        if (m_nTyp != ZavTyp::kBOX)
            oy = y, oz = z;
    }
    glTranslatef(ox, oy, oz);
    CGLMatrixScope cornerScope;

    // 2. beam direction
    const bool bSixCorner = P->GetTyp() == ZavTyp::kBT4 || P->GetTyp() == ZavTyp::kBT6;
    RotZ(bSixCorner && nSide != 1 && nSide != 4 ? P->GetEdgeAngle2() : P->GetEdgeAngle());
    CGLMatrixScope directionScope;

    // 3. face offset
    float f[3];
    BeamFaceOffset(nSide, ox, x, y, z, f);
    glTranslatef(f[0], f[1], f[2]);
    CGLMatrixScope faceScope;

    // 4. and 5. face rotation and RBE frame
    TurnOntoFace(nSide);
    CGLMatrixScope rbeScope;

    // 6. operation offset and label point
    float off[3] = {0.0f, 0.0f, 0.0f};
    float lbl[3] = {0.0f, 0.0f, 0.0f};
    OperationOffset(H, W, x, y, z, nSide, off, lbl);
    glTranslatef(off[0], off[1], off[2]);
    CGLMatrixScope offsetScope;

    // 7. box turn
    const bool bBox = IsBoxType(m_nTyp);
    if (bBox)
        RotY(180.0f);
    CGLMatrixScope boxScope;
    if (bBox && (nSide == 1 || nSide == 4))
        RotX(180.0f);

    // 8. draw
    CGLMatrixScope drawScope;
    DrawBody();
    if (m_nSelectState > 0 && !IsPPBearbeitung())
        DrawLeaderLine(lbl[0], lbl[1], lbl[2]);
}

void C3DObject::BeamFaceOffset(int nSide, float ox, float x, float y, float z, float f[3])
{
    C3DObject* P = m_pParentBT;
    BeamValues b{P->GetTyp(), F(P->GetLaenge()), F(P->GetBreite()), F(P->GetHoehe()), 0.0f, P};
    b.W = P->IsUprightEBT() ? b.L : b.B;
    const int t = m_nTyp;
    // The general offset comes first, because the rules by type below overwrite some or all of it.
    FaceOffset(b, t, nSide, ox, f);
    if (t == ZavTyp::kBOX && nSide == 6)
    {
        f[2] = 0.0f;
        if (P != m_pOrgBauteil)
            f[0] = 0.0f;
    }
    if (t == ZavTyp::kSG || (t >= ZavTyp::kSG76 && t <= ZavTyp::kSG78))
        f[0] = x;
    if (t == ZavTyp::kRBE)
        f[0] = x, f[1] = y, f[2] = z;
    C3DObject* pRbe =
        (t == ZavTyp::kPAF || t == ZavTyp::kPZF) ? LinkOf(&RareBlock::pParentRBE) : nullptr;
    if (pRbe)
        f[0] = F(pRbe->GetDX()), f[1] = F(pRbe->GetDY()), f[2] = F(pRbe->GetDZ());
}

void C3DObject::TurnOntoFace(int nSide)
{
    // REFKER is turned as if one side back and SG as if one side on: sides 1, 2, 3, 4 become 4, 1,
    // 2, 3 for the first and 2, 3, 4, 1 for the second.
    int s = nSide;
    if (m_nTyp == ZavTyp::kREFKER)
        s = nSide + 3 > 4 ? nSide + 3 - 4 : nSide + 3;
    else if (m_nTyp == ZavTyp::kSG && nSide <= 4)
        s = nSide == 4 ? 1 : nSide + 1;
    float ax = 0.0f, ay = 0.0f, az = 0.0f;
    // Sides 1 to 4 come back as an X angle that is applied below. For sides 5 to 8 the call has
    // already turned the matrix and the angles stay 0, so nothing is turned twice.
    ApplyFaceRotation(s, &ax, &ay, &az);
    RotX(ax);
    RotY(ay);

    C3DObject* pRbe = (m_nTyp == ZavTyp::kPAF || m_nTyp == ZavTyp::kPZF)
                          ? LinkOf(&RareBlock::pParentRBE)
                          : nullptr;
    if (!pRbe)
        return;
    const float D = F(pRbe->GetDrehwinkel());
    const float N = F(pRbe->GetNeigungswinkel(false));
    const float Np = F(pRbe->GetNeigungswinkel(true));
    const float A = F(CTools::AngleFromTiltedPlane(CReal(D), CReal(N)));
    // A PZF uses the new mode whatever the file says. The side passed on is the unshifted one,
    // which is the same here because PAF and PZF are not shifted above.
    const bool bOld = m_nTyp == ZavTyp::kPAF && m_pZavFile && m_pZavFile->GetRbeNew() == 0;
    ApplyRbeFrame(bOld, nSide, pRbe->GetBezugsebeneSide(), D, N, Np, A);
}

void C3DObject::OperationOffset(float H, float W, float x, float y, float z, int nSide,
                                float off[3], float lbl[3])
{
    // Carries x, y, z over to the axes of the turned face. The caller must pass off and lbl as
    // zeros, since a type without a branch leaves them as they are. lbl is measured from the point
    // that off leads to.
    const int t = m_nTyp;
    if (IsBoxType(t) || t == ZavTyp::kKN)
    {
        // For an operation at 10, 20, 30 side 1 gives 10, 30, side 2 gives 10, 20 and side 5 gives
        // 30, 20.
        if (nSide == 1 || nSide == 3)
            off[0] = x, off[1] = z;
        else if (nSide == 2 || nSide == 4)
            off[0] = x, off[1] = y;
        else if (nSide >= 5 && nSide <= 8)
            off[0] = z, off[1] = y;
    }
    else if (t == ZavTyp::kFRY || t == ZavTyp::kFRZ)
    {
        GetLabelPoint(lbl);
        off[0] = x;
        const float tz = F(GetParamTz());
        const float ty = F(GetParamTy());
        // The sign of tz or ty decides on which of two opposite sides the offset applies: for a
        // kFRY, H of 200 and tz of -30 on side 3 give 200 - 30 + 1 = 171.
        if (t == ZavTyp::kFRY && ((nSide == 1 && tz >= 0.0f) || (nSide == 3 && tz < 0.0f)))
            off[1] = H - std::fabs(tz) + 1.0f;
        else if (t == ZavTyp::kFRZ && ((nSide == 2 && ty < 0.0f) || (nSide == 4 && ty >= 0.0f)))
            off[1] = W - std::fabs(ty) + 1.0f;
    }
    else if (t == ZavTyp::kPFY || t == ZavTyp::kPFZ)
    {
        lbl[0] = F(GetStartX());
        lbl[1] = F(GetStartY());
    }
    else if (t == ZavTyp::kPSG || t == ZavTyp::kPAF)
    {
        lbl[0] = F(GetStartX());
        lbl[1] = F(GetStartY());
        lbl[2] = F(GetStartDepth());
    }
    else if (t == ZavTyp::kMPL)
    {
        GetLabelPoint(lbl);
        if (nSide != 6)
            off[0] = F(GetParamXa()), off[1] = F(GetParamYa());
    }
    else if (t == ZavTyp::kSZ)
    {
        GetLabelPoint(lbl);
        off[0] = x, off[1] = 1.0f;
    }
    else if (t == ZavTyp::kREFKER)
    {
        GetLabelPoint2(lbl);
        if (nSide != 6)
            off[0] = x;
    }
    else if (t >= ZavTyp::kTXT && t <= ZavTyp::kDrawn94)
        off[0] = x, off[1] = 1.0f;
    // Has to follow the box branch, which put z there: 30 becomes -30.
    if (t == ZavTyp::kBOX && nSide == 6)
        off[0] = -off[0];
    if (t == ZavTyp::kKN)
        off[2] += 0.01f;
}

bool C3DObject::GetBeamAlignment(C3DObject* pPart, float* pX, float* pY, float* pZ)
{
    // False leaves the three outputs untouched, so the caller must have set them.
    if (!pPart || (m_nTyp == ZavTyp::kBOX && pPart != m_pOrgBauteil))
        return false;
    if (pPart->IsPlatte())
    {
        *pX = *pY = *pZ = 0.0f;
        return true;
    }
    const int T = pPart->GetTyp();
    if (T == ZavTyp::kBT4 || T == ZavTyp::kBT6)
    {
        const int nSide = GetBezugsebeneSide();
        if (nSide == 5)
        {
            *pX = F(pPart->GetXRU());
            *pY = F(pPart->GetYRU());
            *pZ = F(pPart->GetZRU());
        }
        else if (nSide == 7)
        {
            *pX = F(pPart->GetPropertyValue(6));
            *pY = F(pPart->GetPropertyValue(7));
            *pZ = F(pPart->GetZRU());
        }
        else
        {
            const CPosition ref = pPart->GetBeamReference();
            *pX = F(ref.GetX());
            *pY = F(ref.GetY());
            *pZ = F(ref.GetZ());
        }
        return true;
    }
    if (pPart->IsBalken())
    {
        *pX = F(pPart->GetXRU());
        *pY = F(pPart->GetYRU());
        *pZ = F(pPart->GetZRU());
        return true;
    }
    return false;
}

bool C3DObject::ApplyFaceRotation(int nSide, float* pAx, float* pAy, float* pAz)
{
    *pAx = *pAy = *pAz = 0.0f;
    if (m_nTyp == ZavTyp::kRBE)
        return true;
    const bool bBoxPlane = IsBoxOrPlaneType(m_nTyp);
    switch (nSide)
    {
    case 1: *pAx = bBoxPlane ? 90.0f : -90.0f; return true;
    case 2: return true;
    case 3: *pAx = 90.0f; return true;
    case 4: *pAx = bBoxPlane ? 0.0f : 180.0f; return true;
    case 5:
    case 6:
    case 7:
    case 8: break;
    default: return false;
    }
    RotY((nSide == 5 || nSide == 7) ? -90.0f : 90.0f);
    float a = 0.0f;
    C3DObject* P = m_pParentBT;
    const int T = P ? P->GetTyp() : 0;
    auto p = [P](int n) { return F(P->GetPropertyValue(n)); };
    // The tilt of a slanted end is 90 minus the angle between the edge of that end and the X
    // direction given. An edge of 0, 100 stands at 90 degrees and gives 0; an edge of -100, 100
    // against -1, 0 stands at 45 and gives 45.
    if (nSide == 5 && T == ZavTyp::kBT4)
        a = 90.0f - AngleBetween(p(4) - p(6), p(5) - p(7), -1.0f, 0.0f);
    else if (nSide == 5 && T == ZavTyp::kBT6)
        a = 90.0f - AngleBetween(p(6) - p(8), p(7) - p(9), -1.0f, 0.0f);
    else if (nSide == 6 && T == ZavTyp::kBT4)
        a = 90.0f - AngleBetween(p(10) - p(8), p(11) - p(9), 1.0f, 0.0f);
    else if (nSide == 6 && T == ZavTyp::kBT6)
        a = 90.0f - AngleBetween(p(12) - p(10), p(13) - p(11), 1.0f, 0.0f);
    else if (nSide == 7 && T == ZavTyp::kBT6)
        a = 90.0f - AngleBetween(p(4) - p(6), p(5) - p(7), -1.0f, 0.0f);
    else if (nSide == 8 && T == ZavTyp::kBT6)
        a = 90.0f - AngleBetween(p(14) - p(12), p(15) - p(13), 1.0f, 0.0f);
    RotX(a);
    return true;
}
