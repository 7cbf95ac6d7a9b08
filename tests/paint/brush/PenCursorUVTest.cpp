// The pen cursor in the texture-preview window, through a scripted mapping of texture
// coordinates to window pixels: the rim sits around the mapped pen at the render target's
// scale, shows the opacity, the profile takes the colour of its kind, the mouse cursor follows
// Caps Lock, and nothing is drawn outside the window or without the mapping.
#include "tests/support/ProcessFolder.h"
#include "tests/support/RecordingImages.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"

#include "framework/core/KeyCodes.h"
#include "framework/images/cImages.h"
#include "framework/platform/KeyState.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace {

using comms::cVec3;

// The pen at texture (0.5, 0.25) of a 200 x 100 target, the window showing the texture at
// 400 x 200 pixels: a pen of radius 20 texels is a circle of 40 pixels around (200, 50).
constexpr float kU = 0.5f, kV = 0.25f, kRTX = 200, kRTY = 100, kScaleX = 400, kScaleY = 200;
// Both axes show 2 pixels per texel, 400 / 200 across and 200 / 100 down, so 20 texels become 40
// pixels either way and the rim is round in the window though it is an ellipse in texture
// coordinates.
constexpr float kCentreX = kU * kScaleX, kCentreY = kV * kScaleY, kRimPixels = 40;

// The hooks are lambdas without captures, so what they answer and what they record has to live in
// globals. SetUp resets all four, which lets a test change them without restoring them.
bool g_InUV = true;
float g_RTX = kRTX;
std::vector<cVec3> g_Mapped;
std::set<int> g_Held;

// A vertex in window pixels with y counted downwards. Colour stays in the device's vertex form, so
// it compares only with a value passed through rsVertexColor.
struct LineVertex {
    float X, Y;
    unsigned Colour;
};

// The hooks, the pen list and the screen pointer are static and outlive a test, while screen and
// cone are members. TearDown therefore unhooks everything before the members they point to are
// destroyed.
class PenCursorUV : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(morv_test::StartRecordingImages(device));
        g_InUV = true;
        g_RTX = kRTX;
        g_Mapped.clear();
        g_Held.clear();
        ToolSelectionHooks::PickInUV = [] { return g_InUV; };
        PenHooks::PenTexCoords = [](comms::cVec2& uv) {
            uv = comms::cVec2(kU, kV);
            return true;
        };
        PenHooks::RenderTargetSize = [](float& w, float& h) {
            w = g_RTX;
            h = kRTY;
            return true;
        };
        // The point is recorded before it is scaled, so g_Mapped holds the texture coordinates the
        // cursor asked for and not the pixels it got back.
        PenHooks::UVToS = [](cVec3& p) {
            g_Mapped.push_back(p);
            p = cVec3(p.x * kScaleX, p.y * kScaleY, 0);
        };
        // The set holds key codes as GetVKByCode returns them, so a test inserts the translated
        // value and not the argument of IsDown.
        KeyStateHooks::IsDown = [](int code) { return g_Held.count(GetVKByCode(code)) > 0; };
        PenInterfaceFrameState::WholeScreen = &screen;
        GeneralPen::RadialShapes.Add(&cone);
        GeneralPen::CurrentShapePtr = &cone;
        GeneralPen::PenRadius = 20;
        GeneralPen::PenRotation = 0;
        GeneralPen::DeepDegree = 0.5f;
        GeneralPen::SmoothDegree = 0.25f;
        GeneralPen::ColorOpacity = 1;
        GeneralPen::PenPressureType = 0;
        AppOptionsFrameState::ShowPenShape = true;
        AppOptionsFrameState::PenCircleColor = 0xFF123456u;
        // These options persist between tests, and RenderOnPen overwrites them, so each test
        // starts with all of them off.
        GeneralPen::rpo_ShowMtl = GeneralPen::rpo_ShowShape = GeneralPen::rpo_Opacity = false;
        GeneralPen::rpo_SimpleShape = GeneralPen::rpo_ShowSmooth = false;
        Widgets::lPressed = false;
    }
    void TearDown() override {
        ToolSelectionHooks::PickInUV = nullptr;
        PenHooks::PenTexCoords = nullptr;
        PenHooks::RenderTargetSize = nullptr;
        PenHooks::UVToS = nullptr;
        KeyStateHooks::IsDown = nullptr;
        PenInterfaceFrameState::WholeScreen = nullptr;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::RadialShapes.Clear();
        Widgets::lPressed = false;
        morv_test::StopRecordingImages();
    }
    // One frame of the cursor; the window-line vertices it drew (y back to window pixels).
    std::vector<LineVertex> Frame() {
        // Both records are emptied first, so Draws and g_Mapped describe the latest frame alone.
        device->Calls.clear();
        g_Mapped.clear();
        GeneralPen::RenderOnPenUV();
        std::vector<LineVertex> out;
        const float h = comms::rsScreenHeight();
        for (const auto& c : device->Calls) {
            // Args[0] is the topology and Args[1] the vertex count. An empty draw is skipped here
            // because the stride below is found by dividing by that count.
            if (c.Name != "DrawArraysFromMemory" || c.Args.size() < 2 || c.Args[1] <= 0) continue;
            // The recorder keeps raw bytes, so the vertex size is recovered as bytes per vertex. A
            // draw with another layout or topology is passed over.
            const size_t n = size_t(c.Args[1]), stride = c.Vertices.size() / n;
            if (int(c.Args[0]) != int(comms::cTopology::LineList) || stride != sizeof(comms::cVertex::PositionColored))
                continue;
            for (size_t i = 0; i < n; ++i) {
                comms::cVertex::PositionColored v;
                std::memcpy(&v, c.Vertices.data() + i * stride, sizeof v);
                // Recorded positions have y counted from the bottom of the screen, and subtracting
                // from the screen height gives window pixels again.
                out.push_back({v.Pos.x, h - v.Pos.y, v.Color});
            }
        }
        return out;
    }
    // Counts draws of any topology and layout, unlike Frame, which returns the line vertices only.
    // A test for an empty window needs this wider count.
    int Draws() const { return device->CountCalls("DrawArraysFromMemory"); }
    // Takes the colour as ARGB and converts it the way recorded vertices are. The result counts
    // vertices, two for each line segment.
    static int Count(const std::vector<LineVertex>& lines, unsigned argb) {
        int n = 0;
        for (const auto& v : lines) n += v.Colour == comms::rsVertexColor(argb);
        return n;
    }

    comms::cRecordingDevice* device = nullptr;
    BaseWidget screen;
    ConePen cone;
};

} // namespace

