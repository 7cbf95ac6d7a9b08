/*
 * Samples surface points and layer points at fractional places of a face and checks the blending,
 * the crossing to a neighbour and the answers when data is absent. The fixture's surface positions
 * encode face and texel, so a sampled x shows which texels went into it. Tests overwrite points or
 * layers with recognisable values first and then call one of the samplers, which differ in their
 * defaults, in whether they make normals unit length and in whether they create layer records. The
 * closing tests use the mesh's own members for positions, undo states and edges.
 */
#include "tools/io/FaceSampling.h"

#include "tests/tools/io/SamplingFixture.h"

#include <gtest/gtest.h>

using comms::cVec3;
using iotest::ExpectVec;

namespace {

// Two faces side by side (face 0 left of face 1), 4 x 4 texels each; texel (x, y) of face f at
// (100 f + x, y, 0).
struct TwoFaces : ::testing::Test {
    PolyMesh m;
    void SetUp() override { meshtest::BuildGrid(m, 2, 1, 4); }
    void TearDown() override { m.Clear(true); }
};

// A coordinate u falls at 4 u - 0.5 in texel units, since values sit at texel centres: u = 1.25 /
// 4 gives 0.75, a blend of a quarter of texel 0 and three quarters of texel 1.
TEST_F(TwoFaces, ATexelCentreGivesThatTexelAndPointsBetweenBlendBilinearly) {
    struct Case {
        float u, v;
        cVec3 pos;
    } cases[] = {
        {0.5f / 4, 0.5f / 4, cVec3(0, 0, 0)},
        {2.5f / 4, 1.5f / 4, cVec3(2, 1, 0)},
        {2.0f / 4, 1.5f / 4, cVec3(1.5f, 1, 0)},
        {1.25f / 4, 2.25f / 4, cVec3(0.75f, 1.75f, 0)},
    };
    for (const Case& c : cases) {
        cVec3 p;
        // Outputs that are not wanted are passed as null.
        GetInterpSurfPointAll(m, 0, c.u, c.v, &p, nullptr, nullptr, nullptr, nullptr, nullptr);
        ExpectVec(p, c.pos);
    }
}

TEST_F(TwoFaces, AnEdgeWithANeighbourBlendsItsNearestColumnAndAnOpenEdgeStaysOnTheFace) {
    cVec3 p;
    // u = 0 of face 1: half of face 0's last column (x = 3) and half of its own first (x = 100).
    GetInterpSurfPointAll(m, 1, 0, 1.5f / 4, &p, nullptr, nullptr, nullptr, nullptr, nullptr);
    // (3 + 100) / 2 = 51.5.
    EXPECT_NEAR(p.x, 51.5f, 1e-4f);
    // u = 0 of face 0 has no neighbour: both texels are face 0's own.
    GetInterpSurfPointAll(m, 0, 0, 1.5f / 4, &p, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Face 0's texels have x from 0 to 3 and face 1's start at 100, so the bound shows that
    // nothing of face 1 was mixed in.
    EXPECT_LT(p.x, 4.0f);
}

// The sample at u = 2 / 4 lies midway between texels 1 and 2, which hold the two different
// colours. One sampler returns the opacity as a byte, the other as a float.
TEST_F(TwoFaces, ColoursBlendPerComponentAndTruncate) {
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int x, int) {
        p.Color = x < 2 ? 0xFF00FF00u : 0x00FF0001u;
        p.Opacity = x < 2 ? 0.5f : 1.0f;
    });
    unsigned c = 0;
    unsigned char o = 0;
    float of = 0;
    GetInterpSurfPoint(m, 0, 2.0f / 4, 0.5f / 4, nullptr, nullptr, &c, &o);
    EXPECT_EQ(c, 0x7F7F7F00u);  // 127.5 and 0.5 truncated
    EXPECT_EQ(o, 191);          // 0.75 x 255 = 191.25
    GetInterpSurfPointAll(m, 0, 2.0f / 4, 0.5f / 4, nullptr, nullptr, nullptr, &of, nullptr, nullptr);
    EXPECT_FLOAT_EQ(of, 0.75f);
}

