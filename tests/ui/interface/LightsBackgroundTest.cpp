// The light drags (direction kept in front of the model, brightness and ambient within their
// bounds) and the background: the gradient's colours at the edges of any piece of the view, the
// clipping to the viewport, and the style chosen for each setting.
#include "tests/framework/render/FacadeFixture.h"

#include "framework/render/cVertex.h"
#include "ui/interface/LightsBackground.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"

#include <cmath>
#include <vector>

namespace {

using A = AppOptions;
using comms::cVec3;

// Four drags, along one axis and along both, start from the same light of length about 1.28. Each
// must change the direction, keep that length and leave z positive.
TEST(LightDrag, TurnsWithTheMouseAndKeepsItsBrightness) {
    struct Case {
        int dx, dy;
    };
    for (const Case k : {Case{10, 0}, Case{0, -40}, Case{-75, 30}, Case{300, 300}}) {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
        cVec3 light(0.2f, 0.4f, 1.2f);
        const cVec3 before = light;
        MoveLight(light, k.dx, k.dy);
        EXPECT_NEAR(light.Length(), before.Length(), 1e-5);
        EXPECT_NE(light, before);
        EXPECT_GT(light.z, 0);
    }
    // Straight up by 5 radians would fall behind the model: z stops at 0.3 before normalising.
    cVec3 light(0, 0, 2);
    // A drag of 750 pixels is 5 radians, so 150 pixels make one. The unit direction (0, 0, 1)
    // becomes (0, 5, 1), which normalises to y = 0.981 and z = 0.196. That z is raised to 0.3, and
    // the last scaling to length 2 keeps the ratio 0.3 / 0.981.
    MoveLight(light, 0, 750);
    const float y = 5 / std::sqrt(26.0f);
    EXPECT_NEAR(light.z / light.y, 0.3f / y, 1e-4);
    EXPECT_NEAR(light.Length(), 2, 1e-5);
    EXPECT_EQ(light.x, 0);
}

TEST(LightDrag, BrightnessAndAmbientStopAtTheirBounds) {
    cVec3 light(0, 0.6f, 0.8f);
    // The light starts with length 1, and 64 pixels add 0.25, so 256 pixels make one unit of
    // brightness. The large vertical movement must have no effect.
    MoveLightBright(light, 64, 999);
    EXPECT_NEAR(light.Length(), 1.25f, 1e-6);
    MoveLightBright(light, -100000, 0);
    EXPECT_NEAR(light.Length(), 0.1f, 1e-6);
    MoveLightBright(light, 100000, 0);
    EXPECT_NEAR(light.Length(), 2, 1e-6);
    // The lower bound of 0.1 keeps the vector from shrinking to zero, so the direction 0.6 / 0.8
    // survives the trip to both bounds.
    EXPECT_NEAR(light.y / light.z, 0.75f, 1e-6);
    A::LightAmbient = 0.5f;
    // The ambient level uses the same 256 pixels per unit: 0.5 - 64 / 256 = 0.25. Its bounds are 0
    // and 1, and the vertical movement is again ignored.
    MoveLightAmbient(-64, 5000);
    EXPECT_EQ(A::LightAmbient, 0.25f);
    MoveLightAmbient(-1000, 0);
    EXPECT_EQ(A::LightAmbient, 0);
    MoveLightAmbient(1000, 0);
    EXPECT_EQ(A::LightAmbient, 1);
    A::LightAmbient = 0;
}

// The tests draw into a recording device and judge the background by the vertices it was handed,
// which Corners() decodes and Drawn() reduces to one rectangle.
class Background : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        for (const char* shader : {"hud_smooth", "hud2t", "RenderSystem"}) WriteShader(shader);
        // From top to bottom red falls from 200 to 0, blue rises from 0 to 200 and green stays at
        // 100, so a colour tells how far down the view its row lies.
        A::TopBackgroundColor = 0xFFC86400;
        A::BottomBackgroundColor = 0xFF0064C8;
        device->ClearCalls();
    }
    void TearDown() override {
        A::TopBackgroundColor = 0xFF828B94;
        A::BottomBackgroundColor = 0xFF000000;
        A::UseBackgrImage = 0;
        A::BackgrImage = A::SkyBoxImage = -1;
        PenInterfaceFrameState::isOrthoCamera = false;
        FacadeFixture::TearDown();
    }
    // The corners of the screen triangles drawn since the last clear (window pixels, y down).
    std::vector<comms::cVertex::PositionColoredTextured2> Corners() const {
        std::vector<comms::cVertex::PositionColoredTextured2> out;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            // Draws of another topology are not part of the background's rectangles and are left
            // out.
            if (c->Args[0] != comms::cTopology::TriangleList) continue;
            const auto* v = reinterpret_cast<const comms::cVertex::PositionColoredTextured2*>(c->Vertices.data());
            for (size_t k = 0; k < c->Vertices.size() / sizeof(*v); ++k) {
                out.push_back(v[k]);
                // The recorded y runs upwards in a view 600 pixels high; turning it over lets the
                // tests use the same rows as the Rct they pass in.
                out.back().Pos.y = 600 - v[k].Pos.y;
            }
        }
        return out;
    }
    // The stored colour at the corners of the top row and of the bottom row, and the rows.
    struct Span {
        // The limits start inside out, so the first corner replaces all four. With no corners they
        // keep these values, which no real row equals.
        float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
        unsigned topColour = 0, bottomColour = 0;
        bool flat = true;
    };
    Span Drawn() const {
        Span s;
        const auto corners = Corners();
        for (const auto& v : corners) {
            s.top = std::fmin(s.top, v.Pos.y), s.bottom = std::fmax(s.bottom, v.Pos.y);
            s.left = std::fmin(s.left, v.Pos.x), s.right = std::fmax(s.right, v.Pos.x);
            s.flat = s.flat && v.Pos.z == 1;
        }
        // A second pass, since the top row is known only after the first. A corner off that row
        // counts as bottom, which suits a single rectangle.
        for (const auto& v : corners) (v.Pos.y == s.top ? s.topColour : s.bottomColour) = v.Color;
        return s;
    }
};

