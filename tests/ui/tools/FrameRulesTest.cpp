/*
 * Checks the rules of a frame one at a time with tables of inputs and expected results, without
 * running a whole frame. Some rules are judged by what they return, others by what they write to
 * the static pen, modificator and option state. The fixture resets that state around each test,
 * but the rows of one table share it, so the loops set the fields they depend on. The pressure
 * history and the idle throttle take their rows as consecutive frames, which cannot be reordered.
 */
#include "FrameStateSupport.h"

#include "ui/tools/FrameRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Pen = PenFrameState;
using SM = SurfaceModificatorState;

// The state is static and outlives a test, so it is reset before, against leftovers of other
// suites, and after, so that nothing set here reaches them.
class FrameRules : public ::testing::Test {
protected:
    void SetUp() override { ResetFrameState(); }
    void TearDown() override { ResetFrameState(); }
};

void ExpectVec(const comms::cVec3& v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-5f) << what;
    EXPECT_NEAR(v.y, y, 1e-5f) << what;
    EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

void ExpectColour(const comms::cVec4& c, float r, float g, float b, float a, const char* what) {
    EXPECT_NEAR(c.x, r, 1e-5f) << what;
    EXPECT_NEAR(c.y, g, 1e-5f) << what;
    EXPECT_NEAR(c.z, b, 1e-5f) << what;
    EXPECT_NEAR(c.w, a, 1e-5f) << what;
}

} // namespace

// The exponents fit 2 / (sensitivity + 0.25): 1.6 at 1, 1 at 1.75 and 2 at 0.75, where 256 of 1024
// becomes 0.25^2 = 0.0625. A ratio above 1 is neither shaped nor clamped.
TEST_F(FrameRules, PressureIsShapedBySensitivityBelowFullPressure) {
    struct Case {
        int cur, levels;
        float sensivity, pressure;
    } cases[] = {
        {512, 1024, 1.0f, std::pow(0.5f, 1.6f)},  // exponent 2 / 1.25
        {256, 1024, 1.75f, 0.25f},                // exponent 1
        {256, 1024, 0.75f, 0.0625f},              // exponent 2
        {1024, 1024, 0.0f, 1.0f},
        {2048, 1024, 1.0f, 2.0f},  // above full pressure it is not shaped
        {0, 1024, 1.0f, 0.0f},
        {300, 0, 1.0f, 1.0f},  // no levels: a full press rather than a division by zero
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShapedPressure(c.cur, c.levels, c.sensivity), c.pressure, 1e-5f) << c.cur << "/" << c.levels;
}

// Types 0, 1 and 7 blend up from the zero-pressure share: 10 x (0.2 + 0.8 x 0.25) = 4. Type 8 is
// limited to SM::Radius only while the left button is down. Types 2 and 6 leave the radius alone
// and report Pressure 1. A tool that keeps its radius, or variation switched off, stops the radius
// change but still sets Pressure.
TEST_F(FrameRules, PressureChangesTheRadiusForTheTypesThatUseIt) {
    struct Case {
        int type;
        bool pressed, allowVariation, toolKeeps, left;
        float smRadius;
        float radius, pressure, realPressure;
    } cases[] = {
        // Pressure 0.25 (linear at sensitivity 1.75), zero-pressure radius 0.2, R 10.
        {0, true, true, false, false, 0, 4.0f, 0.25f, 0.25f},
        {1, true, true, false, false, 0, 4.0f, 0.25f, 0.25f},
        {7, true, true, false, false, 0, 4.0f, 0.25f, 0.25f},
        {8, true, true, false, false, 0, 5.625f, 0.25f, 0.25f},  // (1 - 0.25)^2 x 10
        {8, true, true, false, true, 3, 3.0f, 0.25f, 0.25f},     // limited while painting
        {8, true, true, false, false, 3, 5.625f, 0.25f, 0.25f},
        {2, true, true, false, false, 0, 10.0f, 1.0f, 0.25f},  // only the real pressure
        {6, true, true, false, false, 0, 10.0f, 1.0f, 0.25f},
        {0, false, true, false, false, 0, 10.0f, 1.0f, 1.0f},  // no pen on the tablet
        {0, true, false, false, false, 0, 10.0f, 0.25f, 0.25f},
        {0, true, true, true, false, 0, 10.0f, 0.25f, 0.25f},
    };
    AppOptionsFrameState::PenSensivity = 1.75f;
    for (const Case& c : cases) {
        Pen::PenPressureType = c.type;
        Pen::AllowRadiusVariation = c.allowVariation;
        SM::Radius = c.smRadius;
        PressureInput in;
        in.PenPressed = c.pressed;
        in.CurPressure = 256;
        in.ToolKeepsRadius = c.toolKeeps;
        in.ZeroPressureRadius = 0.2f;
        in.LeftPressed = c.left;
        // Starts true although the input sets no eraser, so the check below fails unless the rule
        // writes the flag.
        bool eraser = true;
        EXPECT_NEAR(ApplyPressureRule(10, in, eraser), c.radius, 1e-4f) << "type " << c.type;
        EXPECT_NEAR(SM::Pressure, c.pressure, 1e-5f) << "type " << c.type;
        EXPECT_NEAR(SM::RealPressure, c.realPressure, 1e-5f) << "type " << c.type;
        EXPECT_FALSE(eraser) << "type " << c.type;
    }
}