TEST_F(TwoFaces, AFaceWithoutSurfacePointsGivesTheDefaults) {
    FreeFaceGrids(m.Faces[0]);
    // Filled with 9 so that a default has to be written to pass. The defaults differ by function:
    // the samplers with output pointers give the normal (0, 0, 1), GetInterpPointN and
    // GetInterpPointN0 a zero vector.
    cVec3 p(9, 9, 9), n(9, 9, 9), n0(9, 9, 9);
    unsigned c = 0;
    unsigned char o = 9;
    float of = 9, fr = 9;
    GetInterpSurfPoint(m, 0, 0.5f, 0.5f, &p, &n, &c, &o);
    ExpectVec(p, cVec3(0, 0, 0));
    ExpectVec(n, cVec3(0, 0, 1));
    EXPECT_EQ(c, 0xff808080u);
    EXPECT_EQ(o, 0);
    GetInterpSurfPointAll(m, 0, 0.5f, 0.5f, &p, &n, &c, &of, &n0, &fr);
    ExpectVec(n0, cVec3(0, 0, 1));
    EXPECT_EQ(of, 0);
    EXPECT_EQ(fr, 0);
    EXPECT_EQ(GetInterpFreeze(m, 0, 0.5f, 0.5f), 0);
    ExpectVec(GetInterpPointN0(m, 0, 0.5f, 0.5f), cVec3(0, 0, 0));
    ExpectVec(GetInterpPointN(m, 0, 0.5f, 0.5f), cVec3(0, 0, 0));
    // Out-of-range faces answer the same way.
    GetInterpSurfPoint(m, 7, 0.5f, 0.5f, &p, nullptr, &c, nullptr);
    EXPECT_EQ(c, 0xff808080u);
}

// GetInterpSurfPoint returns the blended normal at its stored length of 3; the other normal
// samplers called here scale theirs to 1.
TEST_F(TwoFaces, NormalsAreMadeUnitWhereTheMemberSaysSo) {
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int, int) {
        p.N = cVec3(0, 0, 3);
        p.BaseN = cVec3(0, 4, 0);
        p.Freeze = 0.25f;
    });
    cVec3 raw, unit;
    GetInterpSurfPoint(m, 0, 0.5f, 0.5f, nullptr, &raw, nullptr, nullptr);
    GetInterpSurfPointAll(m, 0, 0.5f, 0.5f, nullptr, &unit, nullptr, nullptr, nullptr, nullptr);
    ExpectVec(raw, cVec3(0, 0, 3));
    ExpectVec(unit, cVec3(0, 0, 1));
    ExpectVec(GetInterpPointN(m, 0, 0.5f, 0.5f), cVec3(0, 0, 1));
    ExpectVec(GetInterpPointN0(m, 0, 0.5f, 0.5f), cVec3(0, 1, 0));
    EXPECT_FLOAT_EQ(GetInterpFreeze(m, 0, 0.5f, 0.5f), 0.25f);
}

// At u = 0 of face 1 half the weight falls on face 0's last column. The low colour byte becomes
// (0xFF + 0x01) / 2 = 0x80, and the opacity (1 + 0) / 2.
TEST_F(TwoFaces, LayerValuesNearAnEdgeComeFromTheFaceThatOwnsEachTexel) {
    iotest::FillLayer(m, 0, 3, [](int, int) { return OneLayerPoint{cVec3(10, 0, 0), 0x000000FFu, 1.0f, 0}; });
    iotest::FillLayer(m, 1, 3, [](int, int) { return OneLayerPoint{cVec3(20, 0, 0), 0x00000001u, 0.0f, 0}; });
    OneLayerPoint p{};
    GetInterpLayerPoint(m, 1, 3, 0, 1.5f / 4, &p);
    ExpectVec(p.Disp, cVec3(15, 0, 0));
    EXPECT_EQ(p.Color, 0x80u);
    EXPECT_FLOAT_EQ(p.Opacity, 0.5f);
    ExpectVec(GetInterpLayerPointPos(m, 1, 0, 1.5f / 4, 3), cVec3(15, 0, 0));
}

