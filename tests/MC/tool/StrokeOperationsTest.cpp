// One frame of a stroke in each voxel and surface mode: the tool's operation on a sphere gives the
// very densities (or surface) that the sculpt engine's edit with the expected points, factors and
// flags gives on a twin sphere; frames that must do nothing leave the sphere alone; and the merge
// mode picks its merge and merges instances once per click.
#include "MC/tool/StrokeStepInstall.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/volume/VolumeUndo.h"
#include "framework/core/KeyCodes.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "tests/MC/volume/SphereScene.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using comms::cVec3;
using S = VoxelSculptToolState;
using SM = SurfaceModificatorState;
using Points = DynArray<PenPoint, 15>;
using Expected = std::function<void(VolumeObject&, const Points&, const VoxelStrokeContext&)>;

// Virtual key codes the tests treat as pressed. The key hook translates a framework code with
// GetVKByCode before it looks here, so a test inserts 16 for Shift rather than a framework code.
// The set is static and outlives a test, which is why SetUp empties it.
std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

// The normal is the normalised position, which is the outward normal only because the test sphere
// is centred on the origin: (20, 0, 0) gives (1, 0, 0). The position must not be zero.
PenPoint Point(cVec3 p, float r, float pressure) {
    PenPoint q;
    q.Pos = p;
    q.N = p;
    q.N.Normalize();
    q.R = r;
    q.Pressure = pressure;
    return q;
}

