// Contour Booleans (regions with BSP trees) beside Boost.Geometry on the
// same n-gon x m-gon inputs, and the indexed segment chaining beside its
// quadratic form. Prints the time ratios after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "ChainSegmentsReference.h"
#include "geometry/CZavVector.h"

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise, closed
using BMulti = bg::model::multi_polygon<BPolygon>;

namespace
{

// Both sides of each comparison are registered at run time under names that differ just in their
// prefix, so that one can be found from the other. main registers the runs, RatioReporter keeps a
// time per name while they go, and PrintRatios pairs the names once all are done. Fixed random
// seeds give the kernel and its counterpart the same input. The position of a name in this table
// is the operation number passed to the kernel and to BoostOp, so the order here and the cases
// there must change together.
const char* const kOpNames[] = {"AminusB", "BminusA", "Union", "Intersection", "Xor"};

// A star-shaped n-gon: radii jittered around r, so both inputs cross often.
Contour3D Ngon(int n, double cx, double r, unsigned seed)
{
    std::mt19937 rng(seed);
    // For r = 100 the corners lie 85 to 100 from the centre. As the radius stays positive and the
    // angle only grows, the ring runs counter-clockwise and can't cross itself.
    std::uniform_real_distribution<double> jitter(0.85, 1.0);
    Contour3D c;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2 * M_PI * i / n;
        const double rr = r * jitter(rng);
        c.emplace_back(cx + rr * std::cos(a), rr * std::sin(a), 0.0);
    }
    // The ring is left open: the first point is not repeated, so callers that need a closed ring
    // close it themselves.
    return c;
}

BPolygon ToBoost(const Contour3D& c)
{
    BPolygon p;
    for (const Vec3& v : c)
        bg::append(p.outer(), BPoint(v.x, v.y));
    // BPolygon is a closed type, so the first point is repeated at the end. The contour must not
    // be empty, as front() is read.
    bg::append(p.outer(), BPoint(c.front().x, c.front().y));
    bg::correct(p);
    return p;
}

void BoostOp(int op, const BPolygon& a, const BPolygon& b, BMulti& out)
{
    // The output is reused by every iteration, so it is emptied here to keep one result from
    // mixing with the next.
    out.clear();
    switch (op)
    {
    case 0: bg::difference(a, b, out); break;
    case 1: bg::difference(b, a, out); break;
    case 2: bg::union_(a, b, out); break;
    case 3: bg::intersection(a, b, out); break;
    default: bg::sym_difference(a, b, out); break;
    }
}

void BM_Kernel(benchmark::State& state, int op)
{
    const Contour3D a = Ngon(static_cast<int>(state.range(0)), 0.0, 100.0, 1);
    // The centres are 40 apart and the radii at least 85, so the two shapes overlap deeply and
    // neither is a trivial case.
    const Contour3D b = Ngon(static_cast<int>(state.range(1)), 40.0, 100.0, 2);
    std::vector<Contour3D> out;
    for (auto _ : state)
    {
        CZavVector::CombineContoursXY(op, a, b, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Boost(benchmark::State& state, int op)
{
    // The conversion stays outside the timed loop, so Boost is not charged for it.
    const BPolygon a = ToBoost(Ngon(static_cast<int>(state.range(0)), 0.0, 100.0, 1));
    const BPolygon b = ToBoost(Ngon(static_cast<int>(state.range(1)), 40.0, 100.0, 2));
    BMulti out;
    for (auto _ : state)
    {
        BoostOp(op, a, b, out);
        benchmark::DoNotOptimize(out.data());
    }
}

std::vector<Vec2Pair> ShuffledRingSegments(int n)
{
    // With radius 1000 even 16384 corners stay over 0.3 apart, far above the 0.001 within which
    // the reference chaining takes two points as equal.
    const Contour3D c = Ngon(n, 0.0, 1000.0, 3);
    std::vector<Vec2Pair> segs;
    for (int i = 0; i < n; ++i)
    {
        const Vec3& p = c[i];
        // The modulo closes the ring: for n = 256, edge 255 runs back to point 0.
        const Vec3& q = c[(i + 1) % n];
        // A segment is a start point and the offset to its end, not two points.
        segs.emplace_back(Vec2(p.x, p.y), Vec2(q.x - p.x, q.y - p.y));
    }
    // The fixed seed gives both chaining runs the same disorder.
    std::shuffle(segs.begin(), segs.end(), std::mt19937(4));
    return segs;
}

void BM_ChainIndexed(benchmark::State& state)
{
    const std::vector<Vec2Pair> segs = ShuffledRingSegments(static_cast<int>(state.range(0)));
    std::vector<Contour2D> out;
    for (auto _ : state)
    {
        CZavVector::ChainSegments2D(segs, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ChainQuadratic(benchmark::State& state)
{
    const std::vector<Vec2Pair> segs = ShuffledRingSegments(static_cast<int>(state.range(0)));
    std::vector<Contour2D> out;
    for (auto _ : state)
    {
        chainref::ChainSegments(segs, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void SizePairs(benchmark::internal::Benchmark* b)
{
    for (int n : {16, 64, 256, 1024, 4096})
        b->Args({n, n});
    // The lopsided pairs show whether the cost follows the larger input, and whether it matters
    // which side that is.
    b->Args({4096, 16});
    b->Args({16, 4096});
    b->Unit(benchmark::kMillisecond);
}

void RegisterAll()
{
    for (int op = 0; op < 5; ++op)
    {
        benchmark::RegisterBenchmark((std::string("Kernel/") + kOpNames[op]).c_str(), BM_Kernel, op)
            ->Apply(SizePairs);
        benchmark::RegisterBenchmark((std::string("Boost/") + kOpNames[op]).c_str(), BM_Boost, op)
            ->Apply(SizePairs);
    }
    for (int n : {256, 1024, 4096, 16384})
    {
        benchmark::RegisterBenchmark("Chain/Indexed", BM_ChainIndexed)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Chain/Quadratic", BM_ChainQuadratic)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
}

// Console output as usual, and the real time of every run kept by name.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const
    {
        std::printf("\nratio = kernel time / other time (below 1: the kernel is faster)\n");
        for (const auto& [name, t] : m_times)
        {
            PrintPair(name, "Kernel/", "Boost/", t);
            PrintPair(name, "Chain/Indexed", "Chain/Quadratic", t);
        }
    }

private:
    void PrintPair(const std::string& name, const std::string& ours, const std::string& theirs,
                   double t) const
    {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Names of the other side drop out here, so each pair is printed once.
        if (name.rfind(ours, 0) != 0)
            return;
        // "Kernel/Union/64/64" loses its prefix and becomes "Boost/Union/64/64".
        const auto other = m_times.find(theirs + name.substr(ours.size()));
        // The partner is absent when a filter on the command line left it out.
        if (other == m_times.end() || other->second <= 0)
            return;
        std::printf("%-40s %10.3f\n", name.c_str(), t / other->second);
    }
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
