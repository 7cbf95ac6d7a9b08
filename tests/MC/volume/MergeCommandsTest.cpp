// Merging volumes through their surfaces and the layer commands built on it: what the
// voxelizer is handed (space, winding, operation), and how layers are deleted, moved and merged.
#include "LayerTreeFixture.h"
#include "MergerLog.h"

#include "framework/platform/Main.h"

namespace {

using comms::cMat4;
using comms::cVec3;

// The tests run with volume undo started and with MergerLog in place of the voxelizer: merges
// write no voxels here, they just leave their triangles and arguments in the log.
class MergeCommands : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        MergerLog::Install();
    }
    void TearDown() override {
        MergerLog::Remove();
        VoxelScene::TearDown();
    }
    static MergerLog& Log() { return MergerLog::Get(); }
    // A volume with one triangle (1,1,2) (4,1,2) (1,4,2) under `parent`.
    VoxTreeBranch* SurfaceLayer(VoxTreeBranch* parent, const char* name) {
        VolumeObject* v = NewVolume(name);
        // The three corners go into the surface of cell (0, 0, 0) and no voxels are set, so a
        // merge hands on three points for each layer it takes.
        AddTriangle(*v, cVec3(1, 1, 2), cVec3(4, 1, 2), cVec3(1, 4, 2));
        return NewLayer(parent, v);
    }
    static cMat4 Mirror() { return cMat4().Scaling(-1, 1, 1); }
};

TEST_F(MergeCommands, MergingIntoAMirroredTargetTurnsTheTriangles) {
    struct Case {
        cMat4 target;
        bool turned;
    } cases[] = {{cMat4().Scaling(2), false}, {Mirror(), true}};
    for (const Case& c : cases) {
        VolumeObject* src = SurfaceLayer(&RootVTree, "Src")->Volume;
        VolumeObject* dst = NewVolume("Dst");
        dst->SetTransform(c.target);
        Log() = MergerLog();
        src->MergeToOtherVO(dst, 2);
        ASSERT_EQ(Log().points.size(), 3u);
        const cVec3 first = Log().points[0];
        // Points arrive in the target's voxel space.
        const cVec3 expected = c.turned ? cVec3(-4, 1, 2) : cVec3(0.5f, 0.5f, 1);
        EXPECT_FLOAT_EQ(first.x, expected.x);
        EXPECT_FLOAT_EQ(first.y, expected.y);
        EXPECT_FLOAT_EQ(first.z, expected.z);
        EXPECT_EQ(Log().lastOperation, 2);
        EXPECT_TRUE(Log().lastBackup);
        EXPECT_EQ(Log().lastTarget, dst);
        EXPECT_EQ(CurVObj, dst);
    }
}

TEST_F(MergeCommands, MakeUniformKeepsTheWorldShapeAtTheSmallestScale) {
    VolumeObject* v = SurfaceLayer(&RootVTree, "Vol")->Volume;
    v->SetTransform(cMat4().Scaling(2, 3, 4));
    v->MakeUniform();
    // The smallest of the scales 2, 3 and 4 is kept, so the triangle itself must be stretched in y
    // by 3 / 2 and in z by 4 / 2.
    EXPECT_EQ(v->Transform, cMat4().Scaling(2));
    ASSERT_EQ(Log().points.size(), 3u);
    // (4, 1, 2) was at world (8, 3, 8): in the new space (4, 1.5, 4).
    EXPECT_FLOAT_EQ(Log().points[1].x, 4);
    EXPECT_FLOAT_EQ(Log().points[1].y, 1.5f);
    EXPECT_FLOAT_EQ(Log().points[1].z, 4);
    EXPECT_EQ(Log().lastTarget, v);
    EXPECT_EQ(v->GetCellCount(), 0) << "the old voxels are cleared before the merge";
    EXPECT_EQ(v->ChangedList.NValues, 0) << "cleared without undo";
}

