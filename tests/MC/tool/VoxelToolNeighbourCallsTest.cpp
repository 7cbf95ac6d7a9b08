// What the voxel tool's handlers hand to the curve set, the straight handle, the placer, the
// current primitive and the cloth: curve points deleted and swept by the keys, the grab of the
// straight handle, the radius drag of a new curve point, the primitive's merge with its
// operation code, the cloth drag, the spline-stroke points of the per-frame pick, and the
// surface-tools hint with its check box.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/primitives/BasePrim.h"
#include "MC/primitives/WidgetsScheme.h"
#include "MC/sculpt/ClothSim.h"
#include "MC/tool/PickOptionsState.h"
#include "MC/tool/ShowSurfHintClass.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelInputHandling.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/KeyCodes.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using S = VoxelSculptToolState;

// Holds virtual keys. The key hook is given key codes and translates them back before looking
// here, so tests can name keys by their virtual-key numbers.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

// The pick hooks hold the address of this point rather than a copy, so a test moves the pen by
// assigning to it, even after SetUp.
comms::cVec3& Pick() {
    static comms::cVec3 p;
    return p;
}

bool& Picked() {
    static bool picked;
    return picked;
}

// A primitive that records its merges and the clicks its scheme got.
class RecordingPrim : public BasePrim {
public:
    // Hands out the primitive's own scheme, so a click that the tool forwards to the scheme is
    // counted in the object the test can read.
    WidgetsScheme* GetScheme() override { return &scheme; }
    // Records the request and builds nothing, so the tests see which volume and operation code the
    // tool passed without depending on any geometry.
    void CreateObject(VolumeObject* volume, int op) override { merges.push_back({volume, op}); }
    struct Merge {
        VolumeObject* volume;
        int op;
    };
    std::vector<Merge> merges;
    struct Scheme : WidgetsScheme {
        void OnLMB() override { ++clicks; }
        int clicks = 0;
    } scheme;
};

class VoxelToolNeighbours : public VoxelToolScene {
protected:
    // The pick state is reachable in two ways, through the PickValid function and through a
    // pointer, and both lead to the same variable so that they can't disagree. The extrude
    // sub-mode is set after ZeroQWE, so it holds whatever ZeroQWE writes.
    void SetUp() override {
        VoxelToolScene::SetUp();
        Held().clear();
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
        VoxelFrameStepHooks::PickValid = [] { return Picked(); };
        VoxelPickHooks::PickPoint = &Pick();
        VoxelPickHooks::Picked = &Picked();
        Picked() = true;
        Pick() = comms::cVec3(0, 0, 0);
        ZeroQWE();
        S::cmExtrudeMode = true;
        Clear();
    }
    // The primitive and the cloth mesh are locals of the test body and are gone by now. The static
    // pointers to them are therefore cleared first, before the handlers are reset and the base
    // fixture runs its own teardown.
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        VoxelFrameStepHooks::PickValid = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        VoxelPickHooks::Picked = nullptr;
        ToolSelectionHooks::WorldToScreenSpace = nullptr;
        Widgets::lPressed = false;
        S::PrimParam = nullptr;
        S::RunBrushAlongCurve = false;
        mccs.ClothMesh = nullptr;
        mccs.Dragging = false;
        m_VoxelSculptTool.ResetHandlers();
        ZeroQWE();
        S::cmExtrudeMode = true;
        Clear();
        VoxelToolScene::TearDown();
    }
    // Fresh boxes replace the old ones, which drops the curves together with the current point,
    // drag state and rebuild flag that the tests compare.
    static void Clear() {
        m_VoxelSculptTool.CurvesBox = SplineBox();
        m_VoxelSculptTool.TextBox = SplineBox();
        m_VoxelSculptTool.SplineStrokeBox = SplineBox();
    }
    // Replaces the whole set of held keys, so an empty list releases everything.
    static void Hold(std::initializer_list<int> keys) { Held() = std::set<int>(keys); }
    // Mode 38 has its own box and any other mode falls back to the curves box, so callers must
    // pass a curve mode themselves when the current mode is not one.
    static SplineBox& BoxOf(int mode) { return mode == 38 ? m_VoxelSculptTool.TextBox : m_VoxelSculptTool.CurvesBox; }
    // A curve of points at x = 0, 1, 2, the last one current.
    static void ThreePoints(SplineBox& box) {
        for (float x : {0.f, 1.f, 2.f}) box.AddScreenPoint2(comms::cVec3(x, 0, 0), 1, 1, comms::cVec3::Zero);
    }
    // Reads the points in the order of the first curve by following its references into the shared
    // points. It gives an empty list when there is no curve.
    static std::vector<float> Xs(const SplineBox& box) {
        std::vector<float> xs;
        if (!box.Curves.empty())
            for (const SplinePointAtrib& r : box.Curves[0].Refs) xs.push_back(box.SharedPoints[r.Index].Pos.x);
        return xs;
    }
};

