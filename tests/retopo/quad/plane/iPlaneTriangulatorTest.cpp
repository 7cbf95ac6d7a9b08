// The plane triangulator: what the greedy growth builds from a few points and edges, how edges
// count their sides, the angle measure, the copy into a triangle mesh and the dumps it writes.
#include "retopo/quad/plane/iPlaneTriangulator.h"
#include "retopo/quad/plane/iTestTriang.h"

#include "framework/platform/Main.h"
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/support/TempFolder.h"
#include "tools/geometry/SlotWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace {

struct Pt {
    unsigned int id;
    int x, y;
};
struct Ed {
    unsigned int a, b;
    bool oneSided;
};

// The user folder points at a folder of the test's own while the fixture lives.
class PlaneTriangulator : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        saved = cMain_WorkPath;
        cMain_WorkPath = folder.Path().c_str();
    }
    void TearDown() override { cMain_WorkPath = saved; }

    void Build(const std::vector<Pt>& points, const std::vector<Ed>& edges) {
        for (const Pt& p : points) t.AddVertex(p.x, p.y, p.id);
        for (const Ed& e : edges) t.AddEdge(e.a, e.b, e.oneSided);
    }
    std::vector<BasicTriangle> Triangles() {
        std::vector<BasicTriangle> out;
        ForEachSlot(t.triangleTable, [&](int, int, const BasicTriangle& tri) { out.push_back(tri); });
        return out;
    }
    // Twice the signed area, positive counter-clockwise with y up.
    long long Area2(const BasicTriangle& tri) {
        const iVector a = *t.pointTable[tri.V0], b = *t.pointTable[tri.V1], c = *t.pointTable[tri.V2];
        return (long long)(b.x - a.x) * (c.y - a.y) - (long long)(c.x - a.x) * (b.y - a.y);
    }
    std::set<unsigned int> Ids(const BasicTriangle& tri) { return {tri.V0, tri.V1, tri.V2}; }
    bool Dumped(const char* name = "!tr1.ply") { return std::filesystem::exists(folder / (std::string("Temp/") + name)); }

    TempFolder folder{"morv_plane"};
    comms::cStr saved;
    iPlaneTriangulator t;
};

TEST_F(PlaneTriangulator, ThreePointsMakeOneClockwiseTriangleAndNothingIsWritten) {
    // Given anti-clockwise and clockwise: the triangle is stored clockwise either way.
    for (bool flip : {false, true}) {
        t.reset();
        Build({{7, 0, 0}, {3, 10, 0}, {5, 0, flip ? -6 : 6}}, {});
        t.Triangulate();
        const auto tris = Triangles();
        ASSERT_EQ(tris.size(), 1u);
        EXPECT_LT(Area2(tris[0]), 0);
        EXPECT_EQ(Ids(tris[0]), (std::set<unsigned int>{3, 5, 7}));
        EXPECT_EQ(tris[0].Mtl, 0u);
    }
    EXPECT_FALSE(Dumped());
}

TEST_F(PlaneTriangulator, FourPointsWithoutEdgesMakeNothingAndWriteNothing) {
    Build({{0, 0, 0}, {1, 4, 0}, {2, 4, 4}, {3, 0, 4}}, {});
    t.Triangulate();
    EXPECT_TRUE(Triangles().empty());
    EXPECT_FALSE(Dumped());
}

TEST_F(PlaneTriangulator, ASquareOfTwoSidedEdgesMakesTwoTrianglesAndDumpsTheOpenSides) {
    Build({{0, 0, 0}, {1, 4, 0}, {2, 4, 4}, {3, 0, 4}}, {{0, 1, false}, {1, 2, false}, {2, 3, false}, {3, 0, false}});
    t.Triangulate();
    const auto tris = Triangles();
    ASSERT_EQ(tris.size(), 2u);
    for (const BasicTriangle& tri : tris) EXPECT_EQ(Area2(tri), -16);
    // Each side keeps its outer side; the diagonal took a triangle on each side.
    const unsigned int sides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (const auto& s : sides) EXPECT_EQ(t.get_remained(int(s[0]), int(s[1])), 1) << s[0] << "-" << s[1];
    const bool diagonal02 = t.edgeTable[DWORDS2{0, 2}] != nullptr;
    EXPECT_EQ(diagonal02 ? t.get_remained(0, 2) : t.get_remained(1, 3), 0);
    ASSERT_TRUE(Dumped());
    BasicMesh back;
    ASSERT_TRUE(back.ReadFromPly((folder / "Temp/!tr1.ply").c_str()));
    EXPECT_EQ(back.Tris.Blocks.NValues * 512 - back.Tris.FreeNodes.NValues, 2);
    if (!meshtest::HasTool("assimp")) GTEST_SKIP() << "assimp is not installed";
    int status = 0;
    const std::string info = meshtest::Run("assimp info '" + (folder / "Temp/!tr1.ply") + "'", &status);
    EXPECT_EQ(status, 0) << info;
    const size_t at = info.find("Faces:");
    ASSERT_NE(at, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), 2) << info;
}

