// Ptex mapping of subdivided quad meshes: the sub-face grids, the texel size search and the
// resolution rule, records from a Ptex file (clamped, or refused when their count is wrong),
// fresh corners inside each base face's patch, and faces that are not quads.
#include "tests/paint/texels/PtexFixture.h"

#include "ClassEngine/containers/cList.h"
#include "framework/meshes/PtexQuad.h"
#include "framework/platform/cLog.h"
#include "paint/texels/PtexResolution.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using ptextest::BuildRow;
using ptextest::Ring;
using Records = comms::cList<comms::PtexQuad>;

// The copy into a vector gives the tests element-wise comparison and readable failure output from
// gtest.
std::vector<int> Items(const comms::cList<int>& list) {
    return std::vector<int>(list.m_List, list.m_List + list.Count());
}

// Sets the two sizes of each record and nothing else. The result has to be held in a named
// variable, because the mapping calls are also used to write into the records.
Records Make(std::initializer_list<std::pair<int, int>> sizes) {
    Records r;
    for (const auto& [u, v] : sizes) {
        comms::PtexQuad q;
        q.ResU = u;
        q.ResV = v;
        r.Add(q);
    }
    return r;
}

TEST(PtexResolution, TheSearchSettlesOnTheBudgetAndTheRuleClampsAndRounds) {
    const std::vector<PtexQuadExtent> unit = {{2, 2, 1}};
    std::vector<long long> trace;
    // The trace holds the texel totals the search met: 4096 is 64 x 64 and 16384 is 128 x 128.
    // With sizes limited to powers of two there is no total between them, so the search swings
    // between the two and must end on the one within the budget.
    const float d = PtexSearchDivisor(unit, 4, 4096, &trace);
    EXPECT_EQ(trace, (std::vector<long long>{4096, 16384, 16384, 4096, 16384, 4096}));
    int ru = 0, rv = 0;
    // The divisor is enlarged by 1.22 before the rule is applied, and the rounding absorbs it: any
    // size from 49 to 96 becomes 64.
    PtexResolution(unit[0], float(double(d) * 1.22), ru, rv);
    EXPECT_EQ(ru, 64);
    EXPECT_EQ(rv, 64);

    struct Case {
        PtexQuadExtent q;
        float divisor;
        int ru, rv;
    };
    // A size starts as extent / divisor, so 2 / (1/50) = 100, and then becomes a power of two. It
    // goes up only when it exceeds one and a half times the lower power: 200 is above 3 x 128 / 2
    // = 192 and gives 256, while exactly 6 stays at 4.
    const Case cases[] = {
        {{2, 2, 1}, 1e-6f, 256, 256},     // clamped at 256 n
        {{2, 2, 2}, 1e-6f, 512, 512},
        {{2, 2, 4}, 100, 8, 8},           // at least 2 n
        {{2, 2.4f, 1}, 1.0f / 50, 128, 128},  // near-square extents even out: 110 each
        {{2, 4, 1}, 1.0f / 50, 128, 256},     // 100 and 200
        {{12, 13, 1}, 1, 16, 16},         // 12.5 -> 13 rounds to 16; 3 x 8 / 2 = 12 < 13
        {{6, 6, 1}, 1, 4, 4},             // 6 -> 4: 3 x 4 / 2 = 6
        {{0, 0, 1}, 0, 2, 2},             // 0 / 0 is no number: the least size
    };
    for (const Case& c : cases) {
        PtexResolution(c.q, c.divisor, ru, rv);
        EXPECT_EQ(ru, c.ru) << c.q.L1 << " x " << c.q.L2 << " / " << c.divisor;
        EXPECT_EQ(rv, c.rv) << c.q.L1 << " x " << c.q.L2 << " / " << c.divisor;
    }
}

class PtexMapping : public ptextest::PageSide {
protected:
    // CPMS is global and outlives the fixture, so it is pointed back at the scene mesh before m is
    // destroyed, whatever the test left in it.
    void TearDown() override {
        ptextest::PageSide::TearDown();
        CPMS = &PMS;
    }
    // Returns the whole log, earlier tests' lines included. A caller notes the length first and
    // looks only at the text added after it.
    static std::string LogText() { return comms::cLog::GetLog()->m_Str; }
    PolyMesh m;
};

