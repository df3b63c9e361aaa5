// Helpers shared by the BTL converter's sources: reading integers as the C
// library does, the number texts and unit changes of the handlers and their
// parameter range checks, and the writers of their record lines. Each
// writer takes the handler's own line template: the blanks after the
// keyword and the fixed fields are the handler's.
#pragma once

#include "core/CReal.h"
#include "platform/CString.h"

#include <functional>

class CBTLConvert;

namespace btl
{
// A signed decimal integer as the C library reads one: leading white space,
// a sign, digits up to the first other character; saturated.
int ReadInt(const CString& strText);

// The number texts of the record lines.
CString Num(double d);
CString Int(int n);

// Parameter n (0 = A, 1 to 15 = P01 to P15) in millimetres or degrees: the
// raw tenths divided by 10.
CReal Param(const CBTLConvert& c, int n);

// Degrees to radians and back with the program's g_dPi, unnormalised.
CReal Rad(const CReal& dDeg);
CReal Deg(const CReal& dRad);

// An angle parameter's raw tenths outside 10 to 1790 (1 to 179 degrees).
bool IsOutsideAngle(const CReal& dRaw);
// "Pnn out of range!!! Valid values are 1°-179°." for parameter n.
CString AngleRangeError(int n);
// The range check of angle parameter n: FALSE with the error text set when
// it lies outside 1 to 179 degrees.
BOOL CheckAngle(CBTLConvert& c, int n);
// The P07 check of the 080 family: 90 degrees is refused first, then
// anything outside 1 to 179 degrees.
BOOL CheckP07(CBTLConvert& c);

// One line to the output.
void AddLine(CBTLConvert& c, const CString& strLine);
// A line naming one side, such as "PSG  %s;" or "PAF  %s;".
void AddSideLine(CBTLConvert& c, const wchar_t* pszFormat, int nSide);
// A PP vertex: x, y, z, the vertex code (as an integer or as a text given),
// then the numbers a and b.
void AddVertex(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, int nCode, const CReal& a, const CReal& b);
void AddVertex(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, const CString& strCode, const CReal& a, const CReal& b);
// An SG saw cut: x, y, z, alpha, gamma, the depth, the side and the index,
// and in the second form the number beta after them.
void AddSawCut(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, const CReal& alpha, const CReal& gamma, const CReal& depth,
               int nSide, int nIndex);
void AddSawCut(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& z, const CReal& alpha, const CReal& gamma, const CReal& depth,
               int nSide, int nIndex, const CReal& beta);
// An MP circle milling: centre x and y, radius, depth, the code, then 0.
void AddCircle(CBTLConvert& c, const wchar_t* pszFormat, const CReal& x, const CReal& y,
               const CReal& radius, const CReal& depth, int nCode);

// The pocket of processings 030 and 032 on side k: a PAF line and five PP
// vertices at x (the first repeated), across the side from 0 to W, at the
// depth -p11.
void AddPocket(CBTLConvert& c, int k, const CReal* x, const CReal& W, const CReal& p11);
// Their centre milling: a PAF line and an MP circle of diameter p13 at xm,
// halfway across W, through the depth T.
void AddCentreMilling(CBTLConvert& c, int k, const CReal& xm, const CReal& W, const CReal& p13,
                      const CReal& T);

// The variant of processing 080 that the raw depths P11 and P12 choose: both
// set, only P12 or only P11 runs the handler given; neither writes nothing.
// Anything else (a negative depth) is refused as not yet implemented.
BOOL RunVariant080(CBTLConvert& c, const std::function<BOOL()>& both,
                   const std::function<BOOL()>& only12, const std::function<BOOL()>& only11);

// The flank lengths of the bird's mouth 020 at the depth dDepth: the P08 and
// the P07 flank, each tilted by the turn P06.
struct Flanks020
{
    CReal d8;
    CReal d7;
};
Flanks020 FlankLengths020(const CReal* p, const CReal& dDepth);

// Where the round pockets of processings 070 and 071 lie: the one when only
// P14 or only P15 is set, the P14 and the P15 one when both are.
struct RoundPocketCentres
{
    struct
    {
        CReal x, y;
    } single, first, second;
};
// Those pockets on side nSide down to depth, each a PAF line and an MP
// circle of half the diameter P14 or P15 (millimetres); none when neither
// is set.
void AddRoundPockets(CBTLConvert& c, int nSide, const CReal& depth, const CReal& p14,
                     const CReal& p15, const RoundPocketCentres& at);
} // namespace btl