// These are virtual-key values: 46 is Delete here, although the same number read as a character is
// a full stop.
constexpr char kBackspace = 8, kEnter = 13, kDelete = 46;

// Backspace ignores the current point and takes the last one: with point 0 current, 0, 1, 2
// becomes 0, 1. Delete takes the current point and does nothing when there is none. OnKey returns
// false in every row, even when it removed something.
TEST_F(VoxelToolNeighbours, BackspaceAndDeleteRemoveCurvePointsOfTheModesBox) {
    const struct {
        int mode;
        char key;
        int current;  // the box's current point, -1 none
        std::vector<float> after;
    } rows[] = {
        {32, kBackspace, -1, {0, 1}},   // the last point, with or without a current one
        {38, kBackspace, 0, {0, 1}},
        {32, kDelete, 0, {1, 2}},       // the current point
        {38, kDelete, 1, {0, 2}},
        {32, kDelete, -1, {0, 1, 2}},   // no current point: nothing
        {0, kBackspace, -1, {0, 1, 2}}, // not a curve mode
        {0, kDelete, 1, {0, 1, 2}},
    };
    for (const auto& row : rows) {
        Clear();
        S::CurrentMode = row.mode;
        // Mode 0 has no box of its own, so the curves box is filled to show that it stays
        // untouched. The other box is filled as well, to catch a key that reaches the wrong mode's
        // curves.
        SplineBox& box = BoxOf(row.mode == 0 ? 32 : row.mode);
        SplineBox& other = BoxOf(row.mode == 38 ? 32 : 38);
        ThreePoints(box);
        ThreePoints(other);
        box.CurrPoint = row.current;
        EXPECT_FALSE(m_VoxelSculptTool.OnKey(row.key));
        EXPECT_EQ(Xs(box), row.after) << "mode " << row.mode << " key " << int(row.key);
        EXPECT_EQ(Xs(other).size(), 3u) << "the other mode's box is left alone";
    }
}

// The boxes hold no curves here; the effect is read from two traces. A tube sweep clears
// RebuildBeforeMerge and raises the render stamp by one. With the brush option on, or without a
// current volume, both stay as they were.
TEST_F(VoxelToolNeighbours, EnterSweepsTheCurvesAsTubesOrStampsTheBrush) {
    VolumeObject* v = voltest::NewVolume("V");
    voltest::NewLayer(&RootVTree, v);
    const struct {
        bool volume, brush;
        bool swept;  // the tubes were made volume: the rebuild flag is read and cleared, a redraw asked
    } rows[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& row : rows) {
        CurVObj = row.volume ? v : nullptr;
        S::RunBrushAlongCurve = row.brush;
        for (int mode : {32, 38}) {
            S::CurrentMode = mode;
            BoxOf(mode).RebuildBeforeMerge = true;
            const unsigned short stamp = VolumeObject::RenderStamp;
            m_VoxelSculptTool.OnKey(kEnter);
            EXPECT_EQ(BoxOf(mode).RebuildBeforeMerge, !row.swept) << "mode " << mode << " brush " << row.brush;
            // The sum is cast back to the stamp's own width, so the comparison also holds when the
            // stamp wraps from 65535 to 0.
            EXPECT_EQ(VolumeObject::RenderStamp, static_cast<unsigned short>(stamp + (row.swept ? 1 : 0)));
        }
    }
}