// Holds two equal spheres: the tool works on v, and the edits a test expects are made directly on
// the twin. Compare then demands equal densities and surfaces, so a test states which engine calls
// a mode should come down to, not which voxel values.
class StrokeOperations : public SphereScene {
protected:
    void SetUp() override {
        SphereScene::SetUp();
        // The sculpt code frees the pick pool a stroke gives a volume.
        InstallSculptHooks();
        // The twin takes v's transform and the same sphere arguments, so an edit given in volume
        // coordinates has the same effect on both.
        twin = NewVolume("Twin");
        twin->SetTransform(v->Transform);
        sculpttest::MakeSphere(*twin, 0, 20, -3, 2);
        Remesh(*twin);
        CurVObj = v;
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
        Held().clear();
        // The expected edits depend on this 0.3: some read it through Depth, others repeat it as a
        // literal (the smoothing degree, the build depth, the plane displacement). Change them
        // together.
        PenFrameState::DeepDegree = 0.3f;
        PenFrameState::SmoothDegree = 1;
        PenFrameState::SelectionMode = 0;
        SM::SkipAction = false;
        S::GrowPower = 1;
        S::ThawPower = 0.25f;
        S::SphereExtrusion = 0.5f;
        vo_FirstDir = cVec3(-1, 0, 0);
        points.Add(Point(cVec3(20, 0, 0), 4, 0.5f));
        points.Add(Point(cVec3(19, 6, 0), 5, 0.8f));
        points.Add(Point(cVec3(17, 10, 1), 4, 1));
        // Positions, normals and radii repeat the last two points, but the pressures 0.5 and 0.9
        // differ from those points' 0.8 and 1, and the pen radius 6 from both radii. A mode that
        // reads the wrong source therefore gives other densities.
        context.PrevPos = points[1].Pos;
        context.CurrPos = points[2].Pos;
        context.PrevNormal = points[1].N;
        context.Normal = points[2].N;
        context.PrevRadius = 5;
        context.Radius = 4;
        context.PenRadius = 6;
        context.PrevPressure = 0.5f;
        context.Pressure = 0.9f;
        context.Moved = true;
    }
    void TearDown() override {
        // The hooks and options are globals, so whatever a test sets would carry over into the
        // next one. CurrRawMesh is nulled before the base TearDown because the merge test points
        // it at something that is not a mesh.
        KeyStateHooks::IsDown = nullptr;
        VoxelFrameStepHooks::TrajectoryStart = nullptr;
        VoxelToolHooks::MergeModelSymm = nullptr;
        VoxelToolHooks::MergeModelShellSymm = nullptr;
        VoxelToolHooks::MergeInstanceSymm = nullptr;
        S::MergeToSeparateInstances = S::MergeAsSkin = false;
        S::CurrRawMesh = nullptr;
        S::TransformMode = 1;
        S::CurrentMode = 0;
        PenFrameState::DeepDegree = 0.5f;
        PenFrameState::SmoothDegree = 1;
        PenFrameState::SelectionMode = 0;
        SM::SkipAction = false;
        DropHideMode = false;
        SphereScene::TearDown();
    }
    // The tool's frame on the sphere and the expected edits on the twin; the pen values the
    // frame may change start alike for both.
    void Compare(const char* name, int mode, const Points& list, const VoxelStrokeContext& c, const Expected& expected,
                 bool changes = true) {
        // Both spheres are built afresh for each comparison, since the previous one may have left
        // its edits in them.
        for (VolumeObject* sphere : {v, twin}) {
            sculpttest::MakeSphere(*sphere, 0, 20, -3, 2);
            Remesh(*sphere);
        }
        const auto before = sculpttest::Snapshot(*v);
        const Vertices surfaceBefore = SurfaceOf(*v);
        // The expected edits overwrite SmoothDegree and the tool's frame may change it too, so the
        // value is put back after each side. Without that the twin's edit would start from what
        // the tool left.
        const float smooth = PenFrameState::SmoothDegree;
        S::CurrentMode = mode;
        CurVObj = v;
        comms::cMath::Randomize(7);  // the smoothing dabs draw random steps
        VoxelSculptTool::RunStrokeOperation(mode, list, c);
        PenFrameState::SmoothDegree = smooth;
        // The twin is made current for its own edit, just as v was for the tool's, and the random
        // generator gets the same seed again so both sides draw the same steps.
        CurVObj = twin;
        comms::cMath::Randomize(7);
        // With no expected edit the twin stays an untouched sphere, so the equality check below
        // already demands that the tool left v alone.
        if (expected) expected(*twin, list, c);
        PenFrameState::SmoothDegree = smooth;
        CurVObj = v;
        const auto after = sculpttest::Snapshot(*v);
        EXPECT_TRUE(after == sculpttest::Snapshot(*twin) && Same(SurfaceOf(*v), SurfaceOf(*twin))) << name;
        // Equality alone would also hold if neither side did anything. This second check makes
        // sure that an expected edit really altered the sphere, unless the case says it cannot
        // here.
        const bool changed = after != before || !Same(SurfaceOf(*v), surfaceBefore);
        if (!expected || changes) {
            EXPECT_EQ(changed, expected != nullptr) << name << (expected ? ": nothing changed" : ": must change nothing");
        }
    }
    // Pen depth scaled by the point's pressure: with DeepDegree 0.3 the first point, of pressure
    // 0.5, gives 0.15.
    static float Depth(const PenPoint& p, float f = 1) { return f * PenFrameState::DeepDegree * p.Pressure; }

    VolumeObject* twin = nullptr;
    Points points;
    VoxelStrokeContext context;
};

