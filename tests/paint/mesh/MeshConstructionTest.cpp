// Building the paint mesh: positions, normals, rings, the edge tables, UV sets of faces, parent
// lists, the axis rotation and vertex maps.
#include "MeshFixture.h"

#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/PaintMeshHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;

// Key for the edge tables. The tests here write the lower vertex index first.
DWORDS2 Edge(unsigned a, unsigned b) { return DWORDS2{a, b}; }

TEST(MeshConstruction, PositionsGrowTheBoundsAndNormalsAreMadeUnit) {
    PolyMesh m;
    m.Clear(true);
    EXPECT_EQ(m.AddVertexPos(comms::cVec3(1, 2, 3)), 0u);
    EXPECT_EQ(m.Bounds.Min.x, 1.0f);
    EXPECT_EQ(m.Bounds.Max.z, 3.0f);
    // An equal position is not merged with the earlier one but gets an index of its own.
    EXPECT_EQ(m.AddVertexPos(comms::cVec3(1, 2, 3)), 1u);
    EXPECT_EQ(m.Verts[0].W, 1.0f);
    EXPECT_FALSE(m.Verts[0].Touched);
    m.AddVertexN(comms::cVec3(0, 3, 4));
    // A zero normal has no direction to scale and must stay zero instead of turning into NaN. The
    // one before it has length 5, which gives 0.6 and 0.8.
    m.AddVertexN(comms::cVec3(0, 0, 0));
    EXPECT_FLOAT_EQ(m.Normals[0].y, 0.6f);
    EXPECT_FLOAT_EQ(m.Normals[0].z, 0.8f);
    EXPECT_EQ(m.Normals[1].Length(), 0.0f);
}

TEST(MeshConstruction, AQuadRingHasFiveEntriesAndFourCorners) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 0);
    // The ring repeats its first corner at the end, so that each pair of neighbouring entries is
    // an edge.
    EXPECT_EQ(EntriesOf(m.FaceVerts, 0u), (std::vector<unsigned>{0, 1, 3, 2, 0}));
    DynArray<unsigned int, 15> corners;
    // This entry shows that GetFaceVerts appends: the array holds 1 + 4 values afterwards, the
    // corners start at index 1, and the closing repeat is left out.
    corners.Add(77);
    EXPECT_EQ(m.GetFaceVerts(0, corners), 4u);
    ASSERT_EQ(corners.NValues, 5);
    EXPECT_EQ(corners[1], 0u);
    EXPECT_EQ(corners[4], 2u);
    // A face that does not exist yields 0 and leaves the array as it was.
    EXPECT_EQ(m.GetFaceVerts(9, corners), 0u);
    EXPECT_EQ(corners.NValues, 5);
    const OneFace& f = m.Faces[0];
    EXPECT_EQ(f.UVBorder, 0xFF);
    EXPECT_EQ(f.PeakX, 128);
    EXPECT_TRUE(f.Visible && f.Editable && f.Created);
    EXPECT_EQ(f.UVSetIdx, -1);
    EXPECT_EQ(f.CellX, -1);
}

TEST(MeshConstruction, AFaceKeyPastTheFaceCountIsRefused) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    // With three faces the next free key is 3. Key 5 would leave a gap, so nothing is stored for
    // it, while key 3 below makes the fourth face.
    EXPECT_FALSE(m.AddFaceVertex(5, 0));
    EXPECT_EQ(m.FaceVerts.size(5), 0);
    EXPECT_EQ(m.Faces.NValues, 3);
    EXPECT_TRUE(m.AddFaceVertex(3, 0));
    EXPECT_EQ(m.Faces.NValues, 4);
}

