// The coarse quad mesh extraction: crossings, point hash, seam snapping, pruning and faces.
#include "CrossFieldMeshes.h"

#include "framework/meshes/cMeshConatainer.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/quad/QuadExtraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

using namespace cftest;

namespace {

// A flat mesh parametrised by its own coordinates (u = x, v = y), cut only along its border.
std::unique_ptr<CrossField> PlanarField(const Mesh& m) {
    auto cf = Field(m);
    cf->faceCutFlags.Add(0, cf->FaceCount());
    for (int f = 0; f < cf->FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            if (cf->FaceEdge(f, k)->twin) cf->faceCutFlags[f] |= static_cast<unsigned char>(1 << k);
            cf->faces[f].tc[k] = static_cast<int>(cf->FaceEdge(f, k)->vertex->index);
        }
    for (int v = 0; v < cf->VertCount(); ++v) {
        const comms::cVec3 p = cf->mesh.vertices[v].pos;
        cf->texVerts.Add(CrossFieldTexVert{p.x, p.y, v});
    }
    return cf;
}

// A 6 x 6 grid of unit squares without its four middle squares.
Mesh GridWithHole() {
    Mesh full = Grid(6, 6, 1), m;
    for (size_t t = 0; t < full.tris.size(); t += 3) {
        comms::cVec3 c(0, 0, 0);
        for (int k = 0; k < 3; ++k) c += full.verts[full.tris[t + k]];
        c /= 3;
        if (c.x > 2 && c.x < 4 && c.y > 2 && c.y < 4) continue;
        m.Tri(m.Weld(full.verts[full.tris[t]]), m.Weld(full.verts[full.tris[t + 1]]), m.Weld(full.verts[full.tris[t + 2]]));
    }
    return m;
}

// Polygon sizes of a container's polygon list.
std::map<int, int> PolygonSizes(const comms::cMeshConatainer& mc) {
    std::map<int, int> sizes;
    for (int i = 0; i < mc.Raw.Count(); i += 1 + mc.Raw[i][0]) ++sizes[mc.Raw[i][0]];
    return sizes;
}

}  // namespace

TEST(QuadExtraction, UnitSegmentCrossings) {
    using V = comms::cVec2;
    struct Case {
        V a, b, c;
        float h, v;  // expected parameters, FLT_MAX for none
    } cases[] = {
        {{0.5f, -1}, {0.5f, 1}, {0, 0}, 0.5f, FLT_MAX},   // crosses v = 0 at u = 0.5
        {{0, -1}, {0, 1}, {0, 0}, 0.5f, FLT_MAX},         // at the unit segment's start: counts
        {{1, -1}, {1, 1}, {0, 0}, FLT_MAX, FLT_MAX},      // at its end: half open
        {{0.5f, 0}, {0.5f, 2}, {0, 0}, 0.0f, FLT_MAX},    // a-b starting on the line
        {{-1, 0.5f}, {1, 0.5f}, {0, 0}, FLT_MAX, 0.5f},   // crosses u = 0 at v = 0.5
        {{-1, 0}, {1, 0}, {0, 0}, FLT_MAX, 0.5f},         // along v = 0: no horizontal crossing
        {{2, 3}, {4, 5}, {0, 0}, FLT_MAX, FLT_MAX},
        {{NAN, -1}, {0.5f, 1}, {0, 0}, FLT_MAX, FLT_MAX},  // a corner without a position
        {{0.5f, NAN}, {0.5f, 1}, {0, 0}, FLT_MAX, FLT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetHUnitIntersect(c.a, c.b, c.c), c.h) << c.a.x << "," << c.a.y;
        EXPECT_EQ(GetVUnitIntersect(c.a, c.b, c.c), c.v) << c.a.x << "," << c.a.y;
    }
}

TEST(QuadExtraction, InsideTestToleratesTheBorder) {
    using V = comms::cVec2;
    comms::cVec3 w;
    EXPECT_TRUE(ptInside(V(0, 0), V(1, 0), V(0, 1), V(0.25f, 0.25f), w));
    EXPECT_NEAR(w.x, 0.5f, 1e-6f);
    EXPECT_NEAR(w.y, 0.25f, 1e-6f);
    EXPECT_NEAR(w.z, 0.25f, 1e-6f);
    EXPECT_TRUE(ptInside(V(0, 0), V(1, 0), V(0, 1), V(1.00005f, 0), w));
    EXPECT_FALSE(ptInside(V(0, 0), V(1, 0), V(0, 1), V(1.001f, 0), w));
    EXPECT_FALSE(ptInside(V(0, 0), V(1, 0), V(0, 1), V(0.6f, 0.6f), w));
    // A triangle without area (its weights are NaN) holds no point, not even its own corner.
    EXPECT_FALSE(ptInside(V(0, 0), V(0, 0), V(0, 0), V(0, 0), w));
    EXPECT_FALSE(ptInside(V(0, 0), V(1, 1), V(2, 2), V(1, 1), w));
    EXPECT_FALSE(ptInside(V(NAN, 0), V(1, 0), V(0, 1), V(0.25f, 0.25f), w));
}