TEST_F(StrokeOperations, EachDensityModePassesItsPointsFactorsAndFlags) {
    // The loop starts at the second point, because the first one only closes the previous step; a
    // single point thus yields no edit. The factor is -GrowPower (-1) or, with Ctrl, ThawPower
    // (0.25): the point of pressure 0.8 is smoothed with -0.8 or 0.2.
    const auto grow = [](float f) {
        return [f](VolumeObject& t, const Points& p, const VoxelStrokeContext&) {
            PenFrameState::SmoothDegree = 0.3f;  // the pen depth, at most 1
            for (int k = 1; k < p.NValues; ++k) t.PerformSmoothingSymm(p[k].Pos, p[k].R, p[k].Pressure * f, 0);
        };
    };
    // The fill works once at the current position and ignores the point list, which is why its
    // cases run without motion and still edit. Ctrl flips only the sign.
    const auto fill = [](int sign) {
        return [sign](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
            PenFrameState::SmoothDegree = 0.3f;
            t.PerformSmoothingSymm(c.CurrPos, c.Radius, 0, sign);
        };
    };
    // All segments are grown before any smoothing, so the smoothing sees the finished layer. The
    // smoothing loop includes the first point, unlike the growth, yet a lone point must change
    // nothing: its case expects no edit at all.
    const Expected clay = [](VolumeObject& t, const Points& p, const VoxelStrokeContext& c) {
        for (int k = 1; k < p.NValues; ++k)
            t.GrowSurfaceSymm(p[k - 1].Pos, -p[k - 1].N, Depth(p[k - 1]), p[k].Pos, -p[k].N, Depth(p[k]), p[k - 1].R,
                              p[k].R, c.Invert, false, false);
        for (int k = 0; k < p.NValues; ++k) t.PerformSmoothingSymm(p[k].Pos, p[k].R, 0, 0);
    };
    // Each segment runs from the newer point back to the older one, the reverse of the clay's
    // order, and the arguments must keep that order.
    const Expected carve = [](VolumeObject& t, const Points& p, const VoxelStrokeContext& c) {
        for (int k = 1; k < p.NValues; ++k)
            t.CreateSegmentSymm(p[k].Pos, -p[k].N, Depth(p[k]), p[k - 1].Pos, -p[k - 1].N, Depth(p[k - 1]), p[k].R,
                                p[k - 1].R, 0, c.Invert, S::DoubleSided, false);
    };
    // The direction is the opposite of the vo_FirstDir set in SetUp, the same for all points
    // instead of their own normals. The plain rasp shifts the points outwards and passes true,
    // Ctrl shifts them inwards and passes false: (20, 0, 0) becomes (22, 0, 0) or (18, 0, 0).
    const auto rasp = [](bool plain) {
        return [plain](VolumeObject& t, const Points& p, const VoxelStrokeContext&) {
            const cVec3 d(1, 0, 0), o = d * (plain ? 2.0f : -2.0f);
            for (int k = 1; k < p.NValues; ++k)
                t.CreateSegmentSymm(p[k].Pos + o, d, Depth(p[k]), p[k - 1].Pos + o, d, Depth(p[k - 1]), p[k].R,
                                    p[k - 1].R, 0, plain, false, true);
        };
    };
    // Lift is SphereExtrusion times radius times pressure: 0.5 * 5 * 0.5 = 1.25 at the previous
    // end and 0.5 * 4 * 0.5 = 1 at the current one. The current pressure 0.9 would give 1.8 there
    // and fail the comparison.
    const Expected sphere = [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        // Both ends lifted with the previous pressure.
        t.CreateSphereSegmentSymm(c.PrevPos + c.PrevNormal * (0.5f * 5 * 0.5f), c.CurrPos + c.Normal * (0.5f * 4 * 0.5f),
                                  5, 4, 0, false);
    };
    // Both ends are the current position, so the pinch is a dab and not a segment. It has a
    // strength and no shift; the follow below is the same call with no strength and a shift.
    const Expected pinch = [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        t.PerformPinchVoxSymm(c.CurrPos, c.Radius, c.Normal, c.CurrPos, c.Radius, c.Normal, -S::PinchPower * SM::Pressure,
                              cVec3::Zero);
    };
    // The shift points from the current position back to the previous one, here (2, -4, -1) before
    // it is scaled by the degree and the pressure.
    const Expected follow = [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        t.PerformPinchVoxSymm(c.CurrPos, c.Radius, c.Normal, c.CurrPos, c.Radius, c.Normal, 0,
                              (c.PrevPos - c.CurrPos) * (S::FollowDegree * SM::Pressure));
    };
    // The plane cut comes first and the smoothing then softens its result. Accurate smoothing is
    // on for that one call only, and the test checks after each case that the tool switched it off
    // again.
    const Expected scrape = [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        t.ApplyPlaneSymm(c.CurrPos, -c.Normal, c.PenRadius, 0);
        S::AccurateSmoothing = true;
        t.PerformSmoothingSymm(c.CurrPos, c.PenRadius, 0, 0);
        S::AccurateSmoothing = false;
    };
    // The lifts are 5 * 0.5 = 2.5 and 4 * (1 - 0.9) = 0.4, so the current end sinks closer to the
    // surface as pressure rises.
    const Expected hide = [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        // Each end lifted with its own pressure.
        t.TransferSphereSegmentSymm(true, c.PrevPos + c.PrevNormal * (5 * 0.5f), c.CurrPos + c.Normal * (4 * (1 - 0.9f)), 5,
                                    4);
    };
    // The segment starts where the TrajectoryStart hook says, not at the previous position, and
    // uses the pen radius 6 and the depth 0.3 at both ends.
    const Expected build = [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        t.GrowSurfaceSymm(cVec3(21, -3, 0), -c.Normal, 0.3f, c.CurrPos, -c.Normal, 0.3f, 6, 6, c.Invert, true, true);
    };
    VoxelFrameStepHooks::TrajectoryStart = [](cVec3& start) {
        start = cVec3(21, -3, 0);
        return true;
    };
    struct Case {
        const char* name;
        int mode;
        bool invert;
        bool moved;
        int count;  // the first `count` points
        Expected expected;
        bool changes = true;  // false: the edit needs the pen's shape, which is not installed here
    };
    // A null expected edit means that the frame must leave the sphere as it was. The rows without
    // motion or with a single point check the conditions under which a mode has nothing to join.
    const Case cases[] = {
        {"grow", 0, false, true, 3, grow(-1)},
        {"grow with Ctrl thaws", 0, true, true, 3, grow(0.25f)},
        {"grow without motion", 0, false, false, 3, nullptr},
        {"grow of one point", 0, false, true, 1, nullptr},
        {"fill", 2, false, false, 3, fill(1)},
        {"fill with Ctrl", 2, true, true, 3, fill(-1)},
        {"clay", 3, false, true, 3, clay},
        {"clay of one point", 3, false, true, 1, nullptr},
        {"carve", 4, true, true, 3, carve},
        {"sphere", 8, false, true, 3, sphere},
        {"rasp", 10, false, true, 3, rasp(true)},
        {"rasp with Ctrl adds", 10, true, true, 3, rasp(false)},
        {"pinch", 12, false, true, 3, pinch},
        {"pinch without motion", 12, false, false, 3, nullptr},
        {"follow", 13, false, true, 3, follow},
        {"scrape", 11, false, true, 3, scrape},
        {"hide", 18, false, true, 3, hide},
        {"build along the trajectory", 6, false, true, 3, build, false},
        {"build without motion", 6, false, false, 3, nullptr},
    };
    // The scrape's expected edit includes the smoothing pass, so the soft option has to be on.
    S::SoftScrape = true;
    S::AccurateSmoothing = false;
    for (const Case& c : cases) {
        Points list;
        for (int k = 0; k < c.count; ++k) list.Add(points[k]);
        VoxelStrokeContext ctx = context;
        ctx.Invert = c.invert;
        ctx.Moved = c.moved;
        Compare(c.name, c.mode, list, ctx, c.expected, c.changes);
        EXPECT_FALSE(S::AccurateSmoothing) << c.name << ": put back";
    }
}

