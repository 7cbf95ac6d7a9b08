// Adaptive quad subdivision: grid sizes from the edge rings, shared side points, the smooth and
// bilinear placements, blend records, and the strips that must carry one count.
#include "SubdivisionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;
using subdivtest::Bytes;
using subdivtest::Pos;

// One corner per vertex; quads given by vertex indices in ring order.
void BuildQuads(PolyMesh& m, const std::vector<comms::cVec3>& points, const std::vector<std::array<int, 4>>& quads) {
    for (const comms::cVec3& p : points) {
        const unsigned v = m.AddVertexPos(p);
        m.AddVertexN(comms::cVec3(0, 0, 1));
        VertexUV c{};
        c.PosIndex = c.NormalIndex = int(v);
        c.u = c.U0 = p.x / 8;
        c.v = c.V0 = p.y / 8;
        m.AddVertexUV(&c);
    }
    for (size_t f = 0; f < quads.size(); ++f) {
        for (int k = 0; k < 4; ++k) m.AddFaceVertex(unsigned(f), unsigned(quads[f][size_t(k)]));
        m.AddFaceVertex(unsigned(f), unsigned(quads[f][0]));
        m.FinalizeFace(unsigned(f));
    }
}

// Face edges that no other face shares.
int OpenEdges(PolyMesh& m) {
    int open = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, unsigned(f));
        for (size_t k = 0; k + 1 < ring.size(); ++k) {
            const unsigned a = unsigned(m.UVVerts[int(ring[k])].PosIndex), b = unsigned(m.UVVerts[int(ring[k + 1])].PosIndex);
            open += m.EdgeFaces.size(DWORDS2{std::min(a, b), std::max(a, b)}) == 1;
        }
    }
    return open;
}

TEST(SubdivideQuadMesh, ShortEdgesChangeOnlyTheNormals) {
    PolyMesh m;
    BuildGrid(m, 2, 2, 0);
    m.Verts[4].z = 0.5f;
    const std::string verts = Bytes(m.Verts), corners = Bytes(m.UVVerts);
    m.SubdivideQuadMesh(4.0f, true);
    EXPECT_EQ(Bytes(m.Verts), verts);
    EXPECT_EQ(Bytes(m.UVVerts), corners);
    EXPECT_EQ(m.Faces.NValues, 4);
    EXPECT_EQ(m.SubdRecords.NValues, 0);
    // Normals are the unweighted average of the unit corner normals: the bump tilts its sides.
    EXPECT_NEAR(m.Normals[4].Length(), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m.Normals[4].z, 1.0f);
    EXPECT_LT(m.Normals[1].z, 1.0f);
    EXPECT_EQ(m.EdgeFaces.size(DWORDS2{0, 1}), 1);
}

TEST(SubdivideQuadMesh, CountsOneAndZeroSplitAQuadAlongItsFirstSide) {
    for (bool smooth : {false, true}) {
        PolyMesh m;
        BuildQuads(m, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}});
        m.Faces[0].MtlIdx = 4;
        m.Faces[0].UVSetIdx = 2;
        m.SubdivideQuadMesh(1.5f, smooth);
        ASSERT_EQ(m.Faces.NValues, 2);
        ASSERT_EQ(m.Verts.NValues, 6);
        EXPECT_EQ(Pos(m, 4), comms::cVec3(1, 0, 0)) << smooth;
        EXPECT_EQ(Pos(m, 5), comms::cVec3(1, 1, 0)) << smooth;
        EXPECT_EQ(m.Verts[4].Level, 255);
        EXPECT_EQ(m.Faces[1].Level, 255);
        EXPECT_EQ(m.Faces[0].Level, 0) << "the first cell keeps the quad's record";
        EXPECT_EQ(m.Faces[1].MtlIdx, 4);
        EXPECT_EQ(m.Faces[1].UVSetIdx, 2) << "the UV set is carried";
        EXPECT_FLOAT_EQ(m.UVVerts[4].u, 1.0f / 8);
        EXPECT_EQ(EntriesOf(m.FaceVerts, 0u), (std::vector<unsigned>{0, 4, 5, 3, 0}));
    }
}

