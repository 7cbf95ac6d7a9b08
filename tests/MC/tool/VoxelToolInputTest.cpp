// The voxel tool's input handling: the key rows (curve sub-modes, Esc, taken and passed keys),
// the operation codes from the modifiers, the constrained drag, the transpose stroke of the
// mouse handlers and the per-frame gizmo step.
#include "MC/sculpt/PickedPool.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelInputHandling.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

using S = VoxelSculptToolState;

// Feeds keys, mouse presses and picks to the global m_VoxelSculptTool and reads the outcome from
// the static VoxelSculptToolState, the curve boxes and the handles. A test sets the mode, the held
// keys and, where needed, CurVObj before it calls a handler. Held keys live in the static set
// returned here, because the key hook is a lambda without captures; picks come through a pointer
// to a static point in the same way. Derived fixtures add a camera for the constrained drag and a
// sphere for the transpose stroke, and each one undoes its own part before the teardown of its
// base.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

class VoxelToolInput : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        Held().clear();
        // The hook receives a framework key code and turns it into a virtual-key code, so the set
        // holds numbers such as 17 for Ctrl, 16 for Shift and 88 to 90 for X, Y and Z.
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
        ZeroQWE();
        S::cmExtrudeMode = true;
        m_VoxelSculptTool.CurvesBox.Clear();
        m_VoxelSculptTool.TextBox.Clear();
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        VoxelFrameStepHooks::PickValid = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        Widgets::lPressed = false;
        m_VoxelSculptTool.ResetHandlers();
        ZeroQWE();
        S::cmExtrudeMode = true;
        S::ApplyToWholeCurve = false;
        VoxelToolScene::TearDown();
    }
    // Replaces the whole set, so Hold({}) releases everything and keys from the previous row do
    // not linger.
    static void Hold(std::initializer_list<int> keys) { Held() = std::set<int>(keys); }
};

struct SubModes {
    bool extrude, move, rotate, scale;
    bool operator==(const SubModes& o) const {
        return extrude == o.extrude && move == o.move && rotate == o.rotate && scale == o.scale;
    }
};
// The order must match the fields of SubModes: all four are bool, so a swap would compile and mix
// up the sub-modes.
SubModes Current() { return {S::cmExtrudeMode, S::cmMoveMode, S::cmRotateMode, S::cmScaleMode}; }

TEST_F(VoxelToolInput, QWREEachSetOneCurveSubModeOnlyInTheCurvesMode) {
    const struct {
        char key;
        SubModes after;
    } rows[] = {{'W', {false, true, false, false}},
                {'R', {false, false, true, false}},
                {'E', {false, false, false, true}},
                {'Q', {true, false, false, false}}};
    // Mode 32 takes the keys; 38 and 0 must refuse them and leave all four flags as they were set.
    for (int mode : {32, 38, 0}) {
        S::CurrentMode = mode;
        for (const auto& row : rows) {
            // Every sub-mode on first, so a row that forgets to clear one shows it.
            S::cmExtrudeMode = S::cmMoveMode = S::cmRotateMode = S::cmScaleMode = true;
            const bool taken = m_VoxelSculptTool.OnKey(row.key);
            if (mode == 32) {
                EXPECT_TRUE(taken) << row.key;
                EXPECT_TRUE(Current() == row.after) << row.key;
            } else {
                EXPECT_FALSE(taken) << "mode " << mode << " key " << row.key;
                EXPECT_TRUE(Current() == (SubModes{true, true, true, true})) << "mode " << mode;
            }
        }
    }
}

