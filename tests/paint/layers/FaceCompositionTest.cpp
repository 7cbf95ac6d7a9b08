// The composition of a face's layer entries into its surface points, and the one-layer-at-a-time
// merger over the same entries.
#include "LayerFixture.h"

#include "paint/layers/FaceLayerSums.h"
#include "paint/layers/PointMerger.h"

#include <cmath>
#include <utility>

namespace {

// Paints small layer stacks on one 2 x 2 face and checks the surface points they combine to. Most
// tests paint entries, change layer settings, run CalcFaceAttributesWithLayers and read the face's
// Points, which each run writes anew from the entries. The two merger tests feed PointMerger by
// hand instead: PrepareForFace once, PrepareForPoint for each point, then the entries from the
// bottom up. Byte picks a channel out of a packed colour word, 0 being the lowest byte and 3 the
// specular.
unsigned Byte(unsigned word, int i) { return (word >> (8 * i)) & 255u; }

} // namespace

// The colour is a plain mix by the upper opacity: byte 0 goes from 0 to 200 by 0.5 and gives 100.
// It is not divided by the combined opacity of 0.8, which would give 125.
TEST_F(LayerStack, TwoStandardLayersGiveTheMeanColourAndAddedOpacity) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    Paint(f, 0, 0x00000000u, 0.6f);
    Paint(f, 1, 0x00C864C8u, 0.5f);
    CalcFaceAttributesWithLayers(PMS, f);
    const SurfPoint3D& p = PMS.Faces[f].Points[3];
    EXPECT_EQ(Byte(p.Color, 0), 100u);
    EXPECT_EQ(Byte(p.Color, 1), 50u);
    EXPECT_EQ(Byte(p.Color, 2), 100u);
    EXPECT_FLOAT_EQ(p.Opacity, 0.5f + 0.5f * 0.6f);
    // The base entry's positions are added back whole.
    EXPECT_EQ(p.Pos, comms::cVec3(float(f), 3, 0));
}

// With DepthOp 3 the top entry's depth acts as a factor and is not added: depth 1 gives exp(1/5),
// about 1.221, so the 2 below it becomes about 2.443. The base entry holds the face's own
// positions and has to stay out of the scaling, or the face itself would move.
TEST_F(LayerStack, MagnifyOnAFaceScalesTheEntriesAboveTheBaseOnly) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    PMS.GetSomeLayer(f, 1, true)->Points[0].Disp = comms::cVec3(0, 0, 2);
    PMS.GetSomeLayer(f, 2, true)->Points[0].Disp = comms::cVec3(0, 0, 1);
    PMS.Layers[2]->DepthOp = 3;
    CalcFaceAttributesWithLayers(PMS, f);
    const comms::cVec3 p = PMS.Faces[f].Points[0].Pos;
    EXPECT_NEAR(p.x, float(f), 1e-5f);
    EXPECT_NEAR(p.z, 2 * std::exp(1.0f / 5), 1e-5f);
}

// The composition stores the emboss in the layer's entry as well as in the surface point. That is
// why power 0 needs a second run: it must write 0 over the 2 left in the entry. The entry's
// opacity of 0.5 does not halve the height here.
TEST_F(LayerStack, EmbossIsWrittenIntoTheValuesAndRaisesAlongTheNormal) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    OneFaceLayer* top = Paint(f, 1, 0, 0.5f);
    PMS.Layers[1]->EmbossPower = 2;
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_FLOAT_EQ(top->Points[0].Emboss, 2.0f);
    EXPECT_FLOAT_EQ(PMS.Faces[f].Points[0].Pos.z, 2.0f);
    PMS.Layers[1]->EmbossPower = 0;
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_EQ(top->Points[0].Emboss, 0.0f);
}

// The positions come from the base entry too, so deleting it leaves even Pos at zero. Point 1 is
// given a colour and opacity first, to show that old results are cleared and not merely left
// alone.
TEST_F(LayerStack, AFaceWithoutEntriesComesOutEmpty) {
    const int f = AddFace();
    OneFace& face = PMS.Faces[f];
    PMS.DelLayerOnFace(f, 0);
    face.Points[1].Color = 0xFFFFFFFFu;
    face.Points[1].Opacity = 1;
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_EQ(face.Points[1].Color, 0u);
    EXPECT_EQ(face.Points[1].Opacity, 0.0f);
    EXPECT_EQ(face.Points[1].Pos, comms::cVec3(0, 0, 0));
}

