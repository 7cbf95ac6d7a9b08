// The navigation icons' presses and drags: the mode, receiver and speed a press sets, the
// immediate commands, the readouts, what each frame of a drag hands to a 2D receiver, the camera
// or the light at mouse and stylus speed, and the wheel's pen actions.
#include "tests/framework/render/FacadeFixture.h"

#include "MC/render/RenderGlobals.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/NavyAcceptor.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// How far apart two angles in degrees lie around the circle.
double AngleGap(double a, double b) {
    // For 359.9 and 0.1 the plain difference is 359.8, but the gap is min(359.8, 0.2) = 0.2.
    // Without this an angle just under a full turn would look far from 0.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

using UI = PenInterface;

// Every call as its name's first letter and arguments.
struct Recorder : NavyAcceptor {
    // Kept in call order and compared as a whole, so a missing, extra or reordered call fails a
    // test as much as a wrong argument does. The letters are stored as floats to share a row with
    // the arguments.
    std::vector<std::vector<float>> calls;
    void tex_rotate(float cx, float cy, float a) override { calls.push_back({'r', cx, cy, a}); }
    void tex_translate(float dx, float dy) override { calls.push_back({'t', dx, dy}); }
    void tex_scale(float cx, float cy, float sx, float sy) override { calls.push_back({'s', cx, cy, sx, sy}); }
    void tex_reset() override { calls.push_back({'0'}); }
};

// Holds translated key codes, not virtual-key numbers. It stands outside the fixture because the
// IsDown hook captures nothing.
std::set<int> held;

// Gives the drags a real camera, a fake keyboard and a fixed cursor, so that each ProcessNavy call
// acts as one frame whose input the test has chosen.
class Navigation : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        free = std::make_unique<comms::cFreeViewer>();
        // The middle of this viewport, (400, 300), is the pivot that the rotate and scale calls to
        // a receiver are expected to carry.
        free->Viewport = comms::cRect(0, 0, 800, 600);
        free->FovDeg = 60;
        free->Update();
        // The renderer gets a plain pointer while the fixture keeps ownership, so TearDown must
        // clear s_Viewer before the camera is destroyed.
        comms::cRender::s_Viewer = free.get();
        held.clear();
        KeyStateHooks::IsDown = [](int code) { return held.count(code) != 0; };
        CurNavyMode = 0;
        SlowMode = false;
        TP_Global = nullptr;
        PenPressed = false;
        Widgets::MouseX = 100;
        Widgets::MouseY = 200;
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        while (comms::cInput::Event* e = comms::cInput::GetEvent()) delete e;
        CurNavyMode = 0;
        TP_Global = nullptr;
        SlowMode = PenPressed = false;
        UI::MtlNavyType = 0;
        Widgets::lastWheel = 0;
        DockSpace::EmptyDock = nullptr;
        comms::cRender::s_Viewer = nullptr;
        FacadeFixture::TearDown();
    }
    // Takes Windows virtual-key numbers: 1 is the left mouse button, 16 Shift, 17 Ctrl and 18 Alt.
    // They are translated first because the hook is asked for translated codes.
    static void Hold(int vk, bool down) {
        if (down)
            held.insert(GetCodeByVK(vk));
        else
            held.erase(GetCodeByVK(vk));
    }
    // A press at (100, 200), then one frame with the cursor moved by (dx, dy).
    static void Drag(long long command, long long receiver, int dx, int dy) {
        // The order matters. The press records the cursor as the drag's reference, so the cursor
        // is moved only afterwards, and the button must be held before ProcessNavy or the drag
        // would end at once. On return the button is still held and the mode still set.
        Widgets::MouseX = 100;
        Widgets::MouseY = 200;
        UI::instance()->OnNavyClick(command, receiver);
        Hold(1, true);
        Widgets::MouseX = 100 + dx;
        Widgets::MouseY = 200 + dy;
        ProcessNavy();
    }
    std::unique_ptr<comms::cFreeViewer> free;
};