TEST_F(Background, GradientPiecesJoinIntoOneViewHighGradient) {
    // The piece covers rows 150 to 450. At 150 / 600 red is 200 - 50 = 150 (0x96) and blue is 50
    // (0x32); at 450 / 600 the two change places.
    RenderBackground(Rct{0, 150, 800, 300}, 0);
    Span s = Drawn();
    EXPECT_EQ(s.top, 150);
    EXPECT_EQ(s.bottom, 450);
    EXPECT_TRUE(s.flat) << "drawn at the far depth";
    // A quarter and three quarters down the 600-pixel view.
    EXPECT_EQ(s.topColour, comms::rsVertexColor(0xFF966432));
    EXPECT_EQ(s.bottomColour, comms::rsVertexColor(0xFF326496));

    device->ClearCalls();
    RenderBackground(Rct{0, 150, 800, 300}, 20);
    s = Drawn();
    EXPECT_EQ(s.top, 170) << "moved down by the offset";
    EXPECT_EQ(s.topColour, comms::rsVertexColor(0xFF966432)) << "with the colours of the rows it covers";
}

TEST_F(Background, PiecesAreClippedToTheViewport) {
    // Unclipped, the piece would span x from -100 to 300 and y from 500 to 800.
    RenderBackground(Rct{-100, 500, 400, 300}, 0);
    const Span s = Drawn();
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.right, 300);
    EXPECT_EQ(s.top, 500);
    EXPECT_EQ(s.bottom, 600);
    device->ClearCalls();
    RenderBackground(Rct{900, 0, 100, 100}, 0);
    EXPECT_TRUE(Corners().empty()) << "a piece wholly outside draws nothing";
}

TEST_F(Background, StylesFallBackToTheGradient) {
    const int picture = IRS->GetTextureID("picture.png", false);
    ASSERT_GE(picture, 0);
    struct Case {
        int style, image, sky;
        bool ortho, gradient;
    };
    // Style 1 needs a picture, and style 2 a sky image and a perspective camera. A missing image,
    // an orthographic camera or the unknown style 7 gives the gradient; the last row is the one
    // that shows its picture.
    const Case cases[] = {{1, -1, -1, false, true}, {2, -1, -1, false, true}, {2, -1, picture, true, true},
                          {7, picture, picture, false, true}, {1, picture, -1, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.style << " " << k.image << " " << k.sky << " " << k.ortho);
        A::UseBackgrImage = k.style;
        A::BackgrImage = k.image;
        A::SkyBoxImage = k.sky;
        PenInterfaceFrameState::isOrthoCamera = k.ortho;
        device->ClearCalls();
        RenderBackground(Rct{0, 0, 800, 600}, 0);
        const Span s = Drawn();
        // Proves that something was drawn. With no corners both colours would be 0 and would pass
        // for a picture.
        ASSERT_EQ(s.bottom, 600);
        EXPECT_EQ(s.topColour != s.bottomColour, k.gradient);
    }
}

TEST_F(Background, PictureFillsTheViewAndEachPieceShowsItsPart) {
    A::UseBackgrImage = 1;
    A::BackgrImage = IRS->GetTextureID("picture.png", false);
    RenderBackground(Rct{200, 300, 400, 150}, 0);
    const auto corners = Corners();
    // Two triangles make the rectangle.
    ASSERT_EQ(corners.size(), 6u);
    for (const auto& v : corners) {
        EXPECT_EQ(v.Color, 0xFFFFFFFFu) << "untinted";
        // The picture is stretched over the whole 800 by 600 view, not over the piece: x from 200
        // to 600 shows its part from 0.25 to 0.75.
        EXPECT_FLOAT_EQ(v.TexCoord0.x, v.Pos.x / 800);
        EXPECT_FLOAT_EQ(v.TexCoord0.y, v.Pos.y / 600);
    }
    bool hud = false;
    for (const auto* c : device->CallsNamed("GetShaderID")) hud = hud || c->Texts[0] == "hud_smooth";
    EXPECT_TRUE(hud);
}

// The sky image and the perspective camera satisfy style 2, so the gradient does not step in
// either, and the view stays empty.
TEST_F(Background, PanoramaWithoutItsSkyMeshDrawsNothing) {
    A::UseBackgrImage = 2;
    A::SkyBoxImage = IRS->GetTextureID("sky.png", false);
    RenderBackground(Rct{0, 0, 800, 600}, 0);
    EXPECT_TRUE(Corners().empty());
}

} // namespace