TEST(SubdivideQuadMesh, PointsLieOnTheBilinearPatchOrTheSmoothOneThroughTheCorners) {
    const std::vector<comms::cVec3> points = {{0, 0, 0}, {3, 0, 1}, {3, 3, 0}, {0, 3, 2}, {6, 0, 0}, {6, 3, 1}};
    for (bool smooth : {false, true}) {
        PolyMesh m;
        BuildQuads(m, points, {{0, 1, 2, 3}, {1, 4, 5, 2}});
        for (int v = 0; v < 6; ++v) m.Normals[v] = comms::cVec3(0.3f * float(v % 3) - 0.3f, 0.2f, 1).ToNormal();
        m.SubdivideQuadMesh(1.0f, smooth);
        for (int v = 0; v < 6; ++v) EXPECT_EQ(Pos(m, v), points[size_t(v)]) << "corners stay";
        // Counts 3 x 3 per quad: 5 x 5 points each, the shared side's 3 inner points made once.
        EXPECT_EQ(m.Faces.NValues, 2 * 16);
        EXPECT_EQ(m.Verts.NValues, 6 + 2 * 21 - 3);
        // Records come in fours per grid point and face, each four adding up to 1; a corner's
        // four put all weight on itself.
        ASSERT_EQ(m.SubdRecords.NValues % 4, 0);
        for (int k = 0; k < m.SubdRecords.NValues; k += 4) {
            float sum = 0;
            for (int j = 0; j < 4; ++j) sum += m.SubdRecords[k + j].Weight;
            EXPECT_NEAR(sum, 1.0f, 1e-6f);
            const SubdRecord& first = m.SubdRecords[k];
            if (first.Target == first.Source) {
                EXPECT_EQ(first.Weight, 1.0f);
            }
        }
        if (smooth) continue;
        // Bilinear: the grid point (1, 2) of the first quad lies at s = 1/4, r = 2/4.
        const float s = 0.25f, r = 0.5f;
        const comms::cVec3 expect = (1 - s) * (1 - r) * points[0] + s * (1 - r) * points[1] + s * r * points[2] +
                                    (1 - s) * r * points[3];
        bool found = false;
        for (int v = 6; v < m.Verts.NValues; ++v) found = found || comms::cVec3::Distance(Pos(m, v), expect) < 1e-5f;
        EXPECT_TRUE(found);
    }
}

TEST(SubdivideQuadMesh, BothFacesOfASharedSideWriteTheSameSmoothCurve) {
    // Uprights of equal length, so the first quad alone gets the same counts as with its
    // neighbour; the shared side's points must not move when the neighbour writes them again.
    const std::vector<comms::cVec3> points = {{0, 0, 0}, {3, 0, 1}, {3, 3, 1}, {0, 3, 0}, {6, 0, 0}, {6, 3, 0}};
    const auto bend = [](PolyMesh& m) {
        for (int v = 0; v < m.Normals.NValues; ++v) m.Normals[v] = comms::cVec3(0.4f * float(v % 3) - 0.4f, 0.1f * float(v), 1).ToNormal();
    };
    PolyMesh alone, both;
    BuildQuads(alone, points, {{0, 1, 2, 3}});
    BuildQuads(both, points, {{0, 1, 2, 3}, {1, 4, 5, 2}});
    bend(alone);
    bend(both);
    alone.SubdivideQuadMesh(1.0f, true);
    both.SubdivideQuadMesh(1.0f, true);
    // Column W - 1 of the first quad's grid: its ring entries on the side from corner 1 to 2.
    int shared = 0;
    for (int v = 6; v < alone.Verts.NValues; ++v) {
        const comms::cVec3 p = Pos(alone, v);
        if (std::abs(p.x - 3) > 0.5f || std::abs(p.z - 1) > 0.5f) continue;
        bool matched = false;
        for (int w = 6; w < both.Verts.NValues; ++w) matched = matched || comms::cVec3::Distance(Pos(both, w), p) < 1e-5f;
        EXPECT_TRUE(matched) << p.x << " " << p.y << " " << p.z;
        ++shared;
    }
    EXPECT_GE(shared, 3);
}

