// The "Sliders" variation: rates follow the clock, not the frame rate; limits of each value; a
// key-held variation ends with its key or a changed modifier, a button-held one with the button.
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cTimer.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/ParamVariation.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

namespace {

using G = GeneralPen;

// The fake clock of these tests. It is handed out by reference so that a test can push it forward,
// and neither SetUp nor a test rewinds it, so time keeps rising from 1000 across the whole run.
double& ClockSec() {
    static double seconds = 1000;
    return seconds;
}
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

class ParamVariation : public ::testing::Test {
protected:
    void SetUp() override {
        InitWinCodes();
        // The hook is asked with the application's own code and converts it before the look-up, so
        // tests fill Held() with virtual-key codes such as 16 for Shift and 17 for Ctrl.
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) != 0; };
        comms::cTimer::SetClockSource([] { return ClockSec(); });
        comms::cTimer::Reset();
        Held().clear();
        Widgets::lPressed = false;
        ppv_Index = -1;
        ppv_Key = 0;
        Frame(0);  // the step's clock starts now
        G::PenRadius = 10;
        G::ColorOpacity = G::DeepDegree = G::SmoothDegree = G::SpecularOpacity = G::SpecularDegree = 0.5f;
        G::PenRotation = 1;
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        comms::cTimer::SetClockSource(nullptr);
        comms::cTimer::Reset();
        Widgets::lPressed = false;
        ppv_Index = -1;
        ppv_Key = 0;
    }
    // Advances the application clock by `ms` and runs one frame of the variation.
    static void Frame(int ms) {
        ClockSec() += ms / 1000.0;
        comms::cTimer::Acquire();
        ProcessParamVariation();
    }
    static long long Word(BaseWidget& w) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(&w)); }
};

// The radius is multiplied by exp(6 * dt / 3 s) per step, and such factors multiply to the
// exponential of the summed time. Fifty frames of 30 ms and one frame of 1500 ms both end near
// 200.9. Each frame length must divide 1500, or the loop would run past it.
TEST_F(ParamVariation, HoldingIncRadiusForOneAndAHalfSecondsMultipliesByECubedAtAnyFrameRate) {
    for (int frameMs : {10, 30, 100, 500, 1500}) {
        G::PenRadius = 10;
        BaseWidget line;
        Widgets::lPressed = true;
        // The clock has not moved since the last Frame, so the step taken by a button-held start
        // adds no time to the 1500 ms.
        PenInterface::instance()->VarParam(Word(line), 5);
        for (int elapsed = 0; elapsed < 1500; elapsed += frameMs) Frame(frameMs);
        EXPECT_NEAR(G::PenRadius, 10 * std::exp(3.0), 1e-3 * 10 * std::exp(3.0)) << frameMs << " ms frames";
        Widgets::lPressed = false;
        Frame(0);
        EXPECT_EQ(ppv_Index, -1) << "the button is up";
    }
}

TEST_F(ParamVariation, EachCommandMovesItsValueAtItsRateAndStopsAtItsLimit) {
    struct Case {
        int Index;
        float* Value;
        float Start, AfterHalfSecond, Limit;
    };
    // Half a second as a share of 3000 ms, about 0.167. A plain value moves by t, so 0.5 falls to
    // 0.333 or climbs to 0.667; the angle moves by 2 * t and the radius shrinks by exp(-1).
    const float t = 500.0f / 3000;
    const Case cases[] = {
        {0, &G::ColorOpacity, 0.5f, 0.5f - t, 0},   {1, &G::ColorOpacity, 0.5f, 0.5f + t, 2},
        {6, &G::DeepDegree, 0.5f, 0.5f - t, 0},     {7, &G::DeepDegree, 0.5f, 0.5f + t, 1},
        {8, &G::SmoothDegree, 0.5f, 0.5f - t, 0},   {9, &G::SmoothDegree, 0.5f, 0.5f + t, 1},
        {10, &G::SpecularOpacity, 0.5f, 0.5f - t, 0}, {11, &G::SpecularOpacity, 0.5f, 0.5f + t, 1},
        {12, &G::SpecularDegree, 0.5f, 0.5f - t, 0}, {13, &G::SpecularDegree, 0.5f, 0.5f + t, 1},
        {2, &G::PenRotation, 1, 1 - 2 * t, -1},     {3, &G::PenRotation, 1, 1 + 2 * t, -1},
        {4, &G::PenRadius, 10, 10 * std::exp(-6 * t), -1},
    };
    for (const Case& c : cases) {
        *c.Value = c.Start;
        VaryPenParameter(c.Index, t);
        EXPECT_NEAR(*c.Value, c.AfterHalfSecond, 1e-4) << "command " << c.Index;
        // A limit of -1 marks the angle, which wraps, and the radius, whose end is not checked
        // here.
        if (c.Limit < 0) continue;
        // Forty steps add up to about 6.7, far more than the widest range of 2, so an exact match
        // shows clamping and not a lucky step.
        for (int i = 0; i < 40; ++i) VaryPenParameter(c.Index, t);
        EXPECT_FLOAT_EQ(*c.Value, c.Limit) << "command " << c.Index << " stops at its limit";
    }
    G::ColorOpacity = 0.9f;
    VaryPenParameter(1, 0.5f);
    EXPECT_FLOAT_EQ(G::ColorOpacity, 1.4f) << "only the colour opacity passes 1";
    const float before = G::PenRadius;
    VaryPenParameter(14, 1);
    VaryPenParameter(-1, 1);
    EXPECT_EQ(G::PenRadius, before);
}