TEST_F(VoxelToolInput, EscFirstDeselectsThenClearsTheCurveBoxOfTheMode) {
    for (int mode : {32, 38}) {
        S::CurrentMode = mode;
        SplineBox& box = mode == 38 ? m_VoxelSculptTool.TextBox : m_VoxelSculptTool.CurvesBox;
        SplineBox& other = mode == 38 ? m_VoxelSculptTool.CurvesBox : m_VoxelSculptTool.TextBox;
        box.CurrCurve = other.CurrCurve = 1;
        box.CurrPoint = other.CurrPoint = 3;
        const unsigned short stamp = VolumeObject::RenderStamp;
        // Esc reports false although it changes the selection, so the return value does not tell
        // whether the key did anything.
        EXPECT_FALSE(m_VoxelSculptTool.OnKey(27));
        EXPECT_EQ(box.CurrPoint, -1);
        EXPECT_EQ(box.CurrCurve, 1) << "the first Esc only deselects";
        // The stamp is an unsigned short and wraps, so the expected value is cast back: after
        // 65535 comes 0, not 65536.
        EXPECT_EQ(VolumeObject::RenderStamp, static_cast<unsigned short>(stamp + 1));
        m_VoxelSculptTool.OnKey(27);
        EXPECT_EQ(box.CurrCurve, -1) << "the second Esc clears the box";
        EXPECT_EQ(other.CurrPoint, 3) << "the other mode's box is left alone";
        other.Clear();
    }
}

TEST_F(VoxelToolInput, KeysTakenOrPassedOn) {
    VolumeObject* v = voltest::NewVolume("V");
    voltest::NewLayer(&RootVTree, v);
    CurVObj = v;
    const struct {
        int mode;
        std::initializer_list<int> held;
        int key;
        bool taken;
    } rows[] = {
        {37, {}, 'X', true},     {37, {}, 'Y', true},      {37, {}, 'Z', true},
        {37, {17}, 'X', false},  // Ctrl+X unhides instead
        {0, {}, 'X', false},     {0, {17}, 'M', true},     // the memory report
        {30, {}, 13, false},     // Enter without a model to merge
        {39, {}, 13, false},     {30, {}, 'A', false},     {24, {}, 'A', false},
        {0, {}, 'Q', false},
    };
    for (const auto& row : rows) {
        S::CurrentMode = row.mode;
        Hold(row.held);
        EXPECT_EQ(m_VoxelSculptTool.OnKey(static_cast<char>(row.key)), row.taken) << "mode " << row.mode << " key " << row.key;
    }
    // The fixture cleared this flag in SetUp, so it would show a merge started by either Enter
    // row.
    EXPECT_FALSE(S::SomethingMerged) << "no merge ran";
}

TEST_F(VoxelToolInput, CtrlXShowsHiddenCellsAgain) {
    VolumeObject* v = voltest::NewVolume("V");
    voltest::NewLayer(&RootVTree, v);
    CurVObj = v;
    UniformCell(*v, 0, 0, 0, 65535)->SetFlags(VCF_HIDDEN);
    S::CurrentMode = 37;
    Hold({17});
    m_VoxelSculptTool.OnKey('X');
    EXPECT_FALSE(v->FindCell(0, 0, 0)->GetFlags() & VCF_HIDDEN);
}

TEST_F(VoxelToolInput, EnterAppliesTheWrapAndTheAxialCopiesAndGoesOnInTheTransformMode) {
    VolumeObject* v = voltest::NewVolume("V");
    voltest::NewLayer(&RootVTree, v);
    CurVObj = v;
    S::SilentMode = true;
    S::NumAxialClones = 0;
    comms::cMat4 turned = comms::cMat4::Identity;
    turned.Scaling(3);
    for (int mode : {23, 24}) {
        S::CurrentMode = mode;
        // Cleared on each pass, since the flag set by mode 23 would otherwise satisfy the check
        // for mode 24.
        S::SomethingMerged = false;
        m_VoxelSculptTool.SHandler.LiveTM = turned;
        EXPECT_FALSE(m_VoxelSculptTool.OnKey('A')) << mode;
        EXPECT_EQ(S::CurrentMode, mode) << "only Enter applies";
        EXPECT_FALSE(m_VoxelSculptTool.OnKey(13));
        EXPECT_EQ(S::CurrentMode, 21) << mode;
        EXPECT_TRUE(S::SomethingMerged) << mode;
    }
    // The loop overwrites LiveTM at the start of each pass, so this sees what Enter did in mode
    // 24, the last one.
    EXPECT_TRUE(m_VoxelSculptTool.SHandler.LiveTM == comms::cMat4::Identity) << "the axial handle starts afresh";
    // Reset does not cover the clone count, so it is put back by hand for the tests that follow.
    S::NumAxialClones = 4;
}

