// Deleting faces and everything only they used: compaction of every array and index, sub-face
// lists taking whole base faces, and deletion by sub-object, material and UV set; rebuilding a
// mesh grouped by sub-object.
#include "MeshFixture.h"
#include "paint/mesh/ObjectReordering.h"
#include "paint/mesh/SubFaceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;

DynArray<int, 15>* List(std::initializer_list<int> faces) {
    static DynArray<int, 15> list;
    list.NValues = 0;
    for (int f : faces) list.Add(f);
    return &list;
}

TEST(DeleteFacesGroup, KeptFacesAreCompactedAndLoseTheirDeletedNeighbours) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 2);
    m.Pos0.Add(comms::cVec3(9, 9, 9), 8);
    m.DirtyFaces.add(2u, 2u);
    m.DeleteFacesGroup(*List({1}));
    ASSERT_EQ(m.Faces.NValues, 2);
    EXPECT_EQ(m.Faces[0].Neib[3], 0xFFFFFFFFu);
    EXPECT_EQ(m.Faces[1].Neib[2], 0xFFFFFFFFu);
    EXPECT_EQ(m.Faces[1].Points[0].Pos.x, 200.0f) << "the moved face keeps its grid";
    // The middle quad shared all its vertices: nothing but the face goes.
    EXPECT_EQ(m.Verts.NValues, 8);
    EXPECT_EQ(m.Pos0.NValues, 8);
    EXPECT_EQ(m.EdgeFaces.size(DWORDS2{1, 5}), 1) << "the inner edge now has one face";
    EXPECT_EQ(m.DirtyFaces.size(1u), 1) << "a dirty face keeps being dirty under its new index";
    EXPECT_EQ(m.DirtyFaces.size(2u), 0);

    // Deleting an end quad drops its own vertices and renumbers the corners.
    m.DeleteFacesGroup(*List({0}));
    ASSERT_EQ(m.Faces.NValues, 1);
    EXPECT_EQ(m.Verts.NValues, 4);
    EXPECT_EQ(m.UVVerts.NValues, 4);
    const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, 0u);
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(m.UVVerts[int(ring[0])].PosIndex, 0);
    EXPECT_EQ(m.Verts[0].x, 2.0f);
    EXPECT_EQ(m.Pos0[0], comms::cVec3(9, 9, 9));
}

TEST(DeleteFacesGroup, AnEmptyListLeavesTheMeshUntouched) {
    PolyMesh m;
    BuildGrid(m, 2, 1, 0);
    m.VMapHash.add(0u, VMapElm{});
    m.DeleteFacesGroup(*List({}));
    EXPECT_EQ(m.Faces.NValues, 2);
    EXPECT_EQ(m.VMapHash.size(0u), 1);
}

TEST(DeleteFacesGroup, RecordsOfLostCornersAndBaseFacesThatLostACornerGo) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    // Corners: bottom row 0..3, top row 4..7.
    m.SubdRecords.Add(SubdRecord{3, 2, 0.5f});
    m.SubdRecords.Add(SubdRecord{0, 1, 0.5f});
    m.SubdRecords.Add(SubdRecord{7, 6, 0.25f});
    m.DeleteFacesGroup(*List({0}));
    ASSERT_EQ(m.SubdRecords.NValues, 2);
    EXPECT_EQ(m.SubdRecords[0].Target, 2u);
    EXPECT_EQ(m.SubdRecords[1].Weight, 0.25f) << "the survivors keep their order";
    // Base faces 1 and 2 survive under keys 0 and 1.
    EXPECT_EQ(EntriesOf(m.BaseFaceVerts, 0u).size(), 5u);
    EXPECT_EQ(EntriesOf(m.BaseFaceVerts, 1u).size(), 5u);
    EXPECT_EQ(EntriesOf(m.BaseFaceVerts, 2u).size(), 0u);
    EXPECT_EQ(EntriesOf(m.BaseFaceVerts, 0u).front(), 0u);
}

TEST(DeleteFacesGroup, SubFaceListsTakeEveryFaceOfTheirBaseFace) {
    struct Case {
        std::vector<int> listed;
        int facesLeft, listsLeft;
    };
    // Faces 0 and 1 belong to base face 0, face 2 to base face 1, face 3 to none.
    const Case cases[] = {{{1}, 2, 1}, {{3}, 4, 2}, {{0, 2}, 1, 0}};
    for (const Case& c : cases) {
        PolyMesh m;
        BuildGrid(m, 4, 1, 0);
        m.SubFaceLists.Add(new SubFaceList);
        m.SubFaceLists.Add(new SubFaceList);
        m.SubdRecords.Add(SubdRecord{9, 8, 1.0f});
        for (unsigned p : {0u, 0u, 1u, 0xFFFFFFFFu}) m.ParentList.Add(p);
        DynArray<int, 15> list;
        for (int f : c.listed) list.Add(f);
        m.DeleteFacesGroup(list);
        EXPECT_EQ(m.Faces.NValues, c.facesLeft) << c.listed[0];
        EXPECT_EQ(m.SubFaceLists.NValues, c.listsLeft) << c.listed[0];
        // The record of the top row's last two vertices survives each deletion, as corners of them.
        ASSERT_EQ(m.SubdRecords.NValues, 1);
        const SubdRecord& r = m.SubdRecords[0];
        EXPECT_EQ(m.Verts[m.UVVerts[int(r.Target)].PosIndex].x, 4.0f);
        EXPECT_EQ(m.Verts[m.UVVerts[int(r.Source)].PosIndex].x, 3.0f);
    }
}

