// Exact welding, the displacement transfer onto subdivided vertices, extrusion along the base
// normals, edge lengths per vertex, snapping onto the scene mesh and the UV overlap test.
#include "SubdivisionFixture.h"
#include "paint/mesh/PositionTransfer.h"
#include "paint/mesh/UVOverlapTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;
using subdivtest::Bytes;
using subdivtest::Pos;

// Two quads side by side that share no vertex: the right quad has its own copies of x = 1,
// or with `apart` vertices one unit in the last place to the right of it.
void BuildSplitPair(PolyMesh& m, bool apart) {
    for (int q = 0; q < 2; ++q) {
        const float x0 = q == 1 && apart ? std::nextafter(1.0f, 2.0f) : float(q);
        const comms::cVec3 p[4] = {comms::cVec3(x0, 0, 0), comms::cVec3(float(q) + 1, 0, 0),
                                   comms::cVec3(float(q) + 1, 1, 0), comms::cVec3(x0, 1, 0)};
        for (int k = 0; k < 4; ++k) {
            const unsigned v = m.AddVertexPos(p[k]);
            m.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = int(v);
            c.u = p[k].x / 2;
            c.v = p[k].y;
            m.AddVertexUV(&c);
        }
        const unsigned b = unsigned(q * 4);
        for (unsigned c : {b, b + 1, b + 2, b + 3, b}) m.AddFaceVertex(unsigned(q), c);
        m.FinalizeFace(unsigned(q));
    }
}

TEST(WeldVertices, OnlyExactlyEqualPositionsMergeAndOnlyCornerVerticesChange) {
    PolyMesh m;
    BuildSplitPair(m, false);
    const std::string normals = Bytes(m.Normals), verts = Bytes(m.Verts);
    std::vector<VertexUV> before(m.UVVerts.Values, m.UVVerts.Values + m.UVVerts.NValues);
    m.WeldVertices();
    EXPECT_EQ(m.Faces.NValues, 2);
    EXPECT_EQ(Bytes(m.Normals), normals);
    EXPECT_EQ(Bytes(m.Verts), verts) << "merged vertices stay in the list";
    // Corners 4 and 7 of the right quad lie on vertices 1 and 2 of the left one.
    EXPECT_EQ(m.UVVerts[4].PosIndex, 1);
    EXPECT_EQ(m.UVVerts[7].PosIndex, 2);
    for (int c = 0; c < m.UVVerts.NValues; ++c) {
        VertexUV expect = before[size_t(c)];
        expect.PosIndex = m.UVVerts[c].PosIndex;
        EXPECT_EQ(std::memcmp(&expect, &m.UVVerts[c], sizeof expect), 0) << c;
    }
    EXPECT_EQ(m.EdgeFaces.size(DWORDS2{1, 2}), 2) << "the shared edge is registered by both faces";

    PolyMesh n;
    BuildSplitPair(n, true);
    const std::string corners = Bytes(n.UVVerts);
    n.WeldVertices();
    EXPECT_EQ(Bytes(n.UVVerts), corners) << "one unit in the last place apart is not welded";

    PolyMesh empty;
    empty.WeldVertices();
    EXPECT_EQ(empty.Verts.NValues, 0);
}

// A lone quad divided once, its old vertices displaced afterwards (as a rebuilt mesh with new
// vertices): the old positions are handed back and the new vertices follow.
struct TransferCase {
    void (*transfer)(PolyMesh*, DynArray<comms::cVec3, 15>&);
    float centreZ;
};

TEST(PositionTransfer, NewVerticesFollowTheDisplacementOfTheirSources) {
    // Every old vertex lifted by 1 along z (its normal): the whole displacement reaches the new
    // vertices in the first and last helper; the tangential-only helper drops it.
    const TransferCase cases[] = {{PreservePositions, 1.0f}, {PreservePositions2, 1.0f}, {PreservePositionsUV, 0.0f}};
    for (const TransferCase& c : cases) {
        PolyMesh m;
        BuildGrid(m, 1, 1, 0);
        subdivtest::DivideAll(m);
        CPMS = &m;
        DynArray<comms::cVec3, 15> old;
        for (int v = 0; v < 4; ++v) old.Add(Pos(m, v) + comms::cVec3(0, 0, 1));
        c.transfer(&m, old);
        CPMS = &PMS;
        for (int v = 0; v < 4; ++v) EXPECT_EQ(Pos(m, v).z, 1.0f);
        for (int v = 4; v < m.Verts.NValues; ++v) EXPECT_NEAR(Pos(m, v).z, c.centreZ, 1e-5f) << v;
        EXPECT_FLOAT_EQ(Pos(m, 8).x, 0.5f);
    }
}