// The alpha grow's point loop (taken when the device path would serve the pen) runs each of its
// edits without the limitation and leaves it set; the build and the trajectory form keep it as
// they find it.
TEST_F(StrokeOperations, OnlyTheAlphaGrowsPointLoopRunsWithoutTheLimitation) {
    static std::vector<bool> seen;  // the limitation at each pen growth edit
    // Serves as a probe: it is asked during each pen growth edit and notes the limitation flag at
    // that moment. The list is static because a lambda used as a plain function pointer cannot
    // capture.
    SculptPenHooks::ImageOrMaskChosen = [] {
        seen.push_back(gpv_Limitation);
        return false;
    };
    SculptHooks::DeviceShape = [](VolumeObject&, float (*)(cVec3), cVec3, const AABoundBox&, int, bool, int) {
        return false;  // the device leaves every edit to the processor
    };
    const float penRadius = PenFrameState::PenRadius;
    PenFrameState::PenRadius = 20;  // in reach of the device: the frame's points are used pairwise
    struct Case {
        const char* name;
        int mode;
        bool useDevice;
        bool before;
        bool during, after;
    };
    const Case cases[] = {
        {"alpha grow, points", 5, true, true, false, true},
        {"alpha grow, points, found cleared", 5, true, false, false, true},
        {"build, points", 6, true, true, true, true},
        {"build, points, found cleared", 6, true, false, false, false},
        {"alpha grow along the trajectory", 5, false, true, true, true},
    };
    for (const Case& c : cases) {
        S::UseCUDA = c.useDevice;
        S::CurrentMode = c.mode;
        gpv_Limitation = c.before;
        seen.clear();
        VoxelSculptTool::RunStrokeOperation(c.mode, points, context);
        // The count below would also match on an empty list, 0 against 0, so the edits must first
        // be shown to have happened.
        EXPECT_FALSE(seen.empty()) << c.name;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), c.during), int(seen.size())) << c.name;
        EXPECT_EQ(gpv_Limitation, c.after) << c.name;
    }
    // The fixture's own TearDown does not reset these, so the test puts them back itself.
    gpv_Limitation = true;
    S::UseCUDA = false;
    PenFrameState::PenRadius = penRadius;
    SculptPenHooks::ImageOrMaskChosen = nullptr;
    SculptHooks::DeviceShape = nullptr;
}