TEST_F(Navigation, PressSetsModeReceiverAndSpeed) {
    Recorder rec;
    struct Case {
        long long command, receiver;
        int mode;
        bool slow;
        NavyAcceptor* target;
        int mtlType;
    };
    // The mode is the command's low part plus 1, and adding 256 asks for slow movement: 256 + 7
    // gives mode 8 with SlowMode on. Receiver 0 means none and 1 means the placement chosen by
    // MtlNavyType, TransMtl for 0 and TransMask for 1; the Recorder case passes a pointer as an
    // integer.
    const Case cases[] = {
        {0, 0, 1, false, nullptr, 0},
        {256 + 1, reinterpret_cast<long long>(&rec), 2, true, &rec, 0},
        {2, 1, 3, false, &TransMtl, 0},
        {8, 1, 9, false, &TransMask, 1},
        {256 + 7, 0, 8, true, nullptr, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        UI::MtlNavyType = k.mtlType;
        // Starts from the opposite of the expected value, so the press has to write SlowMode in
        // both directions, not only switch it on.
        SlowMode = !k.slow;
        Widgets::lPressed = true;
        EXPECT_TRUE(UI::instance()->OnNavyClick(k.command, k.receiver));
        EXPECT_EQ(CurNavyMode, k.mode);
        EXPECT_EQ(SlowMode, k.slow);
        EXPECT_EQ(TP_Global, k.target);
        EXPECT_FALSE(Widgets::lPressed) << "the press does not reach the scene";
        EXPECT_EQ(NavyClickX, 100);
        EXPECT_EQ(NavyClickY, 200);
    }
}

TEST_F(Navigation, ImmediateCommandsStartNoDrag) {
    Recorder rec;
    EXPECT_TRUE(UI::instance()->OnNavyClick(32, 0));
    EXPECT_EQ(free->FovDeg, 50);
    // The slow bit makes no difference to an immediate command: the receiver gets one reset and no
    // drag begins.
    EXPECT_TRUE(UI::instance()->OnNavyClick(256 + 3, reinterpret_cast<long long>(&rec)));
    EXPECT_EQ(rec.calls, (std::vector<std::vector<float>>{{'0'}}));
    free->Center = comms::cVec3(5, 5, 5);
    EXPECT_TRUE(UI::instance()->OnNavyClick(3, 1));
    EXPECT_EQ(free->Center, free->HomeCenter) << "the camera goes home for the placement receiver too";
    EXPECT_EQ(CurNavyMode, 0);
    // Framing without an empty dock leaves the world centre.
    WorldCenter[0] = 7;
    EXPECT_TRUE(UI::instance()->OnNavyClick(34, 0));
    EXPECT_EQ(WorldCenter[0], 7);
    EXPECT_EQ(CurNavyMode, 0);
}

TEST_F(Navigation, FramingFitsTheEmptyDockAndSetsTheWorldCentre) {
    DockSpace dock;
    dock.ScreenX = 100;
    dock.ScreenY = 50;
    dock.Width = 600;
    dock.Height = 500;
    // The dock is local to this test; TearDown clears the pointer before another test can use it.
    DockSpace::EmptyDock = &dock;
    const float before = free->Distance;
    WorldCenter[0] = WorldCenter[1] = WorldCenter[2] = 9;
    EXPECT_TRUE(UI::instance()->OnNavyClick(34, 0));
    // The idle tool answers the box of 100 around the origin.
    EXPECT_EQ(WorldCenter[0], 0);
    GeneralPen::PenRadius = 2;
    // The 9 is put back as a marker. The first framing moved the centre to 0, so an untouched 9
    // shows that command 35 leaves it alone.
    WorldCenter[0] = 9;
    EXPECT_TRUE(UI::instance()->OnNavyClick(35, 0));
    EXPECT_EQ(WorldCenter[0], 9) << "framing the pen point keeps the world centre";
    // With a radius of 2 the box measures 12 units. The distance is compared with the one read
    // before both framings.
    EXPECT_NE(free->Distance, before) << "the pen's box of 6 radii is framed";
    GeneralPen::PenRadius = 5;
}

TEST_F(Navigation, ReadoutsShowOnlyTheirOwnRunningDrag) {
    TextWidget text;
    // A readout code writes into the current widget, as it would from a text's own draw callback.
    BaseWidget::CurrentWidget = &text;
    AppOptions::LightAmbient = 0.25f;
    GlobalLightList[0] = comms::cVec3(0, 0, 1.5f);
    free->FovDeg = 42.7f;
    struct Case {
        int mode;
        long long code;
        const char* text;
    };
    // Each code shows its value only in its own mode: 106 in 7, 105 in 6, 107 in 8. Ambient 0.25
    // reads 25, a light vector of length 1.5 reads 150, and 42.7 degrees is cut to 42. The last
    // three cases pair a code with a foreign mode and expect an empty text.
    const Case cases[] = {{7, 106, "25"}, {6, 105, "150"}, {8, 107, "42"}, {6, 106, ""}, {1, 107, ""}, {0, 105, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // Starting from "old" tells a readout that clears its text from one that does not touch
        // it.
        text.Text.Assign("old");
        CurNavyMode = k.mode;
        // Readouts return false, whereas the presses and immediate commands in the tests above
        // return true.
        EXPECT_FALSE(UI::instance()->OnNavyClick(k.code, 0));
        EXPECT_STREQ(text.Text.GetText(), k.text);
        EXPECT_EQ(CurNavyMode, k.mode) << "a readout starts nothing";
    }
    text.Text.Assign("old");
    UI::instance()->OnNavyClick(120, 0);
    EXPECT_STREQ(text.Text.GetText(), "old") << "other codes above 99 do nothing";
    BaseWidget::CurrentWidget = nullptr;
    AppOptions::LightAmbient = 0;
}

TEST_F(Navigation, ReceiverDragsScaleByStylusAndSlowMode) {
    struct Case {
        bool stylus;
        long long slowBit;
        float k;
    };
    // The stylus doubles the movement and slow mode halves it, so the two together cancel to 1.
    const Case cases[] = {{false, 0, 1}, {true, 0, 2}, {false, 256, 0.5f}, {true, 256, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stylus << " " << c.slowBit);
        PenPressed = c.stylus;
        Recorder rec;
        const long long r = reinterpret_cast<long long>(&rec);
        Drag(c.slowBit + 0, r, 10, 4);
        Drag(c.slowBit + 1, r, 10, 4);
        Drag(c.slowBit + 2, r, 10, 4);
        Drag(c.slowBit + 8, r, 10, 4);
        // For the stylus at normal speed h is 20: the rotation is 0.2, the move is -20 across and
        // 8 down, the scale is 1.2 on both axes, and stretching gives 0.8 and 1.2. Only the
        // horizontal part of a move changes its sign.
        const float h = 10 * c.k;
        const std::vector<std::vector<float>> expected = {
            {'r', 400, 300, h / 100},
            {'t', -h, 4 * c.k},
            {'s', 400, 300, h / 100 + 1, h / 100 + 1},
            {'s', 400, 300, 1 - h / 100, 1 + h / 100},
        };
        EXPECT_EQ(rec.calls, expected);
        // The stylus moves the reference along; the mouse stays on the pressed icon.
        EXPECT_EQ(NavyClickX, c.stylus ? 110 : 100);
    }
}

TEST_F(Navigation, ReleasedButtonEndsTheDrag) {
    Recorder rec;
    Drag(0, reinterpret_cast<long long>(&rec), 5, 0);
    ASSERT_EQ(rec.calls.size(), 1u);
    Hold(1, false);
    // This frame finds the button up and sets the mode to 0.
    ProcessNavy();
    EXPECT_EQ(CurNavyMode, 0);
    // Pressing the button again without a new icon press must not revive the drag, even though the
    // cursor has moved 50 pixels.
    Hold(1, true);
    Widgets::MouseX = 150;
    ProcessNavy();
    EXPECT_EQ(rec.calls.size(), 1u) << "nothing runs once the drag ended";
}

TEST_F(Navigation, CameraDragTurnsTheFreeViewer) {
    // The heading comes from the x and z parts of Forward, so tilting the camera up or down does
    // not enter into it.
    auto yaw = [&] { return std::atan2(free->Forward.x, free->Forward.z) * 180 / 3.14159265f; };
    const float before = yaw();
    Drag(0, 0, 30, 0);
    // 30 pixels turn the camera by 30 times TumbleSpeed degrees. The absolute value leaves the
    // direction of the turn open.
    EXPECT_NEAR(std::fabs(yaw() - before), 30 * free->TumbleSpeed, 1e-3) << "a horizontal drag turns about the vertical";
    // Ends the first drag properly before the distance is read for the second.
    Hold(1, false);
    ProcessNavy();
    const float d = free->Distance;
    Drag(8, 0, 30, 0);
    EXPECT_EQ(free->Distance, d) << "stretching has no camera effect";
}

TEST_F(Navigation, FieldOfViewAndLightDragsStopAtTheirBounds) {
    // Dragging left widens the view. The huge distances overshoot so that the angle stops exactly
    // at 179 and then at 1.
    Drag(7, 0, -10000, 0);
    EXPECT_EQ(free->FovDeg, 179);
    Drag(7, 0, 10000, 0);
    EXPECT_EQ(free->FovDeg, 1);
    free->FovDeg = 60;
    Drag(7, 0, 30, 0);
    // About a third of a degree per pixel: 60 - 9.999 = 50.001.
    EXPECT_NEAR(free->FovDeg, 60 - 30 * 0.3333, 1e-4);

    TextWidget text;
    BaseWidget::CurrentWidget = &text;
    // A light vector of length 1, so brightness starts at 100 percent.
    GlobalLightList[0] = comms::cVec3(0, 0.6f, 0.8f);
    Drag(5, 0, -10000, 0);
    // The drag of command 5 is still running in mode 6, the only mode in which code 105 shows a
    // number. The bounds 10 and 200 are vector lengths of 0.1 and 2.
    UI::instance()->OnNavyClick(105, 0);
    EXPECT_STREQ(text.Text.GetText(), "10");
    Drag(5, 0, 10000, 0);
    UI::instance()->OnNavyClick(105, 0);
    EXPECT_STREQ(text.Text.GetText(), "200");
    // 0.6 / 0.8 = 0.75 survives both bounds because the whole vector is scaled, not one component.
    EXPECT_NEAR(GlobalLightList[0].y / GlobalLightList[0].z, 0.75f, 1e-5) << "brightness keeps the direction";
    BaseWidget::CurrentWidget = nullptr;

    Drag(6, 0, 10000, 0);
    EXPECT_EQ(AppOptions::LightAmbient, 1);
    // Starting from the upper bound, 64 pixels to the left take away 64 / 256, leaving 0.75.
    Drag(6, 0, -64, 0);
    EXPECT_EQ(AppOptions::LightAmbient, 0.75f);
    AppOptions::LightAmbient = 0;
}

TEST_F(Navigation, WheelNotchesChangeThePenValueOfTheModifiers) {
    using P = GeneralPen;
    // One notch, a wheel amount of 120, multiplies the radius by exp(1/16), about 1.0645, so 10
    // becomes about 10.645.
    const double e = std::exp(1.0 / 16);
    P::PenRadius = 10;
    Widgets::lastWheel = 120;
    EXPECT_TRUE(UI::instance()->OnMousewheel());
    EXPECT_FLOAT_EQ(P::PenRadius, static_cast<float>(10 * e));
    // The handler uses up the wheel amount. If it stayed, the next call would apply the same notch
    // again.
    EXPECT_EQ(Widgets::lastWheel, 0);
    EXPECT_TRUE(UI::instance()->OnMousewheel());
    EXPECT_FLOAT_EQ(P::PenRadius, static_cast<float>(10 * e)) << "no wheel, no change";

    // Ctrl before Alt before Shift; each chooses its own action from the options.
    AppOptions::CtrlWheelAction = 6;
    AppOptions::AltWheelAction = 8;
    AppOptions::ShiftWheelAction = 7;
    P::PenRotation = 0;
    P::Falloff = 0.95f;
    P::FocalShift = 0.1f;
    // Ctrl and Alt are held together, so the rotation must move and show that Ctrl decides. Two
    // notches are 11.25 degrees, and going back from 0 wraps to 348.75.
    Hold(17, true);
    Hold(18, true);
    Widgets::lastWheel = -240;
    UI::instance()->OnMousewheel();
    EXPECT_NEAR(P::PenRotation, (360 - 11.25) * kPi / 180, 1e-5) << "two notches back from 0 turn past 0 to 348.75 degrees";
    // With Ctrl released the Alt that is still held takes over, and action 8 moves the falloff.
    Hold(17, false);
    Widgets::lastWheel = 120;
    UI::instance()->OnMousewheel();
    EXPECT_EQ(P::Falloff, 1) << "falloff stops at 1";
    Hold(18, false);
    Hold(16, true);
    Widgets::lastWheel = -120;
    UI::instance()->OnMousewheel();
    EXPECT_EQ(P::FocalShift, 0) << "a focal shift within 0.001 of zero is zero";
    // Thirty notches in one event go far past the range, so the focal shift must stop at -1.
    Widgets::lastWheel = -120 * 30;
    UI::instance()->OnMousewheel();
    EXPECT_EQ(P::FocalShift, -1);
    Hold(16, false);

    struct Case {
        int action;
        float* value;
        float start, expected;
    };
    // Depth, smoothing and specular degree stop at 1, while the two opacities may pass it: 0.99 *
    // 1.0645 is about 1.054.
    const Case bounded[] = {{1, &P::DeepDegree, 0.99f, 1},       {2, &P::ColorOpacity, 0.99f, float(0.99 * e)},
                            {3, &P::SmoothDegree, 0.99f, 1},     {4, &P::SpecularDegree, 0.99f, 1},
                            {5, &P::SpecularOpacity, 0.99f, float(0.99 * e)}};
    for (const Case& k : bounded) {
        SCOPED_TRACE(k.action);
        AppOptions::WheelAction = k.action;
        *k.value = k.start;
        Widgets::lastWheel = 120;
        UI::instance()->OnMousewheel();
        EXPECT_FLOAT_EQ(*k.value, k.expected);
        *k.value = 1;
    }
    // The options and pen values are static, so they are set back for the tests that run after
    // this one.
    AppOptions::WheelAction = 0;
    AppOptions::CtrlWheelAction = 1;
    AppOptions::ShiftWheelAction = 3;
    AppOptions::AltWheelAction = 2;
    P::PenRadius = 5;
    P::DeepDegree = 0.5f;
    P::Falloff = P::FocalShift = P::PenRotation = 0;
}

// The pen-angle wheel turns the pen by 90 / 16 degrees a notch and keeps its angle within one
// turn, so 64 notches bring it back wherever it started.
TEST_F(Navigation, PenAngleWheelTurnsBy90Over16DegreesANotchWithinOneTurn) {
    using P = GeneralPen;
    AppOptions::WheelAction = 6;
    struct Case {
        float start;
        int notches;
        double degrees;  // expected angle in degrees, in [0, 360)
    };
    // 8 notches are 45 degrees and 64 a full turn. Eight back from 0 give 315, twenty turns plus 8
    // notches give 45 again, and 6.2 radians, about 355.2 degrees, plus 45 passes the full turn
    // and ends near 40.2.
    const Case cases[] = {{0, 8, 45},       {0, 1, 5.625},      {0, -8, 315},      {0, 64, 0},
                          {1, 64, 1 * 180 / kPi}, {1, -64, 1 * 180 / kPi}, {0, 64 * 20 + 8, 45}, {6.2f, 8, 6.2 * 180 / kPi + 45 - 360}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.start << " rad, " << k.notches << " notches");
        P::PenRotation = k.start;
        // One event per notch, as the wheel sends them.
        for (int i = 0; i < std::abs(k.notches); ++i) {
            // The amount is set again for every notch because each OnMousewheel call resets it to
            // 0.
            Widgets::lastWheel = k.notches > 0 ? 120 : -120;
            UI::instance()->OnMousewheel();
        }
        // The float angle gathers a little rounding with every notch.
        EXPECT_LT(AngleGap(P::PenRotation * 180 / kPi, k.degrees), 1e-3 + 1e-5 * std::abs(k.notches))
            << P::PenRotation * 180 / kPi;
        // The range is half open: a full turn must read as 0, not as 2 pi. AngleGap treats the two
        // as equal, so this pair of checks is what tells them apart.
        EXPECT_GE(P::PenRotation, 0.0f);
        EXPECT_LT(P::PenRotation, float(2 * kPi));
    }
    // A many-notch amount in one event lands where the single notches land.
    P::PenRotation = 0;
    // 960 is 8 notches in one event: 8 * 5.625 = 45 degrees, or pi / 4.
    Widgets::lastWheel = 120 * 8;
    UI::instance()->OnMousewheel();
    EXPECT_NEAR(P::PenRotation, kPi / 4, 1e-5);
    AppOptions::WheelAction = 0;
    P::PenRotation = 0;
}

} // namespace