// Both calls share one input with only PenPressed changed, and the flag enters each with the wrong
// value, so a rule that leaves it untouched fails.
TEST_F(FrameRules, EraserCountsOnlyWhileThePenIsPressed) {
    for (int type : {0, 2, 8}) {
        Pen::PenPressureType = type;
        PressureInput in;
        in.EraserUsed = true;
        in.CurPressure = 500;
        bool eraser = true;
        ApplyPressureRule(1, in, eraser);
        EXPECT_FALSE(eraser) << type;
        in.PenPressed = true;
        ApplyPressureRule(1, in, eraser);
        EXPECT_TRUE(eraser) << type;
    }
}

// Each frame shifts Pressure to PrevPressure and that to PrevPrevPressure. Without a pen the
// pressure counts as 1, so a plain shift would start a touch at 0.25 from 1; the rule puts 0.25 in
// PrevPressure, and only PrevPrevPressure still gets the 1.
TEST_F(FrameRules, ANewTouchStartsThePressureHistoryAtItsOwnPressure) {
    AppOptionsFrameState::PenSensivity = 1.75f;  // linear
    struct Frame {
        bool pressed;
        int cur;
        float prev, prevPrev;
    } frames[] = {
        {false, 0, 1.0f, 1.0f},
        {true, 256, 0.25f, 1.0f},  // a new touch: not the full pressure of the frame before
        {true, 512, 0.25f, 0.25f},
        {true, 768, 0.5f, 0.25f},
        {false, 0, 0.75f, 0.5f},
        {true, 1024, 1.0f, 0.75f},  // a full press is not a new touch
    };
    for (const Frame& f : frames) {
        PressureInput in;
        in.PenPressed = f.pressed;
        in.CurPressure = f.cur;
        bool eraser = false;
        ApplyPressureRule(1, in, eraser);
        EXPECT_NEAR(SM::PrevPressure, f.prev, 1e-5f) << f.cur;
        EXPECT_NEAR(SM::PrevPrevPressure, f.prevPrev, 1e-5f) << f.cur;
    }
}