TEST_F(MergeCommands, GivenPolycountScalesBySquareRootOfCountOverArea) {
    VoxTreeBranch* l = SurfaceLayer(&RootVTree, "Vol");
    VolumeObject* v = l->Volume;
    // The triangle's projected area sum is 4.5; A = 9, so 36 triangles give k = 2.
    const float k = v->MergeWithGivenPolycount(36, v, true);
    EXPECT_FLOAT_EQ(k, 2);
    ASSERT_EQ(Log().points.size(), 3u);
    EXPECT_FLOAT_EQ(Log().points[1].x, 8);
    EXPECT_EQ(Log().postponedApplied, 1);
    // The points were scaled up by 2, so the layer's matrix scales by 1 / 2 and the corner at x =
    // 8 still lands at 4 in the world.
    EXPECT_FLOAT_EQ(l->GetMatrix().m[0], 0.5f);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);

    // With no surface the area is zero and count over area has no usable value; the scale then
    // falls back to 1 and nothing is merged.
    VolumeObject* empty = NewVolume("Empty");
    Log() = MergerLog();
    EXPECT_EQ(empty->MergeWithGivenPolycount(100, empty, true), 1);
    EXPECT_EQ(Log().merges, 0);
}

TEST_F(MergeCommands, QueueMergeTakesEachEntrysWorldMatrixAndClearsWhenAsked) {
    VoxTreeBranch* a = SurfaceLayer(&RootVTree, "A");
    VolumeObject* dst = NewVolume("Dst");
    UniformCell(*dst, 3, 3, 3, 65535);
    DynArray<VORenderQueue, 15> none;
    dst->MergeVOSset(none, true, true);
    EXPECT_EQ(dst->GetCellCount(), 0);
    EXPECT_EQ(Log().points.size(), 0u);
    DynArray<VORenderQueue, 15> queue;
    VORenderQueue e{a, a->Volume, cMat4().Scaling(3), cMat4().Scaling(1.f / 3)};
    a->Mirrored = true;
    queue.Add(e);
    dst->MergeVOSset(queue, false, true);
    ASSERT_EQ(Log().points.size(), 3u);
    // Scaling by 3 maps (1, 1, 2) to (3, 3, 6) and (4, 1, 2) to (12, 3, 6). The matrix itself does
    // not mirror, so it is the layer's flag that puts the second corner first.
    EXPECT_FLOAT_EQ(Log().points[0].x, 12) << "the mirrored entry's winding is turned";
    EXPECT_FLOAT_EQ(Log().points[1].x, 3);
}

TEST_F(MergeCommands, HullGivesAnInnerAndATurnedOuterTriangle) {
    VolumeObject* v = SurfaceLayer(&RootVTree, "Vol")->Volume;
    VolumeObject* dst = NewVolume("Dst");
    v->MergeHullToOtherVO(dst, 2, 1, false);
    ASSERT_EQ(Log().points.size(), 6u);
    // The normals point along +z from z = 2: the inner triangle lies 1 behind at z = 1, the outer
    // one 2 ahead at z = 4.
    EXPECT_FLOAT_EQ(Log().points[0].z, 1);
    EXPECT_FLOAT_EQ(Log().points[3].z, 4);
    EXPECT_FLOAT_EQ(Log().points[4].y, 4) << "outer triangle is A, C, B";
    EXPECT_EQ(Log().lastTarget, dst);
}