TEST_F(PtexMapping, SubFaceListsFollowTheNumberingOfDividedQuads) {
    BuildRow(m, 1, 2);
    m.CreateSubFaceList(m.SubFaceLists);
    ASSERT_EQ(m.SubFaceLists.NValues, 1);
    const SubFaceList& L = *m.SubFaceLists[0];
    EXPECT_EQ(L.CellsU, 4);
    EXPECT_EQ(L.CellsV, 4);
    // The list runs row by row over the 4 x 4 cells, while the ids follow the order of division,
    // so neighbouring cells rarely have consecutive ids.
    EXPECT_EQ(Items(L.SubFaces), ptextest::CellIds(0, 1, 2));
    EXPECT_EQ(L.GridCorner.Count(), 25);
    EXPECT_EQ(L.GridPos.Count(), 25);
    EXPECT_EQ(L.GridNormal.Count(), 25);
    // The fixture's corner of grid point (r, c) is r x 5 + c, on vertex and normal of that number.
    for (int g = 0; g < 25; ++g) {
        EXPECT_EQ(L.GridCorner[g], g);
        EXPECT_EQ(L.GridPos[g], g);
        EXPECT_EQ(L.GridNormal[g], g);
    }

    PolyMesh two;
    BuildRow(two, 2, 1);
    two.CreateSubFaceList(two.SubFaceLists);
    ASSERT_EQ(two.SubFaceLists.NValues, 2);
    // The first cell keeps the base's id 1; its other three cells come after the two bases and the
    // three cells of base 0, at 2 + 3 x 1 = 5, 6 and 7.
    EXPECT_EQ(Items(two.SubFaceLists[1]->SubFaces), (std::vector<int>{1, 5, 6, 7}));
    EXPECT_EQ(two.SubFaceLists[1]->CellsU, 2);

    // An empty mesh must give an empty list rather than fail.
    PolyMesh none;
    none.CreateSubFaceList(none.SubFaceLists);
    EXPECT_EQ(none.SubFaceLists.NValues, 0);
}

TEST_F(PtexMapping, AUnitQuadGetsSixtyFourSquaredOrTheClampAndItsCornersLieInThePatch) {
    struct Case {
        int texels;
        int side;
    };
    // 4096 texels on one face are 64 x 64. A million would ask for about 1000 a side, which the
    // limit of 256 for an undivided face cuts down.
    for (const Case c : {Case{4096, 64}, Case{1000000, 256}}) {
        PolyMesh mesh;
        BuildRow(mesh, 1, 0);
        // An empty record list means that no file sizes exist, so the texel budget decides; it
        // does not count as a list of the wrong length.
        Records none;
        mesh.AssignPtexMapping(none, c.texels, false);
        const OneFace& f = mesh.Faces[0];
        EXPECT_EQ(f.TexW, c.side) << c.texels;
        EXPECT_EQ(f.TexH, c.side) << c.texels;
        ASSERT_NE(f.Points, nullptr);
        ASSERT_EQ(mesh.RenderTargets.NValues, 1);
        const MRenderTarget& rt = *mesh.RenderTargets[0];
        EXPECT_EQ(rt.rtSizeX, 2048);
        // The patch occupies one more texel on each side than the face has: 66 x 66 bits for 64,
        // 258 x 258 for 256.
        EXPECT_EQ(ptextest::SetBits(rt, 0, 0, 2048, 2048), (c.side + 2) * (c.side + 2)) << c.texels;
        EXPECT_EQ(f.RTIdx, 0);
        EXPECT_EQ(f.UVSetIdx, 0);
        EXPECT_EQ(f.MtlIdx, 0);
        const std::vector<unsigned> ring = Ring(mesh, 0);
        ASSERT_EQ(ring.size(), 4u);
        // The patch starts at the page's origin, so its one-texel margin puts the face at texels 1
        // to 1 + side. Division by 2048 is exact in a float, which allows the comparisons without
        // tolerance.
        const float lo = 1.0f / 2048, hi = float(1 + c.side) / 2048;
        const float u[4] = {lo, hi, hi, lo}, v[4] = {lo, lo, hi, hi};
        for (int k = 0; k < 4; ++k) {
            const VertexUV& corner = mesh.UVVerts[int(ring[size_t(k)])];
            EXPECT_EQ(corner.u, u[k]) << k;
            EXPECT_EQ(corner.v, v[k]) << k;
            EXPECT_EQ(corner.U0, u[k]) << k;
            EXPECT_EQ(corner.V0, v[k]) << k;
        }
        EXPECT_EQ(mesh.CurrLayer, 1);
        // The mesh dies at the end of this pass, so the global pointer must not be left on it.
        EXPECT_EQ(CPMS, &PMS);
    }
}