TEST_F(VoxelToolInput, OperationCodesFollowCtrlShiftAndTheInvertFlag) {
    S::CurrentMode = 30;
    const struct {
        std::initializer_list<int> held;
        bool invertFlag;
        int asign2, op;
    } rows[] = {
        {{}, false, 0, 0},     {{17}, false, 1, 1},     {{17, 16}, false, 2, 2}, {{16}, false, 0, 0},
        {{}, true, 0, 1},      {{16}, true, 0, 2},      {{17}, true, 1, 0},      {{17, 16}, true, 2, 0},
    };
    // The flag acts on InvertedOperation as if Ctrl were toggled: Shift with the flag counts as
    // Ctrl+Shift and gives 2, while Ctrl with the flag cancels out and gives 0. ASIGN2 ignores the
    // flag.
    for (const auto& row : rows) {
        Hold(row.held);
        // The flags are kept per mode, so the index has to be the CurrentMode set above.
        S::InvertAtoolAction[30] = row.invertFlag;
        EXPECT_EQ(ASIGN2(), row.asign2);
        EXPECT_EQ(InvertedOperation(), row.op);
    }
}

TEST(PeakPressure, RisesAtOnceAndFallsBackOneSixtyFourthPerFrame) {
    const float peak = 0.9f, rest = 0.2f;
    float tracked = FollowPeakPressure(0.1f, peak);
    EXPECT_EQ(tracked, peak);
    for (int k = 1; k <= 40; ++k) {
        tracked = FollowPeakPressure(tracked, rest);
        // Each frame keeps 63/64 of the distance to rest: the first gives 0.2 + 0.7 * 63/64 =
        // 0.889, and after 40 frames the value is about 0.573.
        EXPECT_NEAR(tracked, rest + (peak - rest) * std::pow(63.0f / 64.0f, float(k)), 1e-5f) << k;
    }
}

// A camera at `eye` looking at the origin over an 800 x 600 window.
class ConstrainedDrag : public VoxelToolInput {
protected:
    void Look(const comms::cVec3& eye) {
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(eye, comms::cVec3(0, 0, 0), 60, comms::cRect(0, 0, 800, 600), 1, 1000);
        comms::cRender::s_Viewer = viewer.get();  // only its rays are read: no device needed
        InitVP = Rct{0, 0, 800, 600};
    }
    void TearDown() override {
        // The global holds a bare pointer to the fixture's viewer, so it is cleared before the
        // unique_ptr destroys it.
        comms::cRender::s_Viewer = nullptr;
        VoxelToolInput::TearDown();
    }
    // The start pixel is the window's centre, where the origin the camera looks at is projected,
    // and the end lies 60 pixels across and 50 along y, so both screen directions take part.
    comms::cVec3 Drag() {
        return VoxelSculptTool::Move(comms::cVec3(0, 0, 0), comms::cVec2(400, 300), comms::cVec2(460, 250));
    }
    std::unique_ptr<comms::cViewer> viewer;
};

// The tolerance grows with the expected vector b: 0.001 around zero and about 0.041 for a length
// of 40.
bool Near(const comms::cVec3& a, const comms::cVec3& b) { return (a - b).Length() < 1e-3f * (1 + b.Length()); }

