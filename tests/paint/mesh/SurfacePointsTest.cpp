// The surface points: the walk across face edges, freeze states, layer removal, the cavity and
// channel access.
#include "MeshFixture.h"

#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

namespace {

using meshtest::BuildGrid;
using meshtest::GiveGrid;

TEST(SurfacePoints, InsideTheGridTheAskedPointComesBack) {
    PolyMesh m;
    BuildGrid(m, 2, 2, 4);
    const PointInfo p = m.GetPoint(3, 1, 2, nullptr, true);
    // Points are stored row by row, so column 1 of row 2 is index 9. Comparing addresses shows
    // that the caller gets the mesh's own point and can write through it.
    EXPECT_EQ(p.Point, &m.Faces[3].Points[1 + 2 * 4]);
    EXPECT_EQ(p.Face, 3u);
    EXPECT_EQ(p.W, 4);
    EXPECT_EQ(p.H, 4);
}

TEST(SurfacePoints, TheWalkEntersNeighboursThroughTheEdgeThatLeadsBack) {
    PolyMesh m;
    BuildGrid(m, 2, 2, 4);
    // Right of face 0 lies face 1, whose left side points back: same row, column 0.
    PointInfo p = m.GetPoint(0, 4, 2, nullptr, true);
    // Column 4 is one past the last column, 3, so the excess carries over as column 0.
    EXPECT_EQ(p.Face, 1u);
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 2);
    // Below face 2 lies face 0: its last row, same column.
    p = m.GetPoint(2, 3, -1, nullptr, true);
    EXPECT_EQ(p.Face, 0u);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, 3);
    // Two faces over in one request.
    p = m.GetPoint(0, 5, 6, nullptr, true);
    // Each crossing takes 4 off its coordinate: x 5 becomes 1 and y 6 becomes 2, which ends on the
    // diagonal neighbour.
    EXPECT_EQ(p.Face, 3u);
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 2);
    // A neighbour whose right side points back is entered at its last column, rows reversed.
    m.Faces[1].Neib[2] = 0xFFFFFFFFu;
    // Slot 2 is the left side and slot 3 the right. The left link is cleared first, since two
    // sides naming face 0 would leave the way back ambiguous. Row 1 then comes out as 3 - 1 = 2.
    m.Faces[1].Neib[3] = 0;
    p = m.GetPoint(0, 4, 1, nullptr, true);
    EXPECT_EQ(p.Face, 1u);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, 2);
}

TEST(SurfacePoints, AlongEdgeCoordinatesAreRescaledWithRounding) {
    PolyMesh m;
    BuildGrid(m, 1, 2, 0);
    GiveGrid(m, 0, 4, 4);  // below: 3 intervals along the edge
    GiveGrid(m, 1, 5, 3);  // above: 4 intervals
    for (int x = 0; x <= 4; ++x) {
        const PointInfo p = m.GetPoint(1, x, -1, nullptr, true);
        EXPECT_EQ(p.Face, 0u);
        // Adding half the divisor rounds to the nearest: x = 0..4 gives 0, 1, 2, 2, 3, so both
        // ends of the edge meet the ends of the neighbour's.
        EXPECT_EQ(p.X, (3 * x + 2) / 4) << x;
        EXPECT_EQ(p.Y, 3);
    }
    EXPECT_EQ(rescale(2, 4, 3), 2);
    EXPECT_EQ(rescale(1, 4, 3), 1);
    EXPECT_EQ(rescale(6, 4, 3), 5);
    // -1 * 3 / 4 is -0.75 and must round to -1; truncating (-3 + 2) / 4 would give 0 and lose the
    // step outside the face.
    EXPECT_EQ(rescale(-1, 4, 3), -1);
    // A range without intervals cannot be divided by, so the value comes back unchanged.
    EXPECT_EQ(rescale(3, 0, 7), 3);
    EXPECT_EQ(rescale(0, 0, 7), 0);
}

