// The editing tables of an output polygon mesh: conversions to and from the polygon list, the
// quad cut off a polygon (also mirrored), and the edge merge.
#include "retopo/quad/MCExtender.h"

#include "QuadFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quadtest;

namespace {

std::vector<int> Corners(MCExtender& ex, int face) {
    DynArray<int, 15> v;
    TableValues(ex.faceList, face, v);
    return std::vector<int>(v.GetValues(), v.GetValues() + v.NValues);
}

/// A regular n-gon 0..n-1 in the plane, its tables built.
void RegularPolygon(comms::cMeshConatainer& m, MCExtender& ex, int n) {
    const float step = 6.2831853f / float(n);
    m.Raw.Add(comms::cVec<int, 3>{n, 0, 0});
    for (int i = 0; i < n; ++i) {
        m.Positions.Add(comms::cVec3(std::cos(float(i) * step), std::sin(float(i) * step), 0));
        m.Raw.Add(comms::cVec<int, 3>{i, -1, -1});
    }
    ex.raw_to_FaceList(&m);
    ex.create_vnv(&m);
    ex.create_fone(&m);
}

} // namespace

TEST(MeshEditTables, SplitFaceCutsAQuadOffAlongADiagonalThreeApart) {
    struct Case {
        int n, a, b;
        std::vector<int> kept, cut;
    } cases[] = {
        {6, 1, 4, {4, 5, 0, 1}, {1, 2, 3, 4}},           // b three after a: the given number holds b onward
        {6, 5, 2, {2, 3, 4, 5}, {5, 0, 1, 2}},           // across the end of the list
        {8, 4, 1, {4, 5, 6, 7, 0, 1}, {1, 2, 3, 4}},     // a three after b: the two are exchanged first
        {7, 2, 5, {5, 6, 0, 1, 2}, {2, 3, 4, 5}},        // the rest keeps k - 2 corners
    };
    for (const Case& c : cases) {
        comms::cMeshConatainer m;
        MCExtender ex;
        RegularPolygon(m, ex, c.n);
        ASSERT_TRUE(ex.split_face(0, c.a, c.b, 1)) << c.a << "-" << c.b;
        EXPECT_EQ(Corners(ex, 0), c.kept) << c.a << "-" << c.b;
        EXPECT_EQ(Corners(ex, 1), c.cut) << c.a << "-" << c.b;
        EXPECT_EQ(ex.vnv.size(c.a), 3) << "the diagonal joins both ends' neighbours";
        EXPECT_GE(ex.vnv.size(c.b), 3);
    }
}

TEST(MeshEditTables, SplitFaceRefusesWhatIsNoQuadDiagonal) {
    struct Case {
        const char* what;
        std::vector<int> polygon;
        int a, b;
    } cases[] = {
        {"quad", {0, 1, 2, 3}, 0, 2},           {"triangle", {0, 1, 2}, 0, 1},
        {"adjacent", {0, 1, 2, 3, 4, 5}, 2, 3}, {"adjacent across the end", {0, 1, 2, 3, 4, 5}, 5, 0},
        {"two apart", {0, 1, 2, 3, 4, 5}, 0, 2}, {"missing corner", {0, 1, 2, 3, 4, 5}, 0, 9},
        {"same corner", {0, 1, 2, 3, 4, 5}, 3, 3},
    };
    for (const Case& c : cases) {
        MCExtender ex;
        for (int v : c.polygon) ex.faceList.add(0, v);
        EXPECT_FALSE(ex.split_face(0, c.a, c.b, 1)) << c.what;
        EXPECT_EQ(Corners(ex, 0), c.polygon) << c.what;
        EXPECT_TRUE(Corners(ex, 1).empty()) << c.what;
    }
}