// A selection shape being drawn, or a skipped step, suppresses the segment and capsule modes.
TEST_F(StrokeOperations, ASelectionShapeOrASkippedStepSuppressesTheSegmentModes) {
    struct Case {
        int mode;
        int selection;
        bool skip;
    };
    // Each row sets just one of the two reasons to do nothing, so either must suffice alone.
    for (const Case& c : {Case{4, 1, false}, Case{9, 0, true}, Case{10, 3, false}, Case{8, 2, false},
                          Case{18, 1, false}, Case{20, 4, false}}) {
        PenFrameState::SelectionMode = c.selection;
        SM::SkipAction = c.skip;
        Compare(("mode " + std::to_string(c.mode)).c_str(), c.mode, points, context, nullptr);
    }
    // The grow mode does not care about the selection shape.
    PenFrameState::SelectionMode = 1;
    // The last row left SkipAction false, so the drawn shape is the only possible obstacle here.
    Compare("grow while a shape is drawn", 0, points, context, [](VolumeObject& t, const Points& p, const VoxelStrokeContext&) {
        PenFrameState::SmoothDegree = 0.3f;
        for (int k = 1; k < p.NValues; ++k) t.PerformSmoothingSymm(p[k].Pos, p[k].R, -p[k].Pressure, 0);
    });
}

// The voxel move starts at the drag's start point taken into the volume; the cell hide marks the
// step as a hiding step for the undo.
TEST_F(StrokeOperations, TheMoveStartsAtTheDragStartAndTheCellHideMarksTheUndo) {
    // The point is chosen in volume space and transformed before it is stored, so the expected
    // edit can use the plain numbers. The move is then (17, 10, 1) - (19.5, 2, 0) = (-2.5, 8, 1).
    cVec3 start(19.5f, 2, 0);
    v->TransformPt(start);
    vo_StartDragPoint = start;
    Compare("move", 17, points, context, [](VolumeObject& t, const Points&, const VoxelStrokeContext& c) {
        t.MoveSurfaceSymm(cVec3(19.5f, 2, 0), c.PenRadius, c.CurrPos - cVec3(19.5f, 2, 0), false);
    });
    // Cleared first, so that finding it set proves the step did it.
    DropHideMode = false;
    VoxelSculptTool::RunStrokeOperation(19, points, context);
    EXPECT_TRUE(DropHideMode);
}

