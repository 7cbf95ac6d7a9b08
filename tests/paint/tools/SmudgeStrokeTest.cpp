// The smudge tool's stroke: the step's displacement from the pen's motion, the keys that stop
// it, the end of a stroke, and the per-point callbacks sampling the picture at each point's
// growing displacement. The picture is a texture-view storage whose pixels the tests set.
#include "PenPointRecords.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/HashCounts.h"
#include "paint/tools/SmudgeTool.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<int> g_Held;
// Keys are held by virtual-key number.
bool Held(int code) {
    for (int vk : g_Held)
        if (GetCodeByVK(vk) == code) return true;
    return false;
}
comms::cVec3 SameView(comms::cVec3 p) { return p; }

constexpr int kCtrl = 17, kAlt = 18;

// The tool keeps its stroke in program-wide state: MovDir holds the displacement added up so far
// for a point, PBUFF the picture being sampled. SetUp gives both a known start, and loops that
// sample or count points reset MovDir between cases.
class SmudgeStroke : public pentest::PenPoints {
protected:
    void SetUp() override {
        PenPoints::SetUp();
        g_Held.clear();
        KeyStateHooks::IsDown = Held;
        PaintPointHooks::UVSToS = SameView;
        PMS.LastPick.InUV = true;
        SmudgeTool::WorkMode = 0;
        SmudgeTool::Degree = 0.5f;
        SurfaceModificatorState::Pressure = 1;
        MovDir.reset();
        // The mode and size are written after Clear; the loop that clears the picture between
        // cases sets them again in the same order.
        SmudgeTool::PBUFF.Clear();
        SmudgeTool::PBUFF.UVMode = true;
        SmudgeTool::PBUFF.TexW = SmudgeTool::PBUFF.TexH = 64;
        SmudgeShiftDir = comms::cVec2(0, 0);
        RefCenter = comms::cVec2(0, 0);
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        PaintPointHooks::UVSToS = nullptr;
        PMS.LastPick.InUV = false;
        SmudgeTool::PBUFF.Clear();
        MovDir.reset();
    }
    /// A picture pixel with this colour, opacity, depth and specular.
    static void Picture(int x, int y, float blue, float opacity, float depth, float specular) {
        // The cell is filled in the order depth, 0, colour, specular, opacity, which is not the
        // order of the parameters.
        PixCell& p = *SmudgeTool::PBUFF.GetPix0(unsigned(x), unsigned(y));
        p = PixCell{depth, 0, {blue, 0, 0}, specular, opacity};
    }
    /// One pen frame with the pen moved from `from` to `to` (texture-view pixels).
    static void Frame(comms::cVec3 from, comms::cVec3 to) {
        SurfaceModificatorState::PrevPos = from;
        SurfaceModificatorState::CurrPos = to;
        m_SmudgeTool.Process();
    }
};

// The displacement is the motion reversed, cut to ten pixels if longer, then multiplied by
// strength and pressure: (3, 4) is five pixels long and at pressure 0.5 gives (-1.5, -2). A pen at
// rest must give plain zero although its motion has no direction. No key is held, so these frames
// also end a stroke, and the displacement is expected all the same.
TEST_F(SmudgeStroke, AStepDisplacesByItsLengthUpToTenPixels) {
    struct Case {
        float dx, dy, degree, pressure;
        float sx, sy;
    } cases[] = {
        {4, 0, 1, 1, -4, 0},       // against the motion
        {0, 30, 1, 1, 0, -10},     // a long step counts as ten pixels
        {30, 40, 0.5f, 1, -3, -4}, // fifty pixels: ten along the motion, times the strength
        {3, 4, 1, 0.5f, -1.5f, -2},
        {0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SmudgeTool::Degree = c.degree;
        SurfaceModificatorState::Pressure = c.pressure;
        Frame(comms::cVec3(10, 10, 0), comms::cVec3(10 + c.dx, 10 + c.dy, 0));
        EXPECT_FLOAT_EQ(SmudgeShiftDir.x, c.sx) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(SmudgeShiftDir.y, c.sy) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(RefCenter.x, 10 + c.dx);
    }
}

// Each case plants one displacement and one marked pixel, runs a frame and looks whether they
// survived. With Ctrl or Alt down both must remain; with nothing down both must be gone.
TEST_F(SmudgeStroke, ReleasingTheButtonEndsTheStrokeButModifierKeysLeaveItAlone) {
    struct Case {
        const char* what;
        std::set<int> keys;
        bool ended;
    } cases[] = {
        {"Ctrl", {kCtrl}, false},
        {"Alt", {kAlt}, false},
        {"no button", {}, true},
    };
    for (const Case& c : cases) {
        Picture(3, 3, 200, 1, 0, 0);
        MovDir.add(tri_DWORD{1, 2, 0}, comms::cVec2(5, 5));
        g_Held = c.keys;
        Frame(comms::cVec3(0, 0, 0), comms::cVec3(5, 0, 0));
        EXPECT_EQ(EntryCount(MovDir) == 0, c.ended) << c.what;
        // A missing cell and a cell of another colour both count as dropped; the null test has to
        // come first.
        EXPECT_EQ(SmudgeTool::PBUFF.GetPix(3, 3, false) == nullptr ||
                      SmudgeTool::PBUFF.GetPix(3, 3, false)->Color[0] != 200,
                  c.ended)
            << c.what << ": the picture is taken anew only after the stroke";
        MovDir.reset();
        SmudgeTool::PBUFF.Clear();
        SmudgeTool::PBUFF.UVMode = true;
        SmudgeTool::PBUFF.TexW = SmudgeTool::PBUFF.TexH = 64;
    }
}

TEST_F(SmudgeStroke, ATexelTakesThePaintAtItsGrowingDisplacement) {
    Picture(8, 10, 200, 1, 2, 100);
    Picture(6, 10, 40, 0.5f, 1, 10);
    SmudgeShiftDir = comms::cVec2(-2, 0);
    pentest::TexelRecord t;
    t.P.TexX = t.P.TexY = 10;
    t.Layer.Color = 0xFF000000u;
    // Step one samples (8, 10), step two (6, 10).
    EXPECT_FLOAT_EQ(SmudgeTool::ModifyPointPL(1, t.P, 1, 1), 1);
    EXPECT_EQ(t.Layer.Color, 0xFF0000C8u);
    EXPECT_FLOAT_EQ(t.Layer.Depth, 2);
    EXPECT_EQ(t.Layer.Specular, 100);
    SmudgeTool::ModifyPointPL(1, t.P, 1, 1);
    // Opacity 0.5 is 127.5 of 255 and is cut to 0x7F; blue 40 is 0x28.
    EXPECT_EQ(t.Layer.Color, 0x7F000028u);
    EXPECT_FLOAT_EQ(t.Layer.Depth, 1);
    const comms::cVec2* d = MovDir.get(tri_DWORD{10, 10, 0}, 0, false);
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->x, -4);
}

