/*
 * Exercises the path from seams to packed UVs: cutting a mesh into islands, building a
 * triangulated cluster from an island, unwrapping it and packing or rescaling the result. Meshes
 * are small grids, a cube or a single quad, so island numbers and vertex counts can be stated
 * exactly. PlanarUVsPerCorner supplies starting UVs, and CornerUVs, FaceUVArea and FaceBox measure
 * the outcome per face. Several tests that pack or unwrap first call Randomize, which fixes the
 * random sequence and makes their results repeatable.
 */
#include "ABF/unwrap/UnwrapCluster.h"
#include "ABF/unwrap/Wrapper.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include "framework/core/cMath.h"

#include <gtest/gtest.h>

#include <tbb/global_control.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <cmath>
#include <map>
#include <set>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using namespace retopotest;

namespace {

// One UV vertex per corner of every face, at the corner's (x, y) scaled, in the face's set.
void PlanarUVsPerCorner(ClusteredMesh& m, float scale) {
    // Neighbouring faces get separate UV vertices even where their coordinates agree, so a 2 by 2
    // grid has 16 of them for 9 positions and each face is an island of its own in UV space.
    DynArray<unsigned int, 15> verts, uvs;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), verts);
        uvs.NValues = 0;
        for (int i = 0; i < n; ++i) {
            const cVec3 p = m.Verts[int(verts[i])];
            uvs.Add(unsigned(m.UVVerts.Add(UVVert{int(verts[i]), m.Faces[f].UVSet, cVec2(p.x * scale, p.y * scale)})));
        }
        m.FromDAUV(unsigned(f), uvs);
    }
    m.CreateUVedges();
}

// The UVs of every face keyed by (face, 3D vertex).
std::map<std::pair<int, int>, cVec2> CornerUVs(ClusteredMesh& m) {
    // The key avoids UV vertex indices, which a rebuild may renumber. It relies on a face's UV
    // list running parallel to its vertex list, and faces whose lists differ in length, such as
    // those without UVs, are left out.
    std::map<std::pair<int, int>, cVec2> out;
    DynArray<unsigned int, 15> verts, uvs;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int n = m.ToDA(unsigned(f), verts);
        if (m.ToDAUV(unsigned(f), uvs) != n) continue;
        for (int i = 0; i < n; ++i) out[{f, int(verts[i])}] = m.UVVerts[int(uvs[i])].UV;
    }
    return out;
}