TEST(MeshConstruction, FinalizeAddsEachEdgeOncePerFace) {
    PolyMesh m;
    for (int i = 0; i < 4; ++i) {
        m.AddVertexPos(comms::cVec3(float(i), float(i * i), 0));
        VertexUV c{};
        c.PosIndex = i;
        m.AddVertexUV(&c);
    }
    // The rings are closed by hand, and the two triangles share edge 1-2.
    for (unsigned c : {0u, 1u, 2u, 0u}) m.AddFaceVertex(0, c);
    for (unsigned c : {1u, 3u, 2u, 1u}) m.AddFaceVertex(1, c);
    m.FinalizeFace(0);
    // Finalizing again must not list the face twice; the count below stays at the triangle's three
    // edges.
    m.FinalizeFace(0);
    int total = 0;
    hash_context ctx;
    m.EdgeFaces.start_scan(ctx);
    while (m.EdgeFaces.next(ctx)) ++total;
    EXPECT_EQ(total, 3);
    m.FinalizeFace(1);
    EXPECT_EQ(EntriesOf(m.EdgeFaces, Edge(1, 2)), (std::vector<unsigned>{0, 1}));
    // Removal takes the face out of the edge table and empties its ring, but its record stays in
    // Faces, so the indices of later faces do not shift.
    m.RemoveFace(0);
    EXPECT_EQ(EntriesOf(m.EdgeFaces, Edge(1, 2)), (std::vector<unsigned>{1}));
    EXPECT_TRUE(EntriesOf(m.EdgeFaces, Edge(0, 1)).empty());
    EXPECT_EQ(m.FaceVerts.size(0), 0);
    EXPECT_EQ(m.Faces.NValues, 2);
}

TEST(MeshConstruction, EdgeIndexHoldsEveryCornerPairOnce) {
    PolyMesh m;
    BuildGrid(m, 2, 1, 0);
    m.CreateEdgesIndex();
    int total = 0;
    hash_context ctx;
    m.EdgesIndex.start_scan(ctx);
    while (m.EdgesIndex.next(ctx)) ++total;
    // Vertices 0 to 2 form one row and 3 to 5 the next: four edges along the rows and three
    // across, of which 1-4 is shared.
    EXPECT_EQ(total, 7);  // two quads sharing one edge
    ASSERT_NE(m.EdgesIndex.get(Edge(1, 4), 0, false), nullptr);
    EXPECT_EQ(*m.EdgesIndex.get(Edge(1, 4), 0, false), 0u);
}

TEST(MeshConstruction, SetupUVIdsTakesTheListingSetOrTheRenderTarget) {
    struct Case {
        std::vector<std::vector<int>> lists;  // material indices per UV set
        short expectFace0;                     // face 0 has material 0, render target 5
        bool shared;
    };
    // Material 0 in just one set selects that set. Listed in two sets it is ambiguous, so the
    // render target 5 is taken and the call returns true. Listed nowhere, it also falls back to 5,
    // but returns false. Entries 7 and -1 name no material and do no harm.
    const Case cases[] = {
        {{{1}, {0}}, 1, false},
        {{{0}, {0, 1}}, 5, true},
        {{{1}}, 5, false},
        {{{7, -1}, {0}}, 1, false},
    };
    for (const Case& c : cases) {
        PolyMesh m;
        BuildGrid(m, 2, 1, 0);
        m.Materials.Add(new OneMaterial);
        m.Materials.Add(new OneMaterial);
        for (const auto& list : c.lists) {
            RTUVSet* set = new RTUVSet;
            // AddMaterial returns the new number of entries, so the one just added is at that
            // number less one.
            for (int mtl : list) set->MtlsList[set->AddMaterial() - 1]->MtlIndex = mtl;
            m.UVSets.Add(set);
        }
        m.Faces[0].RTIdx = 5;
        // The mesh has two materials; a face with material 9 ends up in no set.
        m.Faces[1].MtlIdx = 9;
        EXPECT_EQ(m.SetupUVIds(), c.shared);
        EXPECT_EQ(m.Faces[0].UVSetIdx, c.expectFace0);
        EXPECT_EQ(m.Faces[1].UVSetIdx, -1);
    }
}

TEST(MeshConstruction, ParentListsOfAMeshNeverSubdividedAreTheIdentity) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    EXPECT_EQ(m.GetParent(2), 2u);
    EXPECT_EQ(m.GetInvParent(1), 1u);
    EXPECT_EQ(m.GetParent(-1), 0xFFFFFFFFu);
    EXPECT_EQ(m.GetParent(3), 0xFFFFFFFFu);
    // The list already has an entry per face, so CheckPList must keep this change and not restore
    // the identity.
    m.ParentList[2] = 0;
    m.CheckPList();
    EXPECT_EQ(m.GetParent(2), 0u);
}

