// Hole closing on the retopology mesh: loops become faces oriented like their neighbours, in
// their neighbours' layer, and nothing is made where a boundary does not close.
#include "MeshFixtures.h"

#include <set>
#include <utility>

using namespace retopotest;

namespace {

// Counts the slots whose ring comes out non-empty, because an erased face may leave its slot in
// Faces; Faces.NValues alone would count it too.
int LiveFaces(ClusteredMesh& m) {
    int n = 0;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) n += m.ToDA(unsigned(f), ring) > 0 ? 1 : 0;
    return n;
}

// Gathers every ring side as a from-to pair. A side that two faces run in the same direction
// collapses into one entry, so the size equals the sum of the corner counts only when no direction
// is repeated.
std::set<std::pair<unsigned, unsigned>> DirectedEdges(ClusteredMesh& m) {
    std::set<std::pair<unsigned, unsigned>> out;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        for (int i = 0; i < n; ++i) out.insert({ring[i], ring[(i + 1) % n]});
    }
    return out;
}

// Collects the edges held by exactly one face. It reads EdgeFaces, so the topology lists must be
// current. The pairs keep EdgeKey's own order, not the walking direction, and can't be compared
// with those of DirectedEdges.
std::set<std::pair<unsigned, unsigned>> BoundaryEdges(ClusteredMesh& m) {
    std::set<std::pair<unsigned, unsigned>> out;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        for (int i = 0; i < n; ++i) {
            const DWORDS2 k = EdgeKey(ring[i], ring[(i + 1) % n]);
            if (m.EdgeFaces.size(k) == 1) out.insert({k.a, k.b});
        }
    }
    return out;
}

// Gives the highest number of faces on one edge, 0 for a mesh without faces. Above 2, some hole
// was filled twice or a face was laid over an existing one.
int MaxEdgeUse(ClusteredMesh& m) {
    int most = 0;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        for (int i = 0; i < n; ++i) most = std::max(most, m.EdgeFaces.size(EdgeKey(ring[i], ring[(i + 1) % n])));
    }
    return most;
}

} // namespace

TEST(MeshCloseHoles, MissingQuadOfAGridBecomesOneQuadFacingLikeItsNeighbours) {
    ClusteredMesh m;
    AddLayer(m, "A");
    AddLayer(m, "B");
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 3; ++x) AddVert(m, float(x), float(y), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1) continue;
            // A row holds four vertices, so the quad at x 1, y 0 is 1, 2, 6, 5: counter-clockwise,
            // facing +z.
            const unsigned a = unsigned(y * 4 + x);
            AddFace(m, {a, a + 1, a + 5, a + 4}, 1, 0);
        }
    m.CreateTopoLists();
    const int before = m.Faces.NValues;
    // Cleared here so that the flag found set below can only come from CloseHoles.
    m.Modified = false;

    m.CloseHoles();

    // The hole and the outer rim of the grid are both boundary loops.
    ASSERT_EQ(m.Faces.NValues, before + 2);
    DynArray<unsigned int, 15> ring;
    int hole = -1;
    for (int f = before; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        // The hole has four sides and the rim 3 * 4 = 12, so the corner count tells the two new
        // faces apart whatever order they were made in.
        EXPECT_TRUE(n == 4 || n == 12) << n;
        if (n == 4) hole = f;
    }
    ASSERT_GE(hole, 0);
    m.ToDA(unsigned(hole), ring);
    // The grid was put in layer 1, so a new face left in layer 0 would show here.
    EXPECT_EQ(m.Faces[hole].Group, 1);
    EXPECT_GT(m.Faces[hole].Normal.z, 0.99f);
    EXPECT_TRUE(m.Modified);
    // Every edge now has two faces walking it in opposite directions.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.EdgeFaces.size(EdgeKey(ring[i], ring[(i + 1) % 4])), 2);
    EXPECT_TRUE(BoundaryEdges(m).empty());
    const auto directed = DirectedEdges(m);
    // Eight quads and the filled hole give 36 sides and the rim 12. All 48 being distinct means
    // that no direction is run twice.
    EXPECT_EQ(directed.size(), size_t(9 * 4 + 12));
}

