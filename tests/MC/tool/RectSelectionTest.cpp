// The voxel tool's rectangle and lasso operations on a screen whose pixels are the voxels' x and
// y and a selection of x < 32: the border raised to 4 pixels and the cell-hide flag set only for
// the call, however it ends; the modes that leave everything alone; the hole, hide and filled
// paths and their inversion; the clone that switches to merging; and the transpose handle.
#include "MC/tool/RectSelectionHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/sculpt/VolumeOpsFixture.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/volume/VolumeUndo.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/PenFrameState.h"

#include <set>

using namespace sculpttest;
using namespace volopstest;

namespace {

using H = RectSelectionHooks;

// What the outline raster saw: the pen's border then, the volume's cell-hide flag, its kind.
struct Seen {
    int calls = 0;
    float border = 0;
    bool cellHide = false;
    bool insideDepth = false;
};
Seen g_Seen;
float g_Border = 0;
bool g_Rounding = false;
int g_Clears = 0;
std::set<int> g_Held;  // framework key codes held

class RectOps : public VolumeOps {
protected:
    void SetUp() override {
        // The transpose and freeze selections reset the world matrix of the render device.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        VolumeOps::SetUp();
        // The sculpt code frees the pick pool a stroke gives a volume.
        InstallSculptHooks();
        g_Seen = Seen{};
        g_Border = 2.5f;
        g_Clears = 0;
        g_Held.clear();
        H::BorderWidth = &g_Border;
        H::AllowRoundingInCurveBuffer = &g_Rounding;
        H::ClearSelectionBuffers = [] { ++g_Clears; };
        H::RasteriseOutline = [](bool insideDepth) {
            ++g_Seen.calls;
            g_Seen.border = g_Border;
            g_Seen.cellHide = CurVObj != nullptr && CurVObj->CellHide;
            g_Seen.insideDepth = insideDepth;
        };
        KeyStateHooks::IsDown = [](int code) { return g_Held.count(code) != 0; };
        PenFrameState::SelectionMode = 3;
        LastUsedVO = v;
        vo_FirstPick = vo_FirstDir = comms::cVec3::Zero;
        Selection() = kLeft;
        PenFrameState::PenRadius = 1;  // a thin filled shape
    }
    // The left part of the ball (x < 32), kept small so that a filled shape stays small.
    static constexpr Rct kLeft{8, 8, 24, 48};
    void TearDown() override {
        H::BorderWidth = nullptr;
        H::AllowRoundingInCurveBuffer = nullptr;
        H::ClearSelectionBuffers = nullptr;
        H::RasteriseOutline = nullptr;
        KeyStateHooks::IsDown = nullptr;
        PenFrameState::SelectionMode = 0;
        PenFrameState::PenRadius = 5;
        PenFrameState::DeepDegree = 0.5f;
        for (bool& invert : VoxelSculptToolState::InvertAtoolAction) invert = false;
        VoxelSculptToolState::TransformMode = 1;
        VoxelSculptToolState::CurrLsp = comms::cMat4::Zero;
        if (VoxelSculptToolState::CurrRawMesh != nullptr) delete VoxelSculptToolState::CurrRawMesh;
        VoxelSculptToolState::CurrRawMesh = nullptr;
        VolumeOps::TearDown();
        comms::cRender::Free(true);
    }
    void Run(int mode) {
        VoxelSculptToolState::CurrentMode = mode;
        tool.OnRectSelectionEnd(Rct{0, 0, 0, 0});
    }
    // Whether every voxel of the ball left of the selection's edge is gone.
    bool CutLeft() {
        for (int x = 20; x <= 28; ++x)
            if (v->GetPreciseValue(x, 32, 32, nullptr) != 0) return false;
        return true;
    }
    VoxelSculptTool tool;
};

TEST_F(RectOps, TheBorderIsAtLeastFourPixelsDuringTheOperationAndPutBackAfterIt) {
    struct Case {
        float border, during;
    } cases[] = {{2.5f, 4.0f}, {3.99f, 4.0f}, {4.0f, 4.0f}, {6.5f, 6.5f}};
    for (const Case& c : cases) {
        g_Border = c.border;
        g_Seen = Seen{};
        Run(18);
        EXPECT_EQ(g_Seen.calls, 1) << c.border;
        EXPECT_FLOAT_EQ(g_Seen.border, c.during) << c.border;
        EXPECT_FLOAT_EQ(g_Border, c.border) << c.border;
    }
}

TEST_F(RectOps, TheTemporaryChangesAreUndoneOnEveryWayOut) {
    MakeSphere(*v, 32, 12, 2, 5);
    Mesh(*v);
    ShowLayers();
    // Each mode ends the operation on its own path; the far rectangle gives the clone nothing.
    for (int mode : {0, 6, 10, 16, 18, 19, 27, 29, 51}) {
        g_Border = 2.5f;
        Selection() = mode == 27 ? Rct{5000, 5000, 10, 10} : kLeft;
        Run(mode);
        EXPECT_FLOAT_EQ(g_Border, 2.5f) << mode;
        EXPECT_FALSE(v->CellHide) << mode;
        EXPECT_FALSE(vo_InvertSelWeight) << mode;
        EXPECT_FALSE(vo_EnableBackPlane) << mode;
    }
    g_Border = 2.5f;
    CurVObj = nullptr;
    Run(0);
    EXPECT_FLOAT_EQ(g_Border, 2.5f) << "no current volume";
    EXPECT_EQ(g_Clears, 10);
}

TEST_F(RectOps, TheModesWithoutRectanglesChangeNothingNotEvenPendingSurfaceChanges) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Snapshot(*v);
    v->PendingSurfChanges = true;
    for (int mode : {21, 22, 30, 32, 37, 38}) {
        Run(mode);
        EXPECT_EQ(VoxelSculptToolState::CurrentMode, mode);
    }
    EXPECT_TRUE(v->PendingSurfChanges);
    EXPECT_EQ(Snapshot(*v), before);
    EXPECT_EQ(g_Clears, 0);
    EXPECT_EQ(g_Seen.calls, 0);
}

