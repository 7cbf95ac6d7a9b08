// Edge loops and rings on grids, poles, strips and a closed cylinder, and the selection commands
// that extend selected edges to them.
#include "EditFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace retopotest;

namespace {

// Vertex (x, y) of a grid of n x n quads.
unsigned G(int n, int x, int y) { return unsigned(y * (n + 1) + x); }

// Drops the order of the list, so tests can compare edges as a set. It also exposes repeats: a set
// smaller than the list means some edge came twice. The pairs are taken as stored, so (a, b) and
// (b, a) would count as two.
std::set<std::pair<unsigned, unsigned>> AsSet(const DynArray<DWORDS2, 15>& list) {
    std::set<std::pair<unsigned, unsigned>> s;
    for (int i = 0; i < list.NValues; ++i) s.insert({list[i].a, list[i].b});
    return s;
}

// A closed band of `segments` quads: bottom vertices 0 .. s-1, top s .. 2s-1.
void Cylinder(ClusteredMesh& m, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * float(M_PI) * float(i) / float(segments);
        AddVert(m, std::cos(a), std::sin(a), 0);
    }
    // The top circle repeats the angles of the bottom one, which puts vertex i + segments straight
    // above vertex i.
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * float(M_PI) * float(i) / float(segments);
        AddVert(m, std::cos(a), std::sin(a), 1);
    }
    const unsigned s = unsigned(segments);
    // The modulo closes the band: with six segments the last quad, i = 5, is {5, 0, 6, 11}.
    for (unsigned i = 0; i < s; ++i) AddFace(m, {i, (i + 1) % s, (i + 1) % s + s, i + s});
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

} // namespace

TEST(MeshLoops, LoopsRunToTheBorderAlongItAndStopAtPoles) {
    const int n = 4;
    // The expected counts follow from the 4 x 4 grid. Column x = 2 and the border y = 0 have four
    // edges each; with a pole at (2, 2) only the edges from y = 0 to 1 and from 1 to 2 remain.
    struct Case {
        const char* what;
        int pole;  // 0 none, 3 an erased edge at (2, 2), 5 a diagonal from (2, 2)
        DWORDS2 start;
        size_t edges;
    } cases[] = {
        {"interior loop to the border", 0, EdgeKey(G(n, 2, 1), G(n, 2, 2)), 4},
        {"border loop to the corners", 0, EdgeKey(G(n, 1, 0), G(n, 2, 0)), 4},
        {"stops at a pole of three", 3, EdgeKey(G(n, 2, 0), G(n, 2, 1)), 2},
        {"stops at a pole of five", 5, EdgeKey(G(n, 2, 0), G(n, 2, 1)), 2},
    };
    for (const Case& c : cases) {
        ClusteredMesh m;
        m.RetopoMode = true;
        Grid(m, n);
        if (c.pole == 3) {
            // An inner grid vertex has four edges, so erasing one leaves (2, 2) with three. The
            // adjacency is rebuilt before the loop is walked over it.
            m.EraseEdge(G(n, 2, 2), G(n, 3, 2));
            m.CreateTopoLists();
        }
        if (c.pole == 5) {
            // Faces are numbered row by row, four to a row, so row 2, column 2 is face 10. Its
            // slot is rewritten as one triangle and a new face takes the other half; their shared
            // diagonal is the fifth edge at (2, 2).
            const unsigned f = 2 * n + 2;  // the quad from (2, 2) to (3, 3)
            DynArray<unsigned int, 15> tri;
            for (unsigned v : {G(n, 2, 2), G(n, 3, 2), G(n, 3, 3)}) tri.Add(v);
            m.FromDA(f, tri);
            AddFace(m, {G(n, 2, 2), G(n, 3, 3), G(n, 2, 3)});
            m.CreateTopoLists();
            m.CalcFacesNormals();
        }
        DynArray<DWORDS2, 15> loop;
        m.GetEdgeList(c.start, loop, 300, false);
        EXPECT_EQ(size_t(loop.NValues), c.edges) << c.what;
        EXPECT_EQ(AsSet(loop).size(), size_t(loop.NValues)) << c.what;
        EXPECT_TRUE(loop[0] == c.start) << c.what;
        // Emptied by hand, so that the next count belongs to that call alone.
        loop.NValues = 0;
        m.GetEdgeList(c.start, loop, 0, false);
        EXPECT_EQ(loop.NValues, 1) << "no steps: the edge alone";
    }
}