// A two-sided base takes a triangle on each side, a one-sided base one; triangles grow only on
// the edges given, so the new sides take none.
TEST_F(PlaneTriangulator, EdgeSidesBoundTheTriangles) {
    struct Case {
        bool oneSided;
        size_t triangles;
    } cases[] = {{false, 2}, {true, 1}};
    for (const Case& k : cases) {
        t.reset();
        Build({{0, 0, 0}, {1, 10, 0}, {2, 5, 8}, {3, 5, -8}}, {{0, 1, k.oneSided}});
        t.Triangulate();
        const auto tris = Triangles();
        ASSERT_EQ(tris.size(), k.triangles) << k.oneSided;
        EXPECT_EQ(t.get_remained(0, 1), 0);
        std::set<std::set<unsigned int>> sets;
        for (const BasicTriangle& tri : tris) {
            EXPECT_LT(Area2(tri), 0);
            sets.insert(Ids(tri));
        }
        for (const auto& ids : sets) EXPECT_TRUE(ids == std::set<unsigned int>({0, 1, 2}) || ids == std::set<unsigned int>({0, 1, 3}));
        EXPECT_EQ(sets.size(), tris.size());
    }
}

// Two-sided bases score 5 more: they are used first, even where a one-sided base offers the
// better triangle.
TEST_F(PlaneTriangulator, TwoSidedBasesComeBeforeOneSidedOnes) {
    // The best triangle on 3-4 has a corner of sine 0.22, the one on 0-1 corners of 0.85.
    Build({{0, 0, 0}, {1, 10, 0}, {2, 5, 8}, {3, 40, 0}, {4, 41, 0}, {5, 45, 1}},
          {{0, 1, true}, {3, 4, false}});
    t.Triangulate();
    const auto tris = Triangles();
    ASSERT_GE(tris.size(), 2u);
    const std::set<unsigned int> first = Ids(tris[0]);
    EXPECT_TRUE(first.count(3) && first.count(4));
}

TEST_F(PlaneTriangulator, ASideAlongAnEdgeOrThroughAPointIsNeverChosen) {
    // 0-1-2 lie on one line: the triangle 0, 1, 2 would run its side 0-2 along 0-1.
    Build({{0, 0, 0}, {1, 4, 0}, {2, 8, 0}, {3, 2, 3}}, {{0, 1, false}});
    t.Triangulate();
    const auto tris = Triangles();
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(Ids(tris[0]), (std::set<unsigned int>{0, 1, 3}));

    // A point on a candidate's side, or inside it, rules the candidate out.
    iPlaneTriangulator p;
    p.AddVertex(0, 0, 0);
    p.AddVertex(4, 0, 1);
    p.AddVertex(0, 4, 2);
    p.AddVertex(2, 2, 3);
    EXPECT_FALSE(p.ChechIfNoInsidePoints(0, 1, 2));
    EXPECT_TRUE(p.ChechIfNoInsidePoints(0, 1, 3));
    p.AddVertex(3, 3, 3);  // moved off the side
    EXPECT_TRUE(p.ChechIfNoInsidePoints(0, 1, 2));
}

TEST_F(PlaneTriangulator, CrossingTestsAgainstEveryEdge) {
    Build({{0, 0, 0}, {1, 4, 0}, {2, 2, 2}, {3, 2, -2}, {4, 6, 0}, {5, 4, 3}}, {{0, 1, false}});
    EXPECT_TRUE(t.CheckIntersectionWith(2, 3)) << "crosses 0-1";
    EXPECT_FALSE(t.CheckIntersectionWith(0, 2)) << "shares an end with 0-1";
    EXPECT_FALSE(t.CheckIntersectionWith(2, 4)) << "no edge in the way";
    t.AddVertex(8, 0, 6);
    EXPECT_FALSE(t.CheckIntersectionWith(4, 6)) << "collinear with 0-1 beyond it";
    t.AddVertex(2, 0, 7);
    EXPECT_FALSE(t.CheckIntersectionWith(7, 4)) << "collinear and overlapping";
}

TEST_F(PlaneTriangulator, AngleMeasureIsTheSineOfTheSmallestAcuteAngleToAnEdge) {
    Build({{0, 0, 0}, {1, 4, 0}, {2, 1, 1}, {3, -1, 1}, {4, 8, 0}, {5, 3, 1}, {6, 0, 5}}, {});
    EXPECT_EQ(t.GetMinimalAngleBetweenEdges(0, 2, 3), 1) << "no edge at the corner";
    t.AddEdge(0, 1, false);
    struct Case {
        unsigned int q, r;
        double measure;
        const char* what;
    } cases[] = {
        {2, 3, std::sqrt(0.5), "45 degrees to the edge; the obtuse side does not count"},
        {1, 6, 1, "Q is the edge's own end, R is perpendicular"},
        {5, 2, 1 / std::sqrt(10.0), "the smaller of two angles"},
        {4, 2, 0, "a side running along the edge"},
        {3, 6, 1, "only obtuse or right angles"},
    };
    for (const Case& k : cases) EXPECT_NEAR(t.GetMinimalAngleBetweenEdges(0, k.q, k.r), k.measure, 1e-12) << k.what;
}

