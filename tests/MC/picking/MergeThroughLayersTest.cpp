// The voxelizer behind the layer tree: with the picking hooks installed, merging a layer into
// another voxelizes its extracted surface as one undo step.
#include "MC/picking/PickingInstall.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/platform/Main.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <cmath>
#include <cstdlib>

namespace {

// A meshed sphere is merged from one layer into an empty one, with the voxelizer reached through
// installed hooks. The result is judged by triangle count and by comparing voxels with the ideal
// sphere, and a single Undo must empty the target again. SetUp starts the undo log before the
// merge.
class MergeThroughLayers : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        InstallPickingHooks();
    }
    void TearDown() override {
        // The hooks are static and would otherwise stay in force for tests that run later in the
        // same program.
        WholeVolumeHooks::AddTriangle = nullptr;
        WholeVolumeHooks::AddPostponedTriangle = nullptr;
        WholeVolumeHooks::ApplyPostponed = nullptr;
        WholeVolumeHooks::Merge = nullptr;
        UndoMaster::RemoveAllFromDisk();
        VoxelScene::TearDown();
    }
    // Densities of the voxels of cells 0..8 as inside / outside, checked against the radius.
    static int Misplaced(VolumeObject& v, float c, float r, float tolerance) {
        int wrong = 0;
        for (int z = 0; z <= 64; ++z)
            for (int y = 0; y <= 64; ++y)
                for (int x = 0; x <= 64; ++x) {
                    const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                    const bool inside = v.GetPreciseValue(x, y, z, nullptr) >= kSurfaceDensity;
                    // Voxels within the tolerance of the radius count neither way, since
                    // voxelizing a mesh shifts the surface slightly.
                    if ((d < r - tolerance && !inside) || (d > r + tolerance && inside)) ++wrong;
                }
        return wrong;
    }
    static int Inside(VolumeObject& v) {
        int n = 0;
        for (int z = 0; z <= 64; ++z)
            for (int y = 0; y <= 64; ++y)
                for (int x = 0; x <= 64; ++x) n += v.GetPreciseValue(x, y, z, nullptr) >= kSurfaceDensity;
        return n;
    }
};

TEST_F(MergeThroughLayers, MergeObjVoxelizesTheSourceSurfaceAsOneUndoStep) {
    VolumeObject* source = NewVolume("Sphere");
    VoxTreeBranch* from = NewLayer(&RootVTree, source);
    surftest::MakeSphere(*source, 32, 20, 0, 8);
    source->UpdateMesh(false);
    const int sourceTriangles = source->GetPolycount();
    ASSERT_GT(sourceTriangles, 5000);

    VolumeObject* target = NewVolume("Target");
    VoxTreeBranch* to = NewLayer(&RootVTree, target);
    CurVObj = target;
    from->MergeObj(to->Handle());
    EXPECT_EQ(UndoMaster::UndoLevel, 1);

    // The merge changes the target's voxels, so its mesh is updated before triangles are counted.
    target->UpdateMesh(false);
    const int triangles = target->GetPolycount();
    EXPECT_NEAR(triangles, sourceTriangles, 0.05 * sourceTriangles);
    EXPECT_EQ(Misplaced(*target, 32, 20, 1), 0);
    // A sphere of radius 20 has a volume of about 33510 voxels; the count also rules out an empty
    // target.
    EXPECT_GT(Inside(*target), 30000);

    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    // The target started empty, so one Undo has to remove every solid voxel.
    EXPECT_EQ(Inside(*target), 0);
}

} // namespace
