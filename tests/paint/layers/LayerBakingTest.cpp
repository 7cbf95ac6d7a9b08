// Baking a layer's blend settings into its paint: which layers count as blended, and that a
// baked layer with plain settings looks as the blended one did, in the faces and the texel blocks.
#include "LayerBakingFixture.h"

namespace {

// Checks which settings make a layer count as blended, then bakes such settings into the paint
// with ConvertLayerToSimpleBlending and looks at both stores. A bake rewrites the layer's values
// in the face entries and the texel block and sets the layer's settings back to plain ones.
// Without force it acts only on a layer that IsBlended accepts. The combined points and block sums
// are not refreshed by the tests' bake calls alone, so Compose runs before and after a bake
// whenever looks are compared.
TEST(LayerBlended, SettingsThatMakeALayerBlended) {
    struct Case {
        const char* what;
        void (*set)(OneLayerInfo&);
        bool blended;
    } cases[] = {
        {"fresh", [](OneLayerInfo&) {}, false},
        {"colour transparency 0.5", [](OneLayerInfo& l) { l.ColorTransparency = 0.5f; }, false},
        {"specular brightness", [](OneLayerInfo& l) { l.SpecBrightness = 20; }, false},
        {"specular contrast 0.1", [](OneLayerInfo& l) { l.SpecContrast = 0.1f; }, true},
        {"inverse linkage only", [](OneLayerInfo& l) { l.InverseLinkage = true; }, true},
        {"linked", [](OneLayerInfo& l) { l.LinkedLayer = 3; }, true},
        {"multiply", [](OneLayerInfo& l) { l.ColorOp = 3; }, true},
        {"subtract depth", [](OneLayerInfo& l) { l.DepthOp = 1; }, true},
        {"depth transparency", [](OneLayerInfo& l) { l.DepthTransparency = 0.5f; }, true},
        {"brightness", [](OneLayerInfo& l) { l.Brightness = 0.2f; }, true},
        {"contrast", [](OneLayerInfo& l) { l.Contrast = -0.3f; }, true},
        {"emboss", [](OneLayerInfo& l) { l.EmbossPower = 1; }, true},
    };
    // Every case starts from a new OneLayerInfo, so the verdict rests on the settings of that case
    // alone. Colour transparency and specular brightness do not count by themselves, while inverse
    // linkage does even with no layer linked.
    for (const Case& c : cases) {
        OneLayerInfo l;
        c.set(l);
        EXPECT_EQ(IsBlended(&l), c.blended) << c.what;
    }
    EXPECT_FALSE(IsBlended(nullptr));
}

// The face keeps opacity as a float and gets exactly 0.5, whereas the block keeps it in a byte,
// where 255 * 0.5 = 127.5 becomes 127. The layer's transparency must return to 1 with the bake, or
// the half would be applied a second time when the layers are combined.
TEST_F(LayerBaking, ForcedBakeOfAHalfTransparentLayer) {
    Layers(1);
    Put(0, 0, 1, 0x204060, 1.0f);
    Info(1).ColorTransparency = 0.5f;
    PMS.ConvertLayerToSimpleBlending(1, false);
    EXPECT_EQ(TexelValue(1, 0)->Color >> 24, 255u) << "not blended: nothing without force";
    EXPECT_EQ(Info(1).ColorTransparency, 0.5f);

    PMS.ConvertLayerToSimpleBlending(1, true);
    EXPECT_EQ(TexelValue(1, 0)->Color >> 24, 127u) << "127.5 truncated";
    EXPECT_EQ(TexelValue(1, 0)->Color & 0xFFFFFFu, 0x204060u);
    EXPECT_FLOAT_EQ(FaceValue(1, 0)->Opacity, 0.5f);
    EXPECT_EQ(FaceValue(1, 0)->Color & 0xFFFFFFu, 0x204060u);
    EXPECT_EQ(Info(1).ColorTransparency, 1.0f);
}

// Contrast 0.5 makes a layer blended and the bake is forced, so the refusals come from the layer
// being the base, hidden or missing. A contrast still at 0.5 shows that the settings were not
// reset either.
TEST_F(LayerBaking, LayerZeroAndHiddenOrMissingLayersAreNotBaked) {
    Layers(1);
    Put(0, 0, 1, 0x204060, 1.0f);
    Info(0).Contrast = 0.5f;
    PMS.ConvertLayerToSimpleBlending(0, true);
    EXPECT_EQ(Info(0).Contrast, 0.5f);
    Info(1).Contrast = 0.5f;
    Info(1).Visible = false;
    PMS.ConvertLayerToSimpleBlending(1, true);
    EXPECT_EQ(Info(1).Contrast, 0.5f);
    EXPECT_EQ(TexelValue(1, 0)->Color & 0xFFFFFFu, 0x204060u);
    const int layers = PMS.Layers.NValues;
    PMS.ConvertLayerToSimpleBlending(9, true);
    EXPECT_EQ(PMS.Layers.NValues, layers) << "a missing layer is not made";
}

// Blend settings that the bake must carry into the paint, one case each.
struct LookCase {
    const char* what;
    void (*set)(OneLayerInfo&);
};
// The test below bakes without force, so each case needs a setting that counts as blended.
// Specular brightness, for one, has to come with a specular contrast.
const LookCase kLooks[] = {
    {"multiply", [](OneLayerInfo& l) { l.ColorOp = 3; }},
    {"screen at 0.7", [](OneLayerInfo& l) { l.ColorOp = 7, l.ColorTransparency = 0.7f; }},
    {"contrast and brightness", [](OneLayerInfo& l) { l.Contrast = 0.5f, l.Brightness = 20; }},
    {"specular contrast", [](OneLayerInfo& l) { l.SpecContrast = 0.5f, l.SpecBrightness = 30; }},
    {"subtracted half depth", [](OneLayerInfo& l) { l.DepthOp = 1, l.DepthTransparency = 0.5f; }},
    {"colour burn", [](OneLayerInfo& l) { l.ColorOp = 4; }},
};

// The layers below take part because a colour or depth operation depends on what lies under it:
// the baked paint must give the same result over the same paint, now with plain settings.
TEST_F(LayerBaking, ABakedLayerLooksAsTheBlendedOneDid) {
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.what);
        // Adds layer 2 anew after the first pass, as each pass ends by deleting it.
        Layers(2);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 0, 0x807060, 1.0f, 0, 40);
            Put(0, i, 1, 0x30A0C0 + unsigned(i) * 0x101010, 1.0f, 0.2f, 60);
            // Colour and opacity vary by point, from 0.6 to 0.9, so the bake is tried at partial
            // opacities. The largest step, 3 * 0x080808, carries into no neighbouring byte.
            Put(0, i, 2, 0xC06020 + unsigned(i) * 0x080808, 0.6f + 0.1f * float(i), 0.3f, 100);
        }
        c.set(Info(2));
        Compose();
        SurfPoint3D before[kPoints];
        LayersSumm sums[kPoints];
        // Copies are needed, as the second Compose overwrites both the face points and the block's
        // sums.
        for (int i = 0; i < kPoints; ++i) before[i] = PMS.Faces[0].Points[i], sums[i] = Block()->Summ[i];

        PMS.ConvertLayerToSimpleBlending(2, false);
        EXPECT_FALSE(IsBlended(&Info(2)));
        Compose();
        for (int i = 0; i < kPoints; ++i) {
            const SurfPoint3D& p = PMS.Faces[0].Points[i];
            const LayersSumm& s = Block()->Summ[i];
            for (int k = 0; k < 4; ++k) {
                // Channels are rounded to bytes, so one step of difference is accepted. The texels
                // get two, as their opacity is held in a byte as well.
                EXPECT_NEAR(int(Byte(p.Color, k)), int(Byte(before[i].Color, k)), 1) << "face point " << i << " byte " << k;
                EXPECT_NEAR(int(Byte(s.Color, k)), int(Byte(sums[i].Color, k)), 2) << "texel " << i << " byte " << k;
            }
            EXPECT_NEAR(p.Opacity, before[i].Opacity, 1e-4) << i;
            EXPECT_NEAR(p.Pos.z, before[i].Pos.z, 1e-4) << i;
            EXPECT_NEAR(int(s.Specular), int(sums[i].Specular), 1) << i;
            EXPECT_NEAR(s.Depth, sums[i].Depth, 1e-4) << i;
        }
        // Without this, Layers(2) would add nothing and the next case would run on the layer just
        // baked, not on one with fresh settings.
        PMS.DeleteLayer(2, false);
    }
}

// Every point starts half opaque, which is 128 in the texel's byte, so a value left unbaked would
// fail both checks. The test does not fix which points survive, nor that the two stores keep the
// same ones.
TEST_F(LayerBaking, DissolveBakesEachTexelWholeOrNotAtAll) {
    Layers(1);
    for (int i = 0; i < kPoints; ++i) Put(0, i, 1, 0x102030, 0.5f);
    Info(1).ColorOp = 1;  // Dissolve
    PMS.ConvertLayerToSimpleBlending(1, false);
    for (int i = 0; i < kPoints; ++i) {
        const float o = FaceValue(1, i)->Opacity;
        EXPECT_TRUE(o == 0.0f || o == 1.0f) << o;
        const unsigned a = TexelValue(1, i)->Color >> 24;
        EXPECT_TRUE(a == 0u || a == 255u) << a;
    }
    EXPECT_EQ(Info(1).ColorOp, 0);
}

} // namespace
