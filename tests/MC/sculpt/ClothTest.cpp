// The cloth simulation: links from polygons, free fall, collision with the volume, pause,
// and positions that do not depend on the number of blocks.
#include "VolumeOpsFixture.h"

#include "MC/sculpt/ClothSim.h"
#include "framework/core/Threader.h"
#include "framework/meshes/cMeshConatainer.h"

#include <cstring>
#include <memory>

using namespace sculpttest;

namespace {

// A mesh of the given positions and polygons (position indices).
std::unique_ptr<comms::cMeshConatainer> MakeMesh(const std::vector<comms::cVec3>& points,
                                                 const std::vector<std::vector<int>>& polygons) {
    auto m = std::make_unique<comms::cMeshConatainer>();
    for (const comms::cVec3& p : points) m->Positions.Add(p);
    for (const auto& poly : polygons) {
        m->Raw.Add(comms::cVec<int, 3>(static_cast<int>(poly.size()), 0, 0));
        for (int i : poly) m->Raw.Add(comms::cVec<int, 3>(i, -1, -1));
    }
    return m;
}

// An n x n grid of quads with spacing s at height y, centred on (cx, cz).
std::unique_ptr<comms::cMeshConatainer> Grid(int n, float s, float y, float cx, float cz) {
    std::vector<comms::cVec3> points;
    std::vector<std::vector<int>> quads;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) points.emplace_back(cx + (i - n / 2.0f) * s, y, cz + (j - n / 2.0f) * s);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            quads.push_back({a, a + n + 1, a + n + 2, a + 1});
        }
    return MakeMesh(points, quads);
}

int g_Parts = 1;

class Cloth : public VolumeOps {
protected:
    void SetUp() override {
        VolumeOps::SetUp();
        savedParts = Threader::NumProcessors;
        Threader::NumProcessors = [] { return g_Parts; };
    }
    void TearDown() override {
        Threader::NumProcessors = savedParts;
        mccs.ClothMesh = nullptr;
        mccs.Paused = false;
        VolumeOps::TearDown();
    }
    Threader::PartsSource savedParts = nullptr;
};

} // namespace

TEST_F(Cloth, LinksAreTheEdgesAndDiagonalsEachOnce) {
    const std::vector<comms::cVec3> p = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {2, 0, 0}};
    struct Case {
        std::vector<std::vector<int>> polygons;
        size_t constraints;
        int polygons_read;
    } cases[] = {
        {{{0, 1, 2, 3}}, 6, 1},             // four edges, two diagonals
        {{{0, 1, 2}}, 3, 1},                // a triangle
        {{{0, 1, 2}, {0, 2, 3}}, 5, 2},     // the shared edge once
        {{{0, 1}}, 0, 1},                   // too few corners
        {{{0, 1, 2, 3}, {1, 4, 2}}, 8, 2},  // a quad and a triangle on its edge
    };
    for (const Case& c : cases) {
        auto mesh = MakeMesh(p, c.polygons);
        v->InitClothSimoulation(&mccs, mesh.get());
        EXPECT_EQ(mccs.Links.size(), c.constraints);
        EXPECT_EQ(mccs.PolygonCount, c.polygons_read);
        EXPECT_EQ(mccs.RestPositions.Count(), 5);
        for (const ClothLink& k : mccs.Links) {
            EXPECT_LT(k.A, k.B);
            EXPECT_FLOAT_EQ(k.RestLength, (p[k.B] - p[k.A]).Length());
        }
        // Every vertex lists exactly the link ends it is, in ascending link order.
        ASSERT_EQ(mccs.VertexLinkStart.size(), 6u);
        for (int vtx = 0; vtx < 5; ++vtx) {
            std::vector<int> expected;
            for (size_t l = 0; l < mccs.Links.size(); ++l) {
                if (mccs.Links[l].A == vtx) expected.push_back(int(l) * 2);
                if (mccs.Links[l].B == vtx) expected.push_back(int(l) * 2 + 1);
            }
            const std::vector<int> listed(mccs.VertexLinkIds.begin() + mccs.VertexLinkStart[vtx],
                                          mccs.VertexLinkIds.begin() + mccs.VertexLinkStart[vtx + 1]);
            EXPECT_EQ(listed, expected) << vtx;
        }
    }
    mccs.ClothMesh = nullptr;
}