TEST_F(ParamVariation, TheAngleWrapsIntoOneTurn) {
    const float twoPi = 6.28318530717958647692f;
    G::PenRotation = 0.1f;
    VaryPenParameter(2, 0.1f);  // -0.2 rad
    EXPECT_NEAR(G::PenRotation, twoPi - 0.1f, 1e-5);
    G::PenRotation = twoPi - 0.1f;
    VaryPenParameter(3, 0.1f);
    EXPECT_NEAR(G::PenRotation, 0.1f, 1e-5);
}

TEST_F(ParamVariation, AKeyHeldVariationRunsWithItsKeyAndEndsWhenAModifierChanges) {
    BaseWidget line;
    line.Hotkey = 'R';
    line.HotkeyShift = true;
    Held() = {'R', 16};
    PenInterface::instance()->VarParam(Word(line), 7);
    EXPECT_EQ(ppv_Key, 'R');
    EXPECT_TRUE(ppv_Shift);
    EXPECT_FALSE(ppv_Ctrl);
    EXPECT_FLOAT_EQ(G::DeepDegree, 0.5f) << "a key-held start changes nothing yet";
    Frame(300);
    EXPECT_NEAR(G::DeepDegree, 0.6f, 1e-5) << "no button needed while the key is held";
    // The modifiers are compared before the value is moved: were the step applied first, the
    // degree would reach 0.7.
    Held() = {'R'};  // Shift released, the key still down
    Frame(300);
    EXPECT_EQ(ppv_Index, -1);
    EXPECT_EQ(ppv_Key, 0);
    EXPECT_NEAR(G::DeepDegree, 0.6f, 1e-5) << "stopped at once";

    Held() = {'R', 16, 17};  // Ctrl added to the hotkey's combination
    PenInterface::instance()->VarParam(Word(line), 7);
    EXPECT_EQ(ppv_Key, 0) << "the combination is not the hotkey's: the button holds it";
}

TEST_F(ParamVariation, AButtonHeldStartStepsAtOnceAndKeepsTheButtonState) {
    BaseWidget line;
    line.Hotkey = 'R';  // not held: the menu line was clicked
    // Takes up the elapsed time, so the start below has a step of zero length and the opacity
    // stays at 0.5.
    Frame(200);
    ppv_Index = -1;
    Widgets::lPressed = false;
    PenInterface::instance()->VarParam(Word(line), 1);
    EXPECT_FALSE(Widgets::lPressed) << "the forced press is undone";
    EXPECT_EQ(ppv_Key, 0);
    EXPECT_EQ(ppv_Index, 1);
    Frame(300);
    EXPECT_EQ(ppv_Index, -1) << "the button is up";
    EXPECT_FLOAT_EQ(G::ColorOpacity, 0.5f) << "the clock had not moved since the last frame";

    // With no variation running, these 300 ms are used up by the frame; if they carried over, the
    // press below would reach 0.7 instead of 0.6.
    Frame(300);
    Widgets::lPressed = true;
    ClockSec() += 0.3;
    // The clock is read without running ProcessParamVariation, which leaves 0.3 s for VarParam to
    // apply: 0.3 / 3 = 0.1.
    comms::cTimer::Acquire();
    PenInterface::instance()->VarParam(Word(line), 1);
    EXPECT_NEAR(G::ColorOpacity, 0.6f, 1e-5) << "the press runs one step of the time since the last frame";
    EXPECT_EQ(ppv_Index, 1);
}

} // namespace