TEST(MeshCloseHoles, OpenCubeIsClosedAndAClosedMeshGetsNothing) {
    ClusteredMesh m;
    Cube(m);
    m.EraseFace(1);
    m.CreateTopoLists();
    ASSERT_EQ(LiveFaces(m), 5);
    m.CloseHoles();
    EXPECT_EQ(LiveFaces(m), 6);
    EXPECT_TRUE(BoundaryEdges(m).empty());
    EXPECT_EQ(DirectedEdges(m).size(), size_t(24));

    // Comparing slots as well as live faces shows that the second call did not even add an empty
    // one.
    const int slots = m.Faces.NValues;
    m.CloseHoles();
    EXPECT_EQ(m.Faces.NValues, slots);
    EXPECT_EQ(LiveFaces(m), 6);
}

TEST(MeshCloseHoles, TwoHolesAreEachFilledInTheirOwnLayerAndUVSet) {
    ClusteredMesh m;
    AddLayer(m, "A");
    AddLayer(m, "B");
    Grid(m, 5);
    // Two separate holes at (1, 1) and (3, 3); the faces along each share a layer and UV set.
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        // The diagonal split keeps each hole's four neighbours on one side: faces 1, 5, 7 and 11
        // around face 6 sum to at most 3, while 13, 17, 19 and 23 around face 18 sum to at least
        // 5.
        const bool low = f % 5 + f / 5 <= 3;
        m.Faces[f].Group = low ? 0 : 1;
        m.Faces[f].UVSet = low ? 0 : 2;
    }
    m.EraseFace(6);
    m.EraseFace(18);
    m.CreateTopoLists();
    const int slotsBefore = m.Faces.NValues;
    m.CloseHoles();
    EXPECT_EQ(LiveFaces(m), 26);  // the two holes and the outer rim
    EXPECT_EQ(MaxEdgeUse(m), 2);
    std::set<std::pair<int, int>> tags;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        // A filling may reuse an erased slot or take a new one, so both are searched. Asking for
        // four corners leaves out the rim face, which has twenty.
        if ((f == 6 || f == 18 || f >= slotsBefore) && m.ToDA(unsigned(f), ring) == 4) {
            tags.insert({m.Faces[f].Group, m.Faces[f].UVSet});
        }
    }
    EXPECT_EQ(tags.size(), size_t(2));
    EXPECT_EQ(tags, (std::set<std::pair<int, int>>{{0, 0}, {1, 2}}));
}

TEST(MeshCloseHoles, APointSharedByTwoHolesNeverMakesAFaceAlongAnOpenChain) {
    // Two quads touching at vertex 2 only: the walk from 2 may run into the other outline.
    ClusteredMesh m;
    for (auto p : {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(1, 1, 0), comms::cVec3(0, 1, 0),
                   comms::cVec3(2, 1, 0), comms::cVec3(2, 2, 0), comms::cVec3(1, 2, 0)})
        AddVert(m, p.x, p.y, p.z);
    AddFace(m, {0, 1, 2, 3});
    AddFace(m, {2, 4, 5, 6});
    m.CreateTopoLists();
    // Taken before closing, since an edge that gains a second face leaves this set.
    const auto boundary = BoundaryEdges(m);
    m.CloseHoles();
    DynArray<unsigned int, 15> ring;
    for (int f = 2; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), ring);
        for (int i = 0; i < n; ++i) {
            const DWORDS2 k = EdgeKey(ring[i], ring[(i + 1) % n]);
            // A face made from an open chain needs one side joining the chain's two ends, and that
            // side is not among the old boundary edges. The test does not ask for a filling, only
            // that any face made keeps to them.
            EXPECT_TRUE(boundary.count({k.a, k.b})) << "face " << f << " crosses " << k.a << "-" << k.b;
        }
    }
    EXPECT_LE(MaxEdgeUse(m), 2);
}