float FaceUVArea(ClusteredMesh& m, int f) {
    DynArray<unsigned int, 15> uvs;
    const int n = m.ToDAUV(unsigned(f), uvs);
    float sum = 0;
    // Sums the cross products of a triangle fan and drops the sign only at the end, so a mirrored
    // face has the same area. A unit square gives (1 + 1) * 0.5 = 1, and fewer than three corners
    // give 0.
    for (int i = 1; i + 1 < n; ++i) {
        const cVec2 a = m.UVVerts[int(uvs[0])].UV, b = m.UVVerts[int(uvs[i])].UV, c = m.UVVerts[int(uvs[i + 1])].UV;
        sum += (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    return std::fabs(sum) * 0.5f;
}

struct Box {
    // The limits start inside out so that the first point sets all four. A face without UVs keeps
    // them that way.
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
};

Box FaceBox(ClusteredMesh& m, int f) {
    DynArray<unsigned int, 15> uvs;
    const int n = m.ToDAUV(unsigned(f), uvs);
    Box b;
    for (int i = 0; i < n; ++i) {
        const cVec2 p = m.UVVerts[int(uvs[i])].UV;
        b.u0 = std::min(b.u0, p.x), b.v0 = std::min(b.v0, p.y), b.u1 = std::max(b.u1, p.x), b.v1 = std::max(b.v1, p.y);
    }
    return b;
}

int SeamCount(ClusteredMesh& m) {
    int n = 0;
    hash_context all;
    m.SeamEdges.start_scan(all);
    while (m.SeamEdges.next(all) != nullptr) ++n;
    return n;
}

TEST(MeshSeams, AutoEdgesCutsABoxIntoSixIslandsNumberedByLowestFace) {
    ClusteredMesh m;
    Cube(m);
    m.AutoEdges(true);
    // All 12 edges of a cube are sharp, so each side becomes an island. Island numbers start at 1
    // while their records start at 0, which is why record f belongs to island f + 1.
    EXPECT_EQ(SeamCount(m), 12);
    ASSERT_EQ(m.Clusters.NValues, 6);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(m.Faces[f].Cluster, f + 1);
        EXPECT_EQ(m.Clusters[f].SeedFace, f);
    }
    EXPECT_TRUE(m.Modified);
}

TEST(MeshSeams, FacesOfDifferentUVSetsNeverShareAnIsland) {
    ClusteredMesh m;
    Grid(m, 2);
    m.Faces[3].UVSet = 1;
    m.ClearClusters();
    // The flood itself records the borders between UV sets: the two inner edges of face 3 become
    // seams although none was marked beforehand.
    m.ExpandClusters(&m.SeamEdges);
    EXPECT_EQ(m.Faces[0].Cluster, 1);
    EXPECT_EQ(m.Faces[1].Cluster, 1);
    EXPECT_EQ(m.Faces[2].Cluster, 1);
    EXPECT_EQ(m.Faces[3].Cluster, 2);
    EXPECT_EQ(SeamCount(m), 2);
    // Clearing the current set's seams leaves none that touch set 0... both touch face 3 and a
    // face of set 0, so both go; seams between two faces of other sets stay.
    m.CurUVSet = 1;
    m.Faces[1].UVSet = 1;
    m.SeamEdges.reset();
    m.SeamEdges.add(EdgeKey(1, 4), 1u);  // between faces 0 (set 0) and 1 (set 1)
    // Set 2 has no faces, so the seam has to survive the first call. With set 1 current, face 1
    // lies on the seam, and one such side is enough to remove it.
    m.CurUVSet = 2;
    m.ClearHardEdgessOnCurUVset();
    EXPECT_EQ(SeamCount(m), 1) << "no face of the current set on it";
    m.CurUVSet = 1;
    m.ClearHardEdgessOnCurUVset();
    EXPECT_EQ(SeamCount(m), 0);
}

TEST(MeshUVFlood, ExpandUVReachesTheWholeIslandInOneCall) {
    ClusteredMesh m;
    Grid(m, 2);
    PlanarUVsPerCorner(m, 0.25f);  // every face its own UV vertices: no shared UV edge
    DynArray<unsigned int, 15> list;
    list.Add(0);
    EXPECT_FALSE(m.ExpandUV(list));
    // Shared UV vertices: build one UV vertex per 3D vertex instead.
    ClusteredMesh s;
    Grid(s, 2);
    for (int v = 0; v < s.Verts.NValues; ++v) s.UVVerts.Add(UVVert{v, 0, cVec2(s.Verts[v].x, s.Verts[v].y)});
    DynArray<unsigned int, 15> verts;
    for (int f = 0; f < s.Faces.NValues; ++f) {
        s.ToDA(unsigned(f), verts);
        s.FromDAUV(unsigned(f), verts);
    }
    // The edge map is emptied on purpose: the flood has to work without the caller having prepared
    // it.
    s.UVEdgeFaces.reset();
    DynArray<unsigned int, 15> one;
    one.Add(3);
    // The return value tells whether the list grew. Starting from face 3, one call collects all
    // four faces, so the second has nothing to add.
    EXPECT_TRUE(s.ExpandUV(one));
    EXPECT_EQ(one.NValues, 4);
    EXPECT_FALSE(s.ExpandUV(one));
}

TEST(MeshUnwrap, QuadSplitsAlongItsShorterDiagonalAndSeamsSplitVertices) {
    ClusteredMesh m;
    // Corners 1 and 3 are close: the fan starts at corner 1.
    AddVert(m, 0, 0, 0);
    AddVert(m, 1.0f, 0.45f, 0);
    AddVert(m, 2, 0, 0);
    AddVert(m, 1.0f, 0.55f, 0);
    AddFace(m, {0, 1, 2, 3});
    m.CreateTopoLists();
    m.Faces[0].Cluster = 1;
    UnwrapCluster c;
    // Diagonal 1-3 is 0.1 long against 2 for 0-2, so the first triangle is 1, 2, 3. Both triangles
    // keep quad 0 as their source.
    ASSERT_TRUE(m.CreateCluster(1, &c));
    ASSERT_EQ(c.faceCount, 2);
    EXPECT_EQ(c.edges[0].vertex->sourceIndex, 1);
    EXPECT_EQ(c.edges[1].vertex->sourceIndex, 2);
    EXPECT_EQ(c.edges[2].vertex->sourceIndex, 3);
    EXPECT_EQ(c.faces[1].sourceFace, 0);

    ClusteredMesh g;
    Grid(g, 2);  // 9 vertices, 4 quads
    for (int f = 0; f < 4; ++f) g.Faces[f].Cluster = 1;
    UnwrapCluster whole, cut;
    g.CreateCluster(1, &whole);
    EXPECT_EQ(whole.vertexCount, 9);
    // A vertex splits only if the seams part the faces around it. Vertex 1 touches just faces 0
    // and 1, which the seam separates, so it becomes two. Around vertex 4 those faces are still
    // joined through faces 2 and 3, so it stays single and the count goes from 9 to 10.
    g.SeamEdges.add(EdgeKey(1, 4), 1u);  // between faces 0 and 1, from the border to the centre
    g.CreateCluster(1, &cut);
    EXPECT_EQ(cut.vertexCount, 10) << "vertex 1 on the border splits; the centre stays joined around";
}

TEST(MeshUnwrap, ModeZeroKeepsEveryCoordinate) {
    ClusteredMesh m;
    Grid(m, 3);
    PlanarUVsPerCorner(m, 0.2f);
    // The alternating numbers make a checkerboard, so faces of one island meet only at corners.
    // The comparison is exact because mode 0 rebuilds the UV vertices without computing new
    // coordinates.
    for (int f = 0; f < m.Faces.NValues; ++f) m.Faces[f].Cluster = 1 + (f % 2);
    const auto before = CornerUVs(m);
    m.Unwrap(0);
    EXPECT_EQ(CornerUVs(m), before);
}

TEST(MeshUnwrap, BoxEndToEndStacksItsSixEqualSidesOnOneSquareInTheUnitSquare) {
    // Every side unwraps to the same square at the origin: the five after the first are copies
    // of it and share its place (and texels).
    comms::cMath::Randomize(1);
    ClusteredMesh m;
    Cube(m);
    m.AutoEdges(true);
    m.Unwrap(1);
    // Every cube edge is a seam, so no UV vertex is shared: 6 sides with 4 corners each.
    ASSERT_EQ(m.UVVerts.NValues, 24);
    std::vector<Box> boxes;
    float ratio0 = 0;
    for (int f = 0; f < 6; ++f) {
        DynArray<unsigned int, 15> uvs;
        ASSERT_EQ(m.ToDAUV(unsigned(f), uvs), 4);
        for (int i = 0; i < 4; ++i) {
            const cVec2 p = m.UVVerts[int(uvs[i])].UV;
            EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << p.x << " " << p.y;
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
        // UV area per surface area has to match on all sides, within one percent of side 0.
        const float ratio = FaceUVArea(m, f) / m.GetFaceSquare(f);
        if (f == 0) ratio0 = ratio;
        EXPECT_NEAR(ratio, ratio0, 0.01f * ratio0) << f;
        boxes.push_back(FaceBox(m, f));
    }
    EXPECT_GT(boxes[0].u1 - boxes[0].u0, 0.5f) << "the one square fills the layout";
    for (int f = 1; f < 6; ++f) {
        EXPECT_NEAR(boxes[f].u0, boxes[0].u0, 1e-5f) << f;
        EXPECT_NEAR(boxes[f].v0, boxes[0].v0, 1e-5f) << f;
        EXPECT_NEAR(boxes[f].u1, boxes[0].u1, 1e-5f) << f;
        EXPECT_NEAR(boxes[f].v1, boxes[0].v1, 1e-5f) << f;
    }
}

TEST(MeshPacking, PackFillsTheUnitSquareAndLeavesOtherSets) {
    comms::cMath::Randomize(2);
    ClusteredMesh m;
    Grid(m, 3);
    // Face 8 moves to another set and its UVs, from 6 to 9 at this scale, are saved. Packing works
    // on the current set, so they must come back bit for bit, well outside the unit square.
    m.Faces[8].UVSet = 1;
    PlanarUVsPerCorner(m, 3.0f);  // far outside the unit square
    DynArray<unsigned int, 15> uvs;
    m.ToDAUV(8, uvs);
    std::vector<cVec2> other;
    for (int i = 0; i < uvs.NValues; ++i) other.push_back(m.UVVerts[int(uvs[i])].UV);
    m.Pack(false);
    float maxU = 0, maxV = 0;
    for (int f = 0; f < 8; ++f) {
        const Box b = FaceBox(m, f);
        EXPECT_GE(b.u0, 0.0f);
        EXPECT_GE(b.v0, 0.0f);
        EXPECT_LE(b.u1, 1.0f);
        EXPECT_LE(b.v1, 1.0f);
        maxU = std::max(maxU, b.u1), maxV = std::max(maxV, b.v1);
        EXPECT_EQ(m.ToDAUV(unsigned(f), uvs), 4);
    }
    // The longer side of the layout has to come close to 1 without touching it; the shorter one
    // may stop earlier.
    EXPECT_GT(std::max(maxU, maxV), 0.99f);
    EXPECT_LT(std::max(maxU, maxV), 1.0f);
    m.ToDAUV(8, uvs);
    ASSERT_EQ(uvs.NValues, 4);
    DynArray<unsigned int, 15> verts;
    // The saved coordinates are compared by list position, which only works if the list still
    // starts at the same corner.
    m.ToDA(8, verts);
    EXPECT_EQ(m.UVVerts[int(uvs[0])].Vert, int(verts[0])) << "the list starts at the face's first vertex";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.UVVerts[int(uvs[i])].UV.x, other[i].x);
        EXPECT_EQ(m.UVVerts[int(uvs[i])].UV.y, other[i].y);
    }
}