TEST(SurfacePoints, TheWalkStopsAfterEightCrossings) {
    PolyMesh m;
    BuildGrid(m, 12, 1, 2);
    // Column 22 would lie on face 11. Eight crossings use up 16 columns, and the 6 that remain on
    // face 8 are clamped to its last column, 1. Even a strict request gets this clamped point.
    const PointInfo p = m.GetPoint(0, 2 * 11, 1, nullptr, true);
    EXPECT_EQ(p.Face, 8u);
    EXPECT_EQ(p.X, 1);
    EXPECT_EQ(p.Y, 1);
    // Seven crossings stay within the limit, so the walk reaches the face it was asked for.
    EXPECT_EQ(m.GetPoint(0, 2 * 7, 0, nullptr, true).Face, 7u);
}

TEST(SurfacePoints, BordersAndFacesWithoutGridsGiveNoPointWhenStrict) {
    PolyMesh m;
    BuildGrid(m, 2, 1, 3);
    EXPECT_EQ(m.GetPoint(0, -1, 1, nullptr, true).Point, nullptr);
    const PointInfo loose = m.GetPoint(0, -1, 1, nullptr, false);
    ASSERT_NE(loose.Point, nullptr);
    EXPECT_EQ(loose.Face, 0u);
    // The pointer and both sizes are cleared along with the memory, so nothing reads the freed
    // points and the face counts as one without a grid.
    delete[] m.Faces[1].Points;
    m.Faces[1].Points = nullptr;
    m.Faces[1].TexW = m.Faces[1].TexH = 0;
    // A loose request does not help when the asked face itself has no points to fall back on.
    EXPECT_EQ(m.GetPoint(1, 0, 0, nullptr, false).Point, nullptr);
    EXPECT_EQ(m.GetPoint(0, 3, 1, nullptr, true).Point, nullptr);
    // The fields start with values unlike the neutral ones, so the checks show which are
    // overwritten. The caller's point is changed in place: colour turns grey, freeze and normal
    // become zero, while position and base normal stay.
    SurfPoint3D def{comms::cVec3(7, 7, 7), comms::cVec3(1, 1, 1), 5u, 1.0f, 1.0f, comms::cVec3(2, 2, 2)};
    const PointInfo d = m.GetPoint(0, 3, 1, &def, false);
    EXPECT_EQ(d.Point, &def);
    EXPECT_EQ(def.Color, 0x808080u);
    EXPECT_EQ(def.Freeze, 0.0f);
    EXPECT_EQ(def.N.x, 0.0f);
    EXPECT_EQ(def.Pos.x, 7.0f);
    EXPECT_EQ(def.BaseN.x, 2.0f);
    // Without a default from the caller, a loose request still returns a neutral grey point.
    EXPECT_EQ(m.GetPoint(0, 3, 1, nullptr, false).Point->Color, 0x808080u);
    // GetPoint2 falls back to the clamped point of the asked face.
    const PointInfo clamped = m.GetPoint2(0, 3, 5);
    // Column 3 and row 5 are both clamped to 2, the last of three, which is index 8.
    EXPECT_EQ(clamped.Point, &m.Faces[0].Points[2 + 2 * 3]);
}

TEST(SurfacePoints, FreezeStateFollowsThePoints) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 2);
    CPMS = &m;
    struct Case {
        float a, b;
        unsigned char state;
    };
    // State 0 means no point is frozen, 2 means all are, and 1 is anything else. Values within
    // about 0.001 of either end count as that end, while an even 0.5 is still state 1.
    for (const Case& c : {Case{0, 0.0005f, 0}, Case{1, 0.9995f, 2}, Case{1, 0, 1}, Case{0.5f, 0.5f, 1}}) {
        for (int i = 0; i < 4; ++i) m.Faces[0].Points[i].Freeze = i == 0 ? c.a : c.b;
        m.UpdateFreezeState(0);
        EXPECT_EQ(m.Faces[0].FreezeState, c.state);
    }
    // The last case left state 1, so the 0 below must have been written for the empty grid.
    m.Faces[0].TexW = 0;
    m.UpdateFreezeState(0);
    EXPECT_EQ(m.Faces[0].FreezeState, 0);
    // `m` ends with this test, so the global pointer must go back to the scene mesh before then.
    CPMS = &PMS;
}