// Part 1 is the toggle: it changes HandleMode and starts no gesture, while part 2 starts
// Transforming. A click the handle takes also clears Widgets::lPressed and adds no curve point. If
// the handle is hidden or no part is under the pointer, the curve mode gets the click and its
// DragState becomes 1.
TEST_F(VoxelToolNeighbours, TheStraightHandleTakesTheClickOnlyWhenShownWithAHandleUnderThePointer) {
    const struct {
        bool active;
        int under;
        bool taken;
    } rows[] = {{true, 1, true}, {true, 2, true}, {true, 0, false}, {false, 1, false}};
    S::CurrentMode = 32;
    for (const auto& row : rows) {
        Clear();
        StrightHandlers& h = m_VoxelSculptTool.SHandler;
        h = StrightHandlers();
        h.HandleActive = row.active;
        h.HotPart = row.under;
        Widgets::lPressed = true;
        EXPECT_EQ(m_VoxelSculptTool.OnLMB_Down(), true);  // the curve mode takes what the handle does not
        EXPECT_EQ(h.Transforming, row.taken && row.under != 1) << "a part starts a gesture";
        EXPECT_EQ(h.HandleMode, row.taken && row.under == 1 ? 1 : 0) << "the toggle switches the mode";
        EXPECT_EQ(Widgets::lPressed, !row.taken);
        EXPECT_EQ(m_VoxelSculptTool.CurvesBox.DragState, row.taken ? 0 : 1) << "a taken click adds no curve point";
    }
}

// The reference distance is measured on the screen between the mouse and the current point. From
// (10, 20) to (13, 24) the offsets are 3 and 4, which gives 5. When the distance is 0 or no
// projection is available, 1 is used instead, so later scaling has a usable divisor.
TEST_F(VoxelToolNeighbours, AClickThatAddsACurvePointStartsItsDragAndInTheScaleSubModeItsRadiusDrag) {
    static comms::cVec3 screenOfPoint;
    const struct {
        bool scale;
        bool hook;
        comms::cVec3 screen;  // where the current point shows
        float reference;
    } rows[] = {
        {false, true, {13, 24, 0}, 1},
        {true, true, {13, 24, 0}, 5},   // the mouse is at (10, 20)
        {true, true, {10, 20, 0}, 1},   // on the point: no distance to scale against
        {true, false, {13, 24, 0}, 1},  // no projection
    };
    Widgets::MouseX = 10;
    Widgets::MouseY = 20;
    // The click lands on the current point (its radius covers the view): it is picked, not added.
    comms::cViewer viewer;
    // The camera looks straight at the point (7, 8, 9) that is added below, so the point lies in
    // the middle of the view.
    viewer.SetLookAtViewProjection(comms::cVec3(7, 8, 100), comms::cVec3(7, 8, 9), 60, comms::cRect(0, 0, 800, 600), 1,
                                   1000);
    comms::cRender::s_Viewer = &viewer;
    const Rct viewport = InitVP;
    InitVP = Rct{0, 0, 800, 600};
    for (int mode : {32, 38}) {
        S::CurrentMode = mode;
        for (const auto& row : rows) {
            Clear();
            ZeroQWE();
            S::cmScaleMode = row.scale;
            S::cmExtrudeMode = !row.scale;
            screenOfPoint = row.screen;
            // The unary plus turns the lambda into a plain function pointer; without it the lambda
            // and nullptr would have no common type in the conditional expression.
            ToolSelectionHooks::WorldToScreenSpace = row.hook ? +[](comms::cVec3& p) { p = screenOfPoint; } : nullptr;
            SplineBox& box = BoxOf(mode);
            box.AddScreenPoint2(comms::cVec3(7, 8, 9), 10000, 10000, comms::cVec3::Zero);
            // A value other than 0 is needed here, so that the reset made by the start of a radius
            // drag can be seen.
            box.AccumScaling = 3;
            // A current point in a drag for deselection: the click goes on to the point adding.
            box.CurrPoint = 0;
            box.DragState = 3;
            EXPECT_TRUE(m_VoxelSculptTool.OnLMB_Down());
            EXPECT_EQ(box.DragState, 3) << "a drag for deselection stays one";
            EXPECT_EQ(box.DragStart.x, 7);
            EXPECT_EQ(box.DragStart.z, 9);
            EXPECT_EQ(box.RadiusScaling, row.scale);
            if (!row.scale) continue;
            EXPECT_EQ(box.AccumScaling, 0);
            EXPECT_EQ(box.ScaleMouse.x, 10);
            EXPECT_FLOAT_EQ(box.ScaleRefDistance, row.reference);
        }
    }
    // The viewer is a local object and the viewport is shared, so both are put back before the
    // test ends.
    comms::cRender::s_Viewer = nullptr;
    InitVP = viewport;
}