TEST_F(PenCursorUV, TheRimSurroundsTheMappedPenAtTheTargetsScale) {
    const std::vector<LineVertex> lines = Frame();
    ASSERT_EQ(Count(lines, 0xFF123456u), 64) << "32 rim segments";
    for (const auto& v : lines) {
        if (v.Colour != comms::rsVertexColor(0xFF123456u)) continue;
        // Distance from the mapped centre: a vertex at (240, 50) gives 40.
        EXPECT_NEAR(std::hypot(v.X - kCentreX, v.Y - kCentreY), kRimPixels, 0.01f) << v.X << ", " << v.Y;
    }
    // The texture coordinates asked of the window lie on the ellipse of radius 20 / 200 across
    // and 20 / 100 along v.
    int onRim = 0;
    // The half axes are 20 / 200 = 0.1 and 20 / 100 = 0.2, so a point such as (0.6, 0.25) gives e
    // = 1. Points off the rim may be mapped too, so only a lower bound is checked.
    for (const cVec3& p : g_Mapped) {
        const float e = std::hypot((p.x - kU) / (20 / kRTX), (p.y - kV) / (20 / kRTY));
        if (std::fabs(e - 1) < 1e-4f) ++onRim;
    }
    EXPECT_GE(onRim, 32);

    // A wider target makes the pen narrower across.
    g_RTX = 2 * kRTX;
    // At a width of 400 texels the pen reaches 20 / 400 x 400 = 20 pixels across, half of before.
    // Starting from 0 makes a frame without a rim fail.
    float widest = 0;
    for (const auto& v : Frame())
        if (v.Colour == comms::rsVertexColor(0xFF123456u)) widest = std::max(widest, std::fabs(v.X - kCentreX));
    EXPECT_NEAR(widest, kRimPixels / 2, 0.01f);
}

TEST_F(PenCursorUV, TheRimShowsTheOpacityAsItsShareInTheCircleColour) {
    GeneralPen::ColorOpacity = 0.25f;
    EXPECT_EQ(Count(Frame(), 0xFF0000FFu), 0) << "the opacity shows only when asked";
    GeneralPen::rpo_Opacity = true;
    const std::vector<LineVertex> lines = Frame();
    // Of the 32 segments 9 keep the circle colour and 23 turn blue at an opacity of 0.25. The
    // factor 2 is for the two ends of each segment.
    EXPECT_EQ(Count(lines, 0xFF123456u), 2 * 9);
    EXPECT_EQ(Count(lines, 0xFF0000FFu), 2 * 23);
}

