// Time of the saw-cut geometry per cut on BT4 (box) and BT6 (hexagonal
// prism) beam bodies, and of the plane section it is built on.
#include <benchmark/benchmark.h>

#include "geometry/CZavVectorBalken.h"

namespace
{

Contour3D Bt4Body()
{
    Contour3D c;
    CZavVectorBalken::GetBT4Vertex(2400, 60, 120, 0, 0, 0, 60, 0, 60, 2400, 0, 2400, c);
    return c;
}

Contour3D Bt6Body()
{
    Contour3D c;
    CZavVectorBalken::GetBT6Vertex(2400, 60, 120, 0, 0, 0, 30, -10, 60, 0, 60, 2400, 30, 2410, 0,
                                   2400, c);
    return c;
}

// state.range(0): beam side 2 (top face) or 5 (end cut).
void SawCut(benchmark::State& state, const Contour3D& body)
{
    const int side = static_cast<int>(state.range(0));
    const Vec3 point = side == 5 ? Vec3(0, 0, 60) : Vec3(1200, 30, 120);
    for (auto _ : state)
    {
        CZavVector::SawCutResult r;
        const int rc = CZavVector::SawCutGeometry(point, 15, 20, 90, 4, 0, side, 0, 3, body, r);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(r.cutFace[1].data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SawCutBT4(benchmark::State& state) { SawCut(state, Bt4Body()); }
void BM_SawCutBT6(benchmark::State& state) { SawCut(state, Bt6Body()); }

void BM_SectionBody(benchmark::State& state)
{
    const Contour3D body = state.range(0) == 8 ? Bt4Body() : Bt6Body();
    const CPlane plane(1, 0.2, 0.1, 30);
    Contour3D out;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(CZavVector::SectionBodyByPlane(plane, body, out));
    }
}

} // namespace

BENCHMARK(BM_SawCutBT4)->Arg(2)->Arg(5);
BENCHMARK(BM_SawCutBT6)->Arg(2)->Arg(5);
BENCHMARK(BM_SectionBody)->Arg(8)->Arg(12);
