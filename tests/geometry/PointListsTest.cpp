// Point-list operations: boxes, repeated points, simplification, extreme
// points of contour lists, segment chaining, edge choice, profile sides.
#include <gtest/gtest.h>

#include <cmath>
#include <pthread.h>

#include <random>

#include "geometry/CZavVector.h"

namespace
{

// The literal removal: find the first close ring pair, drop its second
// point, start over. The one-pass version must give the same points.
void RemoveByRestart(Contour3D& c)
{
    // Lists of fewer than three points stay as they are, even when their points coincide.
    if (c.size() < 3)
        return;
    // Each round erases one point, so the loop ends. This relies on the length test below finding
    // a pair whenever the count is above zero.
    while (CZavVector::CountCloseNeighbours(c) > 0)
    {
        for (size_t i = 0; i < c.size(); ++i)
        {
            // The last point is paired with the first, so a close closing pair loses point 0, not
            // the last one.
            const size_t j = (i + 1 == c.size()) ? 0 : i + 1;
            if ((c[j] - c[i]).Length() < ZV_EPS)
            {
                c.erase(c.begin() + static_cast<std::ptrdiff_t>(j));
                // The erase has shifted the later indices, so the scan begins again from the
                // front.
                break;
            }
        }
    }
}

} // namespace

TEST(PointLists, BoundingBoxes)
{
    double minX, maxX, minY, maxY, minZ, maxZ;
    // An empty list returns 0 but still writes the box, inverted: the minima hold the largest
    // 32-bit integer and the maxima the smallest.
    EXPECT_EQ(CZavVector::BoundingBox2D(Contour2D(), minX, maxX, minY, maxY), 0);
    EXPECT_EQ(minX, 2147483647.0);
    EXPECT_EQ(minY, 2147483647.0);
    EXPECT_EQ(maxX, -2147483648.0);
    EXPECT_EQ(maxY, -2147483648.0);
    EXPECT_EQ(CZavVector::BoundingBox2D(Contour2D{Vec2(3, -4)}, minX, maxX, minY, maxY), 1);
    EXPECT_EQ(minX, 3.0);
    EXPECT_EQ(maxX, 3.0);
    EXPECT_EQ(minY, -4.0);
    EXPECT_EQ(maxY, -4.0);
    // The limits are taken per axis and mix the points: the largest z comes from the first, the
    // smallest x and z from the second.
    EXPECT_EQ(CZavVector::BoundingBox3D(Contour3D{Vec3(1, 2, 3), Vec3(-1, 5, 0)}, minX, maxX, minY,
                                        maxY, minZ, maxZ),
              1);
    EXPECT_EQ(minX, -1.0);
    EXPECT_EQ(maxY, 5.0);
    EXPECT_EQ(minZ, 0.0);
    EXPECT_EQ(maxZ, 3.0);
}

TEST(PointLists, RemoveDuplicatePointsCases)
{
    Contour3D a{Vec3(0, 0, 0), Vec3(0.0005, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)};
    CZavVector::RemoveDuplicatePoints(a);
    EXPECT_EQ(a, (Contour3D{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)}));
    // The close pair is the closing one, last to first. The first point goes, so the list now
    // starts at (1,0,0) and keeps (0.0002,0,0) at its end.
    Contour3D b{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0.0002, 0, 0)};
    CZavVector::RemoveDuplicatePoints(b);
    EXPECT_EQ(b, (Contour3D{Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0.0002, 0, 0)}));
    // All three points are close to one another, yet two remain: removal stops at that size.
    Contour3D c{Vec3(0, 0, 0), Vec3(0.0002, 0, 0), Vec3(0.0004, 0, 0)};
    CZavVector::RemoveDuplicatePoints(c);
    EXPECT_EQ(c.size(), 2u);
    // A gap of 0.001 is not close, because the comparison with the tolerance is strict.
    Contour3D d{Vec3(0, 0, 0), Vec3(0.001, 0, 0), Vec3(1, 1, 0)};
    EXPECT_EQ(CZavVector::CountCloseNeighbours(d), 0);
    CZavVector::RemoveDuplicatePoints(d);
    EXPECT_EQ(d.size(), 3u);
    Contour2D e{Vec2(0, 0), Vec2(0.0005, 0), Vec2(1, 0), Vec2(1, 1)};
    EXPECT_EQ(CZavVector::CountCloseNeighbours2D(e), 1);
    CZavVector::RemoveDuplicatePoints2D(e);
    EXPECT_EQ(e.size(), 3u);
}

