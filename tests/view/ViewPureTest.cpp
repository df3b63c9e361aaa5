// Table tests of the view's plain rules: the fit and the zoom steps of the
// projection, the zoom rectangle, the rotation wrap, the choice among pick
// hits, the order of the light calls and the visibility flags.
#include "view/CLightCalls.h"
#include "view/CLightSource.h"
#include "view/CPickHits.h"
#include "view/CViewFlags.h"
#include "view/CViewProjection.h"

#include "core/CTools.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Runs the view's rules on hand-made values, without a window or a GL context. The projection
// tests set a pending change (zoom, pan or rectangle) and then apply it, since the stored window
// edges move only in the applying call. The pick tests feed hit buffers built word by word to
// ProcessHitRecords and compare the names it chooses. The light tests replace the GL interface
// with a recorder and compare the sequence of calls as text. The flag tests start from a fresh
// set, where every family is shown, and check which ones a toggle flips.
CViewElementBounds Bounds(double maxX, double maxY, float extent)
{
    // Only the maxima are set here; the other fields keep their defaults. Length and width repeat
    // the maxima, as for an element that starts at the origin.
    CViewElementBounds b;
    b.rMaxX = CReal(maxX);
    b.rMaxY = CReal(maxY);
    b.fMaxExtent = extent;
    b.dLength = maxX;
    b.dWidth = maxY;
    return b;
}
} // namespace

TEST(ViewProjection, FitRuleByProportions)
{
    struct Case
    {
        double maxX, maxY;
        int w, h;
        float top, right;
    };
    // Row 1: top = 0.55 * 1000 = 550 and right = 550 * 400 / 200 = 1100. Row 2: right = 1.1 * 3000
    // = 3300 and top = 3300 * 400 / 800 = 1650, which already covers 2800 / 2 = 1400. Row 3: a
    // factor of 1.8 gives only 5400 / 4 = 1350, so 1.9 is taken, with right = 5700 and top = 1425.
    const Case cases[] = {
        // square element in a wide window: second rule, top = 0.55 * largest y
        {1000, 1000, 400, 200, 550.0f, 1100.0f},
        // long element in a wide window: first rule, f = 1.1 covers it
        {6000, 2800, 800, 400, 1650.0f, 3300.0f},
        // long element in a low window: f grows until top >= maxY / 2
        {6000, 2800, 800, 200, 1425.0f, 5700.0f},
    };
    for (const Case& c : cases)
    {
        CViewProjection p;
        ASSERT_TRUE(p.UpdateProjectionBounds(true, c.w, c.h, Bounds(c.maxX, c.maxY, 6000)));
        EXPECT_NEAR(p.m_fTop, c.top, 1.0f) << c.maxX << " " << c.w;
        EXPECT_GE(p.m_fTop, c.maxY / 2 - 0.01);
        if (c.maxX <= c.maxY)
        {
            EXPECT_NEAR(p.m_fRight, c.right, 1.0f);
        }
        // After a fit the window lies symmetrically around the origin; the zoom rectangle tests
        // below rely on this for their pixel arithmetic.
        EXPECT_EQ(p.m_fLeft, -p.m_fRight);
        EXPECT_EQ(p.m_fBottom, -p.m_fTop);
        EXPECT_EQ(p.m_fOrthoFar, 6000.0f);
        EXPECT_TRUE(p.HasAllSaved());
        EXPECT_EQ(p.m_bRefit, 0);
    }
}

TEST(ViewProjection, NarrowWindowRepeatsFirstRuleWithGrowingFactor)
{
    CViewProjection p;
    p.UpdateProjectionBounds(true, 800, 200, Bounds(6000, 2800, 6000));
    // right = f * 3000 with f the first of 1.1, 1.2, ... giving top >= 1400
    const double f = p.m_fRight / 3000.0;
    EXPECT_NEAR(f, 1.9, 1e-4);
    EXPECT_GE(p.m_fTop, 1400.0f);
    // One factor step less must fall short, which proves the growth stopped at the first factor
    // that fits: 1.8 * 3000 * 200 / 800 = 1350, below 1400.
    EXPECT_LT((f - 0.1) * 3000.0 * 200 / 800, 1400.0);
}