TEST(MeshConstruction, ParentListsOfASubdividedMeshStayOneEntryPerFace) {
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    // One record is enough to make the mesh count as subdivided, so the identity no longer
    // applies.
    m.SubdRecords.Add(SubdRecord{0, 0, 1.0f});
    for (unsigned p : {0u, 0u, 1u}) m.ParentList.Add(p);
    // Repeated calls would show an inverse list that grows instead of being rebuilt.
    for (int call = 0; call < 3; ++call) m.CheckPList();
    EXPECT_EQ(m.InvParentList.NValues, 3);
    // Faces 0 and 1 both have parent 0 and the later one is kept, so the result is 1. Parent 1
    // leads to face 2, and no face has parent 2.
    EXPECT_EQ(m.GetInvParent(0), 1u);
    EXPECT_EQ(m.GetInvParent(1), 2u);
    EXPECT_EQ(m.GetInvParent(2), 0xFFFFFFFFu);
}

// Drawing asks for the inverse parent of every face in turn, so the list is made once per change of
// the faces, not once per lookup. An entry marked by hand shows whether a lookup rebuilt it.
TEST(MeshConstruction, TheInverseParentListIsMadeOncePerChangeOfTheFaces) {
    // Static so that the hook's lambda can read it without a capture; the test changes it to stand
    // for new parents.
    static std::vector<unsigned> parents;
    const auto installed = PaintMeshHooks::CreateParentList;
    PaintMeshHooks::CreateParentList = [](PolyMesh& mesh) {
        mesh.ParentList.Clear();
        for (unsigned p : parents) mesh.ParentList.Add(p);
    };
    PolyMesh m;
    BuildGrid(m, 3, 1, 0);
    m.SubdRecords.Add(SubdRecord{0, 0, 1.0f});
    parents = {0, 0, 1};
    EXPECT_EQ(m.GetInvParent(0), 1u);
    // A rebuild from the parents 0, 0, 1 would put 1 here again, so reading 2 proves the list was
    // kept.
    m.InvParentList[0] = 2;
    for (int call = 0; call < 3; ++call) EXPECT_EQ(m.GetInvParent(0), 2u) << call;
    // A change of the faces empties both lists, as every such change does: the next lookup sees the
    // new parents.
    m.ParentList.Clear();
    m.InvParentList.Clear();
    parents = {1, 1, 0};
    // From the parents 1, 1, 0 the only child of 0 is face 2, and the last child of 1 is face 1.
    EXPECT_EQ(m.GetInvParent(0), 2u);
    EXPECT_EQ(m.GetInvParent(1), 1u);
    // A parent list remade by a parent lookup alone (it had fewer entries than faces) is followed
    // by the inverse list too.
    m.ParentList.NValues = 1;
    parents = {2, 0, 0};
    EXPECT_EQ(m.GetParent(0), 2u);
    EXPECT_EQ(m.GetInvParent(0), 2u);
    // The old inverse list has full length but no child for parent 2, so its size alone cannot
    // show that it is out of date. This lookup tells the two lists apart.
    EXPECT_EQ(m.GetInvParent(2), 0u);
    PaintMeshHooks::CreateParentList = installed;
}

