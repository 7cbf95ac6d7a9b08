// One division step of faces: edge points shared with neighbours, quads around the centre,
// the blend records of made corners, and the face numbering through one division.
#include "SubdivisionFixture.h"
#include "paint/mesh/SubdCell.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;
using subdivtest::DivideAll;
using subdivtest::Pos;

// Sum of the record weights per made corner.
std::map<unsigned, float> WeightSums(PolyMesh& m) {
    std::map<unsigned, float> sums;
    for (int k = 0; k < m.SubdRecords.NValues; ++k) sums[m.SubdRecords[k].Target] += m.SubdRecords[k].Weight;
    return sums;
}

TEST(FaceDivision, ALoneQuadBecomesFourQuadsAroundItsCentre) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 0);
    m.Faces[0].MtlIdx = 3;
    m.Faces[0].RTIdx = 2;
    const comms::cList<unsigned char> kinds = DivideAll(m);
    ASSERT_EQ(m.Verts.NValues, 9);
    ASSERT_EQ(kinds.Count(), 9);
    const unsigned char expected[9] = {0, 0, 0, 0, 1, 1, 1, 1, 2};
    for (int v = 0; v < 9; ++v) EXPECT_EQ(kinds[v], expected[v]) << v;
    EXPECT_EQ(m.Faces.NValues, 4);
    EXPECT_EQ(m.SubdRecords.NValues, 12);
    int halves = 0, quarters = 0;
    for (int k = 0; k < m.SubdRecords.NValues; ++k) {
        halves += m.SubdRecords[k].Weight == 0.5f;
        quarters += m.SubdRecords[k].Weight == 0.25f;
    }
    EXPECT_EQ(halves, 8);
    EXPECT_EQ(quarters, 4);
    for (const auto& s : WeightSums(m)) EXPECT_FLOAT_EQ(s.second, 1.0f);
    // The centre lies in the middle with the averaged texture coordinates.
    const comms::cVec3 c = Pos(m, 8);
    EXPECT_FLOAT_EQ(c.x, 0.5f);
    EXPECT_FLOAT_EQ(c.y, 0.5f);
    const VertexUV& centre = m.UVVerts[m.UVVerts.NValues - 1];
    EXPECT_EQ(centre.PosIndex, 8);
    EXPECT_FLOAT_EQ(centre.u, 0.5f);
    EXPECT_FLOAT_EQ(centre.V0, 0.5f);
    for (int f = 0; f < 4; ++f) {
        const OneFace& face = m.Faces[f];
        EXPECT_EQ(face.Level, 1);
        EXPECT_EQ(face.MtlIdx, 3);
        EXPECT_EQ(face.RTIdx, 2);
        const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, unsigned(f));
        ASSERT_EQ(ring.size(), 5u) << f;
        EXPECT_EQ(ring.front(), ring.back());
    }
    // The first child keeps the divided face's first corner, as the grid's top left.
    EXPECT_EQ(EntriesOf(m.FaceVerts, 0u).front(), 0u);
    for (int v = 4; v < 9; ++v) EXPECT_EQ(m.Verts[v].Level, 1);
    // Every edge of the four quads is registered once per face: 4 outer halves x 2, 4 inner x 2.
    int edges = 0;
    for (unsigned a = 0; a < 9; ++a)
        for (unsigned b = a + 1; b < 9; ++b) edges += m.EdgeFaces.size(DWORDS2{a, b});
    EXPECT_EQ(edges, 16);
}