TEST(SurfacePoints, AMeshCountsItsOwnFaceWhicheverMeshIsCurrent) {
    PolyMesh m, current;
    BuildGrid(m, 1, 1, 2);
    BuildGrid(current, 1, 1, 2);
    CPMS = &current;
    // Only the points of `m` are frozen, so a count that went through CPMS would read the wrong
    // face and miss state 2.
    for (int i = 0; i < 4; ++i) m.Faces[0].Points[i].Freeze = 1;
    m.UpdateFreezeState(0);
    EXPECT_EQ(m.Faces[0].FreezeState, 2);
    EXPECT_EQ(current.Faces[0].FreezeState, 0) << "the current mesh's face is not touched";
    CPMS = &PMS;
}

TEST(SurfacePoints, DeletingALayerOfAFaceKeepsTheOthersInOrder) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 1);
    OneFace& f = m.Faces[0];
    f.Layers = static_cast<OneFaceLayer*>(_ExMalloc(int(sizeof(OneFaceLayer)) * 3));
    f.MaxLayers = 3;
    // The ids have gaps, so an id cannot pass for a slot index: removing 5 must empty slot 1 and
    // move 9 down into it.
    for (int id : {1, 5, 9}) f.Layers[f.NumLayers++] = OneFaceLayer{new OneLayerPoint[1], id, nullptr};
    // No layer has id 7, and asking to delete it leaves the list as it was.
    m.DelLayerOnFace(0, 7);
    EXPECT_EQ(f.NumLayers, 3);
    m.DelLayerOnFace(0, 5);
    ASSERT_EQ(f.NumLayers, 2);
    EXPECT_EQ(f.Layers[0].LayerID, 1);
    EXPECT_EQ(f.Layers[1].LayerID, 9);
}

TEST(SurfacePoints, CavityIsZeroOnAPlaneAndSignedInAHollow) {
    PolyMesh m;
    BuildGrid(m, 1, 1, 9);
    EXPECT_EQ(m.GetCavity(0, 4, 4), 0.0f);
    // All 81 points rise to 1 and the centre alone drops back to 0, which makes a pit; a pit
    // counts as positive.
    for (int i = 0; i < 81; ++i) m.Faces[0].Points[i].Pos.z = 1.0f;
    m.Faces[0].Points[4 + 4 * 9].Pos.z = 0.0f;
    EXPECT_GT(m.GetCavity(0, 4, 4), 0.0f);
    GeneralPen::CavityRadius = 0.5f;
    EXPECT_EQ(m.GetCavity(0, 4, 4), 0.0f);
    // The radius is shared by the whole program, so later tests would otherwise measure with 0.5.
    GeneralPen::CavityRadius = 4;
}

TEST(SurfaceChannels, ReadingChannels) {
    SurfPoint3D sp{};
    sp.BaseN = comms::cVec3(0, 0, 1);
    // The colour bytes from the top are specular 0x40, red 0xFF, green 0x80 and blue 0x00.
    OneLayerPoint lp{comms::cVec3(0, 0, 0.5f), 0x40FF8000u, 0.25f, 0};
    PMS.Scale = 2;
    // Depth is the displacement along the base normal in world units: 0.5 * Scale 2 = 1. The y
    // part carries the opacity, even for the unknown channel 9 below.
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 0).x, 1.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 0).y, 0.25f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 1).x, 128 / 255.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 2).x, 0.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 3).x, 0.3f + 0.59f * 128 / 255.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 4).x, 0.25f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 5).x, 64 / 255.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 6).x, 1.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sp, &lp, 9).y, 0.25f);
    PMS.Scale = 1;
}

TEST(SurfaceChannels, ReplaceWritesOnceAndReportsWhetherItWould) {
    SurfPoint3D sp{};
    OneLayerPoint lp = OneLayerPoint::Fresh();
    // With the last argument false the call only reports whether a write would change the point;
    // the colour checked next is still the fresh grey.
    EXPECT_TRUE(SetChannel(&sp, &lp, 0, 0, comms::cVec2(1, 1), 1, false));
    EXPECT_EQ(lp.Color, 0x00808080u);
    EXPECT_TRUE(SetChannel(&sp, &lp, 0, 0, comms::cVec2(1, 1), 1, true));
    EXPECT_EQ(lp.Color, 0x00FF8080u);
    EXPECT_EQ(lp.Opacity, 1.0f);
    // The same write again changes nothing, so it reports false, as does the unknown channel 8.
    EXPECT_FALSE(SetChannel(&sp, &lp, 0, 0, comms::cVec2(1, 1), 1, true));
    EXPECT_FALSE(SetChannel(&sp, &lp, 8, 0, comms::cVec2(1, 1), 1, true));
}

