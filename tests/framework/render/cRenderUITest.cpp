/*
 * Checks the 2D drawing helpers by what reaches a recording device: the draws with their vertices
 * and indices, the bound shader, its constants and the states left behind. A test calls a helper,
 * collects the draws with DrawsOf and decodes them with VerticesOf and IndicesOf. The device keeps
 * adding to one record, so a test clears it before a draw whose count or last call must stand
 * alone. Expected positions are in pixels with y growing downward, and quads list their corners as
 * bottom-left, top-left, top-right, bottom-right.
 */
#include "framework/render/cRenderUI.h"

#include "RecordedGeometry.h"
#include "RenderFixture.h"

#include <utility>

using namespace comms;
using Colored = cVertex::PositionColored;
using Textured = cVertex::PositionTextured;

namespace {

class RenderUITest : public RenderFixture {
protected:
    // Puts a texture record straight into the device, with a size and no image, which is enough
    // for helpers that look at the dimensions. The id is the record's index.
    int AddTexture(int w, int h) {
        cRecordingDevice::Texture t;
        t.Width = w;
        t.Height = h;
        device->Textures.push_back(t);
        return static_cast<int>(device->Textures.size()) - 1;
    }
    // Gives an empty name when no shader was set since the record was last cleared.
    std::string CurrentShaderName() const {
        const auto* s = device->LastCall("SetShader");
        return s ? device->ShaderName(static_cast<int>(s->Args[0])) : "";
    }
    // Reads the draw as coloured vertices, so it suits only draws with that layout; depth and
    // colour are dropped.
    std::vector<std::pair<float, float>> Points2D(const cRecordingDevice::Call& c) const {
        std::vector<std::pair<float, float>> out;
        for (const auto& v : VerticesOf<Colored>(c)) out.push_back({v.Pos.x, v.Pos.y});
        return out;
    }
};

using P = std::vector<std::pair<float, float>>;

// Components are clamped to 0..1, scaled to 255 and rounded, with red in the lowest byte and alpha
// in the highest. Red 1.5 becomes 0xFF, green -0.2 becomes 0, and blue 0.5 gives 127.5, which
// rounds up to 0x80, so the word is 0xFF8000FF.
TEST_F(RenderUITest, ColorWordClampsAndRounds) {
    EXPECT_EQ(cRenderUI::ToColorWord(cColor(1.5f, -0.2f, 0.5f, 1)), 0xFF800000u | 0xFFu);
    EXPECT_EQ(cRenderUI::ToColorWord(cColor(0, 0, 1, 0)), 0x00FF0000u);
}

// The second rectangle has its right edge at 1, before its left edge at 5, and adds no vertices.
// The first is drawn as two triangles that share the diagonal from corner 0 to corner 2.
TEST_F(RenderUITest, SolidFillSkipsInvertedRectanglesAndDrawsOnce) {
    const cRect rects[2] = {cRect(0, 0, 10, 5), cRect(5, 5, 1, 9)};
    cRenderUI::FillRectanglesSolid(rects, 2, cColor::White);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(CurrentShaderName(), "SolidUI");
    EXPECT_EQ(Points2D(*draws[0]), (P{{0, 5}, {0, 0}, {10, 0}, {10, 5}}));
    EXPECT_EQ(IndicesOf(*draws[0]), (std::vector<unsigned int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(cRender::GetDepthState(), -1);
    EXPECT_EQ(cRender::GetCullMode(), cCullMode::None);

    device->ClearCalls();
    // Back differs from the None that a real fill sets, so it would reveal a fill that changed
    // states before finding nothing to draw.
    cRender::SetCullMode(cCullMode::Back);
    cRenderUI::FillRectanglesSolid(&rects[1], 1, cColor::White);
    EXPECT_TRUE(DrawsOf(*device).empty());
    EXPECT_EQ(cRender::GetCullMode(), cCullMode::Back) << "all-inverted fill must not touch state";
}

// The straight gradients give two corners each colour. On a square, a diagonal one gives the
// colours to two opposite corners, and the other two lie halfway between them, which is the mid
// colour (0.5, 0, 0.5).
TEST_F(RenderUITest, LinearGradientCornerColours) {
    const cColor c1(1, 0, 0, 1), c2(0, 0, 1, 1);
    const unsigned int w1 = cRenderUI::ToColorWord(c1), w2 = cRenderUI::ToColorWord(c2);
    const unsigned int mid = cRenderUI::ToColorWord(cColor(0.5f, 0, 0.5f, 1));
    struct Case {
        cRenderUI::LinearGradient::Enum kind;
        cRect rect;
        // bottom-left, top-left, top-right, bottom-right
        unsigned int expected[4];
    };
    const Case cases[] = {
        {cRenderUI::LinearGradient::LeftToRight, cRect(0, 0, 100, 10), {w1, w1, w2, w2}},
        {cRenderUI::LinearGradient::BottomToTop, cRect(0, 0, 100, 10), {w1, w2, w2, w1}},
        {cRenderUI::LinearGradient::BottomLeftToTopRight, cRect(0, 0, 10, 10), {w1, mid, w2, mid}},
        {cRenderUI::LinearGradient::TopLeftToBottomRight, cRect(0, 0, 10, 10), {mid, w1, mid, w2}},
        // An inverted rectangle is still drawn.
        {cRenderUI::LinearGradient::LeftToRight, cRect(10, 10, 0, 0), {w1, w1, w2, w2}},
    };
    for (const Case& c : cases) {
        device->ClearCalls();
        cRenderUI::FillRectangleLinearGradient(c.rect, c1, c2, c.kind);
        const auto draws = DrawsOf(*device);
        ASSERT_EQ(draws.size(), 1u) << c.kind;
        const auto v = VerticesOf<Colored>(*draws[0]);
        ASSERT_EQ(v.size(), 4u);
        for (int k = 0; k < 4; k++) EXPECT_EQ(v[k].Color, c.expected[k]) << "kind " << c.kind << " corner " << k;
    }
    // Works because equal descriptions share an id: asking again for the expected blending returns
    // the id that the fill used.
    EXPECT_EQ(cRender::GetBlendState(),
              device->GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15));
}

// A texture of height 1 selects SRC_1D, any other here SRC_2D. An alpha of exactly -1 keeps the
// texture's own alpha, while -0.999 already counts as an override.
TEST_F(RenderUITest, TexturedFillChoosesVariantByShapeAndAlpha) {
    const int tex1D = AddTexture(64, 1), tex2D = AddTexture(64, 64);
    struct Case {
        int texture;
        float alpha;
        bool alphaAsColor;
        const char* defines;
    };
    const Case cases[] = {
        {tex2D, -1.0f, false, "#define SRC_2D"},
        {tex2D, -0.999f, false, "#define SRC_2D\n#define OVERRIDE_ALPHA"},
        {tex2D, 0.5f, true, "#define SRC_2D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
        {tex1D, -1.0f, true, "#define SRC_1D"},
    };
    for (const Case& c : cases) {
        device->ClearCalls();
        cRenderUI::FillRectangleTextured(cRect(0, 0, 8, 8), c.texture, c.alpha, c.alphaAsColor);
        ASSERT_EQ(DrawsOf(*device).size(), 1u);
        const auto* set = device->LastCall("SetShader");
        ASSERT_NE(set, nullptr);
        // The first argument of SetShader is the shader id, which is also its index in the
        // device's list.
        const auto& shader = device->Shaders[static_cast<size_t>(set->Args[0])];
        EXPECT_EQ(shader.Name, "TexturedUI");
        // The front end normalises define texts; compare their lines.
        EXPECT_NE(shader.Defines.find(c.defines), std::string::npos) << shader.Defines << " vs " << c.defines;
        const bool overrides = std::string(c.defines).find("OVERRIDE_ALPHA") != std::string::npos;
        // The alpha constant is sent only to the variants that override alpha. The record was
        // cleared for this case, so a null result means that none was sent.
        EXPECT_EQ(device->LastCall("SetShaderConst") != nullptr, overrides);
        // The search above only proves that the expected lines are present, so a surplus override
        // has to be ruled out separately.
        if (!overrides) {
            EXPECT_EQ(shader.Defines.find("OVERRIDE_ALPHA"), std::string::npos);
        }
    }
}

// Wireframe is switched off for the quad and then put back, hence the recorded 0 and 1, and the
// caller finds its state unchanged.
TEST_F(RenderUITest, TexturedQuadKeepsWireframeOnButDrawsFilled) {
    cRender::SetWireframe(true);
    device->ClearCalls();
    cRenderUI::FillRectangleTexturedCurShader(cRect(0, 0, 4, 2), true);
    const auto wire = device->CallsNamed("SetWireframe");
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0]->Args[0], 0);
    EXPECT_EQ(wire[1]->Args[0], 1);
    EXPECT_TRUE(cRender::GetWireframe());
}

TEST_F(RenderUITest, IconSamplesItsCellOfTheStrip) {
    const int tex = AddTexture(256, 48);
    cRenderUI::DrawIcon(cRect(0, 0, 24, 24), tex, 3, cRenderUI::IconState::Hot, 0.75f, 24, 24);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(CurrentShaderName(), "IconUI");
    // The bound shader's vertex format decides the recorded size; read it as textured vertices.
    const auto v = VerticesOf<Textured>(*draws[0]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].TexCoord.x, 0.28125f);
    EXPECT_FLOAT_EQ(v[2].TexCoord.x, 0.375f);
    EXPECT_FLOAT_EQ(v[0].TexCoord.y, 1.0f);
    EXPECT_FLOAT_EQ(v[1].TexCoord.y, 0.5f);
    // Constants are stored per shader, so they are looked up through the id of the one that was
    // bound.
    const int shader = static_cast<int>(device->LastCall("SetShader")->Args[0]);
    EXPECT_EQ(device->FindConstant(shader, "c_Hot")->Values, std::vector<double>{1});
    EXPECT_EQ(device->FindConstant(shader, "c_Disabled")->Values, std::vector<double>{0});
    EXPECT_EQ(device->FindConstant(shader, "c_Alpha")->Values, std::vector<double>{0.75});

