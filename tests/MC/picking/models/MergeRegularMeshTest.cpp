// Models stored as the surface meshes of cells without voxels: the spreading over cells, the
// rescale to a few hundred triangles per cell, the objects, instances and the adjacency.
#include "ModelFixture.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"

#include <cmath>

namespace {

using namespace modeltest;
using V3 = comms::cVec3;

// A flat grid of n x n quads (two triangles each) over size x size at height z, shared corners.
void Grid(comms::cMeshConatainer& mesh, int n, float size, float z, int object) {
    const int base = mesh.Positions.Count();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) mesh.Positions.Add(V3(size * i / n, size * j / n, z));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = base + j * (n + 1) + i;
            AddPolygon(mesh, {a, a + 1, a + n + 2}, object);
            AddPolygon(mesh, {a, a + n + 2, a + n + 1}, object);
        }
}

int NamedObject(comms::cMeshConatainer& mesh, const char* name) {
    comms::cMeshConatainer::Object o;
    o.Name = name;
    return mesh.Objects.Add(o);
}

struct CellStats {
    int cells = 0, triangles = 0;
};
CellStats Stats(VolumeObject& v) {
    CellStats s;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr || c->Attrib->Indices.NValues == 0) return;
        ++s.cells;
        s.triangles += c->Attrib->Indices.NValues / 3;
    });
    return s;
}

class RegularMesh : public OneVolumeModelScene {};

TEST_F(RegularMesh, AModelWithinOneCellIsStoredThereUnscaledAsPureGeometry) {
    comms::cMeshConatainer mesh;
    const int object = NamedObject(mesh, "Plate");
    Grid(mesh, 5, 6, 4, object);  // 50 triangles ...
    Grid(mesh, 5, 6, 5, object);  // ... and 50 more, all inside cell (0, 0, 0)
    v->MergeRegularMesh(&mesh, comms::cMat4::Identity, object);
    EXPECT_TRUE(v->Transform == comms::cMat4::Identity);
    const CellStats s = Stats(*v);
    EXPECT_EQ(s.cells, 1);
    EXPECT_EQ(s.triangles, 100);
    EXPECT_EQ(v->DetectPureGeometry(), 100);
    EXPECT_TRUE(v->SurfMode);
    EXPECT_EQ(v->IndexedTop, mesh.Positions.Count() - 1);
    const VolumeCell* cell = v->FindCell(0, 0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Attrib->MeshLink, nullptr);
    EXPECT_EQ(cell->Attrib->MeshLink->First.NValues, cell->Attrib->Indices.NValues);
    EXPECT_EQ(cell->Attrib->MeshLink->Second.NValues, cell->Attrib->Vertices.NValues);
}

TEST_F(RegularMesh, ADenseModelIsRescaledToAFewHundredTrianglesPerCellKeepingItsWorldPlace) {
    comms::cMeshConatainer mesh;
    const int object = NamedObject(mesh, "Plate");
    Grid(mesh, 200, 40, 4, object);  // 80,000 triangles over 25 cells
    v->MergeRegularMesh(&mesh, comms::cMat4::Identity, object);
    const CellStats s = Stats(*v);
    ASSERT_GT(s.cells, 0);
    EXPECT_EQ(s.triangles, 80000);
    const double average = static_cast<double>(s.triangles) / s.cells;
    EXPECT_GT(average, 200);
    EXPECT_LT(average, 400);
    EXPECT_LT(v->Transform(0, 0), 0.5f);
    EXPECT_TRUE(layer->GetMatrix() == v->Transform);
    // Every stored vertex lies, in the world, on the plate; every normal has unit length.
    int checked = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; i += 97, ++checked) {
            V3 p = c->Attrib->Vertices[i].Pos;
            v->TransformPt(p);
            EXPECT_NEAR(p.z, 4, 1e-3);
            EXPECT_NEAR(c->Attrib->Vertices[i].N.Length(), 1, 1e-4);
        }
    });
    EXPECT_GT(checked, 100);
}

TEST_F(RegularMesh, ObjectsBecomeLayersNegativesAreSkippedAndInstanceObjectsCloneAChild) {
    VolumeObject* target = NewVolume("Target");
    NewLayer(layer, target);
    comms::cMeshConatainer mesh;
    Grid(mesh, 2, 4, 2, NamedObject(mesh, "First"));
    Grid(mesh, 2, 4, 3, NamedObject(mesh, "Cut_negative"));
    Grid(mesh, 2, 4, 4, NamedObject(mesh, "Kept_Negative"));  // the test here heeds the case
    const int inst = NamedObject(mesh, "NewInstance|x|Target");
    mesh.Objects[inst].Transform = comms::cMat4().Translation(5, 0, 0);
    NamedObject(mesh, "NewInstance|Target");  // two parts: nothing
    NamedObject(mesh, "NewInstance|a|b|Target");  // four parts: nothing
    v->MergeRegularMesh(&mesh, comms::cMat4::Identity, -1);

    std::vector<std::string> names;
    for (int i = 0; i < layer->ChildObjects.NValues; ++i) names.push_back(layer->ChildObjects[i]->Name.GetText());
    // The instance stands right after its source and the two imported objects follow as new
    // layers; instance objects with other part counts do nothing at all.
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Target");
    // The new copy was made current, which hands it the master role.
    EXPECT_NE(layer->ChildObjects[0]->Instance, layer->ChildObjects[1]->Instance);
    EXPECT_EQ(layer->ChildObjects[1]->Volume, target);
    EXPECT_NEAR(layer->ChildObjects[1]->GetMatrix()(3, 0), 5, 1e-5);
    EXPECT_EQ(names[2], "First");
    EXPECT_EQ(names[3], "Kept_Negative");
    EXPECT_EQ(Stats(*layer->ChildObjects[2]->Volume).triangles, 8);
    EXPECT_EQ(Stats(*layer->ChildObjects[3]->Volume).triangles, 8);
    EXPECT_EQ(v->GetCellCount(), 0);
}