TEST(SurfaceChannels, MethodsCombineAndHalfFrozenPointsBlend) {
    SurfPoint3D sp{};
    sp.BaseN = comms::cVec3(0, 0, 1);
    OneLayerPoint lp = OneLayerPoint::Fresh();
    lp.Opacity = 1;
    EXPECT_TRUE(SetChannel(&sp, &lp, 4, 4, comms::cVec2(0.25f, 1), 1, true));  // subtract: 1 - 0.25
    EXPECT_FLOAT_EQ(lp.Opacity, 0.75f);
    EXPECT_TRUE(SetChannel(&sp, &lp, 5, 3, comms::cVec2(0.5f, 1), 1, true));  // add to specular 0
    // 0.5 * 255 is 127.5, and the fraction is cut off rather than rounded.
    EXPECT_EQ(lp.Color >> 24, 127u);
    EXPECT_TRUE(SetChannel(&sp, &lp, 6, 0, comms::cVec2(0.5f, 1), 1, true));
    EXPECT_FLOAT_EQ(lp.Disp.z, 0.5f);
    sp.Freeze = 0.5f;
    EXPECT_TRUE(SetChannel(&sp, &lp, 2, 0, comms::cVec2(1, 1), 1, true));  // blue 0x80 -> 0xFF, half frozen
    EXPECT_EQ(lp.Color & 0xFFu, (0x80u + 0xFFu) / 2);
    // Depth goes from 0.5 towards 1.5, and half frozen it gets halfway, to 1.0.
    EXPECT_TRUE(SetChannel(&sp, &lp, 6, 0, comms::cVec2(1.5f, 1), 1, true));
    EXPECT_FLOAT_EQ(lp.Disp.z, 1.0f);
}

TEST(SurfaceChannels, PartlyFrozenColourWritesKeepTheBytesTheyDoNotWrite) {
    for (float f = 0.05f; f < 1.0f; f += 0.05f) {
        SurfPoint3D sp{};
        sp.Freeze = f;
        OneLayerPoint lp = OneLayerPoint::Fresh();
        lp.Color = 0xFF4DB3FFu;
        SetChannel(&sp, &lp, 0, 0, comms::cVec2(0, 1), 1, true);
        // Only red is written, so the mask leaves it out. The other bytes must match exactly at
        // each freeze value, as a blend over the whole colour could lose a unit to rounding.
        EXPECT_EQ(lp.Color & 0xFF00FFFFu, 0xFF00B3FFu) << f;
    }
}

TEST(SurfaceChannels, AFullyFrozenPointNeverChanges) {
    SurfPoint3D sp{};
    sp.Freeze = 1;
    sp.BaseN = comms::cVec3(0, 0, 1);
    for (int channel = 0; channel <= 6; ++channel) {
        OneLayerPoint lp = OneLayerPoint::Fresh();
        // No colour byte is 0xFF already, so for the colour channels a false result comes from the
        // freeze and not from an equal value.
        lp.Color = 0x20304050u;
        const OneLayerPoint before = lp;
        EXPECT_FALSE(SetChannel(&sp, &lp, channel, 0, comms::cVec2(1, 0.5f), 1, true)) << channel;
        EXPECT_EQ(lp.Color, before.Color);
        EXPECT_EQ(lp.Opacity, before.Opacity);
        EXPECT_EQ(lp.Disp.z, before.Disp.z);
    }
}

TEST(SurfacePoints, PairsSortByTheirSecondInteger) {
    // The first integers are in the opposite order, so comparing those by mistake would flip the
    // sign.
    int a[2] = {9, 1}, b[2] = {0, 2};
    EXPECT_EQ(cmpf(a, b), -1);
    EXPECT_EQ(cmpf(b, a), 1);
    EXPECT_EQ(cmpf(a, a), 0);
}

} // namespace