TEST(ViewProjection, ZoomStepsByTenPercentAndStopAtSixTimesTheExtent)
{
    CViewProjection p;
    const CViewElementBounds b = Bounds(1000, 1000, 1000);
    p.UpdateProjectionBounds(true, 400, 400, b);
    // The fit gives -550 to 550, so w0 is 1100.
    const float w0 = p.m_fRight - p.m_fLeft;
    bool bLeave = false;
    p.ZoomIn(&bLeave);
    ASSERT_TRUE(p.UpdateProjectionBounds(false, 400, 400, b));
    EXPECT_NEAR(p.m_fRight - p.m_fLeft, w0 / 1.1f, 0.5f);
    // The factor must fall back to 1 once applied; otherwise a later update, say for a resize,
    // would zoom again.
    EXPECT_EQ(p.m_fZoomFactor, 1.0f) << "the one-shot factor is consumed";
    p.ZoomOut();
    ASSERT_TRUE(p.UpdateProjectionBounds(false, 400, 400, b));
    EXPECT_NEAR(p.m_fRight - p.m_fLeft, w0, 0.5f);
    int nSteps = 0;
    // The break comes before the increment, so nSteps counts accepted steps only. The limit of 100
    // ends the loop should the projection never refuse a step.
    for (; nSteps < 100; ++nSteps)
    {
        p.ZoomOut();
        if (!p.UpdateProjectionBounds(false, 400, 400, b))
            break;
    }
    // The refused step must leave the last accepted width in place, so this is still a usable
    // window.
    const float w = p.m_fRight - p.m_fLeft;
    EXPECT_LT(w, 6000.0f);
    EXPECT_GE(w * 1.1f, 6000.0f) << "stopped at the first step beyond six times the extent";
    // From 1100 to 6000 takes ln(5.4545) / ln(1.1) = 17.8 steps. The 18th would give about 6116
    // and is refused, so 17 are accepted, ending near 5560.
    EXPECT_EQ(nSteps, static_cast<int>(std::ceil(std::log(6000.0 / w0) / std::log(1.1))) - 1);
}

TEST(ViewProjection, PanMovesTheWindowTheOtherWay)
{
    CViewProjection p;
    const CViewElementBounds b = Bounds(1000, 1000, 1000);
    p.UpdateProjectionBounds(true, 400, 400, b);
    const float l0 = p.m_fLeft;
    p.PanStep(0, true);
    p.UpdateProjectionBounds(false, 400, 400, b);
    // The left edge goes from -550 to -555. Moving the window left makes the element appear to
    // move right, hence the opposite sign.
    EXPECT_FLOAT_EQ(p.m_fLeft, l0 - 5);
    p.PanStep(0, false);
    p.UpdateProjectionBounds(false, 400, 400, b);
    EXPECT_FLOAT_EQ(p.m_fLeft, l0);
}

TEST(ViewProjection, ZoomRectangleBecomesTheWindow)
{
    CViewProjection p;
    const CViewElementBounds b = Bounds(1000, 1000, 1000);
    p.UpdateProjectionBounds(true, 400, 400, b); // window -550..550 both ways
    // left half, top half: pixels (0,0)-(200,200) of a 400 x 400 window
    p.SetRubberRect(0, 0, 200, 200);
    ASSERT_TRUE(p.ApplyZoomRect(400, 400, 400));
    EXPECT_NEAR(p.m_fLeft, -550, 0.01);
    EXPECT_NEAR(p.m_fRight, 0, 0.01);
    EXPECT_NEAR(p.m_fBottom, 0, 0.01);
    EXPECT_NEAR(p.m_fTop, 550, 0.01);
    // a wide rectangle keeps the window's proportions around its centre
    CViewProjection q;
    q.UpdateProjectionBounds(true, 400, 400, b);
    // The rectangle is 200 x 100 pixels, or 550 x 275 units. The window is square, so the height
    // grows to 550 instead of the picture being stretched.
    q.SetRubberRect(100, 150, 300, 250);
    ASSERT_TRUE(q.ApplyZoomRect(400, 400, 400));
    EXPECT_NEAR(q.m_fRight - q.m_fLeft, 550, 0.01);
    EXPECT_NEAR(q.m_fTop - q.m_fBottom, 550, 0.01);
    // The tolerance of 3 units allows for an offset of about one pixel (2.75 units).
    EXPECT_NEAR((q.m_fTop + q.m_fBottom) / 2, 0, 3.0);
}