// Ctrl (17) flips the default inversion of mode 37, and Shift (16) turns an inverted merge into
// operation 2. So nothing held gives 0, Ctrl gives 1, and Ctrl with Shift gives 2. With inversion
// as the default, nothing held gives 1, Shift gives 2, and Ctrl brings it back to 0.
TEST_F(VoxelToolNeighbours, EnterMergesTheCurrentPrimitiveWithItsOperationCode) {
    VolumeObject* v = voltest::NewVolume("V");
    voltest::NewLayer(&RootVTree, v);
    RecordingPrim prim;
    const struct {
        std::initializer_list<int> held;
        bool invertByDefault;
        int op;
    } rows[] = {{{}, false, 0}, {{17}, false, 1}, {{17, 16}, false, 2}, {{}, true, 1}, {{16}, true, 2}, {{17}, true, 0}};
    S::CurrentMode = 37;
    for (const auto& row : rows) {
        prim.merges.clear();
        CurVObj = v;
        S::PrimParam = &prim;
        S::InvertAtoolAction[37] = row.invertByDefault;
        Hold(row.held);
        m_VoxelSculptTool.OnKey(kEnter);
        // Stops the test if the merge didn't happen, since the next lines read the first record.
        ASSERT_EQ(prim.merges.size(), 1u);
        EXPECT_EQ(prim.merges[0].volume, v);
        EXPECT_EQ(prim.merges[0].op, row.op);
    }
    // No merge without a primitive, without a volume, outside the primitives mode or for another key.
    prim.merges.clear();
    Hold({});
    S::InvertAtoolAction[37] = false;
    // Each of the four key presses from here on lacks one condition only: the volume, then the
    // right key, then the primitives mode, then the primitive. What the previous press lacked is
    // put back first.
    CurVObj = nullptr;
    m_VoxelSculptTool.OnKey(kEnter);
    CurVObj = v;
    m_VoxelSculptTool.OnKey('A');
    S::CurrentMode = 3;
    m_VoxelSculptTool.OnKey(kEnter);
    S::PrimParam = nullptr;
    S::CurrentMode = 37;
    m_VoxelSculptTool.OnKey(kEnter);
    EXPECT_TRUE(prim.merges.empty());
}

// The two effects are independent. The scheme gets the click whenever there is a primitive, even
// in mode 3. The cloth drag needs mode 39, a cloth mesh and a valid pick, but no primitive, and
// takes its start from the pick point, hence the 5 in y. OnLMB_Down returns false in all these
// rows.
TEST_F(VoxelToolNeighbours, ALeftClickGoesToTheCurrentPrimitivesSchemeAndStartsTheClothDrag) {
    RecordingPrim prim;
    comms::cMeshConatainer cloth;
    const struct {
        int mode;
        bool primitive, simulation, picked;
        bool grabbing;
    } rows[] = {
        {39, true, true, true, true},   {39, false, true, true, true}, {39, true, true, false, false},
        {39, true, false, true, false}, {3, true, true, true, false},
    };
    for (const auto& row : rows) {
        prim.scheme.clicks = 0;
        S::CurrentMode = row.mode;
        S::PrimParam = row.primitive ? &prim : nullptr;
        mccs.ClothMesh = row.simulation ? &cloth : nullptr;
        mccs.Dragging = false;
        mccs.DragPoint = comms::cVec3::Zero;
        Picked() = row.picked;
        Pick() = comms::cVec3(4, 5, 6);
        EXPECT_FALSE(m_VoxelSculptTool.OnLMB_Down());
        EXPECT_EQ(prim.scheme.clicks, row.primitive ? 1 : 0);
        EXPECT_EQ(mccs.Dragging, row.grabbing) << "mode " << row.mode;
        EXPECT_EQ(mccs.DragPoint.y, row.grabbing ? 5.0f : 0.0f);
    }
}