TEST_F(PenCursorUV, TheProfileTakesTheColourOfItsKind) {
    struct Case {
        const char* Name;
        bool Shape, Simple, Smooth, Painting;
        unsigned Colour;  // 0: no profile
        // A negative depth means the height is not checked, as for the full shape, whose height
        // varies across the pen.
        float Depth;      // texels below the pen centre for the simple profile
    };
    const Case cases[] = {
        {"none", false, false, false, false, 0, 0},
        {"simple depth", false, true, false, false, 0xFFFF0000u, 20 * 0.5f},
        {"simple smoothing", false, true, true, false, 0xFF00FF00u, 20 * 0.25f},
        {"shape", true, false, false, false, 0xFFFF0000u, -1},
        {"shape while painting", true, false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GeneralPen::rpo_ShowShape = c.Shape;
        GeneralPen::rpo_SimpleShape = c.Simple;
        GeneralPen::rpo_ShowSmooth = c.Smooth;
        // The pressed button stands for painting, and it hides the shape profile in the last case.
        Widgets::lPressed = c.Painting;
        const std::vector<LineVertex> lines = Frame();
        const int red = Count(lines, 0xFFFF0000u), green = Count(lines, 0xFF00FF00u);
        if (c.Colour == 0) {
            EXPECT_EQ(red + green, 0);
            continue;
        }
        EXPECT_GE(Count(lines, c.Colour), 2 * 190);
        // Red and green together equal the expected colour alone, so a second profile in the other
        // colour would be noticed.
        EXPECT_EQ(red + green, Count(lines, c.Colour)) << "one profile only";
        float left = 1e9f, right = -1e9f;
        for (const auto& v : lines) {
            if (v.Colour != comms::rsVertexColor(c.Colour)) continue;
            left = std::min(left, v.X);
            right = std::max(right, v.X);
            // The window shows v downwards at 2 pixels per texel here.
            if (c.Depth >= 0) {
                // For the simple depth of 10 texels this is 50 - 2 x 10 = 30, and for smoothing of
                // 5 texels it is 40.
                EXPECT_NEAR(v.Y, kCentreY - 2 * c.Depth, 0.01f);
            }
        }
        // The profile starts at 200 - 40 = 160. Its right end is allowed to stop up to half a
        // pixel from 240.
        EXPECT_NEAR(left, kCentreX - kRimPixels, 0.01f);
        EXPECT_NEAR(right, kCentreX + kRimPixels, 0.5f);
    }
}

TEST_F(PenCursorUV, CapsLockWhilePaintingSetsTheTexturePreviewCursor) {
    struct Case {
        bool Caps, Painting;
        int Cursor;
    };
    for (const Case& c : {Case{false, false, 9}, Case{true, false, 9}, Case{false, true, 9}, Case{true, true, 254}}) {
        g_Held.clear();
        // 20 is the Windows virtual-key code of Caps Lock.
        if (c.Caps) g_Held.insert(20);
        Widgets::lPressed = c.Painting;
        // A value that no case expects, so a frame that leaves the cursor alone fails instead of
        // passing on the previous round's result.
        screen.Cursor = -1;
        Frame();
        EXPECT_EQ(screen.Cursor, c.Cursor) << "caps " << c.Caps << " painting " << c.Painting;
    }
}

TEST_F(PenCursorUV, NothingIsDrawnOutsideTheWindowOrWithoutItsMapping) {
    // The untouched setup must draw something, otherwise the zero counts below would prove
    // nothing. Each condition is then broken and restored by itself.
    Frame();
    EXPECT_GT(Draws(), 0);
    g_InUV = false;
    Frame();
    EXPECT_EQ(Draws(), 0) << "the pen is on the model";
    g_InUV = true;
    // The size hook still reports success here, so the zero width itself has to stop the drawing.
    g_RTX = 0;
    Frame();
    EXPECT_EQ(Draws(), 0) << "no render target";
    g_RTX = kRTX;
    PenHooks::UVToS = nullptr;
    Frame();
    EXPECT_EQ(Draws(), 0) << "no texture preview to map into";
}

TEST_F(PenCursorUV, TheCursorOnTheSurfaceRecordsItsOptionsForTheWindow) {
    // SetUp cleared these options, so the two that are found on can only come from this call.
    GeneralPen::RenderOnPen(cVec3(0, 0, 0), 5, false, false, true, true, false);
    EXPECT_TRUE(GeneralPen::rpo_Opacity);
    EXPECT_TRUE(GeneralPen::rpo_SimpleShape);
    EXPECT_FALSE(GeneralPen::rpo_ShowSmooth);
    GeneralPen::ColorOpacity = 0.25f;
    // The frame is drawn without setting rpo_Opacity here, which shows that the recorded option
    // reaches the window's cursor.
    EXPECT_EQ(Count(Frame(), 0xFF0000FFu), 2 * 23);
}
