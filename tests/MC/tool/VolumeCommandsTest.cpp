// The voxel tool's whole-volume commands: the write-back of pending surface changes (only in
// voxel mode, only when something is pending, and then with the straight handle reset), the
// selection clear that runs it, the symmetry command and its layer-tree callback, hiding all
// layers but the current one, and showing hidden cells again.
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/CellSamples.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "MC/curves/SurfaceSmoothing.h"
#include "ui/tools/PenFrameState.h"

namespace {

using voltest::Densities;

// A transform that differs from the identity in m[12] and m[0], the two entries HandleReset looks
// at.
comms::cMat4 Turned() {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = 7;
    m.m[0] = 2;
    return m;
}

class VolumeCommands : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        CurVTree = &VTree;
        v = NewVolume("ball");
        layer = NewLayer(&RootVTree, v);
        surftest::MakeSphere(*v, 20.0f, 8.0f, 0, 4);
        v->UpdateMesh(true);
        CurVObj = v;
        LastUsedVO = v;
        // The handle starts out turned, since a reset would not be visible on a handle that is
        // already at the identity.
        tool.SHandler.LiveTM = Turned();
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
    }
    void TearDown() override {
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
        m_VoxelSculptTool.SHandler.InitTransform();
        VoxelScene::TearDown();
    }
    // Checks just the entries that Turned changes: 7 must be back at 0 and 2 back at 1.
    bool HandleReset() const { return tool.SHandler.LiveTM.m[12] == 0 && tool.SHandler.LiveTM.m[0] == 1; }
    VoxelSculptTool tool;
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

// The two results have different conditions. Writing back needs a pending change, voxel mode and a
// current volume, while the handle reset needs only the pending change and the volume. The
// surface-mode row shows the difference: the handle is reset, but the densities stay and the
// change remains pending.
TEST_F(VolumeCommands, SurfaceChangesAreWrittenBackOnlyInVoxelModeAndOnlyWhenPending) {
    struct Case {
        const char* name;
        bool pending, surfaceMode, volume;
        bool written, reset;
    } cases[] = {
        {"pending, voxel mode", true, false, true, true, true},
        {"pending, surface mode", true, true, true, false, true},
        {"nothing pending", false, false, true, false, false},
        {"no current volume", true, false, false, false, false},
    };
    // Each row builds a new ball, because a write-back in an earlier row has already changed the
    // densities. ClearScene comes first, so v must be assigned again before it is used.
    for (const Case& c : cases) {
        ClearScene();
        v = NewVolume("ball");
        NewLayer(&RootVTree, v);
        surftest::MakeSphere(*v, 20.0f, 8.0f, 0, 4);
        v->UpdateMesh(true);
        CurVObj = LastUsedVO = v;
        if (c.pending) SmoothMesh(v);  // moves the surface and leaves the change pending
        // Set by hand so that the flag matches the row whether or not SmoothMesh ran.
        v->PendingSurfChanges = c.pending;
        v->SurfMode = c.surfaceMode;
        const voltest::CellSamples before = Densities(*v);
        tool.SHandler.LiveTM = Turned();
        // Cleared only after the setup; v is still used below to read the densities and the flag.
        if (!c.volume) CurVObj = nullptr;
        tool.ApplySurfChanges(false);
        EXPECT_EQ(Densities(*v) != before, c.written) << c.name;
        // The flag goes out only with a write-back. In the rows for surface mode and for no
        // current volume it must still be set.
        EXPECT_EQ(v->PendingSurfChanges, c.pending && !c.written) << c.name;
        EXPECT_EQ(HandleReset(), c.reset) << c.name;
    }
}

// Here the pending flag is not set by hand, so the test also relies on SmoothMesh raising it.
TEST_F(VolumeCommands, ClearingTheSelectionWritesThePendingChangesBack) {
    SmoothMesh(v);
    const voltest::CellSamples before = Densities(*v);
    tool.ClearSelection();
    EXPECT_FALSE(v->PendingSurfChanges);
    EXPECT_NE(Densities(*v), before);
    EXPECT_TRUE(HandleReset());
}

TEST_F(VolumeCommands, MakeSymmMirrorsTheKeptHalfAndNothingWithoutAMask) {
    // A lump on the positive x side only, where the pen was last.
    ClearScene();
    v = NewVolume("lump");
    NewLayer(&RootVTree, v);
    // Cells are 8 voxels wide, so cell 2 covers x from 16 to 24, and the voxel at 20 checked below
    // lies well inside it. Its mirror image across x = 0 is at -20.
    UniformCell(*v, 2, 0, 0, 65535);
    CurVObj = LastUsedVO = v;
    // The pen point lies inside the lump, on the positive side, which is the half that has to
    // survive the copy.
    v->LastPenPoint = comms::cVec3(20, 4, 4);
    const voltest::CellSamples before = Densities(*v);
    tool.MakeSymm();
    EXPECT_EQ(Densities(*v), before) << "no symmetry axis";
    PenFrameState::SymmetryMask = 1;
    SymmCopy();
    EXPECT_EQ(v->GetPreciseValue(-20, 4, 4, nullptr), 65535) << "mirrored across x = 0";
    EXPECT_EQ(v->GetPreciseValue(20, 4, 4, nullptr), 65535);
}

TEST_F(VolumeCommands, HideButThisHidesTheOtherLayersAndTheNextCallShowsThemAgain) {
    VoxTreeBranch* other = NewLayer(&RootVTree, NewVolume("other"));
    tool.HideButThis();
    EXPECT_TRUE(layer->Visible);
    EXPECT_FALSE(other->Visible);
    tool.HideButThis();
    EXPECT_TRUE(other->Visible);
    // Both layers are visible at this point, so a call that ignored the missing volume would hide
    // the other layer again.
    CurVObj = nullptr;
    tool.HideButThis();
    EXPECT_TRUE(other->Visible) << "nothing without a current volume";
}

// The three cells are hidden and filled, visible and filled, and hidden but empty. Cells 0 and 2
// must come out dirty and cell 1 must not, so being hidden decides it and not the content.
TEST_F(VolumeCommands, UnhideAllShowsHiddenCellsAndMarksOnlyThoseDirty) {
    ClearScene();
    v = NewVolume("cells");
    NewLayer(&RootVTree, v);
    CurVObj = LastUsedVO = v;
    UniformCell(*v, 0, 0, 0, 65535)->SetFlags(VCF_HIDDEN);
    UniformCell(*v, 1, 0, 0, 65535);
    UniformCell(*v, 2, 0, 0, 0)->SetFlags(VCF_HIDDEN);
    const int level = UndoMaster::UndoLevel;
    tool.UnhideAll();
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        EXPECT_FALSE(c->GetFlags() & VCF_HIDDEN) << k.x;
        EXPECT_EQ(v->DirtyCells[k] != nullptr, k.x != 1) << k.x;
    });
    EXPECT_EQ(UndoMaster::UndoLevel, level) << "no hidden voxels: no undo step of its own";

    // Nothing hidden: nothing marked.
    ClearScene();
    v = NewVolume("plain");
    NewLayer(&RootVTree, v);
    CurVObj = LastUsedVO = v;
    UniformCell(*v, 0, 0, 0, 65535);
    tool.UnhideAll();
    const tri_DWORD origin{0, 0, 0};
    EXPECT_EQ(v->DirtyCells[origin], nullptr);
    CurVObj = nullptr;
    tool.UnhideAll();  // no current volume: nothing to do, no crash
}

} // namespace
