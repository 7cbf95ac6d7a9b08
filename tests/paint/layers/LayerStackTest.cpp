// Adding, finding and ordering layers, and the per-face entries that follow the stack.
#include "LayerFixture.h"

namespace {

// Apart from the effects reset, which works on a lone record, the tests drive the scene mesh PMS
// and compare three views of one state: StackIDs for the order of the layers, Positions for the
// table from identifier to place, and FaceIDs for the entries a face holds. Positions copies the
// whole of LayerOrder, so the length of the table is checked along with its values. Lookups go by
// layer identifier while PMS.Layers is indexed by place, and the two part as soon as a layer is
// inserted or moved.
std::vector<int> Positions() {
    return std::vector<int>(PMS.LayerOrder.GetValues(), PMS.LayerOrder.GetValues() + PMS.LayerOrder.NValues);
}

} // namespace

TEST_F(LayerStack, AddingNumbersLayersFromTheLargestIdentifier) {
    EXPECT_EQ(PMS.AddLayer(false, -1, -1), 0);
    EXPECT_STREQ(PMS.Layers[0]->Name.GetText(), "Layer 0");
    EXPECT_EQ(PMS.AddLayer(false, -1, -1), 1);
    // Deleting layer 1 leaves 0 as the largest identifier, so the next layer is 1 again: the
    // number comes from the layers present, not from a running counter.
    PMS.DeleteLayer(1, false);
    EXPECT_EQ(PMS.AddLayer(false, -1, -1), 1);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1}));

    PMS.CurrLayer = 0;
    // An identifier passed as the third argument is used as it is, even if it leaves a gap, and
    // true as the first argument makes the new layer current.
    EXPECT_EQ(PMS.AddLayer(true, -1, 7), 7);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 7}));
    EXPECT_STREQ(PMS.Layers[2]->Name.GetText(), "Layer 7");
    EXPECT_EQ(PMS.CurrLayer, 7);
    // 1 + the stack index; the identifiers between that name no layer hold 0.
    EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 3}));
    // The largest identifier is now 7, so the next is 8; the free numbers 2 to 6 are not filled.
    EXPECT_EQ(PMS.AddLayer(false, -1, -1), 8);
}

TEST_F(LayerStack, AddingAtAPositionGoesDirectlyAboveIt) {
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    EXPECT_EQ(PMS.AddLayer(false, 0, -1), 2);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2, 1}));
    // Layer 2 went in at index 1 and pushed layer 1 to index 2, so the value for layer 1 changes
    // from 2 to 3. An insertion in the middle has to renumber the layers above it.
    EXPECT_EQ(Positions(), (std::vector<int>{1, 3, 2}));
    // A position outside the stack still gives a layer, on top, instead of losing the record.
    EXPECT_EQ(PMS.AddLayer(true, 9, -1), 3);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(PMS.CurrLayer, 3);
}

TEST_F(LayerStack, NewLayersHaveNoEffectsAndBelongToTheStack) {
    PMS.AddLayer(false, -1, -1);
    const OneLayerInfo& l = *PMS.Layers[0];
    EXPECT_TRUE(l.Visible);
    EXPECT_FALSE(l.LockTransparency);
    EXPECT_EQ(l.ColorOp, 0);
    EXPECT_EQ(l.DepthTransparency, 1.0f);
    EXPECT_EQ(l.ColorTransparency, 1.0f);
    EXPECT_EQ(l.LinkedLayer, -1);
    EXPECT_EQ(PMS.Layers[0]->GetParent(), &PMS.Layers);
}

TEST_F(LayerStack, EffectsResetKeepsNameIdentifierAndDepthOperation) {
    OneLayerInfo l;
    l.Name.Assign("Skin");
    l.LayerID = 4;
    // DepthOp is set like the other fields but has to survive the reset at 3, unlike ColorOp,
    // which goes back to 0.
    l.DepthOp = 3;
    l.Visible = false;
    l.LockTransparency = true;
    l.ColorOp = 5;
    l.ColorTransparency = l.DepthTransparency = 0.25f;
    l.EmbossPower = l.Contrast = l.Brightness = l.SpecContrast = l.SpecBrightness = 0.5f;
    l.LinkedLayer = 2;
    l.InverseLinkage = true;
    l.SetEffectsToZero();
    EXPECT_STREQ(l.Name.GetText(), "Skin");
    EXPECT_EQ(l.LayerID, 4);
    EXPECT_EQ(l.DepthOp, 3);
    EXPECT_TRUE(l.Visible);
    EXPECT_FALSE(l.LockTransparency);
    EXPECT_EQ(l.ColorOp, 0);
    EXPECT_EQ(l.ColorTransparency, 1.0f);
    EXPECT_EQ(l.DepthTransparency, 1.0f);
    EXPECT_EQ(l.EmbossPower + l.Contrast + l.Brightness + l.SpecContrast + l.SpecBrightness, 0.0f);
    EXPECT_EQ(l.LinkedLayer, -1);
    EXPECT_FALSE(l.InverseLinkage);
}