// The first case lies at radius 1, where the pen's effect is zero, while (0.6, 0.6) has a squared
// radius of 0.72 and takes the paint in full. Half frozen leaves 1 - 32768 / 65535, a little under
// one half, so blue 200 gives just under 100 and is cut to 99.
TEST_F(SmudgeStroke, FreezeAndThePenDiscLimitTheChange) {
    Picture(9, 10, 200, 1, 0, 0);
    SmudgeShiftDir = comms::cVec2(-1, 0);
    struct Case {
        const char* what;
        float x, y;
        unsigned short freeze;
        unsigned blue;
    } cases[] = {
        {"on the circle", 1, 0, 0, 0},
        {"fully frozen", 0, 0, 65535, 0},
        {"half frozen", 0, 0, 32768, 99},
        {"free", 0.6f, 0.6f, 0, 200},
    };
    for (const Case& c : cases) {
        // A displacement left from the case before would move the sample to x = 8, past the one
        // painted pixel at 9.
        MovDir.reset();
        pentest::TexelRecord t;
        t.P.TexX = t.P.TexY = 10;
        t.P.X = c.x;
        t.P.Y = c.y;
        t.Sum.Freeze = c.freeze;
        SmudgeTool::ModifyPointPL(1, t.P, 1, 1);
        EXPECT_EQ(t.Layer.Color & 0xFF, c.blue) << c.what;
        EXPECT_EQ(EntryCount(MovDir), c.blue == 0 ? 0 : 1) << c.what;
    }
}

// SmudgeShiftDir stays zero, so the whole displacement comes from the mode. Mode 1 samples at x =
// 31, farther from the centre at 20, which draws paint inwards; mode 2 samples at 29 and pushes it
// outwards.
TEST_F(SmudgeStroke, CollapseAndExpandMoveTheSampleFromAndToThePenCentre) {
    RefCenter = comms::cVec2(20, 20);
    SmudgeTool::Degree = 1;
    struct Case {
        int mode;
        float dx;
    } cases[] = {{1, 1}, {2, -1}};  // point at (30, 20): k = 0.1 of the distance 10
    for (const Case& c : cases) {
        MovDir.reset();
        SmudgeTool::WorkMode = c.mode;
        pentest::TexelRecord t;
        t.P.TexX = 30;
        t.P.TexY = 20;
        SmudgeTool::ModifyPointPL(1, t.P, 1, 1);
        const comms::cVec2* d = MovDir.get(tri_DWORD{30, 20, 0}, 0, false);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->x, c.dx, 1e-5) << c.mode;
        EXPECT_FLOAT_EQ(d->y, 0) << c.mode;
    }
}

// With no displacement the sample falls on (4, 5), the painted pixel. Here the top byte of the
// colour carries specular, so 80 becomes 0x50 above the kept 0x203040, while opacity has its own
// field and rises from 0.5 to 1.
TEST_F(SmudgeStroke, WithOnlySpecularOnAGridPointKeepsItsColour) {
    Picture(4, 5, 200, 1, 0, 80);
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = false;
    pentest::VertexRecord v;
    v.P.Face = 0;
    v.P.Column = v.P.Row = 0;
    v.P.X = v.P.Y = 0;
    v.P.TexU = 4;
    v.P.TexV = 5;
    v.Layer.Color = 0x10203040u;
    v.Layer.Opacity = 0.5f;
    EXPECT_FLOAT_EQ(SmudgeTool::ModifyPoint(1, v.P, 1, 1), 1);
    EXPECT_EQ(v.Layer.Color, 0x50203040u) << "colour kept, specular 80 taken";
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 1);
}

} // namespace