TEST(FaceDivision, NeighboursShareTheEdgePointUnlessASeamSplitsTheCorners) {
    for (bool seam : {false, true}) {
        PolyMesh m;
        BuildGrid(m, 2, 1, 0);
        if (seam) {
            // Face 1 gets its own corners on the shared edge (vertices 1 and 4).
            std::vector<unsigned> ring = EntriesOf(m.FaceVerts, 1u);
            for (unsigned& c : ring) {
                if (m.UVVerts[int(c)].PosIndex != 1 && m.UVVerts[int(c)].PosIndex != 4) continue;
                VertexUV copy = m.UVVerts[int(c)];
                copy.u += 0.25f;
                c = m.AddVertexUV(&copy);
            }
            m.RemoveFace(1);
            for (unsigned c : ring) m.AddFaceVertex(1, c);
            m.FinalizeFace(1);
        }
        const int corners = m.UVVerts.NValues, normals = m.Normals.NValues;
        comms::cList<unsigned char> kinds;
        kinds.Add(0, m.Verts.NValues);
        m.DivideEdge(1, 4, false, kinds);
        EXPECT_EQ(m.Verts.NValues, 7) << seam;
        EXPECT_EQ(m.Normals.NValues, normals + 1) << seam;
        EXPECT_EQ(m.UVVerts.NValues, corners + (seam ? 2 : 1)) << seam;
        EXPECT_EQ(m.SubdRecords.NValues, seam ? 4 : 2);
        EXPECT_EQ(m.EdgeFaces.size(DWORDS2{1, 4}), 0);
        EXPECT_EQ(EntriesOf(m.FaceVerts, 0u).size(), 6u);
        EXPECT_EQ(EntriesOf(m.FaceVerts, 1u).size(), 6u);
    }
}

TEST(FaceDivision, ATriangleBecomesThreeQuadsAroundItsCentroid) {
    PolyMesh m;
    subdivtest::BuildTriangle(m);
    DivideAll(m);
    ASSERT_EQ(m.Faces.NValues, 3);
    for (int f = 0; f < 3; ++f) {
        const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, unsigned(f));
        ASSERT_EQ(ring.size(), 5u) << f;
        EXPECT_EQ(m.UVVerts[int(ring[0])].PosIndex, 6) << "each quad starts at the centre";
    }
    EXPECT_FLOAT_EQ(Pos(m, 6).x, 1.0f);
    EXPECT_FLOAT_EQ(Pos(m, 6).y, 1.0f);
    for (const auto& s : WeightSums(m)) EXPECT_FLOAT_EQ(s.second, 1.0f);
}

TEST(FaceDivision, ASecondDivisionRefinesEveryFaceAndLeavesSplitHalvesAlone) {
    PolyMesh m;
    BuildGrid(m, 2, 1, 0);
    DivideAll(m);
    ASSERT_EQ(m.Faces.NValues, 8);
    const int verts = m.Verts.NValues;
    EXPECT_EQ(verts, 6 + 7 + 2);
    comms::cList<unsigned char> kinds = DivideAll(m);
    EXPECT_EQ(m.Faces.NValues, 32);
    for (int f = 0; f < 32; ++f) EXPECT_EQ(m.Faces[f].Level, 2) << f;
    // A 4 x 8 grid of quads has 5 x 9 vertices.
    EXPECT_EQ(m.Verts.NValues, 45);
    EXPECT_EQ(kinds.Count(), 45);

    // A face whose neighbour is one step further meets its halves and does not split them.
    PolyMesh n;
    BuildGrid(n, 2, 1, 0);
    comms::cList<unsigned char> k;
    k.Add(0, n.Verts.NValues);
    n.DivideFace(0, false, k, false);
    const int before = n.Verts.NValues;
    n.DivideFace(1, false, k, false);
    EXPECT_EQ(n.Verts.NValues, before + 4) << "three new edge points and a centre";
    EXPECT_EQ(n.Faces.NValues, 8);
}

TEST(FaceDivision, AFaceWithOwnCornersButNoHalvesStaysAsItIs) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 0);
    // Two corners two levels above the face: no edge is split and no corner is a half.
    m.Verts[1].Level = 2;
    m.Verts[2].Level = 2;
    const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, 0u);
    comms::cList<unsigned char> kinds;
    kinds.Add(0, m.Verts.NValues);
    m.DivideFace(0, false, kinds, false);
    EXPECT_EQ(EntriesOf(m.FaceVerts, 0u), ring);
    EXPECT_EQ(m.Faces.NValues, 1);
    EXPECT_EQ(m.Verts.NValues, 4);
    EXPECT_EQ(m.EdgeFaces.size(DWORDS2{0, 1}), 1) << "its edges stay registered";
}