TEST_F(PtexMapping, FileRecordsGiveTheSizeClampedToWhatTheGridHolds) {
    struct Case {
        int resU, resV;
        int levels;
        int texW, texH;  // of each sub-face
    };
    // A record covers a whole base face and is shared out over n = 2^levels cells a side: 32 / 2 =
    // 16 and 16 / 2 = 8. Clamping comes before the division, so 0 becomes 4 and then 2 per cell.
    // The 7 stays 7: file sizes are not rounded to powers of two.
    const Case cases[] = {
        {32, 16, 1, 16, 8},
        {0, 100000, 1, 2, 256},   // clamped into [4, 512] for n = 2
        {100000, 0, 0, 256, 2},   // [2, 256] for n = 1
        {-5, 7, 0, 2, 7},
    };
    for (const Case& c : cases) {
        PolyMesh mesh;
        BuildRow(mesh, 1, c.levels);
        Records records = Make({{c.resU, c.resV}});
        mesh.AssignPtexMapping(records, 4096, false);
        const SubFaceList& L = *mesh.SubFaceLists[0];
        for (int f : Items(L.SubFaces)) {
            EXPECT_EQ(mesh.Faces[f].TexW, c.texW) << c.resU << " x " << c.resV << " face " << f;
            EXPECT_EQ(mesh.Faces[f].TexH, c.texH) << c.resU << " x " << c.resV << " face " << f;
        }
    }
}

TEST_F(PtexMapping, ARecordListOfTheWrongCountIsRefusedBeforeAnythingChanges) {
    BuildRow(m, 2, 0);
    // Corners and ring are copied beforehand, since a refusal must leave the mesh exactly as it
    // was, not merely without targets.
    const std::vector<VertexUV> corners(m.UVVerts.Values, m.UVVerts.Values + m.UVVerts.NValues);
    const std::vector<unsigned> ring = Ring(m, 1);
    const size_t logBefore = LogText().size();
    Records shorter = Make({{8, 8}});
    m.AssignPtexMapping(shorter, 4096, false);
    const std::string said = LogText().substr(logBefore);
    EXPECT_NE(said.find("1 records for 2 base faces"), std::string::npos) << said;
    EXPECT_EQ(m.SubFaceLists.NValues, 0);
    EXPECT_EQ(m.RenderTargets.NValues, 0);
    EXPECT_EQ(m.Materials.NValues, 0);
    ASSERT_EQ(m.UVVerts.NValues, int(corners.size()));
    // Comparing bytes catches a change in any field of a corner, not just in its UVs.
    EXPECT_EQ(std::memcmp(m.UVVerts.Values, corners.data(), corners.size() * sizeof(VertexUV)), 0);
    EXPECT_EQ(Ring(m, 1), ring);
    EXPECT_EQ(m.Faces[0].Points, nullptr);

    // Too many records are refused as well. The same mesh can be used again because the first
    // refusal left it untouched.
    Records longer = Make({{8, 8}, {8, 8}, {8, 8}});
    m.AssignPtexMapping(longer, 4096, false);
    EXPECT_EQ(m.SubFaceLists.NValues, 0);
}