// Modes 21, 22 and 39 set the switch even with TransformMode 0. Mode 30 sets it only with
// TransformMode 1, and mode 3 doesn't set it at all. Clearing it between the two calls proves that
// ProcessHandlers sets it again instead of relying on the first frame.
TEST_F(VoxelToolNeighbours, ThePlacersTransformSwitchIsSetInEveryFrameItIsShown) {
    const struct {
        int mode, transformMode;
        bool set;
    } rows[] = {{21, 0, true}, {22, 0, true}, {30, 1, true}, {30, 0, false}, {39, 0, true}, {3, 1, false}};
    for (const auto& row : rows) {
        S::CurrentMode = row.mode;
        S::TransformMode = row.transformMode;
        m_VoxelSculptTool.Placer = CubePlacer();
        m_VoxelSculptTool.ProcessHandlers();
        EXPECT_EQ(m_VoxelSculptTool.Placer.TransformSwitch, row.set) << "mode " << row.mode;
        m_VoxelSculptTool.Placer.TransformSwitch = false;
        m_VoxelSculptTool.ProcessHandlers();
        EXPECT_EQ(m_VoxelSculptTool.Placer.TransformSwitch, row.set) << "again in the next frame";
    }
}

// The spline stroke of the tube mode: a point per frame where the pen is, its depth following
// the pressure, spaced by the pen radius; the released button ends the stroke.
class SplineStroke : public VoxelToolNeighbours {
protected:
    // The radii, pressure and depth all differ, so an expected value shows which input it came
    // from: the pen radius 4 governs the spacing, while the modificator radius 6 becomes the size
    // of a point.
    void SetUp() override {
        VoxelToolNeighbours::SetUp();
        S::Activated = true;
        m_VoxelSculptTool.Activate();
        SurfaceModificatorState::Radius = 6;
        SurfaceModificatorState::Pressure = 0.5f;
        PenFrameState::PenRadius = 4;
        PenFrameState::DeepDegree = 0.8f;
        S::ProfileType = 3;
    }
    // The tool is deactivated while the fixture's hooks are still in place; the base teardown
    // removes them afterwards.
    void TearDown() override {
        m_VoxelSculptTool.DeActivate();
        S::Activated = false;
        SurfaceModificatorState::Pressure = 1;
        VoxelFrameStepHooks::AllowDepthVariation = nullptr;
        VoxelToolNeighbours::TearDown();
    }
    // Plays one frame of a pen stroke: the pick point moves first, because OnPick reads it through
    // the hook.
    static void Frame(float x) {
        Pick() = comms::cVec3(x, 0, 0);
        m_VoxelSculptTool.OnPick(0, 0);
    }
};

// The spacing is 4 x 0.501 = 2.004, measured from the last point placed and not from the last
// frame. Point 0 is placed and 1 is too near. 2.5 is far enough from 0, although only 1.5 from the
// frame before, and 5 lies 2.5 further on.
TEST_F(SplineStroke, TheTubeModeAddsSpacedPointsWithTheirRadiusAndDepth) {
    S::CurrentMode = 35;
    // Virtual key 1 is the left mouse button; the stroke goes on only while it is held.
    Hold({1});
    const float xs[] = {0, 1, 2.5f, 5};  // the spacing is 4 x (0.5 + 0.001)
    for (float x : xs) Frame(x);
    SplineBox& box = m_VoxelSculptTool.SplineStrokeBox;
    EXPECT_EQ(Xs(box), (std::vector<float>{0, 2.5f, 5}));
    EXPECT_FLOAT_EQ(box.MinSpacing, 4 * 0.501f);
    EXPECT_FALSE(box.RebuildBeforeMerge) << "the tube mode merges its tubes as they are";
    EXPECT_EQ(box.CurrPoint, -1);
    EXPECT_EQ(box.Profile, 3);
    EXPECT_EQ(box.Curves[0].ProfileKind, 3);
    EXPECT_TRUE(box.SingleSegment);
    EXPECT_FLOAT_EQ(box.SharedPoints[0].Size.x, 6);
    EXPECT_FLOAT_EQ(box.SharedPoints[0].Size.z, 0.5f * 0.8f) << "the depth follows the pressure";
    // With depth variation refused the pressure drops out of the product, so the new point gets
    // the full depth degree of 0.8 instead of 0.4.
    VoxelFrameStepHooks::AllowDepthVariation = [] { return false; };
    Frame(10);
    EXPECT_FLOAT_EQ(box.SharedPoints.back().Size.z, 0.8f);
    Picked() = false;
    Frame(20);
    EXPECT_EQ(Xs(box).size(), 4u) << "no pick, no point";
    Hold({});
    // The tube mode leaves this flag off, so it is raised by hand; finding it cleared afterwards
    // shows that ending the stroke went through the merge.
    box.RebuildBeforeMerge = true;
    Frame(30);
    EXPECT_TRUE(box.Curves.empty()) << "the released button ends the stroke";
    EXPECT_FALSE(box.RebuildBeforeMerge) << "its tubes were merged";
}