TEST(QuadExtraction, PointsInOneCubeAreStoredOnce) {
    QuadPointHash hash;
    comms::cList<comms::cVec3> positions, normals;
    comms::cList<int> faceIds;
    const comms::cVec3 n(0, 0, 1);
    EXPECT_EQ(AddPtToHash({1, 2, 3}, n, hash, positions, normals, faceIds, 7), 0);
    EXPECT_EQ(AddPtToHash({1.001f, 2.001f, 3.001f}, n, hash, positions, normals, faceIds, 8), 0);
    EXPECT_EQ(AddPtToHash({1.005f, 2, 3}, n, hash, positions, normals, faceIds, 9), 1);
    EXPECT_EQ(positions.Count(), 2);
    EXPECT_EQ(faceIds[0], 7);  // the face that created it
    comms::cList<int> list;
    addPi(list, 4);
    addPi(list, 4);
    addPi(list, 5);
    EXPECT_EQ(list.Count(), 2);
}

TEST(QuadExtraction, SeamOfThreeQuarterTurnsRotatesTheOtherSide) {
    // Two triangles across a cut edge, each with its own texture vertices; the second face's
    // u direction is three quarter turns from the first one's.
    Mesh m;
    const int a = m.Weld({0, 0, 0}), b = m.Weld({1, 0, 0}), c = m.Weld({0, 1, 0}), d = m.Weld({1, 1, 0});
    m.Tri(a, b, c);
    m.Tri(b, d, c);
    auto cf = Field(m);
    cf->faceCutFlags.Add(0, 2);
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 3; ++k) {
            cf->faces[f].tc[k] = cf->texVerts.Count();
            cf->texVerts.Add(CrossFieldTexVert{0.3f + k, 0.7f + f, static_cast<int>(cf->FaceEdge(f, k)->vertex->index)});
            cf->faces[f].transport[k] = 0;
        }
    cf->faces[0].uTurns = 0;
    cf->faces[1].uTurns = 3;
    CoarseMeshBuilder builder(*cf);
    builder.SnapSeams();
    // The shared edge: in face 0 its corners are 1 (b) and 2 (c).
    int shared = -1;
    for (int k = 0; k < 3; ++k)
        if (cf->FaceEdge(0, k)->twin) shared = k;
    ASSERT_GE(shared, 0);
    for (int end = 0; end < 2; ++end) {
        const int k = (shared + end) % 3;
        const int v = static_cast<int>(cf->FaceEdge(0, k)->vertex->index);
        const CrossFieldTexVert o = cf->texVerts[cf->faces[0].tc[k]];
        int other = -1;
        for (int j = 0; j < 3; ++j)
            if (static_cast<int>(cf->FaceEdge(1, j)->vertex->index) == v) other = cf->faces[1].tc[j];
        ASSERT_GE(other, 0);
        const CrossFieldTexVert mm = cf->texVerts[other];
        // c = 0, s = -1: the other side is (-v, u) plus integers.
        const float du = mm.u + o.v, dv = mm.v - o.u;
        EXPECT_NEAR(du, std::round(du), 1e-5f) << end;
        EXPECT_NEAR(dv, std::round(dv), 1e-5f) << end;
    }
}

TEST(QuadExtraction, RoundingMovesSingularTextureVerticesToIntegers) {
    auto cf = PlanarField(Grid(2, 2, 1.3f));
    cf->singularVerts.Add(4);  // the centre, at (1.3, 1.3)
    CoarseMeshBuilder builder(*cf);
    builder.RoundSingular();
    EXPECT_EQ(cf->texVerts[4].u, 1.0f);
    EXPECT_EQ(cf->texVerts[4].v, 1.0f);
    EXPECT_FLOAT_EQ(cf->texVerts[0].u, 0.0f);
    EXPECT_FLOAT_EQ(cf->texVerts[8].u, 2.6f);
    // Smoothing keeps the fixed vertex and moves the others.
    builder.SmoothUV();
    EXPECT_EQ(cf->texVerts[4].u, 1.0f);
    EXPECT_NE(cf->texVerts[8].u, 2.6f);
}