TEST_F(RectOps, CellHideModeAlwaysCutsWithAnUnsignedOutlineAndHidesCells) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Snapshot(*v);
    Run(19);
    EXPECT_TRUE(g_Seen.insideDepth);
    EXPECT_TRUE(g_Seen.cellHide) << "the volume hides whole cells for the call";
    EXPECT_TRUE(DropHideMode);
    EXPECT_EQ(Snapshot(*v), before) << "hiding cells keeps the densities";
    EXPECT_TRUE(v->FindCell(2, 4, 4)->GetFlags() & VCF_HIDDEN);
    EXPECT_FALSE(v->FindCell(5, 4, 4)->GetFlags() & VCF_HIDDEN);
    Run(18);
    EXPECT_FALSE(g_Seen.insideDepth) << "other modes rasterise the signed outline";
    EXPECT_FALSE(DropHideMode);
}

TEST_F(RectOps, WhichModesAndKeysCutAHole) {
    struct Case {
        int mode;
        bool ownInvert, ctrl;
        bool cuts;
    } cases[] = {
        {0, false, false, false},  // a filled shape
        {0, true, false, true},    // the mode's own inversion
        {0, false, true, true},    // Ctrl inverts
        {0, true, true, false},
        {10, false, false, true},  // the plane fill's inversion is reversed
        {10, false, true, false},
    };
    for (const Case& c : cases) {
        ClearScene();
        StartVolumeUndo();
        v = NewVolume("Body");
        layer = NewLayer(&RootVTree, v);
        CurVObj = LastUsedVO = v;
        MakeSphere(*v, 32, 12, 2, 5);
        VoxelSculptToolState::InvertAtoolAction[c.mode] = c.ownInvert;
        g_Held.clear();
        if (c.ctrl) g_Held.insert(48);
        Run(c.mode);
        VoxelSculptToolState::InvertAtoolAction[c.mode] = false;
        EXPECT_EQ(CutLeft(), c.cuts) << c.mode << " own " << c.ownInvert << " ctrl " << c.ctrl;
        EXPECT_GT(v->GetPreciseValue(40, 32, 32, nullptr), 32768) << "right of the selection the ball stays";
    }
}