// The third factor is the peak pressure times the depth degree, or the depth degree alone when
// depth variation is refused. The overall scale is 0.5 divided by that factor, but never below 1:
// a factor of 0.4 gives 1.25, while 0.8 would give 0.625 and is raised to 1.
TEST_F(SplineStroke, TheMuscleModeShapesTheProfileOfItsCurveByThePeakPressure) {
    S::CurrentMode = 36;
    S::MuscleType = 2;
    Hold({1});
    const struct {
        float pressure;
        bool depthFollows;
        float f;      // the third profile factor
        float scale;  // the overall scale
    } rows[] = {
        {0.5f, true, 0.5f * 0.8f, 0.5f / (0.5f * 0.8f)},
        {1.0f, true, 0.8f, 1},  // 0.5 / 0.8 is below 1
        {0.5f, false, 0.8f, 1},
    };
    for (const auto& row : rows) {
        Clear();
        Hold({});
        // The peak lasts as long as the button is held. Without this released frame the 1.0
        // reached in the second row would still stand in the third.
        Frame(0);  // a released button sets the peak back to 0
        Hold({1});
        SplineBox& box = m_VoxelSculptTool.SplineStrokeBox;
        ThreePoints(box);
        // A mesh name is planted so that its removal can be checked, since the muscle mode uses a
        // numbered profile and no mesh.
        box.Curves[0].MeshName = "tube.obj";
        SurfaceModificatorState::Pressure = row.pressure;
        VoxelFrameStepHooks::AllowDepthVariation = row.depthFollows ? nullptr : +[] { return false; };
        Frame(0);
        const SplineCurve& c = box.Curves[0];
        for (const SplinePointAtrib& r : c.Refs) {
            EXPECT_EQ(r.Scale[0], 1);
            EXPECT_EQ(r.Scale[1], 1);
            EXPECT_FLOAT_EQ(r.Scale[2], row.f);
        }
        EXPECT_FLOAT_EQ(c.OverallScale, row.scale);
        EXPECT_TRUE(c.MeshName.empty());
        // The profile comes from MuscleType, offset by 9, which gives 11 here. The ProfileType of
        // 3 set by the fixture plays no part in this mode.
        EXPECT_EQ(box.Profile, 2 + 9);
        EXPECT_EQ(c.ProfileKind, 2 + 9);
        EXPECT_TRUE(box.RebuildBeforeMerge);
    }
}

// The call made with the box ticked must not use up the single showing: the first call after
// unticking still shows the hint, and the second stays quiet.
TEST_F(VoxelToolNeighbours, TheSurfaceHintShowsOnceWithItsCheckBoxAndNeverWhileTheBoxIsTicked) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    RestartSurfHint();  // an earlier test's mode switch may have shown it already
    static bool checkBoxShown;
    checkBoxShown = false;
    ModalAnswers::Script(
        {{ModalAnswers::kEnter, [](BaseClass* o) { checkBoxShown = dynamic_cast<ShowSurfHintClass*>(o) != nullptr; }}});
    AppOptionsPickState::DontShowSurfaceHint = true;
    ShowSurfHint();
    EXPECT_TRUE(ModalAnswers::Texts().empty()) << "the ticked box keeps the hint away";
    AppOptionsPickState::DontShowSurfaceHint = false;
    ShowSurfHint();
    ShowSurfHint();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u) << "once per run";
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("SURF_TOOLS_HINT")), std::string::npos);
    EXPECT_TRUE(checkBoxShown) << "the box shows the check box";
    ModalAnswers::Stop();
}

}  // namespace
