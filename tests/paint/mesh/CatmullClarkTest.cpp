// The smoothing of one subdivision level: edge and vertex rules, hard edges and open borders as
// creases, fixed borders, the texture-coordinate modes, and independence of the thread count.
#include "SubdivisionFixture.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <cmath>

namespace {

using meshtest::BuildGrid;
using subdivtest::BuildCube;
using subdivtest::DivideAll;
using subdivtest::Pos;

void ExpectNear(const comms::cVec3& a, const comms::cVec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// The edge point between two old vertices (the made vertex at their midpoint before smoothing).
int EdgePointOf(PolyMesh& m, const comms::cList<unsigned char>& kinds, const comms::cVec3& mid) {
    for (int v = 0; v < m.Verts.NValues; ++v)
        if (kinds[v] == 1 && comms::cVec3::Distance(Pos(m, v), mid) < 1e-6f) return v;
    return -1;
}

TEST(CatmullClark, ASoftCubeFollowsTheVertexAndEdgeRules) {
    PolyMesh m;
    BuildCube(m, false);
    comms::cList<unsigned char> kinds = DivideAll(m);
    const int edge = EdgePointOf(m, kinds, comms::cVec3(0, 1, 1));
    ASSERT_GE(edge, 0);
    std::vector<comms::cVec3> facePoints;
    for (int v = 0; v < m.Verts.NValues; ++v)
        if (kinds[v] == 2) facePoints.push_back(Pos(m, v));
    m.ApplyCatmullClark(0, kinds, false);
    // Valence 3: (n - 2)/n V + (sum of old neighbours + sum of face points) / n^2 = 5/9 V.
    for (int v = 0; v < 8; ++v) {
        const comms::cVec3 corner(v & 1 ? 1.f : -1.f, v & 2 ? 1.f : -1.f, v & 4 ? 1.f : -1.f);
        ExpectNear(Pos(m, v), corner * (5.0f / 9.0f), "old vertex");
    }
    // (V1 + V2 + F1 + F2) / 4 for the edge from (-1, 1, 1) to (1, 1, 1).
    ExpectNear(Pos(m, edge), comms::cVec3(0, 0.75f, 0.75f), "edge point");
    size_t k = 0;
    for (int v = 0; v < m.Verts.NValues; ++v)
        if (kinds[v] == 2) ExpectNear(Pos(m, v), facePoints[k++], "face points never move");
}

TEST(CatmullClark, AHardCubeKeepsItsCornersAndEdgeMidpoints) {
    PolyMesh m;
    BuildCube(m, true);
    comms::cList<unsigned char> kinds = DivideAll(m);
    std::vector<comms::cVec3> before;
    for (int v = 0; v < m.Verts.NValues; ++v) before.push_back(Pos(m, v));
    m.ApplyCatmullClark(0, kinds, false);
    for (int v = 0; v < m.Verts.NValues; ++v) {
        if (kinds[v] == 2) continue;
        EXPECT_EQ(Pos(m, v), before[size_t(v)]) << v << " kind " << int(kinds[v]);
    }
}

// A 2 x 2 grid of unit quads with its middle border vertices lifted, so that creases move them.
void BuildBumpyGrid(PolyMesh& m) {
    BuildGrid(m, 2, 2, 0);
    m.Verts[1].z = 0.3f;  // bottom middle
    m.Verts[0].z = 0.6f;  // bottom left corner
    m.Verts[4].z = -0.4f; // centre
}

TEST(CatmullClark, OpenBordersAreCreasesUnlessFixed) {
    for (bool fixBorders : {false, true}) {
        PolyMesh m;
        BuildBumpyGrid(m);
        comms::cList<unsigned char> kinds = DivideAll(m);
        const comms::cVec3 v0 = Pos(m, 0), v1 = Pos(m, 1), v2 = Pos(m, 2), v3 = Pos(m, 3), v4 = Pos(m, 4);
        const int borderEdge = EdgePointOf(m, kinds, (v0 + v1) * 0.5f);
        ASSERT_GE(borderEdge, 0);
        m.ApplyCatmullClark(0, kinds, fixBorders);
        ExpectNear(Pos(m, borderEdge), (v0 + v1) * 0.5f, "border edge points stay at their midpoints");
        if (fixBorders) {
            EXPECT_EQ(Pos(m, 1), v1);
            EXPECT_EQ(Pos(m, 0), v0);
        } else {
            // (6 V + 4 E1 + 4 E2) / 14 with E the border midpoints: 5/7 V + 1/7 of each neighbour.
            ExpectNear(Pos(m, 1), v1 * (5.0f / 7.0f) + (v0 + v2) * (1.0f / 7.0f), "border vertex");
            ExpectNear(Pos(m, 0), v0 * (5.0f / 7.0f) + (v1 + v3) * (1.0f / 7.0f), "grid corner");
        }
        EXPECT_NE(Pos(m, 4).z, v4.z) << "the inner vertex is smoothed either way";
    }
}

TEST(CatmullClark, TextureModesKeepSeamsBordersOrCorners) {
    // On an open 2 x 2 grid the border is a UV border: mode 1 keeps every border corner, mode 3
    // keeps the grid corners (two neighbours, both sharp), mode 2 moves them as creases.
    struct Case {
        int mode;
        bool borderMiddleKept, gridCornerKept;
    };
    const Case cases[] = {{1, true, true}, {2, false, false}, {3, false, true}};
    for (const Case& c : cases) {
        PolyMesh m;
        BuildGrid(m, 2, 2, 0);
        m.UVVerts[1].u = 0.4f;  // bottom middle, moved off the straight border
        m.UVVerts[1].v = 0.1f;
        m.UVVerts[0].v = 0.2f;  // bottom left corner
        m.UVVerts[0].U0 = 0.7f;
        comms::cList<unsigned char> kinds = DivideAll(m);
        const VertexUV middle = m.UVVerts[1], corner = m.UVVerts[0];
        m.ApplyCatmullClarkToUV(0, kinds, c.mode, false);
        EXPECT_EQ(m.UVVerts[1].u == middle.u && m.UVVerts[1].v == middle.v, c.borderMiddleKept) << c.mode;
        // The grid corner has two neighbours, both on the border: a crease in mode 2.
        EXPECT_EQ(m.UVVerts[0].u == corner.u && m.UVVerts[0].v == corner.v, c.gridCornerKept) << c.mode;
        EXPECT_EQ(m.UVVerts[0].U0, 0.7f) << "imported coordinates stay without withImportUV";
    }
}

TEST(CatmullClark, ImportedCoordinatesAreSmoothedOnRequest) {
    PolyMesh m;
    BuildGrid(m, 2, 2, 0);
    m.UVVerts[4].U0 = 0.9f;  // the inner vertex
    comms::cList<unsigned char> kinds = DivideAll(m);
    m.ApplyCatmullClarkToUV(0, kinds, 2, true);
    EXPECT_LT(m.UVVerts[4].U0, 0.9f);
    EXPECT_GT(m.UVVerts[4].U0, 0.5f);
}

TEST(CatmullClark, OneThreadAndAllThreadsGiveTheSameBytes) {
    const auto run = [](int threads, std::string& verts, std::string& corners) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
        PolyMesh m;
        BuildGrid(m, 40, 40, 0);
        for (int v = 0; v < m.Verts.NValues; ++v) m.Verts[v].z = std::sin(float(v) * 0.37f);
        comms::cList<unsigned char> kinds = DivideAll(m);
        m.ApplyCatmullClark(0, kinds, false);
        m.ApplyCatmullClarkToUV(0, kinds, 2, true);
        m.SubdivideQuadMesh(0.3f, true);
        m.WeldVertices();
        verts = subdivtest::Bytes(m.Verts) + subdivtest::Bytes(m.Normals);
        corners = subdivtest::Bytes(m.UVVerts);
    };
    std::string v1, c1, vn, cn;
    run(1, v1, c1);
    run(8, vn, cn);
    EXPECT_FALSE(v1.empty());
    EXPECT_TRUE(v1 == vn);
    EXPECT_TRUE(c1 == cn);
}

} // namespace
