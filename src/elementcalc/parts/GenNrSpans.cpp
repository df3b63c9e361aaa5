// One row line of the automatic rows: its crossings with the outline, with
// the supporting boards and with their closed cut-out contours, sorted along
// the line; the outline spans cut to the support spans, the cut-outs taken
// out, and every piece long enough made into an NR row of the element.
#include "elementcalc/parts/GenNrRows.h"

#include "calc/CCalculat.h"
#include "elementcalc/parts/GenNr.h"
#include "core/CTools.h"
#include "core/ZavKeyword.h"
#include "core/ZavTyp.h"
#include "model/C3DObject.h"
#include "model/CPP.h"
#include "operations/nails/CNR.h"
#include "platform/CObList.h"
#include "platform/CPtrList.h"
#include "zavfile/CZavFile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace GenNrRows
{
namespace
{
// The insertion command of a new row (the element's placement rule).

// What a crossing is.
constexpr int kPiece = 10;   // the pair starting here is a row piece
constexpr int kOutline = 11; // the outline itself
constexpr int kSupport = 12; // a supporting board's outline
constexpr int kPAF = 13;     // closed contours of a supporting board
constexpr int kPSG = 14;
constexpr int kPSF = 15; // glue areas

// The crossings of one row line; entries are collected at k + 1 and the
// table grows as needed for them. The rests of cut spans are appended only
// while the table's first kTableEntries hold them.
constexpr int kTableEntries = 201;

struct Line
{
    Job& job;
    CPosition ra, rb;
    int k = -1;
    std::vector<int> order;

    Entry& At(int pos)
    {
        if (pos >= int(job.table.size()))
            job.table.resize(pos + 1);
        return job.table[pos];
    }
    void Append(const CPosition& c, int code, C3DObject* owner)
    {
        Entry& e = At(k + 1);
        e.x = c.GetX();
        e.y = c.GetY();
        e.code = code;
        if (owner != nullptr)
            e.owner = owner;
        ++k;
    }
    void AppendPair(const Entry& a, const Entry& b, C3DObject* owner)
    {
        Append(CPosition(a.x, a.y, 0.0), kOutline, owner);
        Append(CPosition(b.x, b.y, 0.0), kOutline, owner);
        At(k - 1).owner = owner;
        At(k).owner = owner;
    }
    bool HasRoomFor(int n) const { return k + n < kTableEntries; }
    Entry& First(int pair) { return job.table[order[2 * pair]]; }
    Entry& Second(int pair) { return job.table[order[2 * pair + 1]]; }
    int Pairs() const { return (k + 1) / 2; }
};

CPosition Vertex(const CPP* p) { return CPosition(p->GetPM1(), p->GetPM2(), 0.0); }

template <class F>
void ForEachEdge(CPtrList* vertices, F f)
{
    const CPP* previous = nullptr;
    for (POSITION pos = vertices ? vertices->GetHeadPosition() : nullptr; pos != nullptr;)
    {
        const CPP* current = static_cast<const CPP*>(vertices->GetNext(pos));
        if (previous != nullptr && current != nullptr)
            f(Vertex(previous), Vertex(current));
        previous = current;
    }
}

bool IsClosed(CPtrList* v)
{
    if (v == nullptr || v->IsEmpty())
        return false;
    const CPP* a = static_cast<const CPP*>(v->GetHead());
    const CPP* b = static_cast<const CPP*>(v->GetTail());
    return a && b && a->GetPM1() == b->GetPM1() && a->GetPM2() == b->GetPM2();
}

void CollectContours(Line& line, CObList* contours, int code, bool bCorrectionSide)
{
    for (POSITION pos = contours ? contours->GetHeadPosition() : nullptr; pos != nullptr;)
    {
        C3DObject* op = static_cast<C3DObject*>(contours->GetNext(pos));
        CPtrList* v = op ? op->GetVertexList() : nullptr;
        if (!IsClosed(v))
            continue;
        if (bCorrectionSide && static_cast<CPP*>(v->GetHead())->GetCorrectionSide() != 1)
            continue;
        ForEachEdge(v, [&](const CPosition& e0, const CPosition& e1) {
            const CPosition c = IntersectSegments(line.ra, line.rb, e0, e1);
            if (!IsNoPoint(c))
                line.Append(c, code, nullptr);
        });
    }
}

void Collect(Line& line)
{
    Job& job = line.job;
    ForEachEdge(job.outline, [&](const CPosition& e0, const CPosition& e1) {
        const CPosition c = IntersectSegments(line.ra, line.rb, e0, e1);
        if (!IsNoPoint(c))
            line.Append(c, kOutline, job.board);
    });
    for (C3DObject* s : job.supports)
    {
        C3DObject* owner = job.layerOffset > 0 ? job.board : s;
        ForEachEdge(s->GetVertexList(), [&](const CPosition& e0, const CPosition& e1) {
            const CPosition c = IntersectSegments(line.ra, line.rb, e0, e1);
            if (!IsNoPoint(c) && IsNoPoint(FindTouchPoint(2, 8, c, line.rb, e0, e1)))
                line.Append(c, kSupport, owner);
        });
        CollectContours(line, s->m_plPAF, kPAF, true);
        CollectContours(line, s->m_plPSG, kPSG, true);
        if (!job.skipGlue)
            CollectContours(line, s->m_plPSF, kPSF, false);
    }
}

// Grouped by code, along the axis (whole units) within a group; equal keys
// keep their collection order. A strict weak ordering, unlike a tolerance.
void Order(Line& line)
{
    line.order.resize(line.k + 1);
    std::iota(line.order.begin(), line.order.end(), 0);
    if (line.k < 2)
        return;
    const Entry& u = line.job.table[line.k - 1];
    const Entry& w = line.job.table[line.k];
    const bool bX = !(u.x == w.x);
    std::vector<Entry>& t = line.job.table;
    std::stable_sort(line.order.begin(), line.order.end(), [&](int a, int b) {
        const int ka = bX ? int(t[a].x) : int(t[a].y);
        const int kb = bX ? int(t[b].x) : int(t[b].y);
        return t[a].code != t[b].code ? t[a].code < t[b].code : ka < kb;
    });
}

// Order entries for positions appended after the sort: the identity.
void ExtendOrder(Line& line)
{
    for (int pos = int(line.order.size()); pos <= line.k; ++pos)
        line.order.push_back(pos);
}

CReal Along(const Entry& e, bool bX) { return bX ? e.x : e.y; }

// Appending may move the table: the entries of pair j are written before.
void CutToSupport(Line& line, int i, int j)
{
    const Entry a = line.First(j), b = line.Second(j);
    const Entry P = line.First(i), Q = line.Second(i);
    const bool bX = !(a.x == b.x);
    const CReal p = Along(P, bX), q = Along(Q, bX), lo = Along(a, bX), hi = Along(b, bX);
    // A span that does not run forward (its crossings shifted out of order
    // by an outline left open or a crossing dropped) supports nothing.
    if (!(p < q))
        return;
    Entry& ja = line.First(j);
    Entry& jb = line.Second(j);
    if (p <= lo && q > lo)
    {
        ja.code = kPiece;
        if (p < hi && q >= hi)
            return;
        jb.x = Q.x, jb.y = Q.y;
        ja.owner = P.owner;
        if (line.HasRoomFor(2))
            line.AppendPair(Q, b, P.owner);
    }
    else if (p < hi && q >= hi)
    {
        ja.x = P.x, ja.y = P.y;
        ja.owner = P.owner;
        ja.code = kPiece;
        if (line.HasRoomFor(2))
            line.AppendPair(a, P, P.owner);
    }
    else if (p >= lo && q <= hi)
    {
        ja.x = P.x, ja.y = P.y;
        jb.x = Q.x, jb.y = Q.y;
        ja.owner = P.owner;
        ja.code = kPiece;
        if (line.HasRoomFor(4))
        {
            line.AppendPair(a, P, P.owner);
            line.AppendPair(Q, b, P.owner);
        }
    }
    ExtendOrder(line);
}

// False when the cut-out pair i has become a piece itself.
bool CutOut(Line& line, int i, int j)
{
    Entry& ja = line.First(j);
    Entry& jb = line.Second(j);
    Entry& P = line.First(i);
    Entry& Q = line.Second(i);
    const bool bX = !(ja.x == jb.x);
    const CReal hp = Along(P, bX), hq = Along(Q, bX), lo = Along(ja, bX), hi = Along(jb, bX);
    if (hp > hq)
        return true; // shifted out of order as a support span can be: no cut-out
    if (lo <= hp && hp <= hi)
    {
        const Entry oldB = jb;
        jb.x = P.x, jb.y = P.y;
        if (lo <= hq && hq <= hi)
        {
            P.x = Q.x, P.y = Q.y;
            Q.x = oldB.x, Q.y = oldB.y;
            P.owner = ja.owner;
            P.code = kPiece;
            return false;
        }
    }
    else if (lo <= hq && hq <= hi)
        ja.x = Q.x, ja.y = Q.y;
    return true;
}

bool MakeRow(Job& job, const Entry& from, const Entry& to)
{
    CReal x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
    const double dx = double(x2 - x1), dy = double(y2 - y1);
    if (!(CReal(std::sqrt(dy * dy + dx * dx)) > 2 * job.margin) || from.owner == nullptr)
        return false;
    const double phi = std::atan2(dy, dx);
    const int sm = int(CReal(std::sin(phi) * job.margin));
    const int cm = int(CReal(std::cos(phi) * job.margin));
    x1 += cm, y1 += sm, x2 -= cm, y2 -= sm;
    const CString text = CString(ZavText::KeywordOf(ZavTyp::kNR)) + L" " +
                         CTools::DoubleToString(x1) + L"," + CTools::DoubleToString(y1) + L"," +
                         CTools::DoubleToString(x2) + L"," + CTools::DoubleToString(y2) + L"," +
                         CTools::DoubleToString(job.spacing) + L"," +
                         CTools::IntToString(job.index) + L";";
    C3DObject* owner = from.owner;
    CNR* row = new CNR(job.owner, true);
    row->SetBreite(owner->GetBreite());
    row->SetLaenge(owner->GetLaenge());
    row->SetHoehe(owner->GetHoehe());
    row->SetInModulList(false);
    row->SetRowKind(job.kind);
    row->SetFromZavLine(text, owner->GetTyp(), owner);
    if (!job.owner->InsertObject(ZavEdit::kInsert, nullptr, row, row->GetParentBauteil(), false))
        return false;
    row->SetId(unsigned((*job.idCounter)++));
    row->SetName(job.kind == 2 || job.kind == 3 ? L"Kleben" : ZavText::KeywordOf(ZavTyp::kNR));
    row->SetZ(job.board->GetZLU());
    return true;
}
} // namespace

void FindSupports(Job& job)
{
    job.supports.clear();
    const int nType = job.board->GetTyp() - job.layerOffset;
    for (POSITION pos = job.objects ? job.objects->GetHeadPosition() : nullptr; pos != nullptr;)
    {
        C3DObject* o = static_cast<C3DObject*>(job.objects->GetNext(pos));
        if (o == nullptr || !o->IsPlatte() || o->GetTyp() != nType)
            continue;
        if (CreateDefaultBoardOutline(job.owner, o))
            job.supports.push_back(o);
    }
}

int RowsOnLine(Job& job, const CPosition& ra, const CPosition& rb)
{
    Line line{job, ra, rb, -1, {}};
    Collect(line);
    if (line.k < 1)
        return 0;
    Order(line);
    for (int i = 0; i < line.Pairs(); ++i)
    {
        if (line.First(i).code != kSupport)
            continue;
        for (int j = 0; 2 * j < line.k; ++j)
            if (line.First(j).code == kOutline)
                CutToSupport(line, i, j);
    }
    for (int i = 0; i < line.Pairs(); ++i)
    {
        const int code = line.First(i).code;
        if (code <= kSupport || code >= 99)
            continue;
        for (int j = 0; 2 * j < line.k; ++j)
            if (line.First(j).code == kPiece && !CutOut(line, i, j))
                break;
    }
    int rows = 0;
    for (int i = 0; i < line.Pairs(); ++i)
        if (line.First(i).code == kPiece && MakeRow(job, line.First(i), line.Second(i)))
            ++rows;
    return rows;
}
} // namespace GenNrRows