    device->ClearCalls();
    // Texture 99 doesn't exist in the device. The helper has to give up before it binds a shader,
    // not merely skip the draw.
    cRenderUI::DrawIcon(cRect(0, 0, 24, 24), 99, 0, cRenderUI::IconState::Normal, 1, 24, 24);
    EXPECT_TRUE(DrawsOf(*device).empty());
    EXPECT_EQ(device->LastCall("SetShader"), nullptr);
}

// The origin is rounded to whole pixels, with a half going up: 2.5 becomes 3 and 3.4 becomes 3.
// For an inverted rectangle nothing at all may be recorded, neither states nor constants.
TEST_F(RenderUITest, DitherRoundsOriginAndSkipsInverted) {
    cRenderUI::FillRectangleDither(cRect(0, 0, 4, 4), cVec2(2.5f, 3.4f), cColor::Black, cColor::White);
    ASSERT_EQ(DrawsOf(*device).size(), 1u);
    const int shader = static_cast<int>(device->LastCall("SetShader")->Args[0]);
    EXPECT_EQ(device->FindConstant(shader, "c_Orig")->Values, (std::vector<double>{3, 3}));
    device->ClearCalls();
    cRenderUI::FillRectangleDither(cRect(4, 0, 0, 4), cVec2(0, 0), cColor::Black, cColor::White);
    EXPECT_TRUE(device->Calls.empty());
}