// Fault mended: an unset or empty zoom rectangle turned the window into
// garbage (unset corners) or an empty window that nothing could draw.
TEST(ViewProjection, EmptyOrUnsetZoomRectangleLeavesTheWindow)
{
    CViewProjection p;
    p.UpdateProjectionBounds(true, 400, 400, Bounds(1000, 1000, 1000));
    // Both are kept from the fit, since a refused rectangle must report false and also leave the
    // edges untouched.
    const float l = p.m_fLeft, t = p.m_fTop;
    EXPECT_FALSE(p.ApplyZoomRect(400, 400, 400)) << "unset";
    p.SetRubberRect(10, 10, 10, 200);
    EXPECT_FALSE(p.ApplyZoomRect(400, 400, 400)) << "no width";
    EXPECT_EQ(p.m_fLeft, l);
    EXPECT_EQ(p.m_fTop, t);
}

TEST(ViewProjection, RotationWrap)
{
    struct Case
    {
        float start;
        int step;
        bool positive;
        float result;
    };
    // Going below zero restarts from 360 rather than carrying the remainder: 5 - 7 gives 353, not
    // 358. Upwards the remainder is carried, so 359 + 2 gives 1. Exactly 360 is left as it is and
    // not turned into 0.
    const Case cases[] = {{0, 7, false, 353}, {5, 7, false, 353}, {358, 2, true, 360},
                          {359, 2, true, 1},  {10, 2, false, 8},  {0, 2, true, 2}};
    for (const Case& c : cases)
    {
        CViewProjection p;
        p.m_nTurnStep = c.step;
        p.m_fRotY = c.start;
        p.RotateStep(1, c.positive);
        EXPECT_FLOAT_EQ(p.m_fRotY, c.result) << c.start << " " << c.step;
    }
}

TEST(ViewProjection, PerspectiveAndBackScaleByPointSeventeen)
{
    CViewProjection p;
    p.UpdateProjectionBounds(true, 400, 400, Bounds(1000, 1000, 1000));
    const float r = p.m_fRight;
    p.ScaleProjection(true);
    EXPECT_FLOAT_EQ(p.m_fRight, r * 0.17f);
    p.ScaleProjection(false);
    // Scaling back divides by the same factor, so 550 becomes 93.5 and then 550 again, apart from
    // float rounding. Switching the view mode back and forth must not make the window drift.
    EXPECT_NEAR(p.m_fRight, r, 0.01);
}

// ---- hits ---------------------------------------------------------------------------------

namespace
{
// Records as {names..., depth}; one name per record unless given.
std::vector<uint32_t> Hits(std::initializer_list<std::vector<uint32_t>> recs)
{
    std::vector<uint32_t> buf;
    for (const auto& r : recs)
    {
        // The words follow the layout of an OpenGL selection buffer: name count, nearest depth,
        // farthest depth, then the names. {5020, 100} becomes 1, 100, 110, 5020. A record needs at
        // least its depth, since back() on an empty list is undefined.
        buf.push_back(static_cast<uint32_t>(r.size() - 1));
        buf.push_back(r.back());
        buf.push_back(r.back() + 10);
        buf.insert(buf.end(), r.begin(), r.end() - 1);
    }
    return buf;
}
} // namespace