TEST_F(TwoFaces, OnlyTheMembersThatCreateAddAMissingLayerRecord) {
    OneLayerPoint p{cVec3(1, 1, 1), 0, 1, 5};
    m.CurrLayer = 4;
    // This overload takes no layer number and uses CurrLayer. The check for a missing record has
    // to come before GetInterpLayerDC below, which creates one for the same layer 4.
    GetInterpLayerPoint(m, 0, 0.5f, 0.5f, &p);  // current layer: nothing made
    EXPECT_EQ(m.GetSomeLayer(0, 4, false), nullptr);
    ExpectVec(p.Disp, cVec3(0, 0, 0));
    EXPECT_EQ(p.Color, 0x808080u);
    EXPECT_EQ(p.Opacity, 0);
    EXPECT_EQ(p.Emboss, 5);  // left alone
    ExpectVec(GetInterpLayerPointPos(m, 0, 0.5f, 0.5f, 6), cVec3(0, 0, 0));
    EXPECT_EQ(m.GetSomeLayer(0, 6, false), nullptr);

    // The overload with an explicit layer number creates the record, so a mere read changes the
    // mesh.
    GetInterpLayerPoint(m, 0, 6, 0.5f, 0.5f, &p);
    EXPECT_NE(m.GetSomeLayer(0, 6, false), nullptr);
    // At u = 1 the walk reaches face 1, which gets its record too.
    GetInterpLayerPoint(m, 0, 7, 1.0f, 0.5f, &p);
    EXPECT_NE(m.GetSomeLayer(1, 7, false), nullptr);
    float depth, opacity;
    comms::cVec4 colour;
    GetInterpLayerDC(m, 0, 0.5f, 0.5f, depth, opacity, colour);
    EXPECT_NE(m.GetSomeLayer(0, 4, false), nullptr);
}

// Colour replaces the low three bytes and specular the top byte, and either of them brings the
// opacity along. The freeze value comes from the surface point and is written in each case, even
// with the three flags off.
TEST_F(TwoFaces, SelectiveLayerSamplingChangesOnlyWhatItIsAskedFor) {
    m.CurrLayer = 2;
    iotest::FillLayer(m, 0, 2, [](int, int) { return OneLayerPoint{cVec3(0, 0, 5), 0xAABBCCDDu, 1.0f, 0}; });
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int, int) { p.Freeze = 0.5f; });
    struct Case {
        bool depth, color, specular;
        cVec3 disp;
        unsigned colour;
        float opacity;
    } cases[] = {
        {false, false, false, cVec3(9, 9, 9), 0x11223344u, 0.3f},
        {true, false, false, cVec3(0, 0, 5), 0x11223344u, 0.3f},
        {false, true, false, cVec3(9, 9, 9), 0x11BBCCDDu, 1.0f},
        {false, false, true, cVec3(9, 9, 9), 0xAA223344u, 1.0f},
        {true, true, true, cVec3(0, 0, 5), 0xAABBCCDDu, 1.0f},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that fields left alone still hold these starting values.
        OneLayerPoint p{cVec3(9, 9, 9), 0x11223344u, 0.3f, 0};
        float freeze = -1;
        GetInterpLayerPointDCS(m, 0, 0.5f, 0.5f, &p, c.depth, c.color, c.specular, &freeze);
        ExpectVec(p.Disp, c.disp);
        EXPECT_EQ(p.Color, c.colour) << c.depth << c.color << c.specular;
        EXPECT_FLOAT_EQ(p.Opacity, c.opacity);
        EXPECT_FLOAT_EQ(freeze, 0.5f);
    }
}

TEST_F(TwoFaces, LayerDepthIsTheBaseNormalTimesTheDepthVector) {
    m.CurrLayer = 2;
    // The 7 along x is at right angles to the base normal and must not show in the depth.
    iotest::FillLayer(m, 0, 2, [](int x, int) { return OneLayerPoint{cVec3(7, 0, float(x)), 0x00000010u, 0.5f, 0}; });
    float depth = 0, opacity = 0;
    comms::cVec4 colour;
    GetInterpLayerDC(m, 0, 2.0f / 4, 0.5f / 4, depth, opacity, colour);
    EXPECT_FLOAT_EQ(depth, 1.5f);  // x of texels 1 and 2 along the base normal (0, 0, 1)
    EXPECT_FLOAT_EQ(opacity, 0.5f);
    // The colour's x is its lowest byte, 0x10.
    EXPECT_FLOAT_EQ(colour.x, 16.0f);
}

} // namespace