TEST(MeshPacking, AutoScaleEqualisesDensityWithoutTurning) {
    comms::cMath::Randomize(4);
    ClusteredMesh m;
    Grid(m, 2);
    PlanarUVsPerCorner(m, 0.1f);
    // Face 0 twice as large in UV as the others.
    DynArray<unsigned int, 15> uvs;
    m.ToDAUV(0, uvs);
    // Doubling the coordinates gives face 0 four times the UV area, 0.04 against 0.01, which
    // AutoScale has to even out.
    for (int i = 0; i < uvs.NValues; ++i) m.UVVerts[int(uvs[i])].UV = m.UVVerts[int(uvs[i])].UV * 2.0f;
    m.AutoScale();
    EXPECT_TRUE(m.Modified);
    const float r0 = FaceUVArea(m, 0) / m.GetFaceSquare(0);
    for (int f = 1; f < 4; ++f) EXPECT_NEAR(FaceUVArea(m, f) / m.GetFaceSquare(f), r0, 0.05f * r0) << f;
    // Not turned: u still grows along x on every face.
    DynArray<unsigned int, 15> verts;
    for (int f = 0; f < 4; ++f) {
        m.ToDA(unsigned(f), verts);
        m.ToDAUV(unsigned(f), uvs);
        // On grid quads the edge from corner 0 to corner 1 runs along +x, so a quarter turn or a
        // flip in u would break this.
        EXPECT_GT(m.UVVerts[int(uvs[1])].UV.x, m.UVVerts[int(uvs[0])].UV.x);
    }
}

