// Benchmarks of the kernel's point-list and polygon hot paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "geometry/CZavVector.h"

namespace
{

// A star-shaped ring of n points, radius between 50 and 100.
Contour2D StarPolygon(int n)
{
    Contour2D c;
    c.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const double a = 2.0 * ZV_PI * i / n;
        // Even points lie on radius 50 and odd ones on 100, which gives a spike at every second
        // point. The ring is left open: the last point does not repeat the first.
        const double r = (i % 2) ? 100.0 : 50.0;
        c.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return c;
}

void BM_PointInPolygon10000(benchmark::State& state)
{
    const Contour2D poly = StarPolygon(10000);
    // A fixed seed gives every run the same points, so times stay comparable.
    std::mt19937 rng(1);
    // Reaches past the outer radius of 100, so the points can fall inside, between the spikes or
    // outside.
    std::uniform_real_distribution<double> u(-110.0, 110.0);
    std::vector<Vec2> pts;
    for (int i = 0; i < 64; ++i)
        pts.emplace_back(u(rng), u(rng));
    size_t k = 0;
    for (auto _ : state)
    {
        // Cycles through the 64 points, one test per iteration, so the time is not that of a
        // single lucky position.
        benchmark::DoNotOptimize(CZavVector::IsPointInPolygon2D(pts[k++ % pts.size()], poly, true));
    }
}
BENCHMARK(BM_PointInPolygon10000);

void BM_Simplify100000(benchmark::State& state)
{
    Contour2D line;
    std::mt19937 rng(2);
    // The deviation is a fifth of the 0.01 passed to the simplification, so the noise is mostly
    // below it while the sine wave is far above.
    std::normal_distribution<double> noise(0.0, 0.002);
    for (int i = 0; i < 100000; ++i)
        line.emplace_back(i * 0.01, 5.0 * std::sin(i * 0.001) + noise(rng));
    Contour2D out;
    for (auto _ : state)
    {
        CZavVector::SimplifyPolyline2D(0.01, line, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["kept"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Simplify100000)->Unit(benchmark::kMillisecond);

// 10,000 points where every other point nearly repeats its neighbour.
void BM_RemoveDuplicates10000(benchmark::State& state)
{
    Contour3D base;
    for (int i = 0; i < 5000; ++i)
    {
        const Vec3 p(i * 0.5, std::sin(i * 0.01), 0.0);
        base.push_back(p);
        // The copy lies about 0.00022 from its point, while the next pair is 0.5 further on.
        base.push_back(p + Vec3(0.0002, 0.0001, 0.0));
    }
    for (auto _ : state)
    {
        // The removal works in place, so each pass needs a fresh copy; copying is part of the
        // time.
        Contour3D c = base;
        CZavVector::RemoveDuplicatePoints(c);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_RemoveDuplicates10000)->Unit(benchmark::kMicrosecond);

} // namespace

namespace
{

// The former removal: restart from the first pair after every removal.
void RemoveByRestart(Contour3D& c)
{
    if (c.size() < 3)
        return;
    while (CZavVector::CountCloseNeighbours(c) > 0)
    {
        for (size_t i = 0; i < c.size(); ++i)
        {
            // The last point is paired with the first, so the list is treated as a closed ring; in
            // that pair it is the first point that gets erased.
            const size_t j = (i + 1 == c.size()) ? 0 : i + 1;
            if ((c[j] - c[i]).Length() < ZV_EPS)
            {
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(j));
                // Starting over makes this quadratic: each removal counts the whole list again and
                // walks past all the pairs already cleaned.
                break;
            }
        }
    }
}

void BM_RemoveDuplicatesRestart10000(benchmark::State& state)
{
    // The same points as in BM_RemoveDuplicates10000, so the two times can be set side by side;
    // mind that this one is reported in milliseconds and the other in microseconds.
    Contour3D base;
    for (int i = 0; i < 5000; ++i)
    {
        const Vec3 p(i * 0.5, std::sin(i * 0.01), 0.0);
        base.push_back(p);
        base.push_back(p + Vec3(0.0002, 0.0001, 0.0));
    }
    for (auto _ : state)
    {
        Contour3D c = base;
        RemoveByRestart(c);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_RemoveDuplicatesRestart10000)->Unit(benchmark::kMillisecond);

} // namespace
