// Splitting, collapsing, replacing and erasing on small meshes, and the compaction of faces.
#include "EditFixtures.h"

#include <gtest/gtest.h>

using comms::cVec3;
using namespace retopotest;

namespace {

// Rings, neighbour lists and seams are read back after an edit on a small mesh the test builds
// itself. Splits and erasures are checked straight after the call, since they keep the lists up to
// date. Collapses and vertex replacement leave broken or doubled corners behind, so their face
// counts are read only after CommandFrame has run the cleanup.
class MeshEdits : public NoSnap {};

} // namespace

TEST_F(MeshEdits, SplittingASharedEdgeMakesTwoPentagonsSharingOneVertexAndOneUV) {
    ClusteredMesh m;
    TwoQuads(m);
    SharedUVs(m);
    // The shared edge is marked as a seam before the split, so that the test can follow the mark
    // onto the two halves.
    m.SeamEdges.add(EdgeKey(1, 4), 1u);
    const int uvBefore = m.UVVerts.NValues;
    const DWORDS2 made = m.SplitEdge(1, 4, 0.5f);
    // The mesh has vertices 0 to 5, so the new one must get index 6. ASSERT is used because the
    // lines below index Verts[6].
    ASSERT_EQ(made.a, 6u);
    EXPECT_EQ(m.Verts[6].x, 1.0f);
    EXPECT_EQ(m.Verts[6].y, 0.5f);
    EXPECT_EQ(m.UVVerts.NValues, uvBefore + 1) << "the UVs agree along the edge: one UV vertex";
    EXPECT_EQ(made.b, unsigned(uvBefore));
    for (unsigned f : {0u, 1u}) {
        EXPECT_EQ(Ring(m, f).size(), 5u);
        EXPECT_TRUE(Holds(Ring(m, f), 6));
        EXPECT_TRUE(Holds(UVRing(m, f), made.b));
    }
    // The new vertex goes between the ends of the edge and the winding stays: 0 1 4 3 becomes 0 1
    // 6 4 3.
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{0, 1, 6, 4, 3}));
    // The old key has to vanish as well as the two new ones appear, or a seam would remain on an
    // edge that no face has.
    EXPECT_EQ(m.SeamEdges.get(EdgeKey(1, 4), 0, false), nullptr);
    EXPECT_NE(m.SeamEdges.get(EdgeKey(1, 6), 0, false), nullptr);
    EXPECT_NE(m.SeamEdges.get(EdgeKey(4, 6), 0, false), nullptr);
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(1, 6)), 2) << "the half edges are listed for the ring cut that follows";
    EXPECT_EQ(m.VertNeibs.size(6), 2);
}

TEST_F(MeshEdits, SplittingOnAUVSeamGivesEachSideItsOwnInterpolatedUV) {
    ClusteredMesh m;
    TwoQuads(m);
    // The second face's UVs are moved by 10 in u, so the two faces disagree along edge 1-4 and one
    // shared UV vertex could not serve both.
    PlanarUVs(m, 0, 0);
    PlanarUVs(m, 1, 10);
    const DWORDS2 made = m.SplitEdge(4, 1, 0.25f);
    // The new corner stands at index 2 of the first face's ring and at index 0 of the second's.
    const unsigned u0 = UVRing(m, 0)[2], u1 = UVRing(m, 1)[0];
    EXPECT_NE(u0, u1);
    EXPECT_EQ(made.b, u1) << "the last UV vertex made";
    // The split starts at vertex 4, where v is 1, and goes a quarter of the way to vertex 1, where
    // v is 0: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(m.UVVerts[int(u0)].UV.y, 0.75f);
    EXPECT_FLOAT_EQ(m.UVVerts[int(u0)].UV.x, 1.0f);
    // Along the edge u is 1 in the first face and 1 + 10 = 11 in the second, so neither value is
    // blended with the other side's.
    EXPECT_FLOAT_EQ(m.UVVerts[int(u1)].UV.x, 11.0f);
    EXPECT_EQ(m.UVVerts[int(u1)].Vert, int(made.a));
}