TEST(PickHits, ChoiceTable)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> buf;
        int nHits;
        bool walked;
        uint32_t best, previous, other;
    };
    // A name becomes the best only if its depth is strictly smaller, so a tie keeps the earlier
    // record. The previous best is the name that the winner replaced, and stays 0 if there was
    // none. A record holding a 0 among its names cannot win even when nearer (50 against 200), but
    // its name can still be reported as the other object. In the last row a signed comparison
    // would take 0x90000000 as negative and wrongly prefer 5020.
    const Case cases[] = {
        {"axis only", Hits({{0, 100}}), 1, false, 0, 0, 0},
        {"overflow", Hits({{5020, 100}}), -1, false, 0, 0, 0},
        {"one object", Hits({{5020, 100}}), 1, true, 5020, 0, 0},
        {"nearest wins", Hits({{5020, 300}, {5040, 100}}), 2, true, 5040, 5020, 5020},
        {"tie: first wins", Hits({{5020, 100}, {5040, 100}}), 2, true, 5020, 0, 5040},
        {"axis in front is skipped", Hits({{0, 50}, {5060, 100}}), 2, true, 5060, 0, 0},
        {"module against stud", Hits({{5100, 400}, {5020, 100}}), 2, true, 5020, 5100, 5100},
        {"names with a 0 are not eligible", Hits({{5020, 0, 50}, {5040, 200}}), 2, true, 5040, 0,
         5020},
        {"vertex block names", Hits({{5021, 100}}), 1, true, 5021, 0, 0},
        {"depth compared unsigned", Hits({{5020, 0x90000000u}, {5040, 0x10000000u}}), 2, true, 5040,
         5020, 5020},
    };
    for (const Case& c : cases)
    {
        // The buffer length goes in beside the hit count, because the count alone does not tell
        // how many words may be read.
        const CPickChoice r =
            ProcessHitRecords(c.buf.data(), static_cast<int>(c.buf.size()), c.nHits);
        EXPECT_EQ(r.bWalked, c.walked) << c.what;
        EXPECT_EQ(r.nBestName, c.best) << c.what;
        EXPECT_EQ(r.nPreviousBest, c.previous) << c.what;
        EXPECT_EQ(r.nFirstOther, c.other) << c.what;
    }
}

TEST(PickHits, RecordsAreWalkedByTheirNameCount)
{
    // the first record holds two names: a fixed skip of four words would
    // read the second record from the wrong place
    const std::vector<uint32_t> buf = Hits({{0, 5000, 10}, {5040, 100}, {5060, 50}});
    // The first record takes five words, so a skip of four would land on the name 5000 and read it
    // as a name count. It is also the nearest at depth 10, yet its 0 name keeps it from winning.
    const CPickChoice r = ProcessHitRecords(buf.data(), static_cast<int>(buf.size()), 3);
    EXPECT_EQ(r.nBestName, 5060u);
    EXPECT_EQ(r.nPreviousBest, 5040u);
}

TEST(PickHits, TruncatedBufferReadsOnlyWholeRecords)
{
    std::vector<uint32_t> buf = Hits({{5020, 100}, {5040, 50}});
    // This cuts off the name of the second record. That record is nearer (50 against 100), so
    // choosing 5020 shows that it was dropped whole and not judged by its depth alone.
    buf.resize(buf.size() - 1);
    const CPickChoice r = ProcessHitRecords(buf.data(), static_cast<int>(buf.size()), 2);
    EXPECT_EQ(r.nBestName, 5020u);
}

// ---- lights ------------------------------------------------------------------------------