// Four separate lines in the order left, top, right, bottom. The right and bottom edges lie one
// pixel inside the rectangle, at 30 - 1 = 29 and 40 - 1 = 39. The top line starts at 11 because
// the left one already covers the corner at 10.
TEST_F(RenderUITest, OutlineLinesWithTypeOneBackEnd) {
    cRenderUI::DrawRectangle(cRect(10, 20, 30, 40), cColor::White);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(Points2D(*draws[0]),
              (P{{10, 20}, {10, 39}, {11, 20}, {29, 20}, {29, 20}, {29, 39}, {10, 39}, {30, 39}}));
    // Other back ends (without "RADEON" in their vendor text) run the right edge one pixel longer.
    device->Type = 0;
    device->ClearCalls();
    cRenderUI::DrawRectangle(cRect(10, 20, 30, 40), cColor::White);
    // Point 5 is the lower end of the right edge, which now reaches 40 instead of 39.
    EXPECT_EQ(Points2D(*DrawsOf(*device)[0])[5], std::make_pair(29.0f, 40.0f));
}

// Within one rectangle, x + y has the same parity for each dot, so the pattern runs around the
// corners without two neighbours being set. It is odd in the 4 x 4 case, as in (0, 3) and (1, 0),
// and even in the 4 x 3 case. Dots are listed by edge: bottom, top, left, right. In the 4 x 3 case
// (0, 0) and (0, 2) appear twice because a row and a column both place them.
TEST_F(RenderUITest, DottedOutlineKeepsOneCheckerPhase) {
    struct Case {
        cRect rect;
        P dots;
    };
    const Case cases[] = {
        {cRect(0, 0, 4, 4), {{0, 3}, {2, 3}, {1, 0}, {0, 1}, {3, 0}, {3, 2}}},
        {cRect(0, 0, 4, 3), {{0, 2}, {2, 2}, {0, 0}, {2, 0}, {0, 0}, {0, 2}, {3, 1}}},
        {cRect(0, 0, 3, 4), {{0, 3}, {1, 0}, {0, 1}, {2, 1}, {2, 3}}},
        {cRect(0, 0, 3, 3), {{1, 2}, {1, 0}, {0, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        device->ClearCalls();
        cRenderUI::DrawRectangleDot(c.rect, cColor::White);
        const auto draws = DrawsOf(*device);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(Points2D(*draws[0]), c.dots) << c.rect.right << "x" << c.rect.bottom;
        EXPECT_EQ(draws[0]->Args[0], cTopology::PointList);
    }
    device->ClearCalls();
    // Both outlines go out in a single draw: six dots for each 4 x 4 rectangle make twelve points.
    const cRect twice[2] = {cRect(0, 0, 4, 4), cRect(10, 10, 14, 14)};
    cRenderUI::DrawRectanglesDot(twice, 2, cColor::White);
    ASSERT_EQ(DrawsOf(*device).size(), 1u);
    EXPECT_EQ(VerticesOf<Colored>(*DrawsOf(*device)[0]).size(), 12u);
}

// Zero segments draw nothing. Four segments over 360 degrees are steps of 90, starting to the
// right of the centre at (10 + 5, 10) and moving toward larger y. Each segment is a draw of its
// own, and the last one ends where the first began.
TEST_F(RenderUITest, ArcIsOneLinePerSegment) {
    cRenderUI::DrawCircle(cVec2(10, 10), 5, 0, 360, cColor::White, 0);
    EXPECT_TRUE(DrawsOf(*device).empty());
    cRenderUI::DrawCircle(cVec2(10, 10), 5, 0, 360, cColor::White, 4);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 4u);
    const P expected[4] = {{{15, 10}, {10, 15}}, {{10, 15}, {5, 10}}, {{5, 10}, {10, 5}}, {{10, 5}, {15, 10}}};
    for (int k = 0; k < 4; k++) {
        const P got = Points2D(*draws[k]);
        ASSERT_EQ(got.size(), 2u);
        for (int e = 0; e < 2; e++) {
            // The points come from sines and cosines, so they are compared with a small tolerance.
            EXPECT_NEAR(got[e].first, expected[k][e].first, 1e-4);
            EXPECT_NEAR(got[e].second, expected[k][e].second, 1e-4);
        }
    }
}

// One segment over 90 degrees needs a single triangle. With centre (1, 2) and radius 3, the rim
// point at 0 degrees has x = 1 + 3 = 4, and the one at 90 degrees is (1, 2 + 3) = (1, 5).
TEST_F(RenderUITest, FilledQuarterSectorIsOneTriangle) {
    cRenderUI::FillCircleSolid(cVec2(1, 2), 3, cColor::White, 0, 90, 1);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(CurrentShaderName(), "SolidUI");
    const P got = Points2D(*draws[0]);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[1].first, 4, 1e-5);
    EXPECT_NEAR(got[2].first, 1, 1e-5);
    EXPECT_NEAR(got[2].second, 5, 1e-5);
    EXPECT_EQ(IndicesOf(*draws[0]), (std::vector<unsigned int>{0, 1, 2}));
}

// On a square of 165 the cross keeps a margin of 20, so its corners lie at 20 and 165 - 20 = 145.
// The second vertex is 7 above the first, 145 - 7 = 138.
TEST_F(RenderUITest, NoPreviewCrossMargins) {
    cRenderUI::DrawNoPreview(cRect(0, 0, 165, 165), cColor::White);
    auto v = Points2D(*DrawsOf(*device)[0]);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0], std::make_pair(20.0f, 145.0f));
    EXPECT_EQ(v[1], std::make_pair(20.0f, 138.0f));
    EXPECT_EQ(v[3], std::make_pair(145.0f, 20.0f));
    // Clearing makes draw 0 the one of the wide rectangle rather than that of the square.
    device->ClearCalls();
    cRenderUI::DrawNoPreview(cRect(0, 0, 330, 165), cColor::White);
    v = Points2D(*DrawsOf(*device)[0]);
    EXPECT_FLOAT_EQ(v[6].first, 122.5f);
    EXPECT_EQ(IndicesOf(*DrawsOf(*device)[0]).size(), 24u);
}

} // namespace