TEST_F(MeshEdits, SplitParameterCountsFromTheFirstVertexAndAnUnusedEdgeIsLeft) {
    struct Case {
        unsigned a, b;
        // Vertex 1 lies at y = 0 and vertex 4 at y = 1. Naming the edge as 4-1 therefore turns t
        // round: 0.25 gives 1 - 0.25 = 0.75, and 0.9 gives 0.1.
        float t, y;
    } cases[] = {{1, 4, 0.25f, 0.25f}, {4, 1, 0.25f, 0.75f}, {4, 1, 0.9f, 0.1f}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        TwoQuads(m);
        const DWORDS2 made = m.SplitEdge(c.a, c.b, c.t);
        ASSERT_NE(made.a, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(m.Verts[int(made.a)].y, c.y) << c.a << "-" << c.b << " at " << c.t;
        EXPECT_EQ(made.b, 0xFFFFFFFFu) << "no UVs, no UV vertex";
    }
    ClusteredMesh m;
    TwoQuads(m);
    // Vertices 0 and 5 are opposite corners of the strip and share no face. The call reports that
    // with 0xFFFFFFFF and adds no vertex.
    const DWORDS2 none = m.SplitEdge(0, 5, 0.5f);
    EXPECT_EQ(none.a, 0xFFFFFFFFu);
    EXPECT_EQ(m.Verts.NValues, 6);
}

TEST_F(MeshEdits, CollapseErasesTrianglesAndTurnsQuadsIntoTriangles) {
    {
        ClusteredMesh m;  // two triangles on the diagonal 0-3 of a unit square
        for (int i = 0; i < 4; ++i) AddVert(m, float(i & 1), float(i >> 1), 0);
        AddFace(m, {0, 1, 3});
        AddFace(m, {0, 3, 2});
        m.CreateTopoLists();
        // Both triangles contain both ends of the diagonal, so each is left with two distinct
        // corners and has to disappear.
        m.CollapseEdge(0, 3);
        EXPECT_FLOAT_EQ(m.Verts[0].x, 0.5f) << "the kept vertex is on the plain midpoint without projection";
        CommandFrame(m);
        EXPECT_EQ(FaceCount(m), 0);
    }
    ClusteredMesh m;
    TwoQuads(m);
    // Here each quad loses one of its four corners and survives as a triangle. The kept vertex
    // moves to y = (0 + 1) / 2 = 0.5.
    m.CollapseEdge(1, 4);
    EXPECT_FLOAT_EQ(m.Verts[1].y, 0.5f);
    CommandFrame(m);
    EXPECT_EQ(FaceCount(m), 2);
    EXPECT_EQ(FaceCount(m, 3), 2);
    EXPECT_FALSE(Holds(Ring(m, 0), 4));
    EXPECT_FALSE(Holds(Ring(m, 1), 4));
}

TEST_F(MeshEdits, CollapseHandsTheRemovedVertexFacesAndSeamsToTheKeptOne) {
    ClusteredMesh m;
    Grid(m, 2);  // 3 x 3 vertices, 4 quads
    m.SeamEdges.add(EdgeKey(4, 7), 1u);
    // Vertex 4 is the centre and belongs to all four quads. Faces 0 and 2 contain edge 3-4 and
    // become triangles; faces 1 and 3 only have corner 4 replaced by 3 and stay quads.
    m.CollapseEdge(3, 4);
    CommandFrame(m);
    EXPECT_EQ(FaceCount(m), 4);
    EXPECT_EQ(FaceCount(m, 3), 2);
    for (int f = 0; f < 4; ++f) EXPECT_FALSE(Holds(Ring(m, unsigned(f)), 4));
    EXPECT_NE(m.SeamEdges.get(EdgeKey(3, 7), 0, false), nullptr) << "the seam moves with the vertex";
    EXPECT_EQ(m.SeamEdges.get(EdgeKey(4, 7), 0, false), nullptr);
    EXPECT_GE(m.Verts[4].x, ClusteredMesh::kAliveBound) << "the removed vertex is parked by the rebuild";
}

TEST_F(MeshEdits, ReplaceVertexOnAQuadEdgeLeavesATriangleAfterCleanup) {
    ClusteredMesh m;
    TwoQuads(m);
    SharedUVs(m);
    m.SeamEdges.add(EdgeKey(0, 3), 1u);
    m.ReplaceVertex(0, 1);
    // Straight after the call the ring still has four entries, with vertex 1 twice. The frame that
    // follows drops the repeat, leaving three.
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{1, 1, 4, 3}));
    EXPECT_EQ(m.UVVerts[1].UV.x, 0.0f) << "b's UV takes a's position";
    CommandFrame(m);
    EXPECT_EQ(Ring(m, 0).size(), 3u);
    EXPECT_EQ(Ring(m, 1).size(), 4u);
    EXPECT_EQ(m.SeamEdges.get(EdgeKey(0, 3), 0, false), nullptr);
}

