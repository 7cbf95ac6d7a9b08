// The welded surface of the voxel scene that the paint mesh is rebuilt from: welding within a
// volume but never across volumes, dropped degenerate and damaged triangles, world positions,
// one object per volume or the single simplified "VoxObject", and the simplifier's stop limit.
#include "MC/tool/VoxelSceneSurface.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "MC/surface/SimplifiedMesh.h"

#include <string>
#include <vector>

namespace {

using V = comms::cVec3;

class SceneSurface : public VoxelScene {
protected:
    void TearDown() override {
        SimpLimit = savedLimit;
        VoxelScene::TearDown();
    }
    // Gives cell (cx, 0, 0) of v a surface mesh of these positions and corner indices.
    static void CellMesh(VolumeObject& v, int cx, const std::vector<V>& points, const std::vector<unsigned short>& corners) {
        VolumeCell* cell = v.GetCell(cx, 0, 0, true, false, false);
        ASSERT_NE(cell, nullptr);
        cell->AllocAttributes();
        for (const V& p : points) cell->Attrib->Vertices.Add(MCVertex{p, V(0, 0, 1), 0});
        for (unsigned short c : corners) cell->Attrib->Indices.Add(c);
    }
    static std::vector<int> ObjectsOfFaces(const VoxelSceneSurface& s) {
        std::vector<int> out;
        for (const auto& f : s.Faces) out.push_back(f.object);
        return out;
    }
    const float savedLimit = SimpLimit;
};

TEST_F(SceneSurface, TouchingVolumesKeepTheirOwnVerticesAlongTheSeam) {
    VolumeObject* a = NewVolume("Left");
    VolumeObject* b = NewVolume("Right");
    CellMesh(*a, 0, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 2});
    CellMesh(*b, 0, {V(1, 0, 0), V(0, 1, 0), V(1, 1, 0)}, {0, 1, 2});
    const VoxelSceneSurface s = CollectVoxelSceneSurface(false, 1);
    EXPECT_EQ(s.Points.size(), 6u) << "the shared edge is not welded";
    EXPECT_EQ(s.Objects, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(ObjectsOfFaces(s), (std::vector<int>{0, 1})) << "each volume's faces go to its own object";
    ASSERT_EQ(s.Faces.size(), 2u);
    EXPECT_EQ(s.Faces[1].a, 3u);
}

TEST_F(SceneSurface, CloseVerticesOfOneVolumeWeldAndCollapsedTrianglesAreDropped) {
    VolumeObject* v = NewVolume("Ball");
    // Two cells share an edge, one copy 0.02 off; a sliver of the second cell welds into a line.
    CellMesh(*v, 0, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 2});
    CellMesh(*v, 1, {V(1.02f, 0, 0), V(0, 1, 0), V(1, 1, 0), V(0.01f, 0, 0), V(0.03f, 0, 0.01f)}, {0, 2, 1, 3, 4, 1});
    const VoxelSceneSurface s = CollectVoxelSceneSurface(false, 1);
    EXPECT_EQ(s.Points.size(), 4u);
    ASSERT_EQ(s.Faces.size(), 2u) << "the sliver is dropped";
    EXPECT_EQ(s.Faces[1].a, 1u) << "(1.02, 0, 0) is (1, 0, 0)";
    EXPECT_EQ(s.Faces[1].c, 2u);
}

TEST_F(SceneSurface, DamagedCornerIndicesDropTheirTriangleOnly) {
    VolumeObject* v = NewVolume("Cut");
    // The last triangle names vertex 7 of a cell with three; a trailing lone index is no triangle.
    CellMesh(*v, 0, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 2, 0, 7, 2, 1});
    const VoxelSceneSurface s = CollectVoxelSceneSurface(false, 1);
    EXPECT_EQ(s.Faces.size(), 1u);
}

TEST_F(SceneSurface, PositionsAreInWorldSpace) {
    VolumeObject* v = NewVolume("Moved");
    comms::cMat4 m = comms::cMat4().Scaling(2);
    m.m[12] = 10;
    v->SetTransform(m);
    CellMesh(*v, 0, {V(1, 1, 1), V(2, 1, 1), V(1, 2, 1)}, {0, 1, 2});
    const VoxelSceneSurface s = CollectVoxelSceneSurface(false, 1);
    ASSERT_EQ(s.Points.size(), 3u);
    EXPECT_FLOAT_EQ(s.Points[1].x, 14);
    EXPECT_FLOAT_EQ(s.Points[1].y, 2);
}

TEST_F(SceneSurface, SimplifyingMakesOneObjectAndSetsTheStopLimit) {
    struct Case {
        float degree, limit;
    };
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    CellMesh(*a, 0, {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 2});
    CellMesh(*b, 0, {V(5, 0, 0), V(6, 0, 0), V(5, 1, 0)}, {0, 1, 2});
    for (const Case& c : {Case{1, 3e-5f}, Case{0.5f, float(0.25 * 3e-5)}, Case{0, 0}}) {
        const VoxelSceneSurface s = CollectVoxelSceneSurface(true, c.degree);
        EXPECT_EQ(SimpLimit, c.limit) << c.degree;
        EXPECT_EQ(s.Objects, std::vector<std::string>{"VoxObject"});
        EXPECT_EQ(ObjectsOfFaces(s), (std::vector<int>{0, 0}));
        EXPECT_EQ(s.Points.size(), 6u);
    }
}

TEST_F(SceneSurface, AnEmptySceneGivesNoFaces) {
    const VoxelSceneSurface plain = CollectVoxelSceneSurface(false, 1);
    EXPECT_TRUE(plain.Points.empty());
    EXPECT_TRUE(plain.Objects.empty());
    const VoxelSceneSurface simplified = CollectVoxelSceneSurface(true, 1);
    EXPECT_TRUE(simplified.Faces.empty());
    EXPECT_EQ(simplified.Objects, std::vector<std::string>{"VoxObject"});
}

} // namespace
