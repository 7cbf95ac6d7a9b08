// Operations that voxelize the extracted surface again: filling the cavities of a volume, and
// the reduced export through a coarser temporary copy.
#include "MC/picking/PickingInstall.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using V = comms::cVec3;

// Solid or hollow spheres are built from densities and meshed, then put through operations that
// voxelize that surface again. Shell makes the volume its own layer and the current one. Skins
// counts the separate surfaces and Densities copies the voxels, so a test can compare the shape
// before and after.
class Revoxelize : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
    }
    // Material between radius `inner` (a cavity, none when 0) and `outer` about (24, 24, 24).
    VolumeObject* Shell(float outer, float inner) {
        VolumeObject* v = NewVolume("Shell");
        surftest::FillCells(*v, 0, 5, [=](int x, int y, int z) {
            const unsigned short solid = surftest::SphereDensity(float(x), float(y), float(z), 24, 24, 24, outer);
            if (inner <= 0) return solid;
            // The cavity is a second sphere with its density inverted: deep inside it 65535
            // becomes 0. The minimum of the two keeps material only where the outer sphere is
            // solid and the inner one is not.
            const unsigned short hole = surftest::SphereDensity(float(x), float(y), float(z), 24, 24, 24, inner);
            return std::min<unsigned short>(solid, static_cast<unsigned short>(65535 - hole));
        });
        v->UpdateMesh(false);
        NewLayer(&RootVTree, v);
        CurVObj = v;
        return v;
    }
    static int Skins(VolumeObject& v) {
        TriangulationContext ctx;
        v.PerformGlobalTriangulation(&ctx);
        ctx.SetupClusters();
        std::set<int> clusters(ctx.VertCluster.GetValues(), ctx.VertCluster.GetValues() + ctx.VertCluster.NValues);
        // Cluster -1 is not counted as a surface, so the result is the number of distinct
        // remaining clusters.
        clusters.erase(-1);
        return static_cast<int>(clusters.size());
    }
    static std::vector<unsigned short> Densities(VolumeObject& v) {
        std::vector<unsigned short> out;
        // Six cells of 8 voxels give the 48 samples per axis that Shell fills.
        for (int z = 0; z < 48; ++z)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x) out.push_back(v.GetPreciseValue(x, y, z, nullptr));
        return out;
    }
};

TEST_F(Revoxelize, ACavityIsFilledToOneSkin) {
    VolumeObject* v = Shell(18, 8);
    // The outer surface and the wall of the cavity are separate skins.
    ASSERT_EQ(Skins(*v), 2);
    ASSERT_LT(v->GetPreciseValue(24, 24, 24, nullptr), 32768);
    v->CloseInnerHoles();
    v->UpdateMesh(false);
    EXPECT_EQ(Skins(*v), 1);
    EXPECT_GE(v->GetPreciseValue(24, 24, 24, nullptr), 32768) << "the centre is solid now";
    // This voxel is 6 from the centre, inside the former cavity of radius 8; the one below is 20
    // away, beyond the outer radius of 18.
    EXPECT_GE(v->GetPreciseValue(24, 24, 30, nullptr), 32768);
    EXPECT_LT(v->GetPreciseValue(24, 24, 44, nullptr), 32768) << "outside stays empty";
}

TEST_F(Revoxelize, WithoutCavitiesNoDensityChanges) {
    VolumeObject* v = Shell(18, 0);
    const std::vector<unsigned short> before = Densities(*v);
    v->CloseInnerHoles();
    EXPECT_TRUE(Densities(*v) == before);
}

TEST_F(Revoxelize, TheReducedExportAimsAtTheTriangleCount) {
    VolumeObject* v = Shell(18, 0);
    const int n = v->GetPolycount();
    const int volumes = VTree.NValues;
    struct {
        int target;
        // A target of twice the count cannot add detail, so about n triangles are expected; a
        // quarter of n may land between 15 and 40 percent.
        double low, high;  // share of n expected
    } cases[] = {{n * 2, 0.8, 1.2}, {n / 4, 0.15, 0.4}};
    for (const auto& c : cases) {
        comms::cMeshConatainer mesh;
        ASSERT_TRUE(v->ToReducedRawMesh(true, c.target, true, &mesh, comms::cMat4::Identity));
        // Raw holds four entries per triangle.
        const int got = mesh.Raw.Count() / 4;
        EXPECT_GE(got, n * c.low) << "target " << c.target;
        EXPECT_LE(got, n * c.high) << "target " << c.target;
        for (int i = 0; i < mesh.Positions.Count(); ++i)
            ASSERT_NEAR((mesh.Positions[i] - V(24, 24, 24)).Length(), 18, 2.5f) << "in the volume's own space";
        EXPECT_EQ(VTree.NValues, volumes) << "the temporary volume is gone";
        EXPECT_EQ(CurVObj, v);
    }
}

} // namespace
