// CTools: tolerance compares, integer helpers, angle conversions and the
// board and sheathing layer type codes.
#include "core/CTools.h"
#include "core/ZavTyp.h"

#include <climits>
#include <cmath>

namespace
{
// pi as the single-precision constant the angle conversions are defined with.
constexpr double kPiF = static_cast<double>(3.1415927f);
constexpr int kNoType = ZavTyp::kNone;

// Angles this far out are brought near the range before the step loops, so
// that the loops stay short; non-finite angles skip the loops altogether.
constexpr double kFarAngle = 720000.0;

// Truncates toward zero. NaN and values beyond int are handled first, because converting them
// directly is undefined in C++.
int ClampToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(v);
}

// fmod keeps the sign, and the extra 720 leaves the value outside the full turn on its own side,
// so the callers' loops still finish the job: 720090 becomes 90 + 720 = 810, then 90. A multiple
// such as 720360 becomes 720 and ends where the plain loop would.
double PreReduce(double v)
{
    if (v > kFarAngle)
        return std::fmod(v, 360.0) + 720.0;
    if (v < -kFarAngle)
        return std::fmod(v, 360.0) - 720.0;
    return v;
}

// Brings an angle into (-360, 360) in steps of 360 (tolerance compares).
CReal IntoFullTurn(CReal a)
{
    // Infinity less 360 is still infinity, so the loop below would not end.
    if (!std::isfinite(a.GetValue()))
        return a;
    a = PreReduce(a.GetValue());
    while (a >= 360)
        a -= 360;
    while (a <= -360)
        a += 360;
    return a;
}

// Folds atan's -90..90 degrees into 0 to under 180.
CReal FoldHalfTurn(CReal r)
{
    // An angle of -45 becomes 135, the same line in the half turn from 0 to 180.
    if (r < -180)
        r += 360;
    if (r < 0)
        r += 180;
    return r;
}

// Multiplies the tangent by sin(beta) on the way to the plane and divides by it on the way back.
// With alpha 45 and beta 30, to the plane gives atan(0.5), about 26.57, and from it atan(2), about
// 63.43. The tangent repeats every 180 degrees, so alpha 225 gives the same results as 45.
CReal TiltedPlaneAngle(CReal alpha, CReal beta, bool bToPlane)
{
    alpha = IntoFullTurn(alpha);
    beta = IntoFullTurn(beta);
    const CReal sinBeta = sin(CTools::DegToRadNormalized(beta));
    // At 90 the tangent has no usable value, and a zero sine would be a divisor; alpha then comes
    // back merely reduced to within a full turn.
    if (alpha == 90 || sinBeta == 0)
        return alpha;
    const CReal tanAlpha = tan(CTools::DegToRadNormalized(alpha));
    const CReal t = bToPlane ? tanAlpha * sinBeta : tanAlpha / sinBeta;
    return FoldHalfTurn(CTools::RadToDeg(atan(t)));
}
} // namespace

int CTools::Compare(double a, double b)
{
    // The band is tested first and includes its edges. Equality is therefore not transitive: a may
    // equal b and b equal c while a and c differ. NaN on either side gives 1.
    if (b - g_dRealTolerance <= a && a <= b + g_dRealTolerance)
        return 0;
    return a < b ? -1 : 1;
}

int CTools::Compare(float a, float b)
{
    // The tolerance is narrowed so that the band is formed from float operands.
    const float eps = static_cast<float>(g_dRealTolerance);
    if (b - eps <= a && a <= b + eps)
        return 0;
    return a < b ? -1 : 1;
}

int CTools::RoundCReal(CReal x) { return static_cast<int>(x); }

int CTools::RoundToInt(double x)
{
    // The limits lie one inside the int range, so that adding or subtracting 0.5 cannot push the
    // conversion out of it. Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. NaN fails
    // each test and gives 0.
    if (x >= 2147483646.0)
        return INT_MAX;
    if (x <= -2147483647.0)
        return INT_MIN;
    if (x > 0.0)
        return static_cast<int>(x + 0.5);
    if (x < 0.0)
        return static_cast<int>(x - 0.5);
    return 0;
}

CTools::LDivResult CTools::LDiv(double a, double b)
{
    // Divides in whole steps of the tolerance. With a tolerance of 0.001, k is 1000, and 7.5 by 2
    // becomes 7500 / 2000: quotient 3, remainder 1500, returned as 1 because the division by k
    // drops the fraction.
    const int k = static_cast<int>(1.0 / g_dRealTolerance + 0.5);
    int bScaled = ClampToInt(k * b);
    // A divisor that vanishes at this scale counts as one step, which avoids a division by zero.
    if (bScaled == 0)
        bScaled = 1;
    const long long aScaled = ClampToInt(k * a);
    const long long quot = aScaled / bScaled;
    const long long rem = aScaled - quot * bScaled;
    return {static_cast<int>(quot), static_cast<int>(rem / k)};
}

// Exchanges the 100s and 200s within each thousand: 1150 becomes 1250 and back, so a second call
// restores n. Negative numbers have no positive remainder and pass unchanged.
int CTools::SwapHundreds(int n)
{
    const int r = n % 1000;
    if (r >= 100 && r < 200)
        return n + 100;
    if (r >= 200 && r < 300)
        return n - 100;
    return n;
}