TEST_F(PlaneTriangulator, CopyRenumbersThePointsInIndexOrder) {
    Build({{40, 0, 0}, {10, 3, 0}, {30, 0, 3}, {20, 9, 9}}, {});
    t.AddTriangle(40, 30, 10);
    BasicMesh mesh;
    mesh.AddVertex(dVector(5, 5, 5), 77, 0, 0, 0);  // replaced by the copy
    t.CopyTo(mesh);
    std::vector<std::pair<unsigned int, dVector>> verts;
    ForEachSlot(mesh.Verts, [&](int, unsigned int id, const BasicVertex& v) { verts.emplace_back(id, v.Pos); });
    ASSERT_EQ(verts.size(), 4u);
    const int xs[4] = {0, 3, 0, 9}, ys[4] = {0, 0, 3, 9};
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(verts[i].first, i);
        EXPECT_EQ(verts[i].second.X, xs[i]);
        EXPECT_EQ(verts[i].second.Y, ys[i]);
        EXPECT_EQ(verts[i].second.Z, 0);
    }
    std::vector<BasicTriangle> tris;
    ForEachSlot(mesh.Tris, [&](int, unsigned int, const BasicTriangle& tri) { tris.push_back(tri); });
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(tris[0].V0, 0u);
    EXPECT_EQ(tris[0].V1, 2u);
    EXPECT_EQ(tris[0].V2, 1u);
}

TEST_F(PlaneTriangulator, ResetStartsTheIndicesAgain) {
    Build({{0, 0, 0}, {1, 4, 0}, {2, 4, 4}, {3, 0, 4}}, {{0, 1, false}, {1, 2, false}, {2, 3, false}, {3, 0, false}});
    t.Triangulate();
    t.reset();
    EXPECT_TRUE(Triangles().empty());
    EXPECT_EQ(t.edgeTable.Blocks.NValues, 0);
    Build({{5, 0, 0}, {6, 4, 0}, {7, 0, 4}}, {});
    t.Triangulate();
    EXPECT_EQ(t.triangleTable.get_i(0, 0, false), 0) << "the first triangle has index 0 again";
    EXPECT_EQ(Triangles().size(), 1u);
}

// The polygon with a hole of the test routine. Its edges are all two-sided, so the hole and the
// two parts of the polygon split by the chain 33-44-55 are all filled: the triangles cover the
// outer polygon exactly once, every inner edge has a triangle on each side and every outer edge
// one, and the mesh written holds them all.
TEST_F(PlaneTriangulator, TestRoutineTriangulatesThePolygonItsChainAndItsHole) {
    iTestTriang();
    ASSERT_TRUE(Dumped("!tr.ply"));
    EXPECT_TRUE(Dumped()) << "the outer edges keep a side";
    BasicMesh back;
    ASSERT_TRUE(back.ReadFromPly((folder / "Temp/!tr.ply").c_str()));
    std::vector<BasicTriangle> tris;
    ForEachSlot(iPT.triangleTable, [&](int, int, const BasicTriangle& tri) { tris.push_back(tri); });
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(back.Tris.Blocks.NValues * 512 - back.Tris.FreeNodes.NValues, int(tris.size()));
    long long area = 0;
    for (const BasicTriangle& tri : tris) {
        const iVector a = *iPT.pointTable[tri.V0], b = *iPT.pointTable[tri.V1], c = *iPT.pointTable[tri.V2];
        const long long a2 = (long long)(b.x - a.x) * (c.y - a.y) - (long long)(c.x - a.x) * (b.y - a.y);
        EXPECT_LT(a2, 0);
        area -= a2;
    }
    EXPECT_EQ(area, 54) << "twice the area of the polygon 0, 22, 55, 11, 33";
    const int outer[5][2] = {{0, 22}, {22, 55}, {55, 11}, {11, 33}, {33, 0}};
    const int inner[6][2] = {{33, 44}, {44, 55}, {66, 77}, {77, 88}, {88, 99}, {99, 66}};
    for (const auto& e : outer) EXPECT_EQ(iPT.get_remained(e[0], e[1]), 1) << e[0] << "-" << e[1];
    for (const auto& e : inner) EXPECT_EQ(iPT.get_remained(e[0], e[1]), 0) << e[0] << "-" << e[1];
    hash_context ctx;
    iPT.edgeUses.start_scan(ctx);
    while (const int* uses = iPT.edgeUses.next(ctx)) EXPECT_GE(*uses, 0);
}

} // namespace