TEST(MeshPacking, ZeroAreaIslandsStayFinite) {
    comms::cMath::Randomize(6);
    ClusteredMesh m;
    Grid(m, 2);
    PlanarUVsPerCorner(m, 0.1f);
    // Face 2's UVs collapse onto one point: no density to equalise, and no NaN may appear.
    DynArray<unsigned int, 15> uvs;
    m.ToDAUV(2, uvs);
    for (int i = 0; i < uvs.NValues; ++i) m.UVVerts[int(uvs[i])].UV = cVec2(0.5f, 0.5f);
    m.AutoScale();
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        EXPECT_TRUE(std::isfinite(m.UVVerts[i].UV.x));
        EXPECT_TRUE(std::isfinite(m.UVVerts[i].UV.y));
    }
    m.Unwrap(1);
    // A sum is enough here, since an infinity or NaN in either coordinate makes the sum non-finite
    // as well.
    for (int i = 0; i < m.UVVerts.NValues; ++i) EXPECT_TRUE(std::isfinite(m.UVVerts[i].UV.x + m.UVVerts[i].UV.y));
}

TEST(MeshSeams, SeededIslandsKeepTheirNumbersAndTouchingSeedsMerge) {
    ClusteredMesh m;
    Grid(m, 3);  // faces 0..8
    m.ClearClusters();
    // The seeds sit at opposite corners and the higher face holds the lower number, so the result
    // shows that the smaller number wins, not the lower face.
    m.Faces[8].Cluster = 1;
    m.Faces[0].Cluster = 2;
    m.ExpandClusters(&m.SeamEdges);
    for (int f = 0; f < 9; ++f) EXPECT_EQ(m.Faces[f].Cluster, 1) << "no seam: the two seeds merge into the smaller";
    EXPECT_EQ(m.Clusters.NValues, 0) << "no new island records";
}

TEST(MeshUnwrap, SameUVsOnOneThreadAndOnAll) {
    std::vector<float> runs[2];
    for (int run = 0; run < 2; ++run) {
        // The limit lasts as long as this object, one pass of the loop. The second pass leaves it
        // empty and runs with the default number of threads. Both passes seed the generator alike,
        // so the thread count is the only difference.
        std::unique_ptr<tbb::global_control> one;
        if (run == 0) one.reset(new tbb::global_control(tbb::global_control::max_allowed_parallelism, 1));
        comms::cMath::Randomize(9);
        ClusteredMesh m;
        Cube(m);
        m.AutoEdges(true);
        m.Unwrap(1);
        for (int i = 0; i < m.UVVerts.NValues; ++i) runs[run].insert(runs[run].end(), {m.UVVerts[i].UV.x, m.UVVerts[i].UV.y});
    }
    // Empty results would compare equal and prove nothing, and unequal sizes would let memcmp read
    // past the shorter buffer. The comparison is bytewise, so even a difference in the last bit
    // fails.
    ASSERT_FALSE(runs[0].empty());
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(0, std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)));
}

} // namespace

