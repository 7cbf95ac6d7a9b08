/*
 * Checks the tangent and binormal that the builders write into each texture corner record, and the
 * normals that some of them rebuild. Most tests lay out a flat grid, give it texture coordinates
 * whose gradients can be worked out by hand, run a builder and compare the frames. The cases go
 * from unit frames and frames that keep their magnitude to seams, subdivided corners, inversion,
 * and frames taken from texel normals or from layer 0. The grid fixture also puts the global
 * normalisation option back to 0, since it would otherwise reach later tests.
 */
#include "tools/io/TangentSpace.h"

#include "paint/mesh/Bilinear.h"
#include "paint/texels/ModelPointsScope.h"
#include "tests/tools/io/SamplingFixture.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <functional>

using comms::cVec3;
using iotest::ExpectVec;

namespace {

// A 3 x 3 grid of unit quads whose corners get texture coordinates uv(x, y) of their position.
struct Grid : ::testing::Test {
    PolyMesh m;
    // The last 0 asks for faces without texels: these frames need only positions and texture
    // coordinates.
    void SetUp() override { meshtest::BuildGrid(m, 3, 3, 0); }
    void TearDown() override {
        AppOptions::TBN_Normalisation = 0;
        m.Clear(true);
    }
    // Both coordinate pairs of a corner are set alike, so the result does not depend on which pair
    // a builder reads.
    void MapUV(const std::function<void(float x, float y, float& u, float& v)>& uv) {
        for (int i = 0; i < m.UVVerts.NValues; ++i) {
            VertexUV& c = m.UVVerts[i];
            const VertexPos& p = m.Verts[c.PosIndex];
            uv(p.x, p.y, c.u, c.v);
            c.U0 = c.u;
            c.V0 = c.v;
        }
    }
    void ExpectEveryFrame(const cVec3& t, const cVec3& b) {
        for (int i = 0; i < m.UVVerts.NValues; ++i) {
            SCOPED_TRACE(i);
            ExpectVec(m.UVVerts[i].Tangent, t);
            ExpectVec(m.UVVerts[i].Binormal, b);
        }
    }
};

TEST_F(Grid, UnitFramesFollowTheTextureDirections) {
    struct Case {
        const char* name;
        std::function<void(float, float, float&, float&)> uv;
        // The directions in which u and v grow, at length 1 whatever the scale: with u = -x / 5
        // the tangent is (-1, 0, 0), not a fifth of it.
        cVec3 t, b;
    } cases[] = {
        {"plain", [](float x, float y, float& u, float& v) { u = x / 3, v = y / 3; }, cVec3(1, 0, 0), cVec3(0, 1, 0)},
        {"turned", [](float x, float y, float& u, float& v) { u = y / 3, v = -x / 3; }, cVec3(0, 1, 0),
         cVec3(-1, 0, 0)},
        {"mirrored", [](float x, float y, float& u, float& v) { u = -x / 5, v = y / 2; }, cVec3(-1, 0, 0),
         cVec3(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapUV(c.uv);
        CreateTangentSpace(m, m.FaceVerts, false, false);
        ExpectEveryFrame(c.t, c.b);
    }
}

TEST_F(Grid, UnitFramesAreOrthonormalWithTheBinormalLeading) {
    // A skewed texture: u grows along x and y, v along y.
    MapUV([](float x, float y, float& u, float& v) { u = (x + 0.5f * y) / 3, v = y / 3; });
    CreateTangentSpace(m, m.FaceVerts, false, false);
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        const VertexUV& c = m.UVVerts[i];
        EXPECT_NEAR(c.Tangent.Length(), 1, 1e-5f);
        EXPECT_NEAR(c.Binormal.Length(), 1, 1e-5f);
        EXPECT_NEAR(cVec3::Dot(c.Tangent, c.Binormal), 0, 1e-5f);
        EXPECT_NEAR(cVec3::Dot(c.Tangent, m.Normals[c.NormalIndex]), 0, 1e-5f);
        // v grows along y only: the binormal keeps that direction and the tangent gives way.
        ExpectVec(c.Binormal, cVec3(0, 1, 0));
        // The gradient of u points along (1, 0.5). Taking away its part along the binormal, 0.5 in
        // y, leaves the x axis.
        ExpectVec(c.Tangent, cVec3(1, 0, 0));
    }
}

TEST_F(Grid, KeptMagnitudesAreTheSummedGradientsMadeOrthogonalByTheOption) {
    MapUV([](float x, float y, float& u, float& v) { u = (x + 0.5f * y) / 3, v = y / 3; });
    // Per quad four fan triangles each give grad u = (1, 0.5) / 3 and grad v = (0, 1) / 3.
    const cVec3 gu = cVec3(4.0f / 3, 2.0f / 3, 0), gv = cVec3(0, 4.0f / 3, 0);
    struct Case {
        int option;
        // Option 2 keeps both sums as they are. Option 0 keeps the tangent and takes its direction
        // out of the binormal, giving (-8/15, 16/15, 0). Option 1 keeps the binormal, and the
        // tangent becomes (4/3, 0, 0).
        cVec3 t, b;
    } cases[] = {
        {2, gu, gv},
        {0, gu, gv - Unit(gu) * cVec3::Dot(gv, Unit(gu))},
        {1, gu - Unit(gv) * cVec3::Dot(gu, Unit(gv)), gv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The option is global and must be set before the build it is meant for.
        AppOptions::TBN_Normalisation = c.option;
        CreateTangentSpace(m, m.FaceVerts, false, true);
        // One frame is expected at every corner, though one quad meets at the grid's outer corners
        // and four at its inner ones: the magnitude does not grow with the number of quads.
        ExpectEveryFrame(c.t, c.b);
    }
}

TEST_F(Grid, BuildingTwiceGivesTheSameFrames) {
    MapUV([](float x, float y, float& u, float& v) { u = x / 3, v = y / 3; });
    CreateTangentSpace(m, m.FaceVerts, false, true);
    CreateTangentSpace(m, m.FaceVerts, false, true);
    // A second build that added to the frames of the first would give 8/3 here.
    ExpectEveryFrame(cVec3(4.0f / 3, 0, 0), cVec3(0, 4.0f / 3, 0));
    CreateTangentSpace(m);  // the form the resolution change calls
    ExpectEveryFrame(cVec3(4.0f / 3, 0, 0), cVec3(0, 4.0f / 3, 0));
}

TEST_F(Grid, ATableOfFaceZeroAloneOrAUnitBuildOverATexelStoreChangesNothing) {
    MapUV([](float x, float y, float& u, float& v) { u = x / 3, v = y / 3; });
    // A value that none of the builds here produces, so a frame that still has it was not written.
    const auto mark = [&] { iotest::SetFrames(m, cVec3(7, 7, 7), cVec3(7, 7, 7)); };
    mark();
    FaceCornerTable only0;
    for (unsigned c : meshtest::EntriesOf(m.FaceVerts, 0u)) only0.add(0u, c);
    CreateTangentSpace(m, only0, false, false);
    ExpectEveryFrame(cVec3(7, 7, 7), cVec3(7, 7, 7));
    // The whole table builds unit frames; with the current target keeping a texel store only the
    // magnitude-keeping build does.
    CreateTangentSpace(m, m.FaceVerts, false, false);
    ExpectEveryFrame(cVec3(1, 0, 0), cVec3(0, 1, 0));
    m.RenderTargets.Add(new MRenderTarget);
    m.RenderTargets[0]->Store = new ModelPointsScope;
    m.CurrRT = 0;
    // The build above has overwritten the marks, so they are set again.
    mark();
    CreateTangentSpace(m, m.FaceVerts, false, false);
    ExpectEveryFrame(cVec3(7, 7, 7), cVec3(7, 7, 7));
    CreateTangentSpace(m, m.FaceVerts, false, true);
    ExpectEveryFrame(cVec3(4.0f / 3, 0, 0), cVec3(0, 4.0f / 3, 0));
    // The test frees the store itself and clears the pointer before the fixture's TearDown clears
    // the mesh, which must not meet a store already deleted.
    delete m.RenderTargets[0]->Store;
    m.RenderTargets[0]->Store = nullptr;
}

TEST(TangentSeams, ACornerOnEachSideOfASeamGetsItsOwnFrame) {
    // Two quads sharing the edge x = 1; the right one's texture runs the other way, so the
    // shared vertices have one corner record per side.
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 1, 0);
    const int shared[2] = {1, 4};  // vertices (1, 0) and (1, 1)
    int right[2];
    for (int k = 0; k < 2; ++k) {
        // Copied by value because AddVertexUV appends to the same array. The copy keeps its
        // position and normal index, so both records belong to one vertex.
        VertexUV c = m.UVVerts[shared[k]];
        right[k] = int(m.AddVertexUV(&c));
    }
    // Face 1's ring becomes (1', 2, 5, 4', 1') with u = 1 - x.
    m.FaceVerts.del(1u, -1);
    for (unsigned c : {unsigned(right[0]), 2u, 5u, unsigned(right[1]), unsigned(right[0])}) m.FaceVerts.add(1u, c);
    for (int c : {right[0], 2, 5, right[1]}) {
        VertexUV& r = m.UVVerts[c];
        // This gives u = 1 at the seam and 0 at x = 2. The left side also has u = 1 at the seam,
        // so the two records there differ in their frames and not in their coordinates.
        r.u = r.U0 = 2 - m.Verts[r.PosIndex].x;
    }
    for (int c : {0, 1, 3, 4}) {
        VertexUV& r = m.UVVerts[c];
        r.u = r.U0 = m.Verts[r.PosIndex].x;
    }
    CreateTangentSpace(m, m.FaceVerts, false, false);
    for (int k = 0; k < 2; ++k) {
        ExpectVec(m.UVVerts[shared[k]].Tangent, cVec3(1, 0, 0));
        // If the two sides were summed, (1, 0, 0) and (-1, 0, 0) would cancel out.
        ExpectVec(m.UVVerts[right[k]].Tangent, cVec3(-1, 0, 0));
    }
    m.Clear(true);
}

TEST(TangentSubdivision, CornersMadeBySubdivisionTakeTheWeightedFramesOfTheirSources) {
    // Faces 0 and 1 are the base faces; face 2 (a copy of face 1 on corners of its own) stands
    // for what subdivision added, its corners expressed through face 0's corners.
    PolyMesh m;
    meshtest::BuildGrid(m, 3, 1, 0);
    // Read before the record is added, this is the index the new corner will get.
    const unsigned made = unsigned(m.UVVerts.NValues);
    VertexUV c = m.UVVerts[0];
    m.AddVertexUV(&c);
    // Each record names the made corner, a source corner and its weight. The two weights add up to
    // 1, so two equal unit frames give the same unit frame.
    m.SubdRecords.Add(SubdRecord{made, 0, 0.5f});
    m.SubdRecords.Add(SubdRecord{made, 1, 0.5f});
    // The table leaves out the mesh's last face. It needs more than face 0, as a table of that
    // face alone makes the build do nothing.
    FaceCornerTable base;
    for (unsigned f = 0; f < 2; ++f)
        for (unsigned k : meshtest::EntriesOf(m.FaceVerts, f)) base.add(f, k);
    m.Normals[0] = cVec3(5, 5, 5);  // rebuilt from the base faces
    CreateTangentSpace(m, base, false, false);
    ExpectVec(m.Normals[0], cVec3(0, 0, 1));
    ExpectVec(m.UVVerts[int(made)].Tangent, cVec3(1, 0, 0));
    ExpectVec(m.UVVerts[int(made)].Binormal, cVec3(0, 1, 0));
    m.Clear(true);
}

TEST_F(Grid, InvertingGivesTheDualBasisAndKeepsOrthonormalFrames) {
    m.UVVerts[0].Tangent = cVec3(1, 0, 0);
    m.UVVerts[0].Binormal = cVec3(0, 1, 0);
    m.UVVerts[1].Tangent = cVec3(2, 0, 0);
    m.UVVerts[1].Binormal = cVec3(1, 1, 0);
    m.UVVerts[2].Tangent = m.UVVerts[2].Binormal = cVec3(1, 0, 0);  // cannot be inverted
    // Copied first, because the inversion overwrites the frame it is checked against.
    const VertexUV skew = m.UVVerts[1];
    InvertTangentSpace(m);
    ExpectVec(m.UVVerts[0].Tangent, cVec3(1, 0, 0));
    ExpectVec(m.UVVerts[0].Binormal, cVec3(0, 1, 0));
    const VertexUV& d = m.UVVerts[1];
    // Each new vector has dot product 1 with its own old one and 0 with the other. For (2, 0, 0)
    // and (1, 1, 0) that gives (0.5, -0.5, 0) and (0, 1, 0).
    EXPECT_NEAR(cVec3::Dot(d.Tangent, skew.Tangent), 1, 1e-5f);
    EXPECT_NEAR(cVec3::Dot(d.Tangent, skew.Binormal), 0, 1e-5f);
    EXPECT_NEAR(cVec3::Dot(d.Binormal, skew.Tangent), 0, 1e-5f);
    EXPECT_NEAR(cVec3::Dot(d.Binormal, skew.Binormal), 1, 1e-5f);
    // Two parallel vectors span no plane, so the frame is left as it was.
    ExpectVec(m.UVVerts[2].Tangent, cVec3(1, 0, 0));
}

TEST(TangentFromBaseNormals, CornerNormalsBecomeTheTexelsBaseNormalsAndFramesLieInTheirPlane) {
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 2, 4);
    const cVec3 n0 = Unit(cVec3(0, 1, 1));
    // Twice the unit length, so the corner normals only match if the build normalises them. The
    // flat grid's own normal, (0, 0, 1), would not match either.
    for (int f = 0; f < 4; ++f) iotest::EditPoints(m, f, [&](SurfPoint3D& p, int, int) { p.BaseN = n0 * 2; });
    CreateTangentSpaceFromBasicNormals(m, false);
    for (int i = 0; i < m.Normals.NValues; ++i) ExpectVec(m.Normals[i], n0);
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        const VertexUV& c = m.UVVerts[i];
        ExpectVec(c.Tangent, cVec3(1, 0, 0));
        EXPECT_NEAR(cVec3::Dot(c.Binormal, n0), 0, 1e-5f);
        EXPECT_NEAR(c.Binormal.Length(), 1, 1e-5f);
        // Length and right angle still allow two opposite directions. The y axis laid into the
        // plane of n0 is (0, 0.5, -0.5) before scaling, so y must be positive.
        EXPECT_GT(c.Binormal.y, 0);
    }
    m.Clear(true);
}

