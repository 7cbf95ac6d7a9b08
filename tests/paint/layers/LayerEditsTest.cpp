// The whole-layer edits of the faces' entries.
#include "LayerFixture.h"

#include "paint/brush/GeneralPen.h"

namespace {

// Runs the edits that change a whole layer at once on a single face and compares the layer's
// stored values with worked-out words. Every test starts with one face and two layers above the
// base, neither of which has an entry on the face until a test paints or fills it. The fills read
// their colour, specular and channel switches from static GeneralPen members, which outlive a
// test, so SetUp saves them and TearDown puts them back.
class LayerEdits : public LayerStack {
protected:
    void SetUp() override {
        LayerStack::SetUp();
        face = AddFace();
        PMS.AddLayer(false, -1, -1);
        PMS.AddLayer(false, -1, -1);
        keptColour = GeneralPen::Color;
        keptSpecular = GeneralPen::SpecularDegree;
        for (int k = 0; k < 4; ++k) keptChannels[k] = GeneralPen::EnableChannel[k];
    }
    void TearDown() override {
        GeneralPen::Color = keptColour;
        GeneralPen::SpecularDegree = keptSpecular;
        for (int k = 0; k < 4; ++k) GeneralPen::EnableChannel[k] = keptChannels[k];
        LayerStack::TearDown();
    }
    int face = 0;
    comms::cVec4 keptColour;
    float keptSpecular = 0;
    bool keptChannels[4] = {};
};

} // namespace

// Channel 1 switches colour and channel 3 specular. With both off the colour is still written, so
// switching colour off has an effect only while specular is on. Opacity becomes 1 in all three
// cases, even when only the specular byte changes.
TEST_F(LayerEdits, FillWritesThePenColourByItsChannels) {
    struct Case {
        bool colour, specular;
        unsigned expected;
    };
    // Pen (0.2, 0.4, 0.6) -> bytes 51, 102, 153 (lowest first), specular 0.5 -> 127.
    const Case cases[] = {
        {false, false, 0xAA996633u},  // colour bytes written, the texel's specular kept
        {true, true, 0x7F996633u},    // the whole word
        {false, true, 0x7F112233u},   // only the specular byte
    };
    GeneralPen::Color = comms::cVec4(0.2f, 0.4f, 0.6f, 1);
    GeneralPen::SpecularDegree = 0.5f;
    for (const Case& c : cases) {
        // Each fill overwrites the entry, so the starting word and opacity are laid down again for
        // every case.
        Paint(face, 1, 0xAA112233u, 0.25f);
        GeneralPen::EnableChannel[1] = c.colour;
        GeneralPen::EnableChannel[3] = c.specular;
        PMS.FillByColor(1, false);
        const OneFaceLayer* l = PMS.GetSomeLayer(face, 1, false);
        EXPECT_EQ(l->Points[0].Color, c.expected) << c.colour << c.specular;
        EXPECT_EQ(l->Points[0].Opacity, 1.0f);
    }
}

// The order matters: the second fill creates the entry whose absence the first one checks. Passing
// false to GetSomeLayer looks the entry up without making one.
TEST_F(LayerEdits, FillOfOpaqueOnlyLeavesFacesWithoutTheLayer) {
    PMS.FillByColor(2, true);
    EXPECT_EQ(PMS.GetSomeLayer(face, 2, false), nullptr);
    PMS.FillByColor(2, false);
    EXPECT_NE(PMS.GetSomeLayer(face, 2, false), nullptr);
}

// Point 1 is half free, so black moves half way to white: 255 * 0.5 = 127.5, stored as 127 (0x7F).
// Point 0 keeps its whole word.
TEST_F(LayerEdits, FillOfAPartlyFrozenFaceMixesByTheFreeAmount) {
    GeneralPen::Color = comms::cVec4(1, 1, 1, 1);
    GeneralPen::EnableChannel[1] = true;
    GeneralPen::EnableChannel[3] = false;
    Paint(face, 1, 0x00000000u, 1.0f);
    OneFace& f = PMS.Faces[face];
    f.FreezeState = 1;
    f.Points[0].Freeze = 1;     // frozen: kept
    f.Points[1].Freeze = 0.5f;  // F = 0.5, U = 0.5: half way
    PMS.FillByColor(1, false);
    const OneFaceLayer* l = PMS.GetSomeLayer(face, 1, false);
    EXPECT_EQ(l->Points[0].Color, 0x00000000u);
    EXPECT_EQ(l->Points[1].Color & 0x00FFFFFFu, 0x007F7F7Fu);
    EXPECT_EQ(l->Points[1].Opacity, 1.0f);
}

// Inverting takes each byte from 255: specular 200 becomes 55 (0x37), and 30, 60, 90 become 225,
// 195, 165. Zero colour clears the opacity and leaves the colour bytes as they are. Colour to
// specular yields 30, the value of the lowest byte, not the mean of 60.
TEST_F(LayerEdits, ValueEditsChangeEveryTexelOfTheLayer) {
    struct Case {
        const char* what;
        void (PolyMesh::*edit)(int);
        unsigned colour;
        float opacity;
    };
    // Each starts from (30, 60, 90), specular 200, opacity 0.5.
    const Case cases[] = {
        {"zero specular", &PolyMesh::SetZeroSpecular, 0x005A3C1Eu, 0.5f},
        {"zero colour", &PolyMesh::SetZeroColor, 0xC85A3C1Eu, 0.0f},
        {"invert specular", &PolyMesh::InvertSpecular, 0x375A3C1Eu, 0.5f},
        {"invert colour", &PolyMesh::InvertColor, 0xC8A5C3E1u, 0.5f},
        {"colour to specular", &PolyMesh::CopyColorToSpecular, 0x1E5A3C1Eu, 0.5f},
    };
    for (const Case& c : cases) {
        // Repainting undoes the previous case's edit. Paint leaves Disp alone, so it is set here
        // to a value that none of these edits may touch.
        Paint(face, 1, 0xC85A3C1Eu, 0.5f)->Points[1].Disp = comms::cVec3(1, 2, 3);
        (PMS.*c.edit)(1);
        const OneFaceLayer* l = PMS.GetSomeLayer(face, 1, false);
        EXPECT_EQ(l->Points[1].Color, c.colour) << c.what;
        EXPECT_EQ(l->Points[1].Opacity, c.opacity) << c.what;
        EXPECT_EQ(l->Points[1].Disp, comms::cVec3(1, 2, 3)) << c.what;
        EXPECT_EQ(PMS.CurrLayer, 1) << c.what;
    }
}

// In layer 0 Disp holds the face's own point positions, (face, 2, 0) for point 2, and not a
// height. Zeroing it as in other layers would collapse the face into one point.
TEST_F(LayerEdits, HeightZeroingKeepsTheFacesOwnPositions) {
    Paint(face, 1, 0, 0)->Points[2].Disp = comms::cVec3(0, 0, 4);
    PMS.SetZeroHeight(1);
    EXPECT_EQ(PMS.GetSomeLayer(face, 1, false)->Points[2].Disp, comms::cVec3(0, 0, 0));
    PMS.SetZeroHeight(0);
    EXPECT_EQ(PMS.GetSomeLayer(face, 0, false)->Points[2].Disp, comms::cVec3(float(face), 2, 0));
}
