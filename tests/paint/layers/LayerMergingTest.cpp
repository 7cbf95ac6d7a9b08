// Merging a layer into the visible layer below it: the lower layer's paint in both stores, the
// settings applied once, the upper layer gone, and the undo steps that bring it all back.
#include "LayerBakingFixture.h"

namespace {

// The tests merge a layer down and read the result from the faces and the texel blocks. MergeDown
// returns the identifier of the layer that took the paint, or the one passed in when nothing was
// merged.
class LayerMerging : public LayerBaking {
protected:
    // Layer 0 the base, layer 1 an opaque grey, layer 2 a half-covering colour above it.
    void Stack() {
        Layers(2);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x808080, 1.0f, 0.25f, 50);
            // The colour shifts from point to point, 0x2060C0 and then 0x2362C1, so a value taken
            // from the wrong point is noticed.
            Put(0, i, 2, 0x2060C0 + unsigned(i) * 0x030201, 0.6f, 0.5f, 100);
        }
    }
    // The lower layer's colour (red, green, blue) and opacity agree in both stores.
    void ExpectStoresAgree(int id) {
        for (int i = 0; i < kPoints; ++i) {
            const OneLayerPoint* f = FaceValue(id, i);
            const OneLayerPoint2D* t = TexelValue(id, i);
            // A failed ASSERT leaves this helper but not the calling test; it stands before the
            // reads so that no null entry is followed.
            ASSERT_TRUE(f != nullptr && t != nullptr) << i;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(int(Byte(f->Color, k)), int(Byte(t->Color, k)), 1) << i << " byte " << k;
            // Faces hold opacity as a float and specular in the colour's top byte; texels hold
            // opacity as the alpha byte and specular in its own field. Each pair is brought to one
            // scale, with a tolerance of one byte step.
            EXPECT_NEAR(f->Opacity * 255, float(t->Color >> 24), 1.0f) << i;
            EXPECT_NEAR(f->Disp.z, t->Depth, 1e-5) << i;
            EXPECT_NEAR(int(Byte(f->Color, 3)), int(t->Specular), 1) << i;
        }
    }
};

TEST_F(LayerMerging, AContrastLayerMergedDownGivesTheSameColoursInBothStores) {
    Stack();
    Info(2).Contrast = 0.5f;
    Info(2).ColorTransparency = 0.8f;
    // The look has to be taken before the merge, while layer 2 still applies its contrast and
    // transparency live.
    Compose();
    const unsigned shown = PMS.Faces[0].Points[1].Color;
    EXPECT_EQ(PMS.MergeDown(2), 1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1}));
    EXPECT_EQ(FaceValue(2, 0), nullptr);
    EXPECT_EQ(TexelValue(2, 0), nullptr);
    ExpectStoresAgree(1);
    // Over an opaque lower layer the merge keeps the look: contrast and transparency once.
    Compose();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(int(Byte(PMS.Faces[0].Points[1].Color, k)), int(Byte(shown, k)), 1) << k;
    // Depths add up, 0.25 + 0.5; the upper layer's opacity of 0.6 does not reduce its depth.
    EXPECT_NEAR(FaceValue(1, 1)->Disp.z, 0.75f, 1e-5);
}

TEST_F(LayerMerging, TheUpperOpacityDecidesHowMuchOfTheLowerColourStays) {
    // The merged opacity is upper + (1 - upper) * lower: 1 over 0.5 gives 1, 0 over 0.25 gives
    // 0.25. At these two ends the colour is wholly the upper or wholly the lower one, so it can be
    // compared without a tolerance.
    struct Case {
        float upper, lowerOpacity;
        unsigned want;
        float wantOpacity;
    } cases[] = {{1.0f, 0.5f, 0x2060C0, 1.0f}, {0.0f, 0.5f, 0x808080, 0.5f}, {0.0f, 0.25f, 0x808080, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper << " over " << c.lowerOpacity);
        Layers(2);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x808080, c.lowerOpacity);
            Put(0, i, 2, 0x2060C0, c.upper);
        }
        EXPECT_EQ(PMS.MergeDown(2), 1);
        for (int i = 0; i < kPoints; ++i) {
            ASSERT_NE(FaceValue(1, i), nullptr) << i;
            ASSERT_NE(TexelValue(1, i), nullptr) << i;
            EXPECT_EQ(FaceValue(1, i)->Color & 0xFFFFFFu, c.want);
            EXPECT_EQ(TexelValue(1, i)->Color & 0xFFFFFFu, c.want);
            EXPECT_FLOAT_EQ(FaceValue(1, i)->Opacity, c.wantOpacity);
        }
    }
}

