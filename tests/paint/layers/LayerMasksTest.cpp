// A layer's mask baked into its paint, and a layer's opacity made the freeze mask: both stores,
// faces and blocks without the layers involved, and the undo of what changed.
#include "LayerBakingFixture.h"

#include "ui/tools/FaceUndoRecords.h"

namespace {

// Adds a masked pair of layers to the baking fixture. ApplyLayerMask writes the mask into the
// layer's own paint and drops the link; FreezeByLayerMask turns a layer's opacity into freeze
// values.
class LayerMasks : public LayerBaking {
protected:
    // Layer 2 (opacity 0.8, depth 0.4, specular 100) masked by layer 1 (opacity 0.25) on face 0.
    void Masked(bool inverse) {
        Layers(2);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x808080, 0.25f);
            Put(0, i, 2, 0x2060C0, 0.8f, 0.4f, 100);
        }
        Info(2).LinkedLayer = 1;
        Info(2).InverseLinkage = inverse;
        ListLinks();
    }
};

TEST_F(LayerMasks, TheLinkedOpacityScalesOpacityAndDepth) {
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "inverse" : "plain");
        Masked(inverse);
        PMS.ApplyLayerMask(2);
        EXPECT_EQ(Info(2).LinkedLayer, -1);
        // A plain mask multiplies by the mask's opacity, an inverse one by 1 minus it, so 0.8
        // becomes 0.2 or 0.6 on the face.
        const float o = inverse ? 0.75f : 0.25f;
        const unsigned ob = inverse ? 255u - 64u : 64u;  // 0.25 stored as the byte 64
        for (int i = 0; i < kPoints; ++i) {
            const OneLayerPoint& f = *FaceValue(2, i);
            EXPECT_NEAR(f.Opacity, 0.8f * o, 1e-6);
            EXPECT_NEAR(f.Disp.z, 0.4f * o, 1e-6);
            EXPECT_EQ(f.Color & 0xFFFFFFu, 0x2060C0u) << "the colour stays";
            const OneLayerPoint2D& t = *TexelValue(2, i);
            // Texels work in whole bytes and cut the fraction off: 204 * 64 / 255 = 51, or 204 *
            // 191 / 255 = 152 with the inverse mask. Specular goes the same way, from 100 to 25 or
            // 74.
            EXPECT_EQ(t.Color >> 24, 204u * ob / 255);
            EXPECT_EQ(unsigned(t.Specular), 100u * ob / 255);
            // Depth stays a float yet is scaled by the mask's byte, giving 64 * 0.4 / 255 = 0.1004
            // where the face has 0.1.
            EXPECT_FLOAT_EQ(t.Depth, float(ob) * 0.4f / 255);
            EXPECT_EQ(t.Color & 0xFFFFFFu, 0x2060C0u);
        }
        PMS.FreeUndoHistory();
        PMS.DeleteLayer(2, false);
    }
}

TEST_F(LayerMasks, PaintWithoutTheLinkedLayerUnderItIsMaskedAway) {
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "inverse" : "plain");
        Masked(inverse);
        // A place without layer 1 counts as mask opacity 0: the factor is 0 for a plain mask and 1
        // for an inverse one.
        const int other = AddFace();
        Put(other, 0, 2, 0x2060C0, 0.8f);
        OneLayerPoint2D& lone = texeltest::WritePoint(*Store, 40, 0, 2);  // a block without layer 1
        lone.Color = 0xCC2060C0u;
        PMS.ApplyLayerMask(2);
        if (inverse) {
            ASSERT_NE(FaceValue(2, 0, other), nullptr);
            EXPECT_FLOAT_EQ(FaceValue(2, 0, other)->Opacity, 0.8f) << "inverse: unmasked";
            EXPECT_EQ(texeltest::PointAt(*Store, 40, 0, 2)->Color, 0xCC2060C0u);
        } else {
            EXPECT_EQ(FaceValue(2, 0, other), nullptr) << "the entry is deleted";
            // Unlike the face, the block keeps its point and loses the alpha, so the pointer can
            // be read here.
            EXPECT_EQ(texeltest::PointAt(*Store, 40, 0, 2)->Color >> 24, 0u);
        }
        PMS.FreeUndoHistory();
        PMS.DeleteLayer(2, false);
    }
}

TEST_F(LayerMasks, UndoBringsBackEveryChangedFaceAndBlockAndTheLink) {
    Masked(false);
    const int other = AddFace();
    // Layer 1 holds nothing on this face, so the bake deletes this entry; the undo must create it
    // again, not just write old values back.
    Put(other, 1, 2, 0x2060C0, 0.8f);
    const OneLayerPoint before = *FaceValue(2, 1);
    const OneLayerPoint2D texel = *TexelValue(2, 1);
    PMS.ApplyLayerMask(2);
    SurfaceUndo::DropSurfaceUndo(true);
    ASSERT_EQ(FaceValue(2, 1, other), nullptr);
    while (UndoMaster::UndoLevel > 0) UndoMaster::Undo();
    EXPECT_EQ(Info(2).LinkedLayer, 1) << "the link is back";
    ASSERT_NE(FaceValue(2, 1, other), nullptr) << "the deleted entry is back";
    EXPECT_FLOAT_EQ(FaceValue(2, 1, other)->Opacity, 0.8f);
    // Compared exactly: undo has to bring back the stored values, since dividing by the mask's
    // factor would leave rounding errors.
    EXPECT_EQ(FaceValue(2, 1)->Opacity, before.Opacity);
    EXPECT_EQ(FaceValue(2, 1)->Disp.z, before.Disp.z);
    EXPECT_EQ(TexelValue(2, 1)->Color, texel.Color);
    EXPECT_EQ(TexelValue(2, 1)->Depth, texel.Depth);
}