TEST_F(RegularMesh, TheOnlyObjectGoesIntoAnEmptyVolumeItself) {
    comms::cMeshConatainer mesh;
    Grid(mesh, 2, 4, 2, NamedObject(mesh, "Only"));
    Grid(mesh, 2, 4, 3, NamedObject(mesh, "Hole_negative"));
    v->MergeRegularMesh(&mesh, comms::cMat4::Identity, -1);
    EXPECT_EQ(layer->ChildObjects.NValues, 0);
    EXPECT_EQ(Stats(*v).triangles, 8);
    EXPECT_EQ(CurVObj, v);
}

TEST_F(RegularMesh, TrianglesSharingASideAcrossCellsNameEachOther) {
    comms::cMeshConatainer mesh;
    const int object = NamedObject(mesh, "Pair");
    for (const V3& p : {V3(5, 0, 1), V3(8, 6, 1), V3(8, 0, 1), V3(11, 0, 1)}) mesh.Positions.Add(p);
    AddPolygon(mesh, {0, 1, 2}, object);  // centre x 7: cell 0
    AddPolygon(mesh, {2, 1, 3}, object);  // centre x 9: cell 1
    v->MergeRegularMesh(&mesh, comms::cMat4::Identity, object);
    const VolumeCell* left = v->FindCell(0, 0, 0);
    const VolumeCell* right = v->FindCell(1, 0, 0);
    ASSERT_TRUE(left != nullptr && right != nullptr);
    const CellMeshLink& a = *left->Attrib->MeshLink;
    const CellMeshLink& b = *right->Attrib->MeshLink;
    // Left: side 1 -> 2 (corner 1) is shared; right: side 2 -> 1 (corner 0).
    EXPECT_EQ(static_cast<unsigned>(a.First[1]) >> 24, 1u);
    EXPECT_EQ(static_cast<unsigned>(b.First[0]) >> 24, 1u);
    EXPECT_EQ(a.First[0] & 0xFFFF, 0xFFFF);
    ASSERT_EQ(a.Cells.NValues, 1);
    EXPECT_EQ(a.Cells[0].Cell, right);
    // Global indices are the model's position numbers; the shared ends carry bit 31.
    const auto global = [](const CellMeshLink& l, int i) { return static_cast<unsigned>(l.Second[i]); };
    EXPECT_EQ(global(a, 0), 0u);
    EXPECT_EQ(global(a, 1), 1u | 0x80000000u);
    EXPECT_EQ(global(a, 2), 2u | 0x80000000u);
    EXPECT_EQ(global(b, 2), 3u);
    EXPECT_EQ(v->IndexedTop, 3);
}

TEST_F(RegularMesh, MergingWithoutVoxelizingStoresTheModelAsSurface) {
    comms::cMeshConatainer mesh;
    Grid(mesh, 4, 6, 3, NamedObject(mesh, "Plate"));
    VolumeObject::NoVoxMerge = true;
    v->MergeModel(&mesh, 0, false, false, false, 0, -1);
    VolumeObject::NoVoxMerge = false;
    EXPECT_EQ(v->DetectPureGeometry(), 32);
    EXPECT_TRUE(v->SurfMode);
}

TEST_F(RegularMesh, AContainerNamingMissingPositionsChangesNothing) {
    comms::cMeshConatainer plate;
    const int object = NamedObject(plate, "Plate");
    Grid(plate, 1, 4, 3, object);
    v->MergeRegularMesh(&plate, comms::cMat4::Identity, object);
    ASSERT_EQ(Stats(*v).triangles, 2);
    comms::cMeshConatainer broken;
    Grid(broken, 1, 4, 3, NamedObject(broken, "Broken"));
    AddPolygon(broken, {0, 1, 99}, 0);
    v->MergeRegularMesh(&broken, comms::cMat4::Identity, 0);
    EXPECT_EQ(Stats(*v).triangles, 2);
    v->MergeModelShell(&broken, comms::cMat4::Identity, 0, 2, 2, false, 0, -1);
    EXPECT_EQ(Stats(*v).triangles, 2);
}

} // namespace