// No layer has id 9, so the link masks with nothing: layer 1 vanishes and the black below it
// shows. Inverting turns that empty mask into a full one, and the layer's 0xC8 (200) comes through
// whole.
TEST_F(LayerStack, AMissingLinkedLayerMasksTheFaceLayerOutUnlessInverted) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    Paint(f, 0, 0, 1);
    Paint(f, 1, 0xC8u, 1);
    PMS.Layers[1]->LinkedLayer = 9;
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_EQ(Byte(PMS.Faces[f].Points[0].Color, 0), 0u);
    PMS.Layers[1]->InverseLinkage = true;
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_EQ(Byte(PMS.Faces[f].Points[0].Color, 0), 200u);
}

// The lower entry is opaque, so the combined opacity is 1 and the colour is (0 * 0.5 + 200 * 0.5)
// / 1 = 100. Disp stays that of the base entry, as the upper one has no depth.
TEST_F(LayerStack, MergerNormalisesTheColourByTheCombinedOpacity) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    OneFaceLayer* lower = Paint(f, 0, 0x000000u, 1);
    OneFaceLayer* upper = Paint(f, 1, 0x0000C8u, 0.5f);
    PointMerger m;
    ASSERT_TRUE(m.PrepareForFace(f));
    m.PrepareForPoint(2);
    m.ApplyLayerPoint(&lower->Points[2], PMS.Layers[0], 0, true);
    m.ApplyLayerPoint(&upper->Points[2], PMS.Layers[1], 1, true);
    EXPECT_NEAR(m.Color.x, 100, 1e-3f);
    EXPECT_FLOAT_EQ(m.Opacity, 1.0f);
    EXPECT_EQ(m.Disp, lower->Points[2].Disp);

    // A clear Dissolve layer never shows and leaves the opacity as it was.
    PMS.Layers[1]->ColorOp = kDissolveOp;
    // The entry still holds colour 200, so any share of it in the mix would show up as a red value
    // above 0.
    upper->Points[2].Opacity = 0;
    m.PrepareForPoint(2);
    m.ApplyLayerPoint(&lower->Points[2], PMS.Layers[0], 0, false);
    m.ApplyLayerPoint(&upper->Points[2], PMS.Layers[1], 1, false);
    EXPECT_NEAR(m.Color.x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(m.Opacity, 1.0f);

    // A face without points and a negative index are both refused. The array is only borrowed from
    // the face and goes back at the end, so that the mesh owns it again before teardown.
    PointMerger none;
    SurfPoint3D* points = std::exchange(PMS.Faces[f].Points, nullptr);
    EXPECT_FALSE(none.PrepareForFace(f));
    EXPECT_FALSE(none.PrepareForFace(-1));
    PMS.Faces[f].Points = points;
}

// The texel value carries its opacity in the top byte of the colour word (0xFF gives 1) and its
// specular in a field of its own, which arrives in Color.w. The skipped call must leave the
// running point untouched, since the second call continues on it without another PrepareForPoint.
TEST_F(LayerStack, MergerSkipsNormalMapTexelLayers) {
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    PointMerger m;
    ASSERT_TRUE(m.PrepareForFace(f));
    m.PrepareForPoint(0);
    OneLayerPoint2D v{0, 0xFF0000C8u, 0, 10, 0};
    PMS.Layers[0]->ColorOp = kNormalMapOp;
    m.ApplyLayerPointPL(&v, PMS.Layers[0], 0, false, 1);
    EXPECT_EQ(m.Opacity, 0.0f);
    PMS.Layers[0]->ColorOp = 0;
    m.ApplyLayerPointPL(&v, PMS.Layers[0], 0, false, 1);
    EXPECT_FLOAT_EQ(m.Opacity, 1.0f);
    EXPECT_NEAR(m.Color.x, 200, 1e-3f);
    EXPECT_NEAR(m.Color.w, 10, 1e-3f);
}

// Specular adds up where colour is covered: the opaque upper layer hides the lower colour, yet 10
// + 240 = 250. The first run leaves 10 in the surface point; if the second run started from that
// value, the sum would be 260.
TEST_F(LayerStack, SpecularOfTheFaceLayersIsTheirSumCountedOnce) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    const int f = AddFace();
    Paint(f, 0, 0x0A000000u, 1);
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_EQ(Byte(PMS.Faces[f].Points[0].Color, 3), 10u);
    Paint(f, 1, 0xF0000000u, 1);
    CalcFaceAttributesWithLayers(PMS, f);
    EXPECT_EQ(Byte(PMS.Faces[f].Points[0].Color, 3), 250u);
}