TEST(MeshConstruction, SwapYZTurnsTheAxesAndItsTwoFormsUndoEachOther) {
    PolyMesh m;
    m.AddVertexPos(comms::cVec3(1, 2, 3));
    m.AddVertexN(comms::cVec3(0, 0, 1));
    // A static flag that picks the direction: set, (x, y, z) becomes (y, z, x); cleared, the turn
    // goes the other way. Positions, normals and bounds all follow.
    comms::cMeshIO::m_SwapYZ = true;
    m.SwapYZ();
    EXPECT_EQ(m.Verts[0].x, 2.0f);
    EXPECT_EQ(m.Verts[0].y, 3.0f);
    EXPECT_EQ(m.Verts[0].z, 1.0f);
    EXPECT_EQ(m.Normals[0].y, 1.0f);
    EXPECT_EQ(m.Bounds.Min.x, 2.0f);
    comms::cMeshIO::m_SwapYZ = false;
    m.SwapYZ();
    EXPECT_EQ(m.Verts[0].x, 1.0f);
    EXPECT_EQ(m.Verts[0].z, 3.0f);
    // Three turns the same way come back to the start: (1, 2, 3), (3, 1, 2), (2, 3, 1), (1, 2, 3).
    for (int i = 0; i < 3; ++i) m.SwapYZ();
    EXPECT_EQ(m.Verts[0].y, 2.0f);
    EXPECT_EQ(m.Normals[0].z, 1.0f);
    comms::cVec3 v(1, 2, 3);
    // The flag is still cleared, yet y becomes 3, where SwapYZ would now give 1.
    swap3(v);
    EXPECT_EQ(v.y, 3.0f);
}

TEST(MeshConstruction, VertexMapsFollowTheSubdivisionWeights) {
    PolyMesh m;
    for (int i = 0; i < 3; ++i) {
        m.AddVertexPos(comms::cVec3(float(i), 0, 0));
        VertexUV c{};
        c.PosIndex = i;
        m.AddVertexUV(&c);
    }
    m.VMapHash.add(0u, VMapElm{1, 7, {2, 0, 0, 0}});
    m.VMapHash.add(1u, VMapElm{1, 7, {4, 0, 0, 0}});
    // These nines must not show in the result, because entry 2 is the target of subdivision
    // records and is computed from its sources.
    m.VMapHash.add(2u, VMapElm{0, 0, {9, 9, 9, 9}});
    m.SubdRecords.Add(SubdRecord{2, 0, 0.5f});
    m.SubdRecords.Add(SubdRecord{2, 1, 0.5f});
    // Source 9 does not exist and adds nothing. Entry 2 becomes 0.5 * 2 + 0.5 * 4 = 3 and takes
    // type and word from its sources.
    m.SubdRecords.Add(SubdRecord{2, 9, 0.5f});
    DynArray<VMapElm, 15> out;
    m.CreateVMap(out, 1);
    ASSERT_EQ(out.NValues, 3);
    EXPECT_FLOAT_EQ(out[2].Value[0], 3.0f);
    EXPECT_EQ(out[2].Type, 1);
    EXPECT_EQ(out[2].Word, 7u);
    EXPECT_EQ(out[1].Value[0], 4.0f);
    // No element has type 5, so entry 0 reads zero and keeps nothing from the first call.
    m.CreateVMap(out, 5);
    EXPECT_EQ(out[0].Value[0], 0.0f);
}

TEST(MeshConstruction, InvalidatingAFaceMarksItsCellAndBlockOfTheSceneMesh) {
    PMS.Clear(true);
    BuildGrid(PMS, 2, 2, 0);
    // Has to come before the invalidation: it assigns the faces their cells, whose bounds records
    // are read below without a null check.
    PMS.PutFacesInCells();
    PolyMesh::GeoChanged = false;
    const OneFace& f = PMS.Faces[3];
    const tri_DWORD cell{f.CellX, f.CellY, f.CellZ};
    const tri_DWORD block{cdiv(f.CellX), cdiv(f.CellY), cdiv(f.CellZ)};
    PolyMesh other;
    // Called on an empty mesh, yet face 3 is looked up in the scene mesh and the scene's bounds
    // are marked.
    other.InvalidateFaceGeometry(3, true, true);
    EXPECT_TRUE(PolyMesh::GeoChanged);
    EXPECT_FALSE(PMS.CellBounds.get(cell, 0, false)->Valid);
    EXPECT_FALSE(PMS.BlockBounds.get(block, 0, false)->Valid);
    // The scene has four faces, so index 99 must be ignored rather than read.
    PMS.InvalidateFaceGeometry(99, true, true);
    PMS.Clear(true);
}

} // namespace