TEST_F(ConstrainedDrag, AllThreeAxisKeysEqualNoneAndOneKeyStaysOnItsAxis) {
    Look(comms::cVec3(30, 40, 100));
    Hold({});
    const comms::cVec3 free = Drag();
    ASSERT_GT(free.Length(), 1) << "the drag moves the point";
    EXPECT_NEAR(comms::cVec3::Dot(free, viewer->Forward), 0, 1e-3f) << "on the plane facing the camera";
    Hold({88, 89, 90});
    EXPECT_TRUE(Near(Drag(), free));
    const struct {
        std::initializer_list<int> held;
        int keptAxis;  // -1: a plane
        int fixedAxis; // the axis the result has no component along
    } rows[] = {{{88}, 0, -1}, {{89}, 1, -1}, {{90}, 2, -1}, {{88, 89}, -1, 2}, {{88, 90}, -1, 1}, {{89, 90}, -1, 0}};
    for (const auto& row : rows) {
        Hold(row.held);
        const comms::cVec3 d = Drag();
        // Without a real displacement the zero checks below would pass for nothing.
        ASSERT_GT(d.Length(), 0.1f);
        // With X held, y and z must be exactly 0; with X and Y held, z may differ from 0 by
        // rounding. A fixedAxis of -1 matches no i, so single keys skip the second check.
        for (int i = 0; i < 3; ++i) {
            if (row.keptAxis != -1 && i != row.keptAxis) {
                EXPECT_EQ(d[i], 0) << "axis " << row.keptAxis;
            }
            if (i == row.fixedAxis) {
                EXPECT_NEAR(d[i], 0, 1e-3f) << "plane across axis " << i;
            }
        }
    }
}

TEST_F(ConstrainedDrag, AConstraintSeenEdgeOnGivesNoMotion) {
    Look(comms::cVec3(0, 0, 100));  // straight along z
    // Looking along z, the z axis shrinks to a point and the xz and yz planes to lines, so the
    // result must be exactly zero; the xy plane faces the camera and the x axis lies across the
    // view.
    const struct {
        std::initializer_list<int> held;
        bool zero;
    } rows[] = {{{90}, true}, {{88, 90}, true}, {{89, 90}, true}, {{88, 89}, false}, {{88}, false}, {{}, false}};
    for (const auto& row : rows) {
        Hold(row.held);
        EXPECT_EQ(Drag().Length() == 0, row.zero);
    }
}

// The transpose stroke on a sphere: press on a pick, release over another point.
class TransposeStroke : public VoxelToolInput {
protected:
    void SetUp() override {
        VoxelToolInput::SetUp();
        v = voltest::NewVolume("Sphere");
        voltest::NewLayer(&RootVTree, v);
        sculpttest::MakeSphere(*v, 0, 12, -2, 1);
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell*) { v->MarkDirtyCell(k.x, k.y, k.z, false); });
        v->UpdateMesh(true);
        // The volume points at a pool owned by the fixture, so TearDown detaches it before the
        // pool is destroyed.
        v->PickPool = &pool;
        CurVObj = v;
        S::CurrentMode = 16;
        S::TRN_MODE = 0;
        S::TransposeStage = 0;
        VoxelFrameStepHooks::PickValid = [] { return true; };
        // The hook keeps the address of the static point, so assigning to Pick() later moves the
        // pick without installing it again.
        VoxelPickHooks::PickPoint = &Pick();
    }
    void TearDown() override {
        v->PickPool = nullptr;
        VoxelToolInput::TearDown();
    }
    static comms::cVec3& Pick() {
        static comms::cVec3 p;
        return p;
    }
    // Each position is set before its event, because the handler reads the pick during the call.
    void Stroke(const comms::cVec3& from, const comms::cVec3& to) {
        Pick() = from;
        m_VoxelSculptTool.OnLMB_Down();
        Pick() = to;
        m_VoxelSculptTool.OnLMB_Up();
    }
    PickedPool pool;
    VolumeObject* v = nullptr;
};

TEST_F(TransposeStroke, PressStartsTheStrokeAndEveryReleaseEndsIt) {
    Pick() = comms::cVec3(1, 2, 3);
    EXPECT_FALSE(m_VoxelSculptTool.OnLMB_Down());
    EXPECT_EQ(S::TransposeStage, 1);
    EXPECT_TRUE(Near(S::TransposePt1, comms::cVec3(1, 2, 3)));
    // The mode is switched during the stroke to show that a release ends it outside mode 16 too.
    S::CurrentMode = 3;
    EXPECT_FALSE(m_VoxelSculptTool.OnLMB_Up());
    EXPECT_EQ(S::TransposeStage, 0);
}

