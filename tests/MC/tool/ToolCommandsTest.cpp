// The tool's "SmoothObject" and "Resample" commands: a surface-mode volume gets its surface mesh
// smoothed and keeps its voxels, a voxel-mode volume one smoothing pass of its densities; the
// resample command opens the current layer's resample box; without a volume neither does anything.
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "tests/MC/volume/CellSamples.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "MC/volume/CommandParams.h"

#include <map>
#include <tuple>
#include <vector>

namespace {

using voltest::Densities;

using Samples = voltest::CellSamples;

// Gathers the vertex positions of the surface mesh in cell-scan order, skipping cells without an
// Attrib. Two results can be compared index by index only while the vertex count stays the same,
// so the caller asserts equal sizes first.
std::vector<comms::cVec3> Positions(VolumeObject& v) {
    std::vector<comms::cVec3> out;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) out.push_back(c->Attrib->Vertices[i].Pos);
    });
    return out;
}

class ToolCommands : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        v = NewVolume("ball");
        NewLayer(&RootVTree, v);
        surftest::MakeSphere(*v, 20.0f, 8.0f, 0, 4);
        // The surface-mode test reads mesh vertices, so the mesh is updated before any test takes
        // its first positions.
        v->UpdateMesh(true);
        CurVObj = v;
    }
    VolumeObject* v = nullptr;
};

// The densities must stay exactly equal while the vertices move; the difference between the two is
// what PendingSurfChanges records.
TEST_F(ToolCommands, ASurfaceModeVolumeMovesItsVerticesAndKeepsItsVoxels) {
    v->SurfMode = true;
    const Samples densities = Densities(*v);
    const std::vector<comms::cVec3> before = Positions(*v);
    m_VoxelSculptTool.SmoothObject();
    EXPECT_EQ(Densities(*v), densities);
    const std::vector<comms::cVec3> after = Positions(*v);
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    // The distance is squared, so the limit 1e-6 means a vertex must move more than 0.001 units to
    // count; rounding noise stays below it.
    for (std::size_t i = 0; i < after.size(); ++i) moved += comms::cVec3::DistanceSq(after[i], before[i]) > 1e-6f ? 1 : 0;
    EXPECT_GT(moved, 0);
    EXPECT_TRUE(v->PendingSurfChanges);
}

TEST_F(ToolCommands, AVoxelModeVolumeIsSmoothedInItsDensities) {
    const Samples densities = Densities(*v);
    m_VoxelSculptTool.SmoothObject();
    EXPECT_NE(Densities(*v), densities);
}

// Only CurVObj is cleared. The fixture's v still points to the volume, so its densities can be
// read afterwards.
TEST_F(ToolCommands, WithoutAVolumeNothingHappens) {
    const Samples densities = Densities(*v);
    CurVObj = nullptr;
    m_VoxelSculptTool.SmoothObject();
    m_VoxelSculptTool.ResampleScene();
    EXPECT_EQ(Densities(*v), densities);
}

TEST_F(ToolCommands, ResampleOpensTheCurrentLayersResampleBox) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    // Static, so that the lambda can set it without a capture; it is reset below because a static
    // keeps its value when the test is repeated.
    static bool shownParams;
    shownParams = false;
    ModalAnswers::Script({{ModalAnswers::kEscape, [](BaseClass* o) { shownParams = dynamic_cast<ResampleParams*>(o) != nullptr; }}});
    const Samples densities = Densities(*v);
    m_VoxelSculptTool.ResampleScene();
    ModalAnswers::Stop();
    EXPECT_TRUE(shownParams);
    EXPECT_EQ(Densities(*v), densities) << "cancelled";
}

} // namespace
