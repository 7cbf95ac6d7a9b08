// The UV preview window's view: pixels per UV unit from the texture aspect, the conversions both
// ways, pan and zoom, the window rectangle and pointer tests, the handle's parts and transforms.
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVView.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cMat3;
using comms::cVec2;

namespace {

// The UV tool registered and active with a 400 x 404 preview window at (100, 50) inside a shown parent.
class UVView : public ::testing::Test {
protected:
    BaseWidget* parent = new BaseWidget;
    BaseWidget* window = new BaseWidget;
    uvtest::FreshUVView view;
    void SetUp() override {
        InstallUV_map_Tool();
        parent->Visible = window->Visible = true;
        parent->AddSubWidget(window);
        window->ScreenX = 100;
        window->ScreenY = 50;
        window->Width = 400;
        window->Height = 404;
        m_uv_map_Tool.UvPreview = window;
        m_uv_map_Tool.Active = true;
    }
    void TearDown() override {
        // The tool is global and outlives the fixture, so the window pointer, the flags and the
        // layout are undone here; left set, they would carry over into the next test with a
        // pointer to a window of this one.
        m_uv_map_Tool.UvPreview = nullptr;
        m_uv_map_Tool.Active = false;
        m_uv_map_Tool.uvBrush = false;
        m_uv_map_Tool.Mesh.Clear();
        delete parent;
        PMS.UVSets.reset_class(&PMS.UVSets);
    }
    // Clears the list before adding, so exactly one UV set is left and its size alone gives the
    // aspect.
    static void TextureSize(int w, int h) {
        PMS.UVSets.reset_class(&PMS.UVSets);
        auto* set = new RTUVSet;
        set->uvTexSizeX = w;
        set->uvTexSizeY = h;
        PMS.UVSets.Add(set);
    }
    static void ExpectPoint(cVec2 got, cVec2 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    }
};

} // namespace

TEST_F(UVView, PixelsPerUnitFollowTheTextureAspect) {
    struct Case {
        int w, h;
        // The longer side gets 400 pixels per unit and the other its share: 400 * 1024 / 2048 =
        // 200. A width of zero gives the same result as a square texture.
        float lx, ly;
    } cases[] = {{2048, 1024, 400, 200}, {1024, 2048, 200, 400}, {1024, 1024, 400, 400}, {0, 1024, 400, 400}};
    for (const Case& c : cases) {
        TextureSize(c.w, c.h);
        InitUV_rect();
        EXPECT_EQ(UVLX, c.lx) << c.w << " x " << c.h;
        EXPECT_EQ(UVLY, c.ly) << c.w << " x " << c.h;
    }
    EXPECT_EQ(UV_rect.x, 100);
    EXPECT_EQ(UV_rect.y, 50);
    EXPECT_EQ(UV_rect.w, 400);
    PMS.UVSets.reset_class(&PMS.UVSets);
    InitUV_rect();
    EXPECT_EQ(UVLY, 400) << "no UV set: aspect 1";

    m_uv_map_Tool.UvPreview = nullptr;
    // 7 is a value none of the cases above yields, so finding it again shows that the call wrote
    // nothing.
    UVLX = 7;
    InitUV_rect();
    EXPECT_EQ(UVLX, 7) << "without a window nothing changes";
}

TEST_F(UVView, ScreenAndUVConvertBackAtAnyZoomAndPan) {
    TextureSize(2048, 1024);
    InitUV_rect();
    ExpectPoint(UV2Scr(cVec2(0, 0)), cVec2(100, 50), "the unit square's corner at zoom 1");
    ExpectPoint(UV2Scr(cVec2(1, 1)), cVec2(500, 250), "the opposite corner");
    for (float zoom : {0.25f, 1.0f, 3.7f})
        for (cVec2 pan : {cVec2(0, 0), cVec2(0.3f, -1.2f)})
            for (cVec2 p : {cVec2(0.1f, 0.9f), cVec2(-2, 5)}) {
                // Both conversions read these globals, so the pair must undo each other under the
                // same zoom and pan. The point (-2, 5) lies outside the unit square and must not
                // be clamped.
                UV_scale = zoom;
                UV_Shift = pan;
                ExpectPoint(Scr2UV(UV2Scr(p)), p, "round trip");
            }
    UV_scale = 2;
    UV_Shift = cVec2(0, 0);
    // At 200 pixels per unit down, (0.5, 0.5) is at (100 + 200, 50 + 100) at zoom 1 too, so
    // doubling the zoom must leave it there.
    ExpectPoint(UV2Scr(cVec2(0.5f, 0.5f)), cVec2(300, 150), "the zoom keeps the centre");
}

TEST_F(UVView, PanAndZoomFollowThePointer) {
    InitUV_rect();
    // The returned zoom accumulates: the first move multiplies it by e, and in the second the
    // equal x and y cancel out, a factor of 1.
    EXPECT_NEAR(ScaleUVPrv(cVec2(100, -100)), std::exp(1.0f), 1e-5f);
    EXPECT_NEAR(ScaleUVPrv(cVec2(50, 50)), std::exp(1.0f), 1e-5f) << "unchanged";
    UV_scale = 2;
    // Pixels are divided by the pixels per unit and by the zoom, so the shift is -0.05 across and
    // 0.1 down.
    MoveUVPrv(cVec2(40, 80));
    EXPECT_NEAR(UV_Shift.x, -40.0f / 400 / 2, 1e-6f);
    EXPECT_NEAR(UV_Shift.y, 80.0f / 400 / 2, 1e-6f) << "the navigation's y points up";
}