// The centre's blend records give its texture point: one record per own corner (a corner at
// most at the face's level) of weight 1/k, also when own corners and halves differ in number.
TEST(FaceDivision, TheCentreIsBlendedFromEachOwnCornerOnce) {
    struct Case {
        const char* what;
        int levels[4];  // of the ring's corners
        size_t own;
    };
    const Case cases[] = {
        {"a plain quad", {0, 0, 0, 0}, 4},
        {"a corner two levels up: three own corners, two halves", {0, 2, 0, 0}, 3},
        {"three corners one level up: one own corner, three halves", {0, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        PolyMesh m;
        BuildGrid(m, 1, 1, 0);
        const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, 0u);
        for (int k = 0; k < 4; ++k) {
            VertexUV& corner = m.UVVerts[int(ring[size_t(k)])];
            corner.u = corner.U0 = float(1 + k * k);  // distinct, so a lost or doubled record shows
            m.Verts[corner.PosIndex].Level = static_cast<unsigned char>(c.levels[k]);
        }
        comms::cList<unsigned char> kinds;
        kinds.Add(0, m.Verts.NValues);
        m.DivideFace(0, false, kinds, false);
        int centre = -1;
        for (int i = 0; i < m.UVVerts.NValues; ++i)
            if (kinds[m.UVVerts[i].PosIndex] == 2) centre = i;
        ASSERT_GE(centre, 0) << c.what;
        std::map<unsigned, float> weights;
        size_t records = 0;
        for (int r = 0; r < m.SubdRecords.NValues; ++r) {
            const SubdRecord& rec = m.SubdRecords[r];
            if (rec.Target != unsigned(centre)) continue;
            weights[rec.Source] += rec.Weight;
            ++records;
        }
        EXPECT_EQ(records, c.own) << c.what;
        EXPECT_EQ(weights.size(), c.own) << c.what;
        float u = 0;
        for (const auto& [source, w] : weights) {
            EXPECT_FLOAT_EQ(w, 1.0f / float(c.own)) << c.what;
            EXPECT_EQ(m.Verts[m.UVVerts[int(source)].PosIndex].Level, 0) << c.what;
            u += w * m.UVVerts[int(source)].u;
        }
        EXPECT_FLOAT_EQ(u, m.UVVerts[centre].u) << c.what;
    }
}

TEST(FaceDivision, InheritVisibleCarriesTheHiddenStateToAppendedFaces) {
    for (bool inherit : {false, true}) {
        PolyMesh m;
        BuildGrid(m, 1, 1, 0);
        m.Faces[0].Visible = false;
        comms::cList<unsigned char> kinds;
        kinds.Add(0, m.Verts.NValues);
        m.DivideFace(0, false, kinds, inherit);
        EXPECT_FALSE(m.Faces[0].Visible);
        for (int f = 1; f < 4; ++f) EXPECT_EQ(m.Faces[f].Visible, !inherit) << inherit;
    }
}

TEST(SubdCell, ChildrenFollowTheDivisionNumbering) {
    struct Case {
        std::vector<int> in;
        int base;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{5}, 10, {5, 25, 26, 27}},
        {{0, 1, 2, 3}, 4, {0, 4, 1, 7, 5, 6, 8, 9, 2, 10, 3, 13, 11, 12, 14, 15}},
        {{1, 2, 3}, 4, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        comms::cList<int> ids;
        for (int v : c.in) ids.Add(v);
        int base = c.base;
        SubdCell(ids, 0, base);
        std::vector<int> got;
        for (int i = 0; i < ids.Count(); ++i) got.push_back(ids[i]);
        EXPECT_EQ(got, c.out);
    }
    // The numbering is the one dividing every quad of a 2 x 2 grid produces.
    PolyMesh m;
    BuildGrid(m, 2, 2, 0);
    DivideAll(m);
    comms::cList<int> ids;
    for (int v : {0, 1, 2, 3}) ids.Add(v);
    int base = 4;
    SubdCell(ids, 0, base);
    // Output row r, column c covers the square of side 0.5 at (c, r) x 0.5: rows follow y.
    ASSERT_EQ(ids.Count(), 16);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::vector<unsigned> ring = EntriesOf(m.FaceVerts, unsigned(ids[r * 4 + c]));
            ASSERT_EQ(ring.size(), 5u);
            comms::cVec3 centre(0, 0, 0);
            for (int k = 0; k < 4; ++k) centre += Pos(m, m.UVVerts[int(ring[size_t(k)])].PosIndex) * 0.25f;
            EXPECT_FLOAT_EQ(centre.x, (c + 0.5f) * 0.5f) << r << " " << c;
            EXPECT_FLOAT_EQ(centre.y, (r + 0.5f) * 0.5f) << r << " " << c;
        }
}

} // namespace