namespace {

// Corners lie one unit apart while face 1's texels start at x = 100, so a result tells whether it
// came from the texels or from the corners.
TEST_F(TwoFaces, ThePositionIsTakenStrictlyAndFallsBackToTheCorners) {
    // At u = 0 of face 0 (an open edge) no texel lies beyond: the corners' bilinear point.
    ExpectVec(m.GetInterpPointPos(0, 0, 0.5f), cVec3(0, 0.5f, 0));
    // Across the shared edge both faces' texels blend.
    EXPECT_NEAR(m.GetInterpPointPos(1, 0, 1.5f / 4).x, 51.5f, 1e-4f);
    // Without its points face 1 has nothing but its corners, x from 1 to 2, so u = 0.25 gives
    // 1.25.
    FreeFaceGrids(m.Faces[1]);
    ExpectVec(m.GetInterpPointPos(1, 0.25f, 0.5f), cVec3(1.25f, 0.5f, 0));
    // A triangle (its fourth corner its first) at (0, 1) gives corner 0.
    m.FaceVerts.del(1u, -1);
    for (unsigned c : {1u, 2u, 5u, 1u}) m.FaceVerts.add(1u, c);
    ExpectVec(m.GetInterpPointPos(1, 0, 1), cVec3(1, 0, 0));
}

// The sampler takes the layer's change since the saved state off the current position: 3 - (4 - 1)
// = 0 in z. The state must be saved with DropFaceToUndo before the layer is raised, or there would
// be no difference to undo.
TEST_F(TwoFaces, TheBackupPositionUndoesWhatTheStrokeChangedInTheCurrentLayer) {
    m.CurrLayer = 2;
    iotest::FillLayer(m, 0, 2, [](int, int) { return OneLayerPoint{cVec3(0, 0, 1), 0x808080u, 0, 0}; });
    m.DropFaceToUndo(2, 0, false, false);
    // The stroke raises the layer and the surface by 3 on face 0.
    OneFaceLayer* l = m.GetSomeLayer(0, 2, false);
    for (int i = 0; i < 16; ++i) l->Points[i].Disp.z += 3;
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int, int) { p.Pos.z += 3; });
    ExpectVec(m.GetInterpBackupPointPos(0, 1.5f / 4, 2.5f / 4), cVec3(1, 2, 0));
    ExpectVec(m.GetInterpPointPos(0, 1.5f / 4, 2.5f / 4), cVec3(1, 2, 3));
    // Frees the state saved by DropFaceToUndo, which belongs to this test alone.
    m.FreeUndoHistory();
}

TEST_F(TwoFaces, AnEdgeSampleLiesAtItsFractionFromTheFirstVertexWhicheverWayTheFaceRuns) {
    // Puts the surface points on the unit squares of the corners, so that samples along the edge
    // can be compared with plain corner positions.
    iotest::PlaceOnQuad(m, 0, 0, 0, 0);
    iotest::PlaceOnQuad(m, 1, 1, 0, 0);
    cVec3 n(9, 9, 9);
    // The shared edge runs from vertex 1 (1, 0) to vertex 4 (1, 1): face 0's pair 1, face 1's
    // closing pair 3, whichever the edge table names first.
    const cVec3 down = m.GetInterpEdgePN(4, 1, 0.25f, n);
    // From vertex 4 at y = 1 towards vertex 1 at y = 0, a quarter of the way is y = 0.75; with the
    // vertices swapped it is 0.25.
    ExpectVec(down, cVec3(1, 0.75f, 0));
    ExpectVec(n, cVec3(0, 0, 1));
    ExpectVec(m.GetInterpEdgePN(1, 4, 0.25f, n), cVec3(1, 0.25f, 0));
}

} // namespace