// The one-pass removal keeps the result of the restarting one.
TEST(PointLists, RemoveDuplicatePointsMatchesRestart)
{
    // The fixed seed makes the engine repeat its sequence, and k in the failure message tells
    // which list went wrong.
    std::mt19937 rng(23);
    // Steps range on both sides of the 0.001 tolerance, so a list mixes close and distinct
    // neighbours and has runs of several close points.
    std::uniform_real_distribution<double> step(0.0, 0.0025);
    // Lengths from 0 include the empty list and those too short to be reduced.
    std::uniform_int_distribution<int> len(0, 40);
    for (int k = 0; k < 500; ++k)
    {
        Contour3D c;
        Vec3 p(0, 0, 0);
        const int n = len(rng);
        for (int i = 0; i < n; ++i)
        {
            p += Vec3(step(rng), step(rng) * 0.3, 0.0);
            c.push_back(p);
        }
        // Every third list that is not empty gets an end point 0.0003 from its start, which forces
        // a close closing pair.
        if (k % 3 == 0 && !c.empty())
            c.push_back(c.front() + Vec3(0.0003, 0, 0));
        Contour3D expected = c;
        RemoveByRestart(expected);
        CZavVector::RemoveDuplicatePoints(c);
        EXPECT_EQ(c, expected) << k;
    }
}

TEST(PointLists, SimplifyCases)
{
    struct Case
    {
        double t;
        Contour2D in, out;
    };
    // Cases two and three bracket a deviation of 0.1: the middle point goes at t = 0.1 and stays
    // at 0.09. In case four (3,0) is on the line of the end points but 2 away from the segment
    // (0,0)-(1,0), so it stays.
    const Case cases[] = {
        // The pre-filter skips (0.5, 0) and keeps the last point although it is
        // closer than t; (2, 0) then lies 0.485 from (0,0)-(2,0.5) and goes.
        {1.0, {Vec2(0, 0), Vec2(0.5, 0), Vec2(2, 0), Vec2(2, 0.5)}, {Vec2(0, 0), Vec2(2, 0.5)}},
        {0.1, {Vec2(0, 0), Vec2(1, 0.1), Vec2(2, 0)}, {Vec2(0, 0), Vec2(2, 0)}},
        {0.09, {Vec2(0, 0), Vec2(1, 0.1), Vec2(2, 0)}, {Vec2(0, 0), Vec2(1, 0.1), Vec2(2, 0)}},
        {0.5, {Vec2(0, 0), Vec2(3, 0), Vec2(1, 0)}, {Vec2(0, 0), Vec2(3, 0), Vec2(1, 0)}},
        {0.5, {Vec2(4, 4)}, {Vec2(4, 4)}},
    };
    for (const Case& c : cases)
    {
        Contour2D out;
        EXPECT_EQ(CZavVector::SimplifyPolyline2D(c.t, c.in, out), 1);
        EXPECT_EQ(out, c.out) << c.t;
    }
    // The old point must be gone afterwards: empty input returns 0 and clears the output.
    Contour2D out{Vec2(1, 1)};
    EXPECT_EQ(CZavVector::SimplifyPolyline2D(1.0, Contour2D(), out), 0);
    EXPECT_TRUE(out.empty());
}

