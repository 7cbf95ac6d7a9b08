// The paint mesh's queries with a voxel surface behind them: dropping a point onto whichever of
// the two is nearer.
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/paint/mesh/MeshFixture.h"

#include "MC/picking/PickingInstall.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"


using comms::cVec3;

namespace {

class ThroughVolumeTool : public BasicTool {
public:
    bool IsActive() override { return true; }
    bool AllowScanThroughVolume() override { return true; }
};

// A meshed voxel sphere of radius 10 about (32, 32, 32) and, 40 below its top, a 2 x 2 grid of
// quads shifted under it.
class VoxelSurfaceQueries : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
        VolumeObject* v = NewVolume("Sphere");
        surftest::MakeSphere(*v, 32, 10, 0, 7);
        v->UpdateMesh(false);
        NewLayer(&RootVTree, v);
        meshtest::BuildGrid(m, 2, 2, 0);
        for (int i = 0; i < m.Verts.NValues; ++i) {
            m.Verts[i].x += 31;
            m.Verts[i].y += 31;
        }
        m.PutFacesInCells();
        BasicTool::Tools.Add(&tool);
    }
    void TearDown() override {
        BasicTool::Tools.Del(0, BasicTool::Tools.NValues);
        VORenderQueue::LastVisTree.NValues = 0;
        VoxelScene::TearDown();
    }
    PolyMesh m;
    ThroughVolumeTool tool;
};

TEST_F(VoxelSurfaceQueries, ANearerVoxelSurfaceWinsWithItsOwnFaceCode) {
    SurfaceModificatorState::LastNormal = cVec3(0.6f, 0.8f, 0);
    struct Case {
        unsigned asked, expected;
    };
    const Case cases[] = {{unsigned(-3), unsigned(-2)}, {unsigned(-1), unsigned(-1)}, {7, unsigned(-1)}};
    for (const Case& c : cases) {
        unsigned face = c.asked;
        const cVec3 p = m.PutPointOnSurface(cVec3(32.2f, 31.7f, 60), cVec3(0, 0, -1), face, nullptr, false, false, false);
        EXPECT_EQ(face, c.expected) << int(c.asked);
        EXPECT_NEAR(p.z, 42, 0.2f) << "the top of the sphere, nearer than the mesh at z = 0";
    }
    EXPECT_EQ(SurfaceModificatorState::LastNormal, cVec3(0.6f, 0.8f, 0)) << "the pen normal is kept";
    // Under the sphere the mesh is nearer.
    unsigned face = unsigned(-3);
    const cVec3 p = m.PutPointOnSurface(cVec3(32.2f, 31.7f, 1), cVec3(0, 0, -1), face, nullptr, false, false, false);
    EXPECT_EQ(face, 1u);
    EXPECT_NEAR(p.z, 0, 1e-5f);
}

} // namespace