TEST_F(MeshEdits, EraseEdgeMergesIntoTheFirstFaceAndRemovesABorderFace) {
    ClusteredMesh m;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) AddVert(m, float(x), float(y), 0);
    AddVert(m, 2, 0.5f, 0);  // 4: tip of a triangle on the right of the quad
    AddFace(m, {0, 1, 3, 2});
    AddFace(m, {1, 4, 3});
    m.CreateTopoLists();
    // The ends are given against the first face's direction. Vertex 4 is inserted between 1 and 3
    // of 0 1 3 2, and the second face's slot is emptied.
    m.EraseEdge(3, 1);
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{0, 1, 4, 3, 2}));
    EXPECT_TRUE(Ring(m, 1).empty());
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(1, 4)), 1);
    // Vertex 1 now touches 0 and 4 only; its link to 3 went with the erased edge.
    EXPECT_EQ(m.VertNeibs.size(1), 2);
    m.EraseEdge(0, 1);
    EXPECT_TRUE(Ring(m, 0).empty()) << "a border edge takes its face";
    EXPECT_EQ(m.FreeFaces.NValues, 2);
}

TEST_F(MeshEdits, EraseFaceOfAFreeSlotOnlyDropsItsUVRing) {
    ClusteredMesh m;
    TwoQuads(m);
    m.EraseFace(1);
    EXPECT_EQ(m.FreeFaces.NValues, 1);
    EXPECT_EQ(m.VertNeibs.size(5), 0) << "the edges only the face had are gone from both ends";
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(1, 4)), 1);
    // A stray UV entry is put on the free slot. Erasing it again must clear the entry without
    // listing the slot in FreeFaces a second time.
    m.FaceUVVerts.add(1, 7u);
    m.EraseFace(1);
    EXPECT_EQ(m.FreeFaces.NValues, 1);
    EXPECT_EQ(m.FaceUVVerts.size(1), 0);
}

TEST_F(MeshEdits, KillEmptyFacesCompactsOnlyBeyond1024FreeSlotsAndMapsTheSelection) {
    // The two counts sit on either side of the limit: 1024 free slots leave the faces as they are,
    // 1025 trigger the compaction.
    for (int freed : {1024, 1025}) {
        ClusteredMesh m;
        for (int i = 0; i < 4; ++i) AddVert(m, float(i & 1), float(i >> 1), 0);
        const int total = freed + 3;
        for (int f = 0; f < total; ++f) AddFace(m, {0, 1, 3});
        std::vector<int> kept;
        for (int f = 0; f < total; ++f) {
            // The survivors are near the front, in the middle and at the very end, so indices have
            // to shift by different amounts.
            if (f == 5 || f == 700 || f == total - 1) {
                kept.push_back(f);
                continue;
            }
            // Faces are freed by hand here, so the ring and the free list must be changed
            // together, as KillEmptyFaces works from both the empty rings and the count.
            m.FaceVerts.del(unsigned(f), -1);
            m.FreeFaces.Add(unsigned(f));
        }
        m.Faces[700].Group = 7;
        m.SelFaces.Add(700);
        m.SelFaces.Add(unsigned(total - 1));
        m.KillEmptyFaces();
        if (freed == 1024) {
            EXPECT_EQ(m.Faces.NValues, total);
            EXPECT_EQ(m.SelFaces[0], 700u);
            continue;
        }
        // With 1025 freed, faces 5, 700 and 1027 become 0, 1 and 2. Group 7 therefore moves to
        // face 1, and the selection of 700 and 1027 becomes 1 and 2.
        EXPECT_EQ(m.Faces.NValues, 3);
        EXPECT_EQ(m.FreeFaces.NValues, 0);
        EXPECT_EQ(m.Faces[1].Group, 7);
        EXPECT_EQ(Ring(m, 2).size(), 3u);
        EXPECT_EQ(m.SelFaces[0], 1u);
        EXPECT_EQ(m.SelFaces[1], 2u);
        EXPECT_TRUE(m.Modified);
        EXPECT_EQ(m.EdgeFaces.size(EdgeKey(0, 1)), 3) << "the tables are rebuilt";
    }
}