TEST_F(PtexMapping, BaseFacesOwnTheirCornersAndGridPointsFollowThePatch) {
    BuildRow(m, 2, 1);
    // The row has 5 x 3 = 15 shared corners. Mapping replaces them with 2 x 9 = 18, because the
    // three on the common border are needed once per base.
    const int before = m.UVVerts.NValues;
    // Subdivision records naming corners: the centre corner of base 0 from its first corner.
    m.SubdRecords.Add(SubdRecord{6, 0, 1.0f});
    Records none;
    m.AssignPtexMapping(none, 4096, false);
    EXPECT_EQ(m.UVVerts.NValues, 2 * 9) << "a fresh 3 x 3 grid per base face, nothing else";
    EXPECT_NE(m.UVVerts.NValues, before);

    std::set<unsigned> owned[2];
    for (int b = 0; b < 2; ++b) {
        const SubFaceList& L = *m.SubFaceLists[b];
        const int n = L.CellsU;
        // The literal grid indices below (2, 6 and 8) are right only for a 3 x 3 grid.
        ASSERT_EQ(n, 2);
        const int rt = m.Faces[b].RTIdx;
        ASSERT_GE(rt, 0);
        const float W = float(m.RenderTargets[rt]->rtSizeX);
        for (int f : Items(L.SubFaces)) {
            for (unsigned c : Ring(m, f)) owned[b].insert(c);
            EXPECT_EQ(m.Faces[f].RTIdx, rt);
        }
        const VertexUV& first = m.UVVerts[L.GridCorner[0]];
        const VertexUV& last = m.UVVerts[L.GridCorner[8]];
        // Two cells lie side by side in the patch, so the grid's first and last corners are 2 x
        // TexW texels apart, margin excluded.
        const int side = 2 * m.Faces[b].TexW;
        for (int r = 0; r <= n; ++r)
            for (int c = 0; c <= n; ++c) {
                const VertexUV& corner = m.UVVerts[L.GridCorner[r * (n + 1) + c]];
                // Inner grid points are spaced evenly between the patch's end corners. With n = 2
                // the halving is exact, so equality can be tested directly.
                EXPECT_EQ(corner.u, first.u + (last.u - first.u) * float(c) / float(n));
                EXPECT_EQ(corner.v, first.v + (last.v - first.v) * float(r) / float(n));
                EXPECT_EQ(corner.PosIndex, L.GridPos[r * (n + 1) + c]);
            }
        EXPECT_EQ(last.u - first.u, float(side) / W);
        // The base face's ring names the grid's corner points.
        DynArray<unsigned int, 15> base;
        hash_context ctx;
        m.BaseFaceVerts.start_scan(unsigned(b), ctx);
        while (const unsigned* e = m.BaseFaceVerts.next(ctx)) base.Add(*e);
        // Four corners plus the closing repeat of the first. They go round the grid, so index 8
        // comes before 6.
        ASSERT_EQ(base.NValues, 5);
        EXPECT_EQ(int(base[0]), L.GridCorner[0]);
        EXPECT_EQ(int(base[1]), L.GridCorner[2]);
        EXPECT_EQ(int(base[2]), L.GridCorner[8]);
        EXPECT_EQ(int(base[3]), L.GridCorner[6]);
        EXPECT_EQ(base[4], base[0]);
    }
    // A corner holds a single UV position and so cannot lie in two patches.
    for (unsigned c : owned[0]) EXPECT_EQ(owned[1].count(c), 0u) << "corner " << c << " shared across bases";
    // Vertex 2 lies on the border of both bases: a corner in each patch.
    std::vector<float> us;
    for (int i = 0; i < m.UVVerts.NValues; ++i)
        if (m.UVVerts[i].PosIndex == 2) us.push_back(m.UVVerts[i].u);
    ASSERT_EQ(us.size(), 2u);
    EXPECT_NE(us[0], us[1]);

    // Corner ids 6 and 0 name different corners after the rebuild, so the record must be
    // renumbered. The vertex behind each id shows whether it still means the same point.
    ASSERT_EQ(m.SubdRecords.NValues, 1);
    const SubdRecord& rec = m.SubdRecords[0];
    EXPECT_EQ(m.UVVerts[int(rec.Target)].PosIndex, 6) << "records follow their vertices";
    EXPECT_EQ(m.UVVerts[int(rec.Source)].PosIndex, 0);
}

// The UV edges are those of the new corners: inside a patch the cells share their corners, and
// every side on a patch's rim is a border, also where the next base face lies beyond it.
TEST_F(PtexMapping, OnlyTheRimsOfThePatchesAreTextureBorders) {
    BuildRow(m, 2, 1);
    Records none;
    m.AssignPtexMapping(none, 4096, false);
    // Bits of sides 0 bottom, 1 right, 2 top, 3 left, per cell row by row; the same for both
    // bases, base 0 lying left of base 1.
    const int expected[4] = {0x9, 0x3, 0xC, 0x6};
    for (int b = 0; b < 2; ++b) {
        const std::vector<int> cells = Items(m.SubFaceLists[b]->SubFaces);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(m.Faces[cells[size_t(k)]].UVBorder, expected[k]) << "base " << b << " cell " << k;
    }
}