TEST(ExtrudeMesh, PushesPointsAndLayerDepthAlongTheBaseNormal) {
    struct Case {
        float distance;
        int layers;
        bool moves;
    };
    const Case cases[] = {{0.0f, 2, false}, {0.5f, 1, false}, {0.5f, 2, true}};
    for (const Case& c : cases) {
        PolyMesh m;
        BuildGrid(m, 1, 1, 3);
        for (int l = 0; l < c.layers; ++l) m.GetLayer(l + 1);
        m.ExtrudeMesh(c.distance, -1);
        const SurfPoint3D& p = m.Faces[0].Points[4];
        EXPECT_EQ(p.Pos.z, c.moves ? 0.5f : 0.0f) << c.distance << " " << c.layers;
        OneFaceLayer* values = m.GetSomeLayer(0, 2, false);
        EXPECT_EQ(values != nullptr, c.moves);
        if (values != nullptr) {
            EXPECT_EQ(values->Points[4].Disp.z, 0.5f);
        }
        EXPECT_FALSE(m.Verts[0].Touched);
    }
}

TEST(CreateLengthField, EachVertexKeepsItsLongestEdgeInWorldUnits) {
    PolyMesh m;
    BuildGrid(m, 2, 1, 0);
    m.Verts[2].x = 4.0f;  // the right edge's bottom vertex pulled out
    m.Scale = 2.0f;
    DynArray<float, 15> lengths;
    lengths.Add(99.0f);
    m.CreateLengthField(lengths);
    ASSERT_EQ(lengths.NValues, 6);
    EXPECT_FLOAT_EQ(lengths[0], 2.0f);
    EXPECT_FLOAT_EQ(lengths[1], 6.0f) << "vertex 1 to the pulled vertex";
    EXPECT_FLOAT_EQ(lengths[2], 6.0f);
    EXPECT_FLOAT_EQ(lengths[5], 2.0f * std::sqrt(5.0f)) << "the slanted edge beats the unit one";
}

TEST(BakeMeshVertices, VerticesSnapOntoTheSceneWithinTwoHundredEdgesAlongTheirNormal) {
    struct Case {
        float size;
        float z;
    };
    // A quad one unit above the scene's plane: a side of 0.5 reaches it, one of 0.001 does not.
    const Case cases[] = {{0.5f, 0.0f}, {0.001f, 1.0f}};
    BuildGrid(PMS, 2, 2, 0);
    PMS.PutFacesInCells();
    for (const Case& c : cases) {
        PolyMesh imported;
        BuildGrid(imported, 1, 1, 0);
        for (int v = 0; v < imported.Verts.NValues; ++v) {
            VertexPos& p = imported.Verts[v];
            p.x = 0.5f + p.x * c.size;
            p.y = 0.5f + p.y * c.size;
            p.z = 1.0f;
        }
        imported.BakeMeshVertices();
        for (int v = 0; v < imported.Verts.NValues; ++v) EXPECT_NEAR(imported.Verts[v].z, c.z, 1e-5f) << c.size;
        EXPECT_NEAR(imported.Normals[0].z, 1.0f, 1e-5f);
    }
    PMS.Clear(true);
}

TEST(UVOverlapTest, CoordinatesOutsideTheSquareOrOverlappingIslandsAreReported) {
    struct Case {
        float u;
        bool overlapped;
        bool expected;
    };
    const Case cases[] = {{1.0f, false, false}, {1.0001f, false, true}, {1.0f, true, true}};
    for (const Case& c : cases) {
        PolyMesh m;
        BuildGrid(m, 2, 1, 0);
        m.UVSets.Add(new RTUVSet);
        for (int f = 0; f < 2; ++f) m.Faces[f].UVSetIdx = 0;
        m.UVVerts[2].u = c.u;
        m.UVVerts[5].u = c.u;
        if (c.overlapped)
            for (int k = 0; k < m.UVVerts.NValues; ++k) m.UVVerts[k].u = m.UVVerts[k].u > 0.6f ? 0.0f : m.UVVerts[k].u;
        EXPECT_EQ(TestClustersForSelfIntersection(&m, 0), c.expected) << c.u << " " << c.overlapped;
        EXPECT_EQ(TestClustersForSelfIntersection(&m, -1), c.expected);
        m.Faces[0].UVSetIdx = m.Faces[1].UVSetIdx = 1;
        EXPECT_FALSE(TestClustersForSelfIntersection(&m, 0)) << "faces of other sets do not count";
    }
}

} // namespace