OneMaterial* Material(const char* name) {
    auto* m = new OneMaterial;
    m->Name.Assign(name);
    return m;
}

// A UV set listing the given materials.
void AddUVSet(PolyMesh& m, std::initializer_list<int> materials) {
    auto* set = new RTUVSet;
    for (int k : materials) {
        set->AddMaterial();
        set->MtlsList[set->MtlsList.NValues - 1]->MtlIndex = k;
    }
    m.UVSets.Add(set);
}

TEST(DeleteByList, SubObjectMaterialAndUVSetTakeTheirFacesAndRecords) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    for (const char* n : {"A", "B", "C"}) {
        m.Materials.Add(Material(n));
        auto* o = new OneSubObject;
        o->Name.Assign(n);
        m.SubObjects.Add(o);
    }
    for (int f = 0; f < 3; ++f) m.Faces[f].MtlIdx = m.Faces[f].ObjIdx = static_cast<unsigned short>(f);
    // UV set 0 lists material B; UV set 1 lists A and C.
    AddUVSet(m, {1});
    AddUVSet(m, {0, 2});
    m.SetupUVIds();
    m.DeleteObj(1);
    ASSERT_EQ(m.Faces.NValues, 2);
    ASSERT_EQ(m.SubObjects.NValues, 2);
    EXPECT_STREQ(m.SubObjects[1]->Name.GetText(), "C");
    EXPECT_EQ(m.Faces[1].ObjIdx, 1);
    EXPECT_EQ(m.UVSets.NValues, 1) << "UV set 0 lost its only material";

    m.DeleteMtl(0);
    ASSERT_EQ(m.Faces.NValues, 1);
    EXPECT_STREQ(m.Materials[0]->Name.GetText(), "C");
    EXPECT_EQ(m.Faces[0].MtlIdx, 0);

    m.DeleteUV(0);
    EXPECT_EQ(m.Faces.NValues, 0);
    EXPECT_EQ(m.Materials.NValues, 0);
    EXPECT_EQ(m.UVSets.NValues, 0);
}

TEST(DeleteByList, AUVSetTakesOnlyItsOwnMaterials) {
    // Deleting the faces of set 0 deletes the set and renumbers the materials: its material
    // list must be read before, or the next set's materials would go.
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    for (const char* n : {"A", "B", "C"}) m.Materials.Add(Material(n));
    for (int f = 0; f < 3; ++f) m.Faces[f].MtlIdx = static_cast<unsigned short>(f);
    AddUVSet(m, {0});
    AddUVSet(m, {1, 2});
    m.DeleteUV(0);
    ASSERT_EQ(m.Materials.NValues, 2);
    EXPECT_STREQ(m.Materials[0]->Name.GetText(), "B");
    EXPECT_EQ(m.Faces.NValues, 2);
}

TEST(ReorderObjects, FacesAreGroupedInTheOrderOfTheThirdMesh) {
    PolyMesh src, dst, order;
    BuildGrid(src, 2, 1, 0);
    for (const char* n : {"A", "B"}) {
        auto* o = new OneSubObject;
        o->Name.Assign(n);
        src.SubObjects.Add(o);
    }
    src.Faces[0].ObjIdx = 0;
    src.Faces[1].ObjIdx = 1;
    src.Faces[1].MtlIdx = 7;
    // The shared edge's vertices are tagged with B, the last face that uses them.
    auto* b = new OneSubObject;
    b->Name.Assign("B");
    order.SubObjects.Add(b);
    EXPECT_TRUE(ReorderObjects(&src, &dst, &order));
    ASSERT_EQ(dst.Faces.NValues, 1);
    EXPECT_EQ(dst.Faces[0].ObjIdx, 0);
    EXPECT_EQ(dst.Faces[0].MtlIdx, 7);
    EXPECT_EQ(dst.Verts.NValues, 4);
    EXPECT_EQ(dst.Verts[0].x, 1.0f);
    EXPECT_EQ(EntriesOf(dst.FaceVerts, 0u).size(), 5u);
    EXPECT_EQ(dst.SubObjects.NValues, 2);

    // Face 0 gets its own corner on the shared vertex 1, which is carried with B: taking A
    // first finds a corner whose vertex is not there yet.
    VertexUV seam = src.UVVerts[1];
    const unsigned own = src.AddVertexUV(&seam);
    std::vector<unsigned> ring = EntriesOf(src.FaceVerts, 0u);
    for (unsigned& c : ring) c = c == 1 ? own : c;
    src.RemoveFace(0);
    for (unsigned c : ring) src.AddFaceVertex(0, c);
    PolyMesh aFirst, partial;
    for (const char* n : {"A", "B"}) {
        auto* o = new OneSubObject;
        o->Name.Assign(n);
        aFirst.SubObjects.Add(o);
    }
    EXPECT_FALSE(ReorderObjects(&src, &partial, &aFirst));
    auto* missing = new OneSubObject;
    missing->Name.Assign("Z");
    PolyMesh none, other;
    other.SubObjects.Add(missing);
    EXPECT_FALSE(ReorderObjects(&src, &none, &other));
}

} // namespace