// The same exchange for the 10s and 20s within each hundred: 315 becomes 325 and back.
int CTools::SwapTens(int n)
{
    const int r = n % 100;
    if (r >= 10 && r < 20)
        return n + 10;
    if (r >= 20 && r < 30)
        return n - 10;
    return n;
}

int CTools::IntPow(int a, int n)
{
    // Unsigned arithmetic: an overflow wraps instead of being undefined.
    unsigned int result = 1;
    // An exponent of zero or less skips the loop and gives 1.
    for (int i = 0; i < n; ++i)
        result *= static_cast<unsigned int>(a);
    return static_cast<int>(result);
}

CReal CTools::DegToRadNormalized(CReal angle)
{
    CReal c = angle;
    if (std::isfinite(c.GetValue()))
    {
        // A positive angle ends above 0 and up to 360, so 450 gives 90 but 720 gives 360, a full
        // turn and not zero.
        if (angle >= 0 && angle > 360)
        {
            c = PreReduce(c.GetValue());
            while (c - 360 > 0)
                c -= 360;
        }
        // Below -360 the angle is lifted to the positive side, so -450 gives 270; from -360 up to
        // 0 it keeps its sign.
        if (angle < 0 && angle < -360)
        {
            c = PreReduce(c.GetValue());
            while (c < 0)
                c += 360;
        }
    }
    return (c / 360) * 2 * kPiF;
}

CReal CTools::RadToDeg(CReal x) { return (x / kPiF) * 180; }

CReal CTools::SinNonZero(CReal x)
{
    const CReal s = sin(x);
    // Lets a caller divide by the result. The substitute is positive even where the sine was
    // slightly negative.
    return s == 0 ? CReal(1e-8) : s;
}

CReal CTools::CosNonZero(CReal x)
{
    const CReal c = cos(x);
    return c == 0 ? CReal(1e-8) : c;
}

CReal CTools::AngleFromTiltedPlane(CReal alpha, CReal beta)
{
    return TiltedPlaneAngle(alpha, beta, false);
}

CReal CTools::AngleToTiltedPlane(CReal alpha, CReal beta)
{
    return TiltedPlaneAngle(alpha, beta, true);
}

CReal CTools::AngleToTiltedPlaneIf(bool bFlag, CReal alpha, CReal beta)
{
    return bFlag ? AngleToTiltedPlane(alpha, beta) : alpha;
}

CReal CTools::AngleFromTiltedPlaneUnless(bool bFlag, CReal alpha, CReal beta)
{
    // The flag works the other way round than in AngleToTiltedPlaneIf: true leaves alpha as it is.
    return bFlag ? alpha : AngleFromTiltedPlane(alpha, beta);
}

BOOL CTools::IsLayerType(int t)
{
    // Layers 1 to 9 of the four families form one block of codes, and the four layer-10 codes a
    // second one.
    return (t >= ZavTyp::kPLI1 && t <= ZavTyp::kSLA9) ||
           (t >= ZavTyp::kPLI10 && t <= ZavTyp::kSLA10);
}

BOOL CTools::IsPLI(int t)
{
    return (t >= ZavTyp::kPLI1 && t <= ZavTyp::kPLI9) || t == ZavTyp::kPLI10;
}
BOOL CTools::IsPLA(int t)
{
    return (t >= ZavTyp::kPLA1 && t <= ZavTyp::kPLA9) || t == ZavTyp::kPLA10;
}
BOOL CTools::IsSLI(int t)
{
    return (t >= ZavTyp::kSLI1 && t <= ZavTyp::kSLI9) || t == ZavTyp::kSLI10;
}
BOOL CTools::IsSLA(int t)
{
    return (t >= ZavTyp::kSLA1 && t <= ZavTyp::kSLA9) || t == ZavTyp::kSLA10;
}

int CTools::GetLayerNumber(int t)
{
    // The layer-10 codes lie outside the nine-code runs and are answered first. Each offset below
    // is one less than the first code of its family and must follow any change to those codes.
    if (t >= ZavTyp::kPLI10 && t <= ZavTyp::kSLA10)
        return 10;
    if (t >= ZavTyp::kPLI1 && t <= ZavTyp::kPLI9)
        return t - 18;
    if (t >= ZavTyp::kPLA1 && t <= ZavTyp::kPLA9)
        return t - 27;
    if (t >= ZavTyp::kSLI1 && t <= ZavTyp::kSLI9)
        return t - 36;
    if (t >= ZavTyp::kSLA1 && t <= ZavTyp::kSLA9)
        return t - 45;
    return 0;
}

int CTools::GetLayerTypeShifted(int t, int n)
{
    int layer10;
    if (IsPLI(t))
        layer10 = 99;
    else if (IsPLA(t))
        layer10 = 100;
    else if (IsSLI(t))
        layer10 = 101;
    else if (IsSLA(t))
        layer10 = 102;
    else
        return kNoType;
    // Layer 7 shifted by 2 gives t + 2, still in its family; shifted by 3 or more it gives the
    // family's layer-10 code, the highest there is. This holds for n of zero or more.
    return GetLayerNumber(t) + n > 9 ? layer10 : t + n;
}