TEST_F(Cloth, AFreeClothFallsEvenlyAndAPausedOneStays) {
    ShowLayers();
    auto mesh = Grid(4, 1, 100, 0, 0);
    VoxelSculptToolState::StartClothSimulation(mesh.get(), comms::cMat4::Identity);
    ASSERT_EQ(mccs.ClothMesh, mesh.get());
    VoxelSculptToolState::StepClothSimulation();
    for (int i = 0; i < mesh->Positions.Count(); ++i) {
        EXPECT_NEAR(mesh->Positions[i].y, 100 - 5 * 0.05f, 0.01);
        EXPECT_NEAR(mesh->Positions[i].x, mccs.RestPositions[i].x, 0.01);  // lengths by the fast inverse root
    }
    mccs.Paused = true;
    const comms::cVec3 before = mesh->Positions[7];
    VoxelSculptToolState::StepClothSimulation();
    EXPECT_EQ(mesh->Positions[7].y, before.y);
    EXPECT_EQ(mesh->Normals.Count(), mesh->Positions.Count());  // normals still recomputed
    VoxelSculptToolState::StartClothSimulation(nullptr, comms::cMat4::Identity);  // no new simulation
    EXPECT_EQ(mccs.ClothMesh, mesh.get());
}

TEST_F(Cloth, AVertexInsideTheSurfaceIsPutBackOntoIt) {
    // A floor: inside below y = 16.
    FillCells(*v, -2, 3, [](int, int y, int) { return static_cast<unsigned short>(std::clamp(32768 + (16 - y) * 8192, 0, 65535)); });
    ShowLayers();
    // One triangle 2 voxels deep in the floor, facing up.
    auto mesh = MakeMesh({{0, 14, 0}, {0, 14, 4}, {4, 14, 0}}, {{0, 1, 2}});
    VoxelSculptToolState::StartClothSimulation(mesh.get(), comms::cMat4::Identity);
    VoxelSculptToolState::StepClothSimulation();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(mesh->Positions[i].y, 15.5f) << i;
        EXPECT_LT(mesh->Positions[i].y, 17.5f) << i;
    }
    // Its edges kept their lengths.
    EXPECT_NEAR((mesh->Positions[1] - mesh->Positions[0]).Length(), 4, 0.05);
}

TEST_F(Cloth, PositionsDoNotDependOnTheNumberOfBlocks) {
    MakeSphere(*v, 32, 16, 0, 7);
    ShowLayers();
    std::vector<std::vector<comms::cVec3>> results;
    for (int parts : {1, 8, 3}) {
        g_Parts = parts;
        auto mesh = Grid(30, 1.2f, 49, 32, 32);
        VoxelSculptToolState::StartClothSimulation(mesh.get(), comms::cMat4::Identity);
        for (int frame = 0; frame < 10; ++frame) VoxelSculptToolState::StepClothSimulation();
        std::vector<comms::cVec3> p;
        for (int i = 0; i < mesh->Positions.Count(); ++i) p.push_back(mesh->Positions[i]);
        results.push_back(p);
        mccs.ClothMesh = nullptr;
    }
    g_Parts = 1;
    for (size_t r = 1; r < results.size(); ++r) {
        ASSERT_EQ(results[r].size(), results[0].size());
        EXPECT_EQ(std::memcmp(results[r].data(), results[0].data(), results[0].size() * sizeof(comms::cVec3)), 0) << r;
    }
    // The cloth reached the sphere (top at y = 48): its centre rests there, its corners fell on.
    EXPECT_GT(results[0][15 * 31 + 15].y, 47);
    EXPECT_LT(results[0][15 * 31 + 15].y, 49.5f);
    EXPECT_LT(results[0][0].y, 47.5f);
}