TEST(TangentByLayer0, FramesFollowTheLayer0SurfaceAndTheVerticesStay) {
    // Layer 0 lifts the flat 2 x 1 grid onto the plane z = x.
    PolyMesh m;
    meshtest::BuildGrid(m, 2, 1, 4);
    for (int f = 0; f < 2; ++f) {
        // The base positions come first, because the layer below reads them to work out its own.
        iotest::PlaceOnQuad(m, f, f, 0, 0);
        iotest::FillLayer(m, f, 0, [&](int x, int y) {
            // Texels lie row by row, four to a row. The layer's vector is the surface point
            // itself, with x used again as the height.
            const cVec3 p = m.Faces[f].Points[x + 4 * y].Pos;
            return OneLayerPoint{cVec3(p.x, p.y, p.x), 0x808080u, 1, 0};
        });
    }
    std::vector<VertexPos> before(m.Verts.Values, m.Verts.Values + m.Verts.NValues);
    CreateTangentSpaceBYLayer0(m);
    for (int i = 0; i < m.Verts.NValues; ++i) {
        EXPECT_EQ(m.Verts[i].x, before[size_t(i)].x);
        // The lift changes z alone, so a vertex moved onto the layer's surface would show here:
        // the one at x = 2 would rise from 0 to 2.
        EXPECT_EQ(m.Verts[i].z, before[size_t(i)].z);
    }
    // On the plane z = x a step along x climbs as much as it advances, so the tangent is (1, 0, 1)
    // and the normal (-1, 0, 1), both scaled to length 1. The y axis is not tilted.
    const cVec3 up = Unit(cVec3(-1, 0, 1));
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        ExpectVec(m.Normals[m.UVVerts[i].NormalIndex], up);
        ExpectVec(m.UVVerts[i].Tangent, Unit(cVec3(1, 0, 1)));
        ExpectVec(m.UVVerts[i].Binormal, cVec3(0, 1, 0));
    }
    // This mesh has no fixture to empty it, so the test does so itself.
    m.Clear(true);
}

} // namespace