TEST(SubdivideQuadMesh, AStripCarriesOneCountWhereverItsRingStarts) {
    // Six columns of vertices, bottom i and top 6 + i; the last two uprights are long. The
    // quads are listed so that the first upright made lies inside the strip and the far end's
    // links point away from it: a walk one way only would split the uprights into two rings.
    std::vector<comms::cVec3> points;
    const float top[6] = {1, 1, 1, 1, 3, 3};
    for (int i = 0; i < 6; ++i) points.push_back(comms::cVec3(float(i), 0, 0));
    for (int i = 0; i < 6; ++i) points.push_back(comms::cVec3(float(i), top[i], 0));
    const auto quad = [](int i) { return std::array<int, 4>{i, i + 1, 7 + i, 6 + i}; };
    PolyMesh m;
    BuildQuads(m, points, {quad(1), {11, 10, 4, 5}, quad(2), quad(3), quad(0)});
    m.SubdivideQuadMesh(1.5f, false);
    // Uprights average 10/6 -> one division everywhere; only the slanted quad is cut across.
    EXPECT_EQ(m.Faces.NValues, 4 * 2 + 4);
    EXPECT_EQ(m.Verts.NValues, 12 + 6 + 2 + 1);
    EXPECT_EQ(OpenEdges(m), 16) << "neighbouring grids meet along every shared side";
}

// Every cell of a quad takes its records and its visibility, the first keeping the quad's own.
TEST(SubdivideQuadMesh, EveryCellCarriesTheQuadsRecordsAndVisibility) {
    for (bool visible : {false, true}) {
        PolyMesh m;
        BuildGrid(m, 1, 1, 0);
        OneFace& f = m.Faces[0];
        f.MtlIdx = 4;
        f.ObjIdx = 3;
        f.RTIdx = 1;
        f.UVSetIdx = 2;
        f.Visible = visible;
        m.SubdivideQuadMesh(0.4f, false);
        ASSERT_EQ(m.Faces.NValues, 9) << visible;
        for (int k = 0; k < 9; ++k) {
            const OneFace& cell = m.Faces[k];
            EXPECT_EQ(cell.MtlIdx, 4) << k;
            EXPECT_EQ(cell.ObjIdx, 3) << k;
            EXPECT_EQ(cell.RTIdx, 1) << k;
            EXPECT_EQ(cell.UVSetIdx, 2) << k;
            EXPECT_EQ(cell.Visible, visible) << k;
        }
    }
}

// A tiny target length asks for more cells than anything can hold: the counts stop at 256
// divisions, a grid of 258 x 258 points.
TEST(SubdivideQuadMesh, ATinyTargetLengthIsCappedNotOverflowed) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 0);
    m.SubdivideQuadMesh(1e-30f, false);
    EXPECT_EQ(m.Faces.NValues, 257 * 257);
    EXPECT_EQ(m.Verts.NValues, 258 * 258);
    // The last interior point made: column and row 256 of 257.
    const comms::cVec3 last = Pos(m, m.Verts.NValues - 1);
    EXPECT_NEAR(last.x, 256.0f / 257, 1e-6f);
    EXPECT_NEAR(last.y, 256.0f / 257, 1e-6f);
}

TEST(SubdivideQuadMesh, ANonPositiveLengthChangesNothing) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 0);
    const std::string normals = Bytes(m.Normals);
    m.SubdivideQuadMesh(0.0f, true);
    EXPECT_EQ(m.Faces.NValues, 1);
    EXPECT_EQ(Bytes(m.Normals), normals);
}

} // namespace