// The plane modes keep their softness and displacement for the surface callbacks; Ctrl pulls the
// second plane twice as deep with a displacement that follows the pressure; the fill's side is set
// only while it runs.
TEST_F(StrokeOperations, ThePlaneModesSetTheirGlobalsAndTheFillItsSide) {
    v->SurfMode = true;
    S::FlattenSoftness2 = 0.25f;
    SM::Pressure = 0.5f;
    VoxelStrokeContext ctrl = context;
    ctrl.Invert = true;
    CurVObj = v;
    VoxelSculptTool::RunStrokeOperation(44, points, ctrl);
    EXPECT_FLOAT_EQ(vo_FlSm, 0.25f);
    // 0.2 times the depth 0.3 times the pressure 0.5 gives 0.03, worked out in double and then
    // narrowed to float.
    EXPECT_FLOAT_EQ(vo_SigDisp, static_cast<float>(0.2 * double(0.3f) * 0.5));
    VoxelSculptTool::RunStrokeOperation(44, points, context);
    EXPECT_FLOAT_EQ(vo_SigDisp, 0) << "the plain plane has no displacement";
    // Modes 44 and 43 read different softness settings; the unlike values 0.25 and 0.75 show which
    // one was used.
    S::FlattenSoftness = 0.75f;
    VoxelSculptTool::RunStrokeOperation(43, points, context);
    EXPECT_FLOAT_EQ(vo_FlSm, 0.75f);
    EXPECT_FLOAT_EQ(vo_SigDisp, 0) << "kept from the last plane";
    SM::Pressure = 1;
    CurVObj = v;
    VoxelSculptTool::RunStrokeOperation(46, points, ctrl);
    EXPECT_EQ(v->FillSign, 0);
}

// The merge mode chooses the merge from the options, and the instance merge happens once per
// click: it releases the button.
TEST_F(StrokeOperations, TheMergeModeChoosesItsMergeAndMergesInstancesOncePerClick) {
    static std::vector<std::string> calls;
    calls.clear();
    // Writes each merge as text, such as "model 0 neg1 -1 raw". The NoVoxMerge flag is sampled
    // inside the call because it is set only while the merge runs.
    VoxelToolHooks::MergeModelSymm = [](VolumeObject&, comms::cMeshConatainer*, const comms::cMat4&, int mode, bool,
                                        bool separate, int negatives, int object) {
        calls.push_back("model " + std::to_string(mode) + (separate ? " separate" : "") + " neg" +
                        std::to_string(negatives) + " " + std::to_string(object) +
                        (VolumeObject::NoVoxMerge ? " raw" : ""));
    };
    VoxelToolHooks::MergeModelShellSymm = [](VolumeObject&, comms::cMeshConatainer*, const comms::cMat4&, bool subtract,
                                             float inner, float outer, bool, int, int) {
        calls.push_back(std::string("shell ") + (subtract ? "sub " : "add ") + std::to_string(int(inner)) + "/" +
                        std::to_string(int(outer)));
    };
    VoxelToolHooks::MergeInstanceSymm = [](VoxTreeBranch&, comms::cMeshConatainer*, const comms::cMat4&) {
        calls.push_back("instance");
    };
    static comms::cMeshConatainer* const mesh = reinterpret_cast<comms::cMeshConatainer*>(&calls);  // never read
    S::CurrRawMesh = mesh;
    S::TransformMode = 0;
    S::RespectNegativeVolumes = true;
    S::InSkinThickness = 4;
    S::OutSkinThickness = 2;
    VoxelStrokeContext ctrl = context;
    ctrl.Invert = true;
    const auto run = [&](const VoxelStrokeContext& c) { VoxelSculptTool::RunStrokeOperation(30, points, c); };
    run(context);
    run(ctrl);
    // Shift is added to Ctrl, which turns merge mode 1 into 2.
    Held().insert(16);  // Shift
    run(ctrl);
    Held().clear();
    S::MergeWithoutVoxelizing = true;
    run(context);
    S::MergeWithoutVoxelizing = false;
    EXPECT_FALSE(VolumeObject::NoVoxMerge);
    S::MergeAsSkin = true;
    run(ctrl);
    // MergeAsSkin is still on, so this run also shows that separate instances take precedence over
    // the skin.
    S::MergeToSeparateInstances = true;
    Widgets::lPressed = true;
    run(context);
    EXPECT_FALSE(Widgets::lPressed) << "the click is used up";
    S::TransformMode = 1;
    run(context);  // the box gizmo places the object: strokes merge nothing
    // Seven runs leave six entries, as the last one must add nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"model 0 neg1 -1", "model 1 neg1 -1", "model 2 neg1 -1",
                                                "model 0 neg1 -1 raw", "shell sub 4/2", "instance"}));
}

