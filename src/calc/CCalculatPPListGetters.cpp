// The evaluation of a cut piece (its corner, its length along the part's
// direction, whether it is usable) and the getters that hand the pieces and
// the pocket of the polygon-point lists back to a macro.
#include "calc/CCalculat.h"
#include "calc/PPList.h"
#include "calc/PPListState.h"
#include "core/ZavTyp.h"

#include <cmath>
#include <vector>

namespace
{
// Judges a cut piece by walking its points and hands finished pieces out of the polygon-point
// globals. EvaluatePiece copies the list's pointers into a vector, then one pass feeds the corner
// search, tests points against the reference outline and measures the edges; the list may be
// reordered afterwards, but its points stay the same objects. The getters choose a piece by point
// count and type, copy its globals to the caller and delete its outline, so a successful call uses
// the piece up and the next call can reach the other one.
std::vector<CPosition*> PointsOf(CObList* list)
{
    std::vector<CPosition*> v;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        v.push_back(static_cast<CPosition*>(list->GetNext(pos)));
    return v;
}

// The corner search over the piece's points after the first.
struct CornerSearch
{
    CReal minX = 2147483647.0, minY = 2147483647.0, maxY = -2147483648.0;
    CPosition* corner = nullptr;
    int index = 0;

    // With byMinX the lowest x wins and a tie goes to the lower y; with byMaxY the highest y wins
    // and a tie goes to the lower x. With neither flag nothing is taken and the corner stays as
    // the caller set it.
    void Visit(bool byMinX, bool byMaxY, CPosition* pk, int k1)
    {
        if (byMinX)
        {
            if (minX > pk->GetX())
                Take(pk, pk->GetY(), minY);
            if (minX == pk->GetX() && minY > pk->GetY())
                Take(pk, pk->GetY(), minY), index = k1;
        }
        else if (byMaxY)
        {
            if (maxY < pk->GetY())
                Take(pk, pk->GetY(), maxY);
            if (maxY == pk->GetY() && minX > pk->GetX())
                Take(pk, pk->GetY(), maxY), index = k1;
        }
    }
    void Take(CPosition* pk, CReal y, CReal& slot)
    {
        minX = pk->GetX();
        slot = y;
        corner = pk;
    }
};

// Turns the list to start at the 1-based corner index c; the tail point
// then repeats the new head.
void TurnToCorner(CObList* piece, std::vector<CPosition*>& l, int c)
{
    const int m = int(l.size());
    std::vector<CPosition*> turned;
    // The closing point at m - 1 is held back while the others rotate. For A B C D A' and c = 3
    // the loops give C D, then A B, and A' is added last.
    for (int k = c - 1; k <= m - 2; ++k)
        turned.push_back(l[k]);
    for (int k = 0; k <= c - 2; ++k)
        turned.push_back(l[k]);
    turned.push_back(l[m - 1]);
    piece->RemoveAll();
    for (CPosition* p : turned)
        piece->AddTail(p);
    // The tail still has the old head's coordinates, so it takes the new ones to keep the outline
    // closed; in the example A' moves to C.
    CPosition* head = turned.front();
    turned.back()->Set(head->GetX(), head->GetY(), head->GetZ());
}
} // namespace

// A null or empty piece returns false with the outputs untouched. Otherwise *corner and *length
// are set, and the list may be turned, even when the result is false. *corner points at an object
// of the list, so it is valid only until that point is deleted.
bool EvaluatePiece(int pieceType, CReal theta, CObList* refOutline, CObList* piece,
                   CPosition** corner, CReal* length)
{
    if (piece == nullptr || piece->IsEmpty())
        return false;
    std::vector<CPosition*> l = PointsOf(piece);
    const int m = int(l.size());
    const CReal sinTheta = std::sin(double(theta));
    const bool byMinX = sinTheta == 1 || pieceType == ZavTyp::kOG || pieceType == ZavTyp::kUG ||
                        pieceType == ZavTyp::kLS || pieceType == ZavTyp::kEBT;
    const bool byMaxY = !byMinX && sinTheta == 0;
    CReal len = 0.0, maxDx = 0.0, maxDy = 0.0;
    bool bAllInside = true, bEdge = false;
    CornerSearch search;
    search.corner = l[0];
    search.index = 1;
    for (int k = 1; k < m; ++k)
    {
        CPosition* pk = l[k];
        if (IsPointInPointListTolerant(0.01, pk->GetX(), pk->GetY(), refOutline) == 0)
            bAllInside = false;
        const CReal dx = pk->GetX() - l[k - 1]->GetX();
        const CReal dy = pk->GetY() - l[k - 1]->GetY();
        search.Visit(byMinX, byMaxY, pk, k + 1);
        if (maxDx < std::fabs(double(dx)))
            maxDx = std::fabs(double(dx));
        if (maxDy < std::fabs(double(dy)))
            maxDy = std::fabs(double(dy));
        // Directions are compared by sine: at theta = pi/2 an edge going up matches with sine 1,
        // while one going down has -1 and does not. For (0,0), (40,0), (40,100), (0,100), (0,0)
        // the length becomes 100.
        if (CReal(std::sin(std::atan2(double(dy), double(dx)))) == sinTheta)
        {
            const CReal edge = std::sqrt(double(dx * dx + dy * dy));
            if (len < edge)
                len = edge;
            bEdge = true;
        }
    }
    if (search.index > 1)
        TurnToCorner(piece, l, search.index);
    if (corner != nullptr)
        *corner = search.corner;
    if (length != nullptr)
        *length = len;
    // Usable means an edge along theta, some change in both x and y, a visited point outside the
    // reference outline, and at least five points, which is a closed outline of four corners.
    return bEdge && maxDx > 0 && maxDy > 0 && !bAllInside && m >= 5;
}