TEST_F(LayerMerging, NothingMergesWithoutTwoVisibleLayers) {
    Layers(3);
    Put(0, 0, 3, 0x112233, 1.0f);
    Info(0).Visible = false;
    Info(1).Visible = false;
    Info(2).Visible = false;
    EXPECT_EQ(PMS.MergeDown(3), 3) << "no visible layer below";
    Info(2).Visible = true;
    Info(3).Visible = false;
    EXPECT_EQ(PMS.MergeDown(3), 3) << "a hidden layer";
    // Layers 0 and 1 are still hidden, so visible layer 2 finds no partner below it.
    EXPECT_EQ(PMS.MergeDown(2), 2) << "the bottom visible layer";
    EXPECT_EQ(PMS.MergeDown(0), 0);
    EXPECT_EQ(PMS.MergeDown(-1), -1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(TexelValue(3, 0)->Color, 0xFF112233u);
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "no undo step for a merge that did nothing";
    EXPECT_TRUE(PMS.LayersText.empty());
}

TEST_F(LayerMerging, AHiddenLayerBetweenIsPassedOver) {
    Stack();
    PMS.AddLayer(false, 1, 3);  // between 1 and 2, hidden
    Info(3).Visible = false;
    // Paint on the hidden layer shows whether the merge wrote to it.
    Put(0, 0, 3, 0xFFFFFF, 1.0f);
    // The stack is 0 1 3 2 here; the target is the next visible layer down, not the direct
    // neighbour.
    EXPECT_EQ(PMS.MergeDown(2), 1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(FaceValue(3, 0)->Color & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(LayerMerging, ALowerLayerMaskedByTheUpperOneIsMaskedOnce) {
    Stack();
    // The mask is the very layer that the merge removes, so it must be baked into layer 1 before
    // layer 2 goes, and the link must not stay behind.
    Info(1).LinkedLayer = 2;
    EXPECT_EQ(PMS.MergeDown(2), 1);
    EXPECT_EQ(Info(1).LinkedLayer, -1);
    ExpectStoresAgree(1);
    // Lower opacity 1 x the mask 0.6 = 0.6, then the upper layer at 0.6 over it.
    const float K = 0.6f + 0.4f * 0.6f;
    EXPECT_NEAR(FaceValue(1, 0)->Opacity, K, 1e-5);
    // The mask scales the lower depth to 0.15 and leaves the upper 0.5 whole, which adds up to
    // 0.65.
    EXPECT_NEAR(FaceValue(1, 0)->Disp.z, 0.25f * 0.6f + 0.5f, 1e-5);
}

TEST_F(LayerMerging, UndoBringsBackBothLayersAndTheStack) {
    Stack();
    Info(2).Contrast = 0.5f;
    // A face holding only the lower layer: its bake changes that face too.
    const int other = AddFace();
    // Brightness is baked into layer 1 on the face without layer 2 as well, so the undo has to
    // cover a face where nothing was merged.
    Info(1).Brightness = 30;
    Put(other, 0, 1, 0x404040, 1.0f);
    // Values are copied because the pointers lead to live paint that the merge changes or removes.
    const OneLayerPoint lowerOther = *FaceValue(1, 0, other);
    const OneLayerPoint lower = *FaceValue(1, 2), upper = *FaceValue(2, 2);
    const OneLayerPoint2D lowerTexel = *TexelValue(1, 2), upperTexel = *TexelValue(2, 2);

    PMS.MergeDown(2);
    ASSERT_EQ(FaceValue(2, 2), nullptr);
    while (UndoMaster::UndoLevel > 0) UndoMaster::Undo();

    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    // Settings count too: restored paint with a neutral contrast would look different.
    EXPECT_EQ(Info(2).Contrast, 0.5f);
    EXPECT_EQ(Info(1).Brightness, 30.0f);
    ASSERT_NE(FaceValue(2, 2), nullptr);
    EXPECT_EQ(FaceValue(2, 2)->Color, upper.Color);
    EXPECT_EQ(FaceValue(1, 2)->Color, lower.Color);
    EXPECT_EQ(FaceValue(1, 2)->Opacity, lower.Opacity);
    EXPECT_EQ(FaceValue(1, 0, other)->Color, lowerOther.Color) << "the face without the upper layer";
    ASSERT_NE(TexelValue(2, 2), nullptr);
    EXPECT_EQ(TexelValue(2, 2)->Color, upperTexel.Color);
    EXPECT_EQ(TexelValue(1, 2)->Color, lowerTexel.Color);
    EXPECT_EQ(TexelValue(1, 2)->Depth, lowerTexel.Depth);
}

TEST_F(LayerMerging, UndoTakesAwayWhatTheMergeBroughtWhereTheLowerLayerHeldNothing) {
    Layers(2);
    for (int i = 0; i < kPoints; ++i) Put(0, i, 2, 0x2060C0, 0.9f, 0.5f);
    // The case depends on layer 1 having no entry at all, so that the merge must create one in
    // both stores.
    ASSERT_EQ(FaceValue(1, 0), nullptr);
    ASSERT_EQ(TexelValue(1, 0), nullptr);
    EXPECT_EQ(PMS.MergeDown(2), 1);
    ASSERT_NE(FaceValue(1, 0), nullptr);
    EXPECT_NEAR(FaceValue(1, 0)->Opacity, 0.9f, 1e-6);
    // 0.9 * 255 = 229.5 rounds to 230.
    EXPECT_EQ(TexelValue(1, 0)->Color >> 24, 230u);
    while (UndoMaster::UndoLevel > 0) UndoMaster::Undo();
    for (int i = 0; i < kPoints; ++i) {
        const OneLayerPoint* f = FaceValue(1, i);
        // Undo may remove the created entry or leave it with zero opacity and depth; both show
        // nothing.
        EXPECT_TRUE(f == nullptr || (f->Opacity == 0 && f->Disp.z == 0)) << "face point " << i;
        const OneLayerPoint2D* t = TexelValue(1, i);
        EXPECT_TRUE(t == nullptr || (t->Color >> 24 == 0 && t->Depth == 0)) << "texel " << i;
        ASSERT_NE(FaceValue(2, i), nullptr);
        EXPECT_NEAR(FaceValue(2, i)->Opacity, 0.9f, 1e-6);
        EXPECT_EQ(TexelValue(2, i)->Color >> 24, 230u);
    }
}

} // namespace