TEST(QuadExtraction, GridNodesOnSharedEdgesAreStoredOnceAndBorderCornersPruned) {
    auto cf = PlanarField(GridWithHole());
    CoarseMeshBuilder builder(*cf);
    builder.Extract();
    int nodes = 0;
    for (int p = 0; p < builder.PointCount(); ++p) nodes += builder.IsGridNode(p);
    // Every integer point of the 7 x 7 lattice except the hole's centre, each once.
    EXPECT_EQ(nodes, 48);
    builder.MergeNear();
    builder.LinkNodes();
    auto nodeAt = [&](float x, float y) {
        for (int p = 0; p < builder.PointCount(); ++p)
            if (builder.IsGridNode(p) && comms::cVec3::DistanceSq(builder.Positions()[p], comms::cVec3(x, y, 0)) < 1e-6f) return p;
        return -1;
    };
    const int corner = nodeAt(0, 0), side = nodeAt(1, 0), inner = nodeAt(1, 1), up = nodeAt(0, 1);
    EXPECT_EQ(builder.Neighbours(corner).size(), 2u);
    EXPECT_EQ(builder.Neighbours(side).size(), 3u);
    EXPECT_EQ(builder.Neighbours(inner).size(), 4u);
    builder.Prune();
    // The corner with its two neighbours went; they are linked directly now.
    EXPECT_FALSE(builder.IsGridNode(corner));
    EXPECT_TRUE(builder.IsGridNode(side));
    const std::vector<int> n = builder.Neighbours(side);
    EXPECT_NE(std::find(n.begin(), n.end(), up), n.end());
}

TEST(QuadExtraction, SquareHoleOfEightPointsBecomesAnOctagon) {
    auto cf = PlanarField(GridWithHole());
    CoarseMeshBuilder builder(*cf);
    builder.Extract();
    builder.MergeNear();
    builder.LinkNodes();
    builder.Prune();
    builder.Compact();
    comms::cMeshConatainer raw;
    builder.TraceFaces(raw);
    EXPECT_EQ(raw.Positions.Count(), 44);
    const std::map<int, int> sizes = PolygonSizes(raw);
    EXPECT_EQ(sizes, (std::map<int, int>{{3, 4}, {4, 28}, {8, 1}}));
    EXPECT_EQ(raw.Materials.Count(), 1);
    EXPECT_EQ(raw.Objects.Count(), 1);
}

TEST(QuadExtraction, StripWithoutCrossLinksLeavesNoEdge) {
    // Nodes only on the bottom border, u = 0 .. 4: the ends have one neighbour, the others two.
    auto cf = PlanarField(Grid(4, 1, 0.5f));
    for (int t = 0; t < cf->texVerts.Count(); ++t) cf->texVerts[t].u *= 2;
    CoarseMeshBuilder builder(*cf);
    builder.Extract();
    builder.MergeNear();
    builder.LinkNodes();
    builder.Prune();
    // Pruning links the neighbours of every removed node; the middle node collects those links
    // and stays, but every link it holds leads to a removed node.
    int survivors = 0;
    for (int p = 0; p < builder.PointCount(); ++p)
        if (builder.IsGridNode(p)) {
            ++survivors;
            EXPECT_FLOAT_EQ(builder.Positions()[p].x, 1.0f);
            for (int n : builder.Neighbours(p)) EXPECT_FALSE(builder.IsGridNode(n));
        }
    EXPECT_EQ(survivors, 1);
    builder.Compact();
    comms::cMeshConatainer raw;
    builder.TraceFaces(raw);
    EXPECT_EQ(raw.Positions.Count(), 1);
    EXPECT_TRUE(builder.Neighbours(0).empty());
    EXPECT_EQ(raw.Raw.Count(), 0);
}

TEST(QuadExtraction, CoarseMeshIsMappedToSceneAndLeavesSnappingAsItWas) {
    auto cf = PlanarField(GridWithHole());
    comms::cMat4 toScene = comms::cMat4::Identity;
    toScene.m[12] = 10;  // translation by x + 10
    ASSERT_TRUE(RetopoToolState::AutoSnap);
    std::unique_ptr<comms::cMeshConatainer> mc(cf->CreateCoarseMesh(toScene, 0, false));
    EXPECT_TRUE(RetopoToolState::AutoSnap);
    ASSERT_GT(mc->Positions.Count(), 0);
    for (int i = 0; i < mc->Positions.Count(); ++i) {
        EXPECT_GE(mc->Positions[i].x, 10 - 1e-4f);
        EXPECT_LE(mc->Positions[i].x, 16 + 1e-4f);
    }
    const std::map<int, int> sizes = PolygonSizes(*mc);
    EXPECT_GE(sizes.count(4) ? sizes.at(4) : 0, 28);
}

TEST(QuadExtraction, EmptyFieldGivesAnEmptyMesh) {
    CrossField cf;
    comms::cMat4 toScene = comms::cMat4::Identity;
    std::unique_ptr<comms::cMeshConatainer> mc(cf.CreateCoarseMesh(toScene, 0, true));
    EXPECT_EQ(mc->Positions.Count(), 0);
    EXPECT_EQ(mc->Raw.Count(), 0);
}