TEST(MeshEditTables, MirroredSplitFindsTheMirrorCornersWithinTwo) {
    // Two hexagons mirrored across x = 0; a diagonal of the right one is cut in the left one.
    comms::cMeshConatainer m;
    for (int side : {1, -1})
        for (int i = 0; i < 6; ++i)
            m.Positions.Add(comms::cVec3(side * (3 + std::cos(i * 1.0472f)), std::sin(i * 1.0472f), 0));
    AddPolygon(m, {0, 1, 2, 3, 4, 5});
    AddPolygon(m, {11, 10, 9, 8, 7, 6});
    MCExtender ex;
    ex.raw_to_FaceList(&m);
    ex.create_vnv(&m);
    EXPECT_EQ(ex.get_face_symm_vertex(&m, 1, 2, 1), 8);
    EXPECT_EQ(ex.get_face_symm_vertex(&m, 1, 2, 2), -1) << "no corner near the mirror in y";
    ASSERT_TRUE(ex.split_face_symm(&m, 1, 1, 4, 2, 1));
    EXPECT_EQ(Corners(ex, 2).size(), size_t(4));
    EXPECT_EQ(Corners(ex, 1).size(), size_t(4));
    EXPECT_FALSE(ex.split_face_symm(&m, 1, 1, 4, 3, 2));
}

TEST(MeshEditTables, CollapsedTriangleIsDroppedAndLaterPolygonsMoveUp) {
    // A triangle between two quads; merging its edge (1, 4) leaves it two corners.
    comms::cMeshConatainer m;
    for (int i = 0; i < 7; ++i) m.Positions.Add(comms::cVec3(float(i), float(i % 2), 0));
    AddPolygon(m, {0, 1, 4, 3});
    AddPolygon(m, {1, 2, 4});
    AddPolygon(m, {2, 5, 6, 4});
    MCExtender ex;
    EXPECT_EQ(ex.raw_to_FaceList(&m), 3);
    ex.create_vnv(&m);
    ex.create_fone(&m);
    ex.collapse_edge(4, 1);
    EXPECT_EQ(Corners(ex, 1), (std::vector<int>{2, 4}));
    EXPECT_EQ(Corners(ex, 0), (std::vector<int>{0, 4, 3})) << "b replaced by a in the first quad, its repeat gone";
    EXPECT_EQ(ex.fone.size(DWORDS2{1, 4}), 0);
    ex.FaceList_to_raw(&m);
    const std::vector<Polygon> out = Polygons(m);
    ASSERT_EQ(out.size(), size_t(2));
    EXPECT_EQ(out[0], (Polygon{0, 4, 3}));
    EXPECT_EQ(out[1], (Polygon{2, 5, 6, 4}));
    for (int i = 0; i < m.Raw.Count(); i += m.Raw[i][0] + 1) {
        EXPECT_EQ(m.Raw[i][1], 0);
        EXPECT_EQ(m.Raw[i + 1][1], -1);
    }
}

TEST(MeshEditTables, CollapseOfANonEdgeOnlyHandsOverNeighbours) {
    comms::cMeshConatainer m;
    Grid(m, 2);
    MCExtender ex;
    ex.raw_to_FaceList(&m);
    ex.create_vnv(&m);
    ex.create_fone(&m);
    const std::vector<int> before0 = Corners(ex, 0), before3 = Corners(ex, 3);
    ex.collapse_edge(0, 8);
    EXPECT_EQ(Corners(ex, 0), before0);
    EXPECT_EQ(Corners(ex, 3), before3);
    DynArray<int, 15> n;
    TableValues(ex.vnv, 0, n);
    EXPECT_EQ(std::vector<int>(n.GetValues(), n.GetValues() + n.NValues), (std::vector<int>{3, 1, 5, 7}));
}

TEST(MeshEditTables, NeighbourAndSideTablesListEachUseOnce) {
    comms::cMeshConatainer m;
    Grid(m, 2);
    MCExtender ex;
    ex.create_vnv(&m);
    ex.create_fone(&m);
    EXPECT_EQ(ex.vnv.size(4), 4) << "the centre of a 2 x 2 grid";
    EXPECT_EQ(ex.vnv.size(0), 2);
    EXPECT_EQ(ex.fone.size(DWORDS2{1, 4}), 2);
    EXPECT_EQ(ex.fone.size(DWORDS2{0, 1}), 1);
    // Front insertion: the later polygon comes first on a shared side.
    EXPECT_EQ(*ex.fone.get(DWORDS2{1, 4}, 0, false), 1);
}