namespace
{

// A zig-zag of growing amplitude: every point stays and each split leaves
// the farthest point next to the range's end, so the ranges nest as deep
// as the point count.
Contour2D DeepZigZag(int n)
{
    // The points begin (0, -1), (0.01, 1.001), (0.02, -1.002), each farther from the axis than the
    // one before.
    Contour2D c;
    for (int i = 0; i < n; ++i)
        c.emplace_back(i * 0.01, (i % 2 ? 1.0 : -1.0) * (1.0 + i * 0.001));
    return c;
}

// Carries input and results through the single pointer that a pthread start routine receives; rc
// stays -1 until the call has returned.
struct SimplifyJob
{
    Contour2D in, out;
    int rc = -1;
};

// Has the signature pthread_create asks for. It only stores results, and the test checks them
// after the join.
void* RunSimplify(void* arg)
{
    auto* job = static_cast<SimplifyJob*>(arg);
    job->rc = CZavVector::SimplifyPolyline2D(0.001, job->in, job->out);
    return nullptr;
}

} // namespace

// Fault: the recursion nested as deep as the point count and overflowed the
// stack. Run on a thread with a small stack that a recursion could not use.
TEST(PointLists, SimplifyDeepNestingOnSmallStack)
{
    // The job lives on the test's own stack, so the thread must be joined before this function
    // returns or reads the results.
    SimplifyJob job;
    job.in = DeepZigZag(10000);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 262144 bytes over 10000 nested calls would leave about 26 bytes for each, too little for a
    // stack frame per level.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // Fatal, since there is no thread to join when creation fails.
    ASSERT_EQ(pthread_create(&thread, &attr, RunSimplify, &job), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(job.rc, 1);
    // The swings are about 2 high against a tolerance of 0.001, so no point may be dropped.
    EXPECT_EQ(job.out.size(), job.in.size());
}

TEST(PointLists, SimplifyHundredThousandPoints)
{
    Contour2D line, out;
    const int n = 100000;
    // About eight sine waves of height 0.3 over a length of 1000, smooth enough for long runs of
    // points to collapse.
    for (int i = 0; i < n; ++i)
        line.emplace_back(i * 0.01, 0.3 * std::sin(i * 0.0005));
    EXPECT_EQ(CZavVector::SimplifyPolyline2D(0.001, line, out), 1);
    EXPECT_GT(out.size(), 2u);
    // Fewer than 10000 points may remain, while both end points must survive unchanged.
    EXPECT_LT(out.size(), line.size() / 10);
    EXPECT_EQ(out.front(), line.front());
    EXPECT_EQ(out.back(), line.back());
}

TEST(PointLists, ExtremeOfContours)
{
    // Two points share the largest x of 5, and the last contour is empty and must be passed over.
    const std::vector<Contour3D> list{{Vec3(1, 0, 7), Vec3(5, 1, 8)}, {Vec3(5, 2, 9)}, {}};
    Vec3 p(9, 9, 9);
    EXPECT_EQ(CZavVector::MaxXPointOfContours(list, p), 1);
    // The first of the tied points wins. Its z is 7, taken from the first point of its contour,
    // not its own 8.
    EXPECT_EQ(p, Vec3(5, 1, 7));
    EXPECT_EQ(CZavVector::MaxYPointOfContours(list, p), 1);
    EXPECT_EQ(p, Vec3(5, 2, 9));
    EXPECT_EQ(CZavVector::MinXPointOfContours(list, p), 1);
    EXPECT_EQ(p, Vec3(1, 0, 7));
    // With no contours the call returns 0 and resets the point to the origin.
    EXPECT_EQ(CZavVector::MinYPointOfContours({}, p), 0);
    EXPECT_EQ(p, Vec3(0, 0, 0));
}

TEST(PointLists, TakeSegment)
{
    // The first start is 0.0011 from (1,1), just outside the tolerance; the second is 0.0008 away
    // and matches.
    std::vector<Vec2Pair> segs{Vec2Pair(Vec2(1.0011, 1), Vec2(1, 0)),
                               Vec2Pair(Vec2(1.0008, 1), Vec2(0, 2))};
    Vec2 end;
    EXPECT_TRUE(CZavVector::TakeSegmentStartingAt2D(segs, Vec2(1, 1), end));
    // The end is the segment's own start plus its direction, (1.0008, 1 + 2), not the queried
    // point plus the direction.
    EXPECT_EQ(end, Vec2(1.0008, 3));
    // The match was taken out of the list, so the same query now finds only the segment that is
    // too far away.
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_FALSE(CZavVector::TakeSegmentStartingAt2D(segs, Vec2(1, 1), end));
    std::vector<Vec2Pair> none;
    EXPECT_FALSE(CZavVector::TakeSegmentStartingAt2D(none, Vec2(1, 1), end));
}

TEST(PointLists, FlatterEdge)
{
    const double c30 = std::cos(ZV_PI / 6), s30 = std::sin(ZV_PI / 6);
    const double c60 = std::cos(ZV_PI / 3), s60 = std::sin(ZV_PI / 3);
    // edge 0 horizontal, edge 1 at 30 degrees, edge 2 at 60 degrees.
    const Contour2D c{Vec2(0, 0), Vec2(1, 0), Vec2(1 + c30, s30), Vec2(1 + c30 + c60, s30 + s60)};
    // The horizontal edge loses to the one at 30 degrees. Between 30 and 60 degrees the lower
    // wins, in either argument order.
    EXPECT_EQ(CZavVector::FlatterEdge2D(c, 0, 1), 1);
    EXPECT_EQ(CZavVector::FlatterEdge2D(c, 2, 1), 1);
    EXPECT_EQ(CZavVector::FlatterEdge2D(c, 1, 2), 1);
    const Contour2D flat{Vec2(0, 0), Vec2(1, 0), Vec2(2, 0), Vec2(3, 0)};
    // With both edges horizontal there is no candidate, which gives -1.
    EXPECT_EQ(CZavVector::FlatterEdge2D(flat, 0, 1), -1);
    Contour3D c3;
    CZavVector::ContourTo3D(c, 2.0, c3);
    EXPECT_EQ(CZavVector::FlatterEdge(c3, 0, 2), 2);
}

TEST(PointLists, ProfileSides)
{
    const Vec3 a0(0, 0, 0), a1(0, 0, -1), b0(4, 0, 0), b1(4, 0, -1);
    Contour3D out;
    // The first points run forward through the sides and the last points run back, which closes
    // the outline as a ring.
    CZavVector::JoinProfileSides({{0, {a0, a1}}, {1, {b0, b1}}}, out);
    EXPECT_EQ(out, (Contour3D{a0, b0, b1, a1}));
    // A side with a single point adds it once, not as both top and bottom.
    CZavVector::JoinProfileSides({{0, {a0, a1}}, {1, {b0}}}, out);
    EXPECT_EQ(out, (Contour3D{a0, b0, a1}));
    // One side makes no outline, and the earlier result must be cleared.
    CZavVector::JoinProfileSides({{0, {a0, a1}}}, out);
    EXPECT_TRUE(out.empty());
    double angle = -1;
    EXPECT_TRUE(
        CZavVector::ProfileSideAngle({{0, {a0}}, {1, {b0}}}, Vec2(-5, 0), Vec2(-5, 3), angle));
    EXPECT_NEAR(angle, ZV_PI_HALF, 1e-12);
    // The direction (1,3) has cosine 1 / sqrt(10) against a0-b0, or 71.6 degrees. The result is
    // the full turn less that, about 288.4 degrees.
    EXPECT_TRUE(
        CZavVector::ProfileSideAngle({{0, {a0}}, {1, {b0}}}, Vec2(0, 0), Vec2(1, 3), angle));
    EXPECT_NEAR(angle, 2 * ZV_PI - std::acos(1.0 / std::sqrt(10.0)), 1e-12);
    // Two sides are needed and each must hold a point; otherwise the call returns false.
    EXPECT_FALSE(CZavVector::ProfileSideAngle({{0, {a0}}}, Vec2(0, 0), Vec2(0, 3), angle));
    EXPECT_FALSE(CZavVector::ProfileSideAngle({{0, {a0}}, {1, {}}}, Vec2(0, 0), Vec2(0, 3), angle));
}