namespace
{
// Stands in for the GL interface and writes down each state-changing call as a short text, so
// order and parameters can be compared without a GL context. Colours and vectors are left out of
// the text; only the single float values of Lightf are recorded, cut to whole numbers.
class CRecordingLightCalls : public CLightCalls
{
public:
    std::vector<std::string> calls;
    // This fixes the number of leading disables at 8, which is why the tests start comparing at
    // index 8.
    int GetMaxLights() override { return 8; }
    void Enable(unsigned cap, bool on) override
    {
        calls.push_back((on ? "enable " : "disable ") + Cap(cap));
    }
    void LightModelAmbient(const float*) override { calls.push_back("ambient model"); }
    void Lightfv(int n, unsigned p, const float*) override
    {
        calls.push_back("light" + std::to_string(n) + " " + Param(p));
    }
    void Lightf(int n, unsigned p, float f) override
    {
        calls.push_back("light" + std::to_string(n) + " " + Param(p) + "=" +
                        std::to_string(static_cast<int>(f)));
    }
    void Materialfv(unsigned p, const float*) override { calls.push_back("material " + Param(p)); }
    void Materiali(unsigned p, int) override { calls.push_back("material " + Param(p)); }
    void ColorMaterialFrontAmbientDiffuse() override { calls.push_back("color material"); }
    void BlendAlpha() override { calls.push_back("blend"); }

private:
    static std::string Cap(unsigned c)
    {
        if (c == GL_COLOR_MATERIAL)
            return "colormat";
        // GL numbers its lights consecutively from GL_LIGHT0, so the difference is the light's
        // index.
        return "light" + std::to_string(c - GL_LIGHT0);
    }
    static std::string Param(unsigned p)
    {
        switch (p)
        {
        case GL_SPECULAR: return "specular";
        case GL_DIFFUSE: return "diffuse";
        case GL_AMBIENT: return "ambient";
        case GL_POSITION: return "position";
        case GL_SPOT_DIRECTION: return "spotdir";
        case GL_SPOT_CUTOFF: return "cutoff";
        case GL_SPOT_EXPONENT: return "exponent";
        case GL_SHININESS: return "shininess";
        // A parameter not listed here shows up as "?" in the text and so fails the comparison
        // instead of passing unnoticed.
        default: return "?";
        }
    }
};

std::string Join(const std::vector<std::string>& v, size_t from, size_t n)
{
    std::string s;
    // The range is clipped to the recorded calls, so a sequence that is too short gives a shorter
    // text and a failed comparison, not a read past the end.
    for (size_t i = from; i < from + n && i < v.size(); ++i)
        s += (s.empty() ? "" : ", ") + v[i];
    return s;
}
} // namespace

TEST(LightCalls, OrderForLightZeroAndOne)
{
    CLightSource l0, l1, l2;
    l0.SetEnabled(1); // positional, no spot, colour material
    l1.SetEnabled(1);
    l1.SetSpotEnabled(1);
    l1.SetSpotCutoff(30);
    l1.SetSpotExponent(100);
    // l2 switched off: only its disable
    CRecordingLightCalls gl;
    CLightSource* pZero = ApplyLightSources({&l0, &l1, &l2}, gl);
    // The result is the caller's own object for light 0, not a copy, so it is valid only as long
    // as that object lives.
    EXPECT_EQ(pZero, &l0);
    // 8 disables, then light 0
    EXPECT_EQ(Join(gl.calls, 8, 13),
              "disable light0, disable colormat, ambient model, light0 specular, light0 diffuse, "
              "light0 ambient, light0 position, light0 cutoff=180, enable light0, "
              "material specular, material shininess, enable colormat, color material");
    // Blending is set once, between light 0 and light 1. A spot light also sends its direction and
    // exponent, and it is enabled only after its parameters are set.
    EXPECT_EQ(Join(gl.calls, 21, 9),
              "blend, disable light1, light1 specular, light1 diffuse, light1 ambient, "
              "light1 position, light1 spotdir, light1 cutoff=30, light1 exponent=100");
    // Light 2 is in the list but off, and light 3 has no source at all; both get just a disable.
    EXPECT_EQ(Join(gl.calls, 30, 3), "enable light1, disable light2, disable light3");
}

