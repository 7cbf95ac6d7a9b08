// Splitting a ring of selected edges: the place on the clicked edge, every quad of a closed ring
// cut once, shared edges split once, and an unselected click changing nothing.
#include "EditFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using namespace retopotest;

namespace {

class RingSplit : public NoSnap {};

unsigned G(int x, int y) { return unsigned(y * 4 + x); }  // vertex (x, y) of a 3 x 3 quad grid

// The three quads of the middle row lie between these four edges, 4-8, 5-9, 6-10 and 7-11, so the
// selection is an open ring ending at both borders of the grid.
void SelectMiddleRowVerticals(ClusteredMesh& m) {
    for (int x = 0; x <= 3; ++x) m.SelEdges.Add(EdgeKey(G(x, 1), G(x, 2)));
}

} // namespace

TEST_F(RingSplit, TheClickedEdgeIsCutAtTheSamePlaceWhicheverWayItIsGiven) {
    // Both cases name one point: a quarter of the way up from y = 1 is 1.25, and three quarters of
    // the way down from y = 2 is 1.25 too.
    struct Case {
        unsigned a, b;
        float t;
    } cases[] = {{G(1, 1), G(1, 2), 0.25f}, {G(1, 2), G(1, 1), 0.75f}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        Grid(m, 3);
        SelectMiddleRowVerticals(m);
        m.SplitSelEdges(c.a, c.b, c.t);
        // The grid has 16 vertices, so the four new ones are 16 to 19; cutting three quads raises
        // nine faces to twelve.
        EXPECT_EQ(m.Verts.NValues, 20);
        for (int v = 16; v < 20; ++v) EXPECT_FLOAT_EQ(m.Verts[v].y, 1.25f) << "from " << c.a << " at " << c.t;
        EXPECT_EQ(FaceCount(m), 12);
        EXPECT_EQ(m.SelEdges.NValues, 8) << "the halves stay selected";
        // The key of an edge that the split had replaced would have no faces here.
        for (int i = 0; i < m.SelEdges.NValues; ++i) EXPECT_EQ(m.EdgeFaces.size(m.SelEdges[i]) > 0, true);
    }
}

TEST_F(RingSplit, AnUnselectedClickChangesNothing) {
    ClusteredMesh m;
    Grid(m, 3);
    SelectMiddleRowVerticals(m);
    const std::vector<unsigned char> before = Record(m);
    m.SplitSelEdges(G(0, 0), G(1, 0), 0.5f);
    EXPECT_EQ(Record(m), before);
}

TEST_F(RingSplit, EveryQuadAroundAClosedRingIsCutOnceAndSharedEdgesSplitOnce) {
    ClusteredMesh m;
    const int n = 6;
    for (int z = 0; z < 2; ++z)
        for (int i = 0; i < n; ++i) {
            const float a = 2 * float(M_PI) * float(i) / float(n);
            AddVert(m, std::cos(a), std::sin(a), float(z));
        }
    const unsigned s = unsigned(n);
    // The modulo closes the band: for i = 5 the quad is {5, 0, 6, 11}, so each upright edge lies
    // in two quads.
    for (unsigned i = 0; i < s; ++i) AddFace(m, {i, (i + 1) % s, (i + 1) % s + s, i + s});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    for (unsigned i = 0; i < s; ++i) m.SelEdges.Add(EdgeKey(i, i + s));
    m.SplitSelEdges(0, s, 0.5f);
    EXPECT_EQ(m.Verts.NValues, 2 * n + n) << "one new vertex per edge, though each edge is in two pairs";
    CommandFrame(m);
    EXPECT_EQ(FaceCount(m, 4), 2 * n);
    for (int v = 2 * n; v < 3 * n; ++v) EXPECT_FLOAT_EQ(m.Verts[v].z, 0.5f);
    EXPECT_EQ(m.SelEdges.NValues, 2 * n);
}