TEST_F(MergeCommands, DeletingAMasterHandsItsVolumeToTheInstance) {
    VoxTreeBranch* master = SurfaceLayer(&RootVTree, "Vol");
    VoxTreeBranch* other = SurfaceLayer(&RootVTree, "Other");
    VoxTreeBranch* instance = NewLayer(other, master->Volume, true);
    VolumeObject* shown = master->Volume;
    master->Del();
    EXPECT_GE(VTree.IndexOf(shown), 0) << "the volume is kept";
    EXPECT_FALSE(instance->Instance) << "the instance became the master";
    EXPECT_EQ(CurVObj, shown);
    // Other is what remains at the root; the instance still hangs below it and is now the master
    // of the shown volume.
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(MergeCommands, TheRootAndTheLastCopyAreNotDeleted) {
    VoxTreeBranch* only = SurfaceLayer(&RootVTree, "Vol");
    RootVTree.Del();
    only->DelNoUndo();
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_EQ(VTree.NValues, 1);
}

TEST_F(MergeCommands, MoveMergesThenHandsTheChildrenToTheTarget) {
    VoxTreeBranch* target = SurfaceLayer(&RootVTree, "Target");
    VoxTreeBranch* kept = SurfaceLayer(target, "Kept");
    VoxTreeBranch* source = SurfaceLayer(&RootVTree, "Source");
    VoxTreeBranch* c1 = SurfaceLayer(source, "C1");
    VoxTreeBranch* c2 = SurfaceLayer(c1, "C2");
    struct Case {
        void (VoxTreeBranch::*command)(long long);
        int operation;
    } cases[] = {{&VoxTreeBranch::MoveObj, 0}, {&VoxTreeBranch::SubObj, 1}, {&VoxTreeBranch::IntrsObj, 2}};
    for (const Case& c : cases) {
        Log() = MergerLog();
        // The commands mark the source for deletion rather than delete it at once, so it can serve
        // the next case once the mark is lowered.
        source->DestroyPending = false;
        (source->*c.command)(target->Handle());
        EXPECT_EQ(Log().lastOperation, c.operation);
        EXPECT_EQ(Log().lastTarget, target->Volume);
        EXPECT_TRUE(source->DestroyPending);
        EXPECT_EQ(CurVObj, target->Volume);
        // Children are checked just for the move: it runs first and leaves the source with no
        // children for the other two commands to show.
        if (c.operation == 0) {
            ASSERT_EQ(target->ChildObjects.NValues, 2);
            EXPECT_EQ(target->ChildObjects[0], kept);
            EXPECT_EQ(target->ChildObjects[1], c1) << "children go to the end";
            EXPECT_EQ(c1->Parent, target);
            EXPECT_EQ(c2->Level, target->Level + 2);
            EXPECT_EQ(source->ChildObjects.NValues, 0);
        }
    }
    EXPECT_EQ(UndoMaster::UndoLevel, 3);
}

TEST_F(MergeCommands, MovingIntoTheOwnSubtreeIsRefused) {
    VoxTreeBranch* source = SurfaceLayer(&RootVTree, "Source");
    VoxTreeBranch* child = SurfaceLayer(source, "Child");
    VoxTreeBranch* grandchild = SurfaceLayer(child, "Grand");
    // A move hands the source's children, Child among them, to the target, so accepting either of
    // these targets would tie the tree into a loop.
    for (VoxTreeBranch* target : {child, grandchild}) {
        for (auto command : {&VoxTreeBranch::MoveObj, &VoxTreeBranch::SubObj, &VoxTreeBranch::IntrsObj}) {
            Messages().clear();
            (source->*command)(target->Handle());
            EXPECT_FALSE(source->DestroyPending);
            EXPECT_EQ(child->Parent, source);
            EXPECT_EQ(grandchild->Parent, child);
            EXPECT_EQ(Log().merges, 0);
            EXPECT_FALSE(Messages().empty()) << "the refusal is told";
        }
    }
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(MergeCommands, MergeObjKeepsTheSourceAndAStaleHandleStillRecordsAStep) {
    VoxTreeBranch* a = SurfaceLayer(&RootVTree, "A");
    VoxTreeBranch* b = SurfaceLayer(&RootVTree, "B");
    a->MergeObj(b->Handle());
    EXPECT_EQ(Log().lastTarget, b->Volume);
    EXPECT_FALSE(a->DestroyPending);
    const long long stale = 12345;
    Log() = MergerLog();
    LastUsedVO = a->Volume;
    a->Volume->CreateBackup(0, 0, 0);
    a->MergeObj(stale);
    EXPECT_EQ(Log().merges, 0);
    // One step comes from the real merge and one from the call with the stale handle, which
    // follows the backup made above and merges nothing.
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(MergeCommands, MergeSubtreeMergesTheVisibleDescendantsThenDeletesThem) {
    VoxTreeBranch* top = SurfaceLayer(&RootVTree, "Top");
    VoxTreeBranch* child = SurfaceLayer(top, "Child");
    SurfaceLayer(child, "Grand");
    VoxTreeBranch* hidden = SurfaceLayer(top, "Hidden");
    hidden->Visible = false;
    NewLayer(top, top->Volume, true);  // a second copy of the layer's own volume
    top->MergeSubtree();
    // Child, grandchild and the second copy of Top; the first copy (Top itself) is left out.
    EXPECT_EQ(Log().points.size(), 9u);
    EXPECT_EQ(Log().lastTarget, top->Volume);
    // Hidden gave no points, yet it leaves the tree with the others, so its surface is not carried
    // over to Top.
    EXPECT_EQ(top->ChildObjects.NValues, 0);
    EXPECT_EQ(CurVObj, top->Volume);
}

TEST_F(MergeCommands, CombineChildrenSkipsCopiesOfTheOwnVolume) {
    VoxTreeBranch* top = SurfaceLayer(&RootVTree, "Top");
    VoxTreeBranch* a = SurfaceLayer(top, "A");
    VoxTreeBranch* copy = NewLayer(a, top->Volume, true);
    top->CombineChildren();
    // Of the two layers below Top, the copy shows Top's own volume, and merging that would feed
    // the volume into itself. A is the one merge, and the copy is not marked for deletion.
    EXPECT_EQ(Log().merges, 1);
    EXPECT_EQ(Log().lastTarget, top->Volume);
    EXPECT_TRUE(a->DestroyPending);
    EXPECT_FALSE(copy->DestroyPending);
    EXPECT_FALSE(top->DestroyPending);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(MergeCommands, MakeUniformKeepsEveryInstanceInPlace) {
    VoxTreeBranch* master = SurfaceLayer(&RootVTree, "Vol");
    master->Volume->SetTransform(cMat4().Scaling(2, 3, 4));
    master->SetMatrix(master->Volume->Transform);
    cMat4 placed = cMat4().Scaling(2, 3, 4);
    placed.m[12] = 10;
    VoxTreeBranch* instance = NewLayer(&RootVTree, master->Volume, true);
    instance->SetMatrix(placed);
    const cVec3 voxel(4, 1, 2);
    cVec3 before = voxel;
    // The instance puts the voxel at (4 x 2 + 10, 1 x 3, 2 x 4) = (18, 3, 8). Afterwards the same
    // material is at voxel (4, 1.5, 4), and a matrix of scale 2 with the offset 10 takes it to the
    // same place.
    before.TransformCoordinate(instance->GetMatrix());
    master->MakeUniform();
    // The material of old voxel (4, 1, 2), world (8, 3, 8) for the master, is now at (4, 1.5, 4).
    cVec3 now(4, 1.5f, 4);
    now.TransformCoordinate(instance->GetMatrix());
    EXPECT_NEAR(now.x, before.x, 1e-4);
    EXPECT_NEAR(now.y, before.y, 1e-4);
    EXPECT_NEAR(now.z, before.z, 1e-4);
    // The layer stores its inverse beside the matrix, so changing one without the other would fail
    // here.
    const cMat4 product = instance->GetMatrix() * instance->InvM;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], cMat4::Identity.m[i], 1e-5) << i;
}

TEST_F(MergeCommands, QuadMergeShowsOnlyTheCurrentVolumeWhileMerging) {
    VoxTreeBranch* a = SurfaceLayer(&RootVTree, "A");
    VoxTreeBranch* b = SurfaceLayer(&RootVTree, "B");
    VoxTreeBranch* c = SurfaceLayer(&RootVTree, "C");
    c->Visible = false;
    c->Volume->Visible = false;
    static std::vector<std::string> steps;
    static VoxTreeBranch *sa, *sb, *sc;
    steps.clear();
    sa = a, sb = b, sc = c;
    WholeVolumeHooks::HidePaintMesh = [] { steps.push_back("hide"); };
    WholeVolumeHooks::RestorePaintMesh = [] { steps.push_back("restore"); };
    // The visibility is checked inside the hook because it holds just while the merge runs.
    WholeVolumeHooks::MergeRetopoIntoScene = [](long long mode) {
        steps.push_back("merge" + std::to_string(mode));
        EXPECT_FALSE(sa->Visible || sa->Volume->Visible);
        EXPECT_TRUE(sb->Visible && sb->Volume->Visible);
        EXPECT_FALSE(sc->Visible || sc->Volume->Visible);
    };
    b->QuadrangulateAndMerge2(3);
    // MergerLog::Remove does not reset these three hooks, so the test must; left set, they would
    // read layers that are gone by then.
    WholeVolumeHooks::HidePaintMesh = nullptr;
    WholeVolumeHooks::RestorePaintMesh = nullptr;
    WholeVolumeHooks::MergeRetopoIntoScene = nullptr;
    EXPECT_EQ(steps, (std::vector<std::string>{"hide", "merge3", "restore"}));
    EXPECT_TRUE(a->Visible && a->Volume->Visible);
    // Visibility goes back to what it was rather than to shown: A had been visible and returns, C
    // had been hidden and stays so.
    EXPECT_FALSE(c->Visible || c->Volume->Visible);
    EXPECT_EQ(CurVObj, b->Volume);
}

} // namespace