TEST(LightCalls, DisabledLightZeroStillSetsAmbientAndOwnMaterial)
{
    CLightSource l0;
    l0.SetColorMaterial(0);
    CRecordingLightCalls gl;
    ApplyLightSources({&l0}, gl);
    // No light parameter and no enable appears for the light that is off. With colour material
    // off, the ambient and diffuse material are sent directly, in place of the enable and the
    // colour material call seen with light 0 above.
    EXPECT_EQ(Join(gl.calls, 8, 8),
              "disable light0, disable colormat, ambient model, material ambient, "
              "material diffuse, material specular, material shininess, blend");
}

TEST(LightCalls, DefaultRecordIsOffWithFixedDefaults)
{
    CLightSource l;
    EXPECT_EQ(l.IsEnabled(), 0);
    EXPECT_EQ(l.GetPointerSize(), 5);
    EXPECT_EQ(l.GetSawWidth(), 6);
    EXPECT_EQ(l.Position()[3], 1.0f);
    l.SetPosition(1, 2, 3);
    // A w of 1 makes the light positional in GL, while 0 would make it directional, so setting the
    // three coordinates must not disturb it.
    EXPECT_EQ(l.Position()[3], 1.0f) << "w keeps its value";
}

// ---- visibility flags ----------------------------------------------------------------------

TEST(ViewFlags, TogglingCodesAndFamilies)
{
    struct Case
    {
        int toggled; // code passed
        int family;  // flag that must flip (-1: none)
    };
    // A numbered family reacts to its first code only: 19 flips PLI, while 20 and 99 flip nothing.
    // Some families have two codes that both flip them, such as 10 and 56 for the saw cuts.
    const Case cases[] = {{2, CViewFlags::kOG},
                          {8, CViewFlags::kBT6},
                          {19, CViewFlags::kPLI},
                          {20, -1},
                          {99, -1},
                          {28, CViewFlags::kPLA},
                          {37, CViewFlags::kSLI},
                          {46, CViewFlags::kSLA},
                          {12, CViewFlags::kDrillings},
                          {13, -1},
                          {10, CViewFlags::kSawCuts},
                          {56, CViewFlags::kSawCuts},
                          {16, CViewFlags::kMillings},
                          {57, CViewFlags::kMillings},
                          {60, CViewFlags::kNR},
                          {67, CViewFlags::kMPL},
                          {83, CViewFlags::kTXT},
                          {9, -1}};
    for (const Case& c : cases)
    {
        CViewFlags f;
        f.ToggleTypeFlag(c.toggled);
        // All the families are checked, not just the expected one, so a toggle that also changes a
        // neighbour fails. With -1 no index matches, and every family must still be shown.
        for (int i = 0; i < static_cast<int>(CViewFlags::kCount); ++i)
            EXPECT_EQ(f.IsFamilyShown(i), i != static_cast<int>(c.family))
                << c.toggled << " family " << i;
    }
}

TEST(ViewFlags, LayerCommandTogglesEachFamilyOnce)
{
    // "PL&I" passes PLI1..PLI10 and SLI1..SLI10
    CViewFlags f;
    // The loop passes ten codes per family. If each of them flipped the flag, the even number of
    // flips would end where it began, with the family still shown; only the pass with n = 0 may
    // count.
    for (int n = 0; n < 10; ++n)
    {
        f.ToggleTypeFlag(CTools::GetLayerTypeShifted(19, n));
        f.ToggleTypeFlag(CTools::GetLayerTypeShifted(37, n));
    }
    EXPECT_FALSE(f.IsShown(19));
    EXPECT_FALSE(f.IsShown(99)) << "PLI10 reads the PLI flag";
    EXPECT_FALSE(f.IsShown(101));
    // 28 belongs to PLA, which the command does not touch.
    EXPECT_TRUE(f.IsShown(28));
    EXPECT_TRUE(f.IsShown(9)) << "codes of no family are shown";
}