// Usage 1 switches from Color to Color2 at n = 16384. Usage 2 gives Color the weight n / 32768: at
// 8192 red is 0.25, blue 0.75 and alpha 0.25 + 0.75 x 0.5 = 0.625. Usage 3 takes the weight from
// PrevR / PenRadius for CurrColor1 and Radius / PenRadius for CurrColor2, so 5 of 10 is an even
// mix.
TEST_F(FrameRules, StrokeColoursFollowTheColourUsage) {
    struct Case {
        int usage, n;
        float prevR, radius;
        float c1[4], c2[4];
    } cases[] = {
        {0, 30000, 0, 0, {1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},
        {1, 16383, 0, 0, {1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},
        {1, 16384, 0, 0, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}},
        {2, 8192, 0, 0, {0.25f, 0.125f, 0.75f, 0.625f}, {0.25f, 0.125f, 0.75f, 0.625f}},
        {2, 32768, 0, 0, {1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}},
        {3, 0, 5, 10, {0.5f, 0.25f, 0.5f, 0.75f}, {1, 0.5f, 0, 1}},
        {3, 0, 30, 2.5f, {1, 0.5f, 0, 1}, {0.25f, 0.125f, 0.75f, 0.625f}},  // clamped to the radius
        {3, 0, 0, 10, {9, 9, 9, 9}, {9, 9, 9, 9}},                          // no earlier radius: kept
        {3, 0, 5, 0, {9, 9, 9, 9}, {9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        Pen::ColorUsage = c.usage;
        Pen::Color = comms::cVec4(1, 0.5f, 0, 1);
        Pen::Color2 = comms::cVec4(0, 0, 1, 0.5f);
        // These colours cannot mix to 9, so a 9 that remains shows that the rule wrote nothing.
        Pen::CurrColor1 = Pen::CurrColor2 = comms::cVec4(9, 9, 9, 9);
        Pen::PenRadius = 10;
        SM::PrevR = c.prevR;
        SM::Radius = c.radius;
        ApplyColorRule(c.n);
        const std::string what = "usage " + std::to_string(c.usage) + " n " + std::to_string(c.n);
        ExpectColour(Pen::CurrColor1, c.c1[0], c.c1[1], c.c1[2], c.c1[3], what.c_str());
        ExpectColour(Pen::CurrColor2, c.c2[0], c.c2[1], c.c2[2], c.c2[3], what.c_str());
    }
}

// Type 0 follows the pick while no button is held, type 1 gives the origin even during a press,
// type 2 needs a left press outside navigation, type 3 a box, and type 4 both A and Shift. A
// volume pick moves type 0 only on a hit and types 2 and 4 not at all. An unknown type moves
// nothing.
TEST_F(FrameRules, PivotTypeChoosesTheRotationCentre) {
    const comms::cVec3 pick(1, 2, 3);
    struct Case {
        int type;
        bool hit, volume, left, right, navy, a, shift, box;
        bool moves;
        float x, y, z;
    } cases[] = {
        {0, true, false, false, false, false, false, false, false, true, 1, 2, 3},
        {0, false, false, false, false, false, false, false, false, true, 1, 2, 3},
        {0, true, false, true, false, false, false, false, false, false, 0, 0, 0},
        {0, true, false, false, true, false, false, false, false, false, 0, 0, 0},
        {0, true, true, false, false, false, false, false, false, true, 1, 2, 3},  // a voxel hit
        {0, false, true, false, false, false, false, false, false, false, 0, 0, 0},
        {1, true, false, true, true, true, false, false, false, true, 0, 0, 0},
        {2, true, false, true, false, false, false, false, false, true, 1, 2, 3},
        {2, true, false, false, false, false, false, false, false, false, 0, 0, 0},
        {2, true, false, true, false, true, false, false, false, false, 0, 0, 0},
        {2, true, true, true, false, false, false, false, false, false, 0, 0, 0},
        {3, true, false, false, false, false, false, false, true, true, 2, 3, 4},
        {3, true, false, false, false, false, false, false, false, false, 0, 0, 0},
        {4, true, false, false, false, false, true, true, false, true, 1, 2, 3},
        {4, true, false, false, false, false, true, false, false, false, 0, 0, 0},
        {4, true, false, false, false, false, false, true, false, false, 0, 0, 0},
        {4, true, true, false, false, false, true, true, false, false, 0, 0, 0},
        {7, true, false, false, false, false, false, false, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PivotInput in;
        in.PickPoint = pick;
        in.Hit = c.hit;
        in.FromVolume = c.volume;
        in.LeftHeld = c.left;
        in.RightHeld = c.right;
        in.Navigating = c.navy;
        in.AHeld = c.a;
        in.ShiftHeld = c.shift;
        in.HasBox = c.box;
        in.BoxCenter = comms::cVec3(2, 3, 4);
        // No row expects -7, so reporting a move without writing the centre fails.
        comms::cVec3 centre(-7, -7, -7);
        const std::string what = "type " + std::to_string(c.type);
        ASSERT_EQ(PivotCenter(c.type, in, centre), c.moves) << what;
        if (c.moves) ExpectVec(centre, c.x, c.y, c.z, what.c_str());
    }
}

// Types 1 to 3 each set one axis bit. Type 4 keeps the mask and moves the centre to zero; a type
// outside the table, negative ones included, must change neither, so the lookup needs a check at
// both ends.
TEST_F(FrameRules, SymmetryTypeSetsTheMaskFromItsTable) {
    struct Case {
        int type, mask;
        bool centred;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 4, false}, {4, 6, true}, {9, 6, false}, {-1, 6, false}};
    for (const Case& c : cases) {
        Pen::SymmetryType = c.type;
        Pen::SymmetryMask = 6;
        Pen::SymmCenter = comms::cVec3(5, 5, 5);
        ApplySymmetryType();
        EXPECT_EQ(Pen::SymmetryMask, c.mask) << c.type;
        EXPECT_EQ(Pen::SymmCenter == comms::cVec3::Zero, c.centred) << c.type;
    }
}

// Mask bits 1, 2 and 4 open x, y and z, and a closed axis keeps its 5. With Ctrl the open x and y
// become 0 while z still takes the point.
TEST_F(FrameRules, SymmetryCentreTakesThePointInTheGuideSpaceOnTheMaskedAxes) {
    // Element 12 is the x translation; the point goes through the inverse matrix, so its x becomes
    // 3 - 10 = -7.
    comms::cMat4 moved = comms::cMat4::Identity;
    moved.m[12] = 10;  // the guides stand 10 along x
    struct Case {
        int mask;
        bool ctrl;
        const comms::cMat4* guides;
        float x, y, z;
    } cases[] = {
        {1, false, &comms::cMat4::Identity, 3, 5, 5},
        {7, false, &comms::cMat4::Identity, 3, 4, -2},
        {5, false, &moved, -7, 5, -2},
        {7, true, &comms::cMat4::Identity, 0, 0, -2},
        {2, true, &comms::cMat4::Identity, 5, 0, 5},
        {4, true, &moved, 5, 5, -2},
    };
    for (const Case& c : cases) {
        Pen::SymmetryMask = c.mask;
        Pen::SymmCenter = comms::cVec3(5, 5, 5);
        PlaceSymmetryCenter(comms::cVec3(3, 4, -2), *c.guides, c.ctrl);
        ExpectVec(Pen::SymmCenter, c.x, c.y, c.z, ("mask " + std::to_string(c.mask)).c_str());
    }
}

// Depth x radius stays constant under the lock: 0.5 x 10 = 0.25 x 20. A zero radius before or now
// would wipe out the depth or divide by zero, so the depth is kept. prevPR and prevPD are
// refreshed in every row, the unlocked and zero ones included.
TEST_F(FrameRules, LockedDepthFollowsTheRadiusInverselyAndSurvivesAMissingRadius) {
    struct Case {
        bool lock;
        float prevPR, radius, depth, newDepth;
    } cases[] = {
        {true, 10, 20, 0.5f, 0.25f},
        {true, 20, 10, 0.5f, 1.0f},
        {true, 10, 10, 0.5f, 0.5f},
        {false, 10, 20, 0.5f, 0.5f},
        {true, 0, 20, 0.5f, 0.5f},  // the first frame knows no earlier radius
        {true, 10, 0, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        Pen::LockAbsDepth = c.lock;
        Pen::PenRadius = c.radius;
        Pen::DeepDegree = c.depth;
        float prevPR = c.prevPR, prevPD = -1;
        ApplyDepthLock(prevPR, prevPD);
        EXPECT_FLOAT_EQ(Pen::DeepDegree, c.newDepth) << c.prevPR << " -> " << c.radius;
        EXPECT_FLOAT_EQ(prevPR, c.radius);
        EXPECT_FLOAT_EQ(prevPD, c.newDepth);
    }
}

// The factor is 1 + (n - 16384) x variation / 1639000. The divisor is just above 16384 x 100 =
// 1638400, so at variation 100 and n = 0 the factor is about 0.0004 and still positive.
TEST_F(FrameRules, RadiusVariationScalesAroundTheMiddleStep) {
    struct Case {
        float variation;
        int n;
        float factor;
    } cases[] = {
        {100, 16384, 1.0f},
        {100, 32768, 1 + 16384 * 100 / 1639000.0f},
        {100, 0, 1 - 16384 * 100 / 1639000.0f},
        {0.5f, 20000, 1 + 3616 * 0.5f / 1639000.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(RadiusVariationFactor(c.variation, c.n), c.factor, 1e-6f) << c.n;
}

// The signed angle runs from t towards b, and the drag need not have unit length: (1, -1, 0) gives
// minus 45 degrees.
TEST_F(FrameRules, DragRotationFollowsTheDragOnTheSurfaceFrame) {
    const comms::cVec3 t(1, 0, 0), b(0, 1, 0);
    const float half = float(comms::cMath::dHalfPi);
    struct Case {
        comms::cVec3 drag;
        float angle;
    } cases[] = {{comms::cVec3(1, 0, 0), 0}, {comms::cVec3(0, -1, 0), -half}, {comms::cVec3(0, 1, 0), half},
                 {comms::cVec3(1, -1, 0), -half / 2}};
    for (const Case& c : cases) EXPECT_NEAR(DragRotation(c.drag, t, b), c.angle, 1e-5f) << c.drag.x << "," << c.drag.y;
}

// The order of the cases matters: off the model wins over everything, and blocked wins over caps.
TEST_F(FrameRules, CursorTellsWhetherThePenCanPaintUnderTheMouse) {
    struct Case {
        bool over, caps, blocked;
        int cursor;
    } cases[] = {{false, true, true, -1}, {true, false, false, 9}, {true, true, false, -2}, {true, false, true, 6},
                 {true, true, true, 6}};
    for (const Case& c : cases) EXPECT_EQ(PenCursor(c.over, c.caps, c.blocked), c.cursor) << c.over << c.caps << c.blocked;
}

// The seed is y x 377 + x, so (3, 2) gives 754 + 3 = 757.
TEST_F(FrameRules, StrokeSeedMixesTheMousePosition) {
    EXPECT_EQ(StrokeSeed(0, 0), 0);
    EXPECT_EQ(StrokeSeed(3, 2), 757);
    EXPECT_EQ(StrokeSeed(640, 480), 480 * 377 + 640);
}

// Sleep needs more than 300 ms since the last movement that counted. The 5 pixels at 1500 restart
// the wait, so 1900 sleeps; the camera change at 2400 restarts it, so 2700 would still be awake
// and 2701 sleeps.
TEST_F(FrameRules, IdleThrottleSleepsAfter300MsWithoutMovement) {
    struct Step {
        int time;
        float mx, my;
        bool over;
        float camX;
        bool sleeps;
    } steps[] = {
        {1000, 0, 0, false, 0, false},   // first use: the clock starts
        {1300, 0, 0, false, 0, false},   // exactly 300 ms
        {1301, 0, 0, false, 0, true},
        {1400, 4, 0, false, 0, true},    // 4 pixels do not count off the model
        {1500, 4, 5, false, 0, false},   // 5 pixels do
        {1900, 4, 5, false, 0, true},
        {1950, 4.5f, 5, true, 0, false}, // over the model any move counts
        {2300, 4.5f, 5, true, 0, true},
        {2400, 4.5f, 5, true, 1, false}, // the camera moved
        {2701, 4.5f, 5, true, 1, true},
    };
    IdleThrottle throttle;
    for (const Step& s : steps)
        EXPECT_EQ(throttle.Frame(s.time, comms::cVec2(s.mx, s.my), s.over, comms::cVec3(s.camX, 0, 0)), s.sleeps)
            << s.time;
}

// The scene's tools get no input while a modal box is up, nor until the button that may have
// answered it is up again; a press that starts with no box is the tools' as before.
TEST_F(FrameRules, SceneInputIsBlockedWhileABoxIsUpAndUntilTheAnsweringButtonIsUp) {
    // The rows fit Modal || (WasBlocked && LeftHeld), so a held press stays blocked only if it was
    // blocked the frame before.
    struct Case {
        bool Modal, WasBlocked, LeftHeld, Blocked;
    } const cases[] = {
        {true, false, false, true},   // the box has just opened
        {true, false, true, true},    // the press that opened it is still held
        {false, true, true, true},    // the box closed on a press that is still held
        {false, true, false, false},  // that press is up again
        {false, false, true, false},  // an ordinary press on the scene
        {false, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneInputBlocked(c.Modal, c.WasBlocked, c.LeftHeld), c.Blocked)
            << c.Modal << c.WasBlocked << c.LeftHeld;
}