// Through the tool's frame: two frames of a clay stroke join the carried-over point to the new
// ones, and the sphere gains material where the stroke passed and nowhere else.
TEST_F(StrokeOperations, AClayStrokeThroughTheFrameAddsMaterialWhereThePenPassed) {
    // Static so that the capture-free trajectory hook can reach it. Each frame gets the points it
    // refers to, and null means a frame without points.
    static Points* script = nullptr;
    Points first, second;
    first.Add(points[0]);
    second.Add(points[1]);
    second.Add(points[2]);
    InstallStrokeStepHooks();
    VoxelFrameStepHooks::PickValid = [] { return true; };
    VoxelFrameStepHooks::ConstructTrajectory = [](Points& out) {
        if (script != nullptr) out.AddValues(script->GetValues(), script->NValues);
    };
    S::CurrentMode = 3;
    PenFrameState::DeepDegree = 1;
    const auto before = sculpttest::Snapshot(*v);
    Widgets::lPressed = true;
    script = &first;
    m_VoxelSculptTool.Process();
    EXPECT_EQ(sculpttest::Snapshot(*v), before) << "one point joins nothing yet";
    script = &second;
    Widgets::MouseX += 5;
    m_VoxelSculptTool.Process();
    // A last frame with the button up ends the stroke before the result is measured.
    Widgets::lPressed = false;
    script = nullptr;
    m_VoxelSculptTool.Process();
    const auto after = sculpttest::Snapshot(*v);
    long long gained = 0;
    for (const auto& [key, samples] : after) {
        const auto old = before.find(key);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const int was = old != before.end() ? old->second[i] : 0;
            if (samples[i] == was) continue;
            gained += samples[i] - was;
            // A cell stores 9 samples per axis but cells lie 8 apart, so neighbours share border
            // samples. Index 100 in cell (2, 0, 0) is x = 16 + 1, y = 2, z = 1.
            const int x = std::get<0>(key) * 8 + int(i % 9), y = std::get<1>(key) * 8 + int(i / 9 % 9),
                      z = std::get<2>(key) * 8 + int(i / 81);
            float nearest = 1e9f;
            for (int k = 0; k < 3; ++k)
                nearest = std::min(nearest, (cVec3(float(x), float(y), float(z)) - points[k].Pos).Length());
            // The largest point radius is 5. The extra 4 allows for measuring to the three points
            // and not to the segments between them, whose middles lie up to about 3 from the
            // nearest point.
            EXPECT_LT(nearest, 5 + 4) << "changed far from the stroke at " << x << "," << y << "," << z;
        }
    }
    // The sum is signed, since smoothing may lower single samples; only the total has to rise.
    EXPECT_GT(gained, 0) << "clay adds material";
    VoxelFrameStepHooks::PickValid = nullptr;
    VoxelFrameStepHooks::ConstructTrajectory = nullptr;
    VoxelFrameStepHooks::RunModeOperation = nullptr;
    VoxelFrameStepHooks::TransformPostStep = nullptr;
    VoxelFrameStepHooks::ProcessWrap = nullptr;
    VoxelFrameStepHooks::CollectAxialVolumes = nullptr;
}

} // namespace