TEST(MeshLoops, LoopStopsWhereASeamMeetsItUnlessItMayRunAlongSeams) {
    const int n = 4;
    ClusteredMesh m;
    m.RetopoMode = true;
    Grid(m, n);
    m.SeamEdges.add(EdgeKey(G(n, 2, 3), G(n, 3, 3)), 1u);  // branches off the loop at (2, 3)
    DynArray<DWORDS2, 15> loop;
    // The walk goes up column x = 2 and ends at (2, 3), where the seam branches off, so the edge
    // from there to the border is left out.
    m.GetEdgeList(EdgeKey(G(n, 2, 0), G(n, 2, 1)), loop, 300, false);
    EXPECT_EQ(loop.NValues, 3);
    m.SeamEdges.reset();
    // This seam lies on the column itself, as the very next edge after the start.
    m.SeamEdges.add(EdgeKey(G(n, 2, 1), G(n, 2, 2)), 1u);
    loop.NValues = 0;
    m.GetEdgeList(EdgeKey(G(n, 2, 0), G(n, 2, 1)), loop, 300, false);
    EXPECT_EQ(loop.NValues, 1) << "a seam ahead ends the loop";
    loop.NValues = 0;
    m.GetEdgeList(EdgeKey(G(n, 2, 0), G(n, 2, 1)), loop, 300, true);
    EXPECT_EQ(loop.NValues, 4) << "allowed to run along the seam";
}

TEST(MeshLoops, RingGoesRoundACylinderOnceAndStopsAtTrianglesAndBorders) {
    ClusteredMesh m;
    m.RetopoMode = true;
    Cylinder(m, 6);
    DynArray<DWORDS2, 15> ring;
    // Edge (0, 6) joins a bottom vertex to the top one above it. The walk crosses each quad to the
    // opposite side edge and must not add the start again on coming back to it.
    m.GetEdgeRing(EdgeKey(0, 6), ring, 300);
    EXPECT_EQ(ring.NValues, 6);
    EXPECT_EQ(AsSet(ring).size(), 6u);
    for (int i = 0; i < ring.NValues; ++i) EXPECT_EQ(ring[i].b - ring[i].a, 6u) << "only the side edges";

    ClusteredMesh strip;
    strip.RetopoMode = true;
    Grid(strip, 1);
    AddVert(strip, 2, 0.5f, 0);
    // The triangle shares edge (1, 3) with the quad. It has no edge opposite to that one, so the
    // ring cannot cross it.
    AddFace(strip, {1, 4, 3});
    strip.CreateTopoLists();
    strip.CalcFacesNormals();
    ring.NValues = 0;
    strip.GetEdgeRing(EdgeKey(0, 2), ring, 300);
    EXPECT_EQ(AsSet(ring), (std::set<std::pair<unsigned, unsigned>>{{0, 2}, {1, 3}})) << "the triangle ends it";
    // Edge (1, 3) still belongs to the visible quad, so hiding the triangle changes nothing.
    strip.Faces[1].Visible = 0;
    ring.NValues = 0;
    strip.GetEdgeRing(EdgeKey(0, 2), ring, 300);
    EXPECT_EQ(ring.NValues, 2) << "an edge shows while one of its faces does";
    strip.Faces[0].Visible = 0;
    ring.NValues = 0;
    strip.GetEdgeRing(EdgeKey(0, 2), ring, 300);
    EXPECT_EQ(ring.NValues, 1) << "an edge of hidden faces only ends the ring";
}

TEST(MeshLoops, SelectionCommandsAddTheEdgesBetweenTwoSelectedEdgesOnTheNearerSide) {
    // A strip of six quads: the vertical edges x = 0 .. 6 form one ring.
    ClusteredMesh m;
    m.RetopoMode = true;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x <= 6; ++x) AddVert(m, float(x), float(y), 0);
    // The bottom row is 0 to 6 and the top row 7 to 13, so the vertical edge at x is (x, x + 7).
    for (unsigned x = 0; x < 6; ++x) AddFace(m, {x, x + 1, x + 8, x + 7});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    m.SelEdges.Add(EdgeKey(1, 8));
    m.SelEdges.Add(EdgeKey(4, 11));
    m.SelEdgeRings();
    EXPECT_EQ(AsSet(m.SelEdges), (std::set<std::pair<unsigned, unsigned>>{{1, 8}, {2, 9}, {3, 10}, {4, 11}}));

    // The ring edges are cleared, since the loop command extends whatever is selected. Edge (2, 3)
    // lies on the bottom border, which has six edges between its corners.
    m.SelEdges.NValues = 0;
    m.SelEdges.Add(EdgeKey(2, 3));
    m.SelEdgeLoops();
    EXPECT_EQ(m.SelEdges.NValues, 6) << "a lone edge takes its whole border loop";
}