TEST_F(LayerMasks, ALayerWithoutALinkOrNoLayerAtAllIsLeftAlone) {
    Layers(2);
    Put(0, 0, 2, 0x2060C0, 0.8f, 0.4f);
    PMS.ApplyLayerMask(2);
    PMS.ApplyLayerMask(7);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(FaceValue(2, 0)->Opacity, 0.8f);
    EXPECT_EQ(TexelValue(2, 0)->Color >> 24, 204u);
    EXPECT_TRUE(PMS.LayersText.empty());
}

TEST_F(LayerMasks, TheBaseEntryOfAFaceKeepsItsPositions) {
    Layers(1);
    // Layer 1 has no paint on the face, so a plain mask would delete an ordinary entry. Layer 0 is
    // exempt because its Disp holds the positions of the face's points.
    Info(0).LinkedLayer = 1;
    const comms::cVec3 base = FaceValue(0, 2)->Disp;
    PMS.ApplyLayerMask(0);
    ASSERT_NE(FaceValue(0, 2), nullptr) << "no mask under it, yet the base entry stays";
    EXPECT_EQ(FaceValue(0, 2)->Disp, base);
}

TEST_F(LayerMasks, FreezeFollowsTheLayersOpacity) {
    UndoMaster::RegisterUndoMaker(new FreezeUndo);
    Layers(1);
    // 0.3 * 255 = 76.5 rounds up to the byte 77, 128 / 255 hits a byte exactly, and 1 and 0 are
    // the ends of the range.
    const float opacity[kPoints] = {0.3f, 1.0f, 128.0f / 255, 0.0f};
    for (int i = 0; i < kPoints; ++i) Put(0, i, 1, 0x808080, opacity[i]);
    texeltest::WritePoint(*Store, 40, 0, 0).Color = 0xFF000000u;  // a block without layer 1
    const int bare = AddFace();                                   // a face without layer 1
    MapQuad* other = texeltest::QuadAt(*Store, 40, 0);
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert ? "inverted" : "plain");
        for (int i = 0; i < kQuadTexels; ++i) Block()->Summ[i].Freeze = other->Summ[i].Freeze = 0;
        // Texel 3 starts fully frozen where the layer's opacity is 0. A plain freeze must leave it
        // so instead of clearing it, and the inverted one gives 0xFFFF anyway.
        Block()->Summ[3].Freeze = 0xFFFF;
        const int level = UndoMaster::UndoLevel;
        PMS.FreezeByLayerMask(1, invert);
        EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "a freeze undo step";
        // Multiplying by 257 widens a byte to 16 bits with both ends kept: 255 * 257 = 65535, 77 *
        // 257 = 19789. Inverted, texel 0 wants 65535 - 19789 = 45746.
        const unsigned short bytes[kPoints] = {77 * 257, 65535, 128 * 257, 0xFFFF};
        for (int i = 0; i < kPoints; ++i) {
            const unsigned short want = i == 3 || !invert ? bytes[i] : (unsigned short)(0xFFFF - bytes[i]);
            EXPECT_EQ(Block()->Summ[i].Freeze, want) << "texel " << i;
            EXPECT_NEAR(PMS.Faces[0].Points[i].Freeze, invert ? 1 - opacity[i] : opacity[i], 1e-6) << "point " << i;
        }
        EXPECT_EQ(other->Summ[5].Freeze, invert ? 0xFFFF : 0) << "a block without the layer";
        EXPECT_EQ(Block()->Dirty != 0, true);
        EXPECT_EQ(PMS.Faces[bare].Points[0].Freeze, invert ? 1.0f : 0.0f);
        // The state is 0 for a free face, 2 for a wholly frozen one and 1 for a mix; face 0 has
        // opacities 0 and 1 side by side, so it is mixed both ways.
        EXPECT_EQ(PMS.Faces[bare].FreezeState, invert ? 2 : 0) << "the face's freeze state follows";
        EXPECT_EQ(PMS.Faces[0].FreezeState, 1);
    }
    // Undoing the inverted freeze gives back the plain one, the faces' states with it.
    UndoMaster::Undo();
    for (int i = 0; i < kPoints; ++i) EXPECT_NEAR(PMS.Faces[0].Points[i].Freeze, opacity[i], 1.0f / 255) << i;
    EXPECT_EQ(PMS.Faces[bare].Points[0].Freeze, 0.0f);
    EXPECT_EQ(PMS.Faces[bare].FreezeState, 0);
    const int level = UndoMaster::UndoLevel;
    PMS.FreezeByLayerMask(9, false);
    EXPECT_EQ(UndoMaster::UndoLevel, level) << "no such layer: nothing";
    EXPECT_EQ(PMS.Layers.NValues, 2);
}

} // namespace