TEST_F(TransposeStroke, ANewSelectionPlacesTheHandleAnExtensionDoesNot) {
    Stroke(comms::cVec3(-12, 0, 0), comms::cVec3(12, 0, 0));
    ASSERT_GT(pool.Links.NValues, 0) << "the stroke selects surface points";
    const comms::cVec3 end1 = m_VoxelSculptTool.SHandler.Pivot1, end2 = m_VoxelSculptTool.SHandler.Pivot2;
    // The handle is 40 long although the stroke spans 24, so its length is not the distance
    // between press and release.
    EXPECT_NEAR((end2 - end1).Length(), 40, 1e-3f);
    EXPECT_TRUE(Near(end1, S::TRN_Center));
    EXPECT_TRUE(Near(S::BindPoint, S::TRN_Center));
    const int selected = pool.Links.NValues;
    // Read after the first stroke, so the later comparison counts just the change caused by the
    // second.
    const int hash = GlobalHNAdd;

    Hold({16});  // Shift extends the selection and leaves the handle
    Stroke(comms::cVec3(0, -12, 0), comms::cVec3(0, 12, 0));
    EXPECT_GE(pool.Links.NValues, selected);
    EXPECT_TRUE(Near(m_VoxelSculptTool.SHandler.Pivot1, end1));
    EXPECT_TRUE(Near(m_VoxelSculptTool.SHandler.Pivot2, end2));
    EXPECT_EQ(GlobalHNAdd, hash + 1) << "the gizmos are made anew";
}

TEST_F(VoxelToolInput, GizmosFollowTheCurrentCurvePointAndTheModeShowsItsHandles) {
    VolumeObject* v = voltest::NewVolume("V");
    voltest::NewLayer(&RootVTree, v);
    CurVObj = v;
    SplineBox& box = m_VoxelSculptTool.CurvesBox;
    S::CurrentMode = 32;
    m_VoxelSculptTool.ProcessHandlers();
    EXPECT_EQ(S::MoveTool, nullptr) << "no current point";
    box.CurrCurve = 0;
    box.CurrPoint = 1;
    S::BindPoint = comms::cVec3(5, 6, 7);
    m_VoxelSculptTool.ProcessHandlers();
    ASSERT_NE(S::MoveTool, nullptr);
    EXPECT_NE(S::ScaleTool, nullptr);
    EXPECT_EQ(S::RotTool, nullptr) << "rotation only for the whole curve";
    EXPECT_TRUE(Near(S::CurrPos, comms::cVec3(5, 6, 7)));
    S::ApplyToWholeCurve = true;
    m_VoxelSculptTool.ProcessHandlers();
    EXPECT_NE(S::RotTool, nullptr);
    box.DragState = 1;
    m_VoxelSculptTool.ProcessHandlers();
    EXPECT_EQ(S::MoveTool, nullptr) << "a drag in progress hides them";
    EXPECT_EQ(S::RotTool, nullptr);
    EXPECT_EQ(S::ScaleTool, nullptr);

    const struct {
        int mode;
        bool placer, handle;
    } rows[] = {{21, true, false}, {22, true, false}, {23, false, true}, {24, false, true},
                {25, false, true}, {16, false, false}, {0, false, false}, {30, true, false}};
    for (const auto& row : rows) {
        S::CurrentMode = row.mode;
        // A zero matrix marks the transform: from mode 21 to 22 the placer stays shown and the
        // zero survives, while from 22 to 23 it is hidden and the transform becomes identity.
        m_VoxelSculptTool.Placer.PlacerTransform = comms::cMat4::Zero;
        const bool wasShown = m_VoxelSculptTool.Placer.Enabled;
        m_VoxelSculptTool.ProcessHandlers();
        EXPECT_EQ(m_VoxelSculptTool.Placer.Enabled, row.placer) << row.mode;
        EXPECT_EQ(m_VoxelSculptTool.SHandler.HandleActive, row.handle) << row.mode;
        EXPECT_EQ(m_VoxelSculptTool.Placer.PlacerTransform == comms::cMat4::Identity, wasShown != row.placer)
            << "a change of the placer's visibility resets it, mode " << row.mode;
    }
}

}  // namespace