TEST_F(RectOps, OnlyTheSurfaceToolsAndTheThreeStrokeModesExtrudeTheSurface) {
    struct Case {
        int mode;
        bool extrudes;
    } cases[] = {{5, true}, {6, true}, {7, true}, {16, true}, {40, true}, {54, true},
                 {0, false}, {4, false}, {8, false}, {10, false}, {19, false}, {55, false}};
    for (const Case& c : cases) {
        VoxelSculptToolState::CurrentMode = c.mode;
        EXPECT_EQ(VoxelSculptTool::SupportRectSurfDistortion(), c.extrudes) << c.mode;
    }
}

TEST_F(RectOps, AStrokeModeExtrudesAndWritesTheSurfaceBackAtOnce) {
    MakeSphere(*v, 32, 12, 2, 5);
    Mesh(*v);
    const auto before = Snapshot(*v);
    PenFrameState::PenRadius = 20;
    PenFrameState::DeepDegree = 0.5f;
    Run(6);
    EXPECT_FALSE(v->PendingSurfChanges) << "written back into the voxels";
    EXPECT_NE(Snapshot(*v), before);
}

TEST_F(RectOps, ACloneSwitchesToMergingWithTheCloneAtItsPlace) {
    InstallSculptHooks();  // the split that the clone is made from
    MakeSphere(*v, 32, 12, 2, 5);
    Mesh(*v);
    ShowLayers();
    Selection() = Rct{5000, 5000, 10, 10};
    Run(28);
    EXPECT_EQ(VoxelSculptToolState::CurrentMode, 28) << "nothing inside the outline: the mode stays";
    EXPECT_EQ(VoxelSculptToolState::CurrRawMesh, nullptr);

    Selection() = kLeft;
    VoxelSculptToolState::TransformMode = 0;
    const auto before = Snapshot(*v);
    Run(28);
    EXPECT_EQ(VoxelSculptToolState::CurrentMode, 30);
    EXPECT_EQ(VoxelSculptToolState::TransformMode, 1);
    ASSERT_NE(VoxelSculptToolState::CurrRawMesh, nullptr);
    EXPECT_EQ(VoxelSculptToolState::BindPoint, tool.Placer.Position);
    EXPECT_LT(VoxelSculptToolState::BindPoint.x, 32) << "the centre of the part inside the outline";
    EXPECT_EQ(Snapshot(*v), before) << "a clone keeps the source";
}

TEST_F(RectOps, TheTransposeSelectionPlacesTheHandleInWorldSpaceTheFreezeKeepsVolumeSpace) {
    MakeSphere(*v, 32, 12, 2, 5);
    Mesh(*v);
    comms::cMat4 moved = comms::cMat4::Identity;
    moved.m[12] = 5;
    v->SetTransform(moved);
    tool.SHandler.Pivot1 = comms::cVec3(-99, -99, -99);
    Run(51);
    const comms::cVec3 frozen = VoxelSculptToolState::TRN_Center;
    EXPECT_EQ(tool.SHandler.Pivot1, comms::cVec3(-99, -99, -99)) << "the freeze leaves the handle alone";
    v->ClearSegSelection(*v->PickPool, false);
    Run(16);
    const comms::cVec3 world = VoxelSculptToolState::TRN_Center;
    EXPECT_NEAR(world.x - frozen.x, 5, 1e-3f);
    EXPECT_NEAR(world.y, frozen.y, 1e-3f);
    EXPECT_EQ(tool.SHandler.Pivot1, world);
    EXPECT_NEAR(comms::cVec3::Distance(tool.SHandler.Pivot1, tool.SHandler.Pivot2), 40, 1e-3f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(VoxelSculptToolState::CurrLsp.m[i], comms::cMat4::Identity.m[i]) << i;
}

} // namespace