TEST_F(UVView, TheWindowCountsOnlyWhileItAndItsAncestorsAreShown) {
    UVRect r = GetUvPrvRect();
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.w, 400);
    EXPECT_EQ(r.h, 404);
    Widgets::MouseX = 500;  // the right edge
    Widgets::MouseY = 454;
    EXPECT_TRUE(m_uv_map_Tool.ForceRadiusChange());
    Widgets::MouseX = 501;
    EXPECT_FALSE(m_uv_map_Tool.ForceRadiusChange());
    // Back inside the window, so the refusal below can come only from the hidden parent.
    Widgets::MouseX = 300;
    parent->Visible = false;
    EXPECT_EQ(GetUvPrvRect().w, 0);
    EXPECT_FALSE(m_uv_map_Tool.ForceRadiusChange());
    parent->Visible = true;
    m_uv_map_Tool.Active = false;
    EXPECT_EQ(GetUvPrvRect().w, 0) << "the tool is not active";
}

TEST_F(UVView, TheBrushWorksOverAFaceOfTheLayout) {
    ClusteredMesh& m = m_uv_map_Tool.Mesh;
    // The face covers 0 to 0.5 both ways, which is x 100 to 300 and y 50 to 250 in window pixels
    // at 400 per unit.
    uvtest::UVFace(m, {cVec2(0, 0), cVec2(0.5f, 0), cVec2(0.5f, 0.5f), cVec2(0, 0.5f)});
    m.RetopoMode = true;
    EXPECT_FALSE(CheckIfOnCluster(150, 120)) << "the brush is off";
    m_uv_map_Tool.uvBrush = true;
    EXPECT_TRUE(CheckIfOnCluster(150, 120));   // uv (0.125, 0.175)
    EXPECT_FALSE(CheckIfOnCluster(450, 400));  // uv (0.875, 0.875)
}

TEST(UVHandle, PartsUnderThePointer) {
    // Part 0 is bounded by a circle, not a square: (-19, -19) is 26.9 from the middle and hits it,
    // (-20, -20) is 28.3 away and hits nothing. -1 means no part.
    struct Case {
        int dx, dy, part;
    } cases[] = {{0, 0, 1},    {27, 0, 0},   {28, 0, -1}, {0, 27, 0},  {-39, 1, 2},  {40, 0, 2},
                 {0, -40, 3},  {0, 40, 3},   {0, -54, 4}, {-55, 0, 4}, {55, 10, 4},  {0, 55, 4},
                 {60, 60, -1}, {-19, -19, 0}, {-20, -20, -1}};
    for (const Case& c : cases) EXPECT_EQ(HandlePartAt(c.dx, c.dy), c.part) << c.dx << ", " << c.dy;
}

TEST(UVHandle, TransformsAboutTheCentre) {
    const cVec2 centre(1, 1);
    // Start and current pointer are the same, so each part must give exactly the identity, with no
    // rounding left over.
    for (int part = 0; part <= 4; ++part)
        EXPECT_EQ(GetTransform(part, cVec2(5, 7), cVec2(5, 7), centre), cMat3::Identity) << "part " << part;
    // Points are row vectors here: the translation sits in m[6] and m[7].
    const auto apply = [](const cMat3& m, cVec2 p) {
        return cVec2(p.x * m.m[0] + p.y * m.m[3] + m.m[6], p.x * m.m[1] + p.y * m.m[4] + m.m[7]);
    };
    // The offset (1, 0) from the centre turns to (0, 1), the x scale of 2 leaves it, the shift
    // makes (3, 1) and the centre brings it to (4, 2). Scaling before turning would give y = 3.
    cVec2 p = apply(Construct2DTransform(centre, cVec2(3, 0), 2, 1, 90), cVec2(2, 1));
    EXPECT_NEAR(p.x, 4, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f) << "rotated, scaled, shifted, back about the centre";
    p = apply(GetTransform(0, cVec2(10, 10), cVec2(13, 6), centre), cVec2(0, 0));
    EXPECT_NEAR(p.x, 3, 1e-5f);
    EXPECT_NEAR(p.y, -4, 1e-5f);
    // The drag starts left of the centre at x = 20, so 10 pixels to the left count as growth by
    // exp(10 / 100). The point one unit right of the centre moves out by that factor.
    p = apply(GetTransform(2, cVec2(10, 10), cVec2(0, 10), cVec2(20, 0)), cVec2(21, 0));
    EXPECT_NEAR(p.x, 20 + std::exp(0.1f), 1e-4f) << "left of the centre a move left widens";
    // Seen from the centre, the pointer goes from (1, 0) to (0, 1), which is 90 degrees.
    const cMat3 turn = GetTransform(4, cVec2(2, 1), cVec2(1, 2), centre);
    p = apply(turn, cVec2(2, 1));
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f) << "a quarter turn of the pointer turns the point with it";
}