// ---- getters --------------------------------------------------------------------------

namespace
{
// 1 or 2 for the piece of the kind with the point count, else 0.
int ChoosePiece(int count, bool (*ofKind)(int))
{
    // An emptied outline has count 0, so once piece 1 has been delivered the same request falls
    // through to piece 2. A web and a BT4 both have five points, which is why the type is checked
    // as well.
    if (g_lPiece1Outline.GetCount() == count && ofKind(g_nPiece1Type))
        return 1;
    if (g_lPiece2Outline.GetCount() == count && ofKind(g_nPiece2Type))
        return 2;
    return 0;
}

bool IsWebKind(int t) { return ZavTyp::IsMember(t); }
bool IsBT4Kind(int t) { return t == ZavTyp::kBT4; }
bool IsBT6Kind(int t) { return t == ZavTyp::kBT6; }

CObList& OutlineOf(int piece) { return piece == 1 ? g_lPiece1Outline : g_lPiece2Outline; }

// Rounds every point to whole numbers in place; the first n give corners.
void RoundCorners(CObList& outline, double* corners, int n)
{
    int k = 0;
    for (POSITION pos = outline.GetHeadPosition(); pos != nullptr; ++k)
    {
        CPosition* p = static_cast<CPosition*>(outline.GetNext(pos));
        p->Set(double(int(p->GetX())), double(int(p->GetY())), double(int(p->GetZ())));
        // Points from n on are made whole too, but not written: a four-corner outline has a fifth,
        // closing point that would overrun corners[8].
        if (k < n)
        {
            corners[2 * k] = double(p->GetX());
            corners[2 * k + 1] = double(p->GetY());
        }
    }
}

void CommonValues(int piece, double* length, double* width, double* height, double* index,
                  CString* name)
{
    const bool b1 = piece == 1;
    *length = double(b1 ? g_dPiece1Length : g_dPiece2Length);
    *width = double(b1 ? g_dPiece1Width : g_dPiece2Width);
    *height = double(b1 ? g_dPiece1Height : g_dPiece2Height);
    *index = b1 ? g_nPiece1Index : g_nPiece2Index;
    *name = b1 ? g_strPiece1Name : g_strPiece2Name;
}
} // namespace

bool GetStegValues(int* type, double* length, double* width, double* height, double* x, double* y,
                   double* index, CString* name, double* z)
{
    const int piece = ChoosePiece(5, IsWebKind);
    if (piece == 0)
        return false;
    *type = piece == 1 ? g_nPiece1Type : g_nPiece2Type;
    CommonValues(piece, length, width, height, index, name);
    const CPosition& corner = piece == 1 ? g_posPiece1 : g_posPiece2;
    *x = double(corner.GetX());
    *y = double(corner.GetY());
    *z = double(corner.GetZ());
    DeleteListObjects(&OutlineOf(piece));
    return true;
}

bool GetBT4Values(int* type, double* length, double* width, double* height, double corners[8],
                  double* index, CString* name, double*)
{
    const int piece = ChoosePiece(5, IsBT4Kind);
    if (piece == 0)
        return false;
    *type = ZavTyp::kBT4;
    // This must come before the length is worked out from the whole-number corners below, since
    // that result replaces the stored piece length.
    CommonValues(piece, length, width, height, index, name);
    RoundCorners(OutlineOf(piece), corners, 4);
    const double* c = corners;
    *length = double(CalcBT4LengthWidth(width, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]));
    DeleteListObjects(&OutlineOf(piece));
    return true;
}

bool GetBT6Values(int* type, double* length, double* width, double* height, double corners[12],
                  double* index, CString* name, double*)
{
    const int piece = ChoosePiece(7, IsBT6Kind);
    if (piece == 0)
        return false;
    *type = ZavTyp::kBT6;
    CommonValues(piece, length, width, height, index, name);
    RoundCorners(OutlineOf(piece), corners, 6);
    const double* c = corners;
    *length = double(CalcBT6LengthWidth(width, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8],
                                        c[9], c[10], c[11]));
    DeleteListObjects(&OutlineOf(piece));
    return true;
}

bool GetPAFValues(int*, double* owner, double* count, double* height, double* constant,
                  double* zero1, double* zero2, double** points)
{
    if (g_lPocketOutline.IsEmpty())
        return false;
    const int n = int(g_lPocketOutline.GetCount());
    *count = 2.0 * n;
    // n is the full list count, so RoundCorners fills the whole array: 5 points give 10 doubles
    // and *count = 10.
    double* values = new double[2 * n];
    RoundCorners(g_lPocketOutline, values, n);
    *owner = double(g_dPocketOwner);
    *height = double(g_dPiece1Height);
    *constant = 300.0;
    *zero1 = 0.0;
    *zero2 = 0.0;
    *points = values;
    DeleteListObjects(&g_lPocketOutline);
    return true;
}

bool GetDel()
{
    // The value is kept before the clear, so a second call returns false until the flag is set
    // again.
    const bool b = g_bCovered != 0;
    g_bCovered = 0;
    return b;
}