TEST_F(PtexMapping, FacesThatAreNotQuadsKeepValidCorners) {
    BuildRow(m, 1, 0);
    // A triangle base face 1 with corners of its own.
    const int p[3] = {int(m.AddVertexPos(comms::cVec3(5, 5, 0))), int(m.AddVertexPos(comms::cVec3(6, 5, 0))),
                      int(m.AddVertexPos(comms::cVec3(5, 6, 0)))};
    std::vector<VertexUV> tri;
    for (int k = 0; k < 3; ++k) {
        VertexUV c{};
        c.PosIndex = p[k];
        c.u = c.U0 = 0.1f * float(k + 1);
        c.v = c.V0 = 0.7f;
        tri.push_back(c);
    }
    std::vector<unsigned> ids;
    for (VertexUV& c : tri) ids.push_back(m.AddVertexUV(&c));
    // Both rings are stored closed, with the first corner repeated at the end; Ring returns three
    // entries for them.
    for (unsigned c : {ids[0], ids[1], ids[2], ids[0]}) {
        m.AddFaceVertex(1, c);
        m.BaseFaceVerts.add(1, c);
    }
    // The parent list is indexed by face, so this entry makes face 1 its own base.
    m.ParentList.Add(1);
    Records none;
    m.AssignPtexMapping(none, 4096, false);

    // Ids may change when the corners are rebuilt, so the ring is read afresh and checked by
    // vertex and UV instead of by the old ids.
    const std::vector<unsigned> ring = Ring(m, 1);
    ASSERT_EQ(ring.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_LT(ring[size_t(k)], unsigned(m.UVVerts.NValues));
        const VertexUV& c = m.UVVerts[int(ring[size_t(k)])];
        EXPECT_EQ(c.PosIndex, p[k]);
        EXPECT_EQ(c.u, tri[size_t(k)].u);
        EXPECT_EQ(c.V0, 0.7f);
    }
    hash_context ctx;
    m.BaseFaceVerts.start_scan(1u, ctx);
    EXPECT_EQ(*m.BaseFaceVerts.next(ctx), ring[0]) << "the base ring names the same copies";
    EXPECT_EQ(m.Faces[0].TexW, 64) << "the quad is mapped as usual";
}

TEST_F(PtexMapping, AMeshWithoutBaseQuadsStaysAsItIs) {
    for (int k = 0; k < 3; ++k) {
        // The points (k, k squared) do not lie on one line, so the triangle has an area.
        m.AddVertexPos(comms::cVec3(float(k), float(k * k), 0));
        VertexUV c{};
        c.PosIndex = k;
        m.AddVertexUV(&c);
    }
    for (unsigned c : {0u, 1u, 2u, 0u}) {
        // With only this triangle there is nothing to map, so corners, ring and targets must all
        // stay as they are, without even an empty page being added.
        m.AddFaceVertex(0, c);
        m.BaseFaceVerts.add(0, c);
    }
    m.ParentList.Add(0);
    Records none;
    m.AssignPtexMapping(none, 4096, false);
    EXPECT_EQ(m.UVVerts.NValues, 3);
    EXPECT_EQ(Ring(m, 0), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(m.RenderTargets.NValues, 0);
}

TEST_F(PtexMapping, TheOnePatchPerFaceVariantPaintsItsTestPattern) {
    BuildRow(m, 2, 0);
    // The base rings are cleared so that the check at the end sees only those this variant builds
    // itself.
    m.BaseFaceVerts.reset();
    Records records = Make({{8, 4}, {4, 4}});
    m.AssignPtexMapping2(records, 4096, false);
    EXPECT_EQ(m.SubFaceLists.NValues, 0);
    EXPECT_EQ(m.UVVerts.NValues, 8) << "four fresh corners per quad";
    const OneFace& f = m.Faces[0];
    EXPECT_EQ(f.TexW, 8);
    EXPECT_EQ(f.TexH, 4);
    // The records are output here too: the call fills 8 x 4 = 32 texels into the first one.
    ASSERT_EQ(records[0].Texels.Count(), 32);
    // Texel (x, y): byte 1 = 255 x / w, byte 2 = 255 y / h, byte 3 = 255.
    EXPECT_EQ(unsigned(records[0].Texels[3 + 2 * 8]), 0xFF000000u | (127u << 16) | (95u << 8));
    // The pattern goes to layer 0, and the lookup does not create the layer, so a null result
    // means that nothing was painted.
    const OneFaceLayer* layer = m.GetSomeLayer(0, 0, false);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Points[3 + 2 * 8].Color, 0xFF000000u | (127u << 16) | (95u << 8));
    EXPECT_EQ(m.BaseFaceVerts.size(1), 5) << "every quad is its own base face";
}

} // namespace