TEST_F(LayerStack, LookupsCreateMissingLayersAndFindNamedOnes) {
    // On an empty stack a lookup of -1 creates layer 0 instead of returning null.
    EXPECT_EQ(PMS.GetLayer(-1)->LayerID, 0);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0}));
    // A name that is already in the stack gives back its layer, so asking again makes no
    // duplicate; the unknown name below takes the next free identifier, 1.
    EXPECT_EQ(PMS.AddLayer(false, "Layer 0"), 0);
    EXPECT_EQ(StackIDs(), (std::vector<int>{0}));
    EXPECT_EQ(PMS.AddLayer(false, "Skin"), 1);
    EXPECT_STREQ(PMS.Layers[1]->Name.GetText(), "Skin");
    EXPECT_EQ(PMS.GetLayer(5)->LayerID, 5);
    EXPECT_STREQ(PMS.Layers[2]->Name.GetText(), "Layer 5");
    // Even a question about visibility creates the layer, which is visible from the start.
    EXPECT_TRUE(PMS.GetVisible(6));
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 5, 6}));
}

TEST_F(LayerStack, FaceEntriesGoInStackOrderWithFreshTexels) {
    const int face = AddFace();
    PMS.AddLayer(false, -1, -1);
    PMS.AddLayer(false, -1, -1);
    PMS.GetSomeLayer(face, 2, true);
    ASSERT_EQ(FaceIDs(face), (std::vector<int>{0, 2}));
    // Layer 1 is requested after layer 2, so its entry has to be inserted between 0 and 2 rather
    // than appended.
    OneFaceLayer* l = PMS.GetSomeLayer(face, 1, true);
    ASSERT_EQ(FaceIDs(face), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(l, &PMS.Faces[face].Layers[1]);
    EXPECT_EQ(l->Layer, PMS.Layers[1]);
    for (int i = 0; i < kSide * kSide; ++i) {
        EXPECT_EQ(l->Points[i].Disp, comms::cVec3(0, 0, 0));
        EXPECT_EQ(l->Points[i].Color, 0x00808080u);
        EXPECT_EQ(l->Points[i].Opacity, 0.0f);
    }
    EXPECT_EQ(PMS.GetSomeLayer(face, 1, true), l);
    EXPECT_EQ(PMS.GetSomeLayer(face, 3, false), nullptr);
    // An entry of a layer below every other never goes in front of the base entry.
    PMS.PlaceLayer(2, -1, false);
    PMS.GetSomeLayer(face, 3, true);
    PMS.PlaceLayer(3, -1, false);
    // Place -1 is the bottom: layer 2 goes there first, then layer 3 goes below it. The entries of
    // the face are reordered with the stack.
    EXPECT_EQ(StackIDs(), (std::vector<int>{3, 2, 0, 1}));
    EXPECT_EQ(FaceIDs(face), (std::vector<int>{3, 2, 0, 1}));
}

TEST_F(LayerStack, EmptinessIsDecidedPerTexelWithTheOpacityWidened) {
    struct Case {
        const char* what;
        comms::cVec3 disp;
        float opacity;
        unsigned colour;
        bool removed;
    };
    // As a double, 0.001f is about 0.00100000005, so it lies just above 0.001 and counts as paint.
    // Compared as floats the two would be equal, and the third case could come out differently.
    const Case cases[] = {
        {"nothing", comms::cVec3(0, 0, 0), 0.0009f, 0x00808080u, true},
        {"opacity above", comms::cVec3(0, 0, 0), 0.0011f, 0x00808080u, false},
        {"opacity 0.001f", comms::cVec3(0, 0, 0), 0.001f, 0x00808080u, false},
        {"specular", comms::cVec3(0, 0, 0), 0, 0x01808080u, false},
        {"displacement", comms::cVec3(0, 0, -0.5f), 0, 0x00808080u, false},
    };
    const int face = AddFace();
    for (const Case& c : cases) {
        OneFaceLayer* l = Paint(face, 1, 0x00808080u, 0);
        // Only texel 3 is changed, so one texel with paint has to be enough to keep the entry for
        // the whole face.
        l->Points[3].Disp = c.disp;
        l->Points[3].Opacity = c.opacity;
        l->Points[3].Color = c.colour;
        PMS.CheckLayerOnEmptyness(1);
        EXPECT_EQ(PMS.GetSomeLayer(face, 1, false) == nullptr, c.removed) << c.what;
        EXPECT_NE(PMS.GetSomeLayer(face, 0, false), nullptr) << c.what;
        // Clears the entry that a kept case leaves behind, so each case begins without one. After
        // the first case there is nothing left to remove.
        PMS.DelLayerOnFace(face, 1);
    }
}
