// The standard skin on the recording device: its metrics, bevels, glyph tables, group title,
// the clip protocol of every part, the caret's blink and where a tool tip lands.
#include "framework/widgets/cTheme_WindowsStandard.h"

#include "framework/widgets/WindowsStandardPalette.h"
#include "tests/framework/widgets/SkinFixture.h"

#include <cmath>
#include <limits>
#include <tuple>

using namespace comms;
using WS = cTheme_WindowsStandard::WindowsStandard;

namespace {

class StandardSkinTest : public SkinFixture {
protected:
    void SetUp() override {
        SkinFixture::SetUp();
        FakeFont("Tahoma 8", 6, 13);
        FakeFont("Tahoma B8", 7, 13);
        skin.emplace();
        device->ClearCalls();
    }
    void TearDown() override {
        skin.reset();
        SkinFixture::TearDown();
    }
    std::optional<cTheme_WindowsStandard> skin;
};

struct Rgb {
    unsigned r, g, b;
};
const Rgb Face{212, 208, 200}, Light{255, 255, 255}, Shadow{128, 128, 128}, Dark{64, 64, 64};

void ExpectColour(const SkinFixture::Vertex& v, const Rgb& c) {
    EXPECT_EQ(v.r, c.r);
    EXPECT_EQ(v.g, c.g);
    EXPECT_EQ(v.b, c.b);
}

} // namespace

TEST_F(StandardSkinTest, MetricsOfTheStandardLook) {
    EXPECT_EQ(skin->m_FormMinSize, cVec2(200, 180));
    EXPECT_FLOAT_EQ(skin->m_ScrollBarSize, 16);
    EXPECT_FLOAT_EQ(skin->m_ValueColumnWidth, 306);
    EXPECT_FLOAT_EQ(skin->m_SizingCornerSize, 22);
    EXPECT_FLOAT_EQ(skin->m_ButtonHeight, 23);
    EXPECT_EQ(skin->m_ListMaxRows, 8);
    EXPECT_FLOAT_EQ(skin->m_Scale, 0);
    EXPECT_FLOAT_EQ(skin->m_SliderTextMargin, 13);  // the fake font's line height
    EXPECT_GT(skin->m_HotRate, 1e29f);
    EXPECT_EQ(skin->m_MinimizeButtonOffset, cVec2(-40, -6));
    EXPECT_EQ(skin->m_ClientTopLeft, cVec2(6, -25));
    EXPECT_NE(skin->m_ButtonFont, -1);
    EXPECT_NE(skin->m_PanelFont, skin->m_ButtonFont);  // the bold face
    EXPECT_EQ(skin->m_LabelFont, skin->m_ButtonFont);
    EXPECT_NE(skin->m_ToolBarTexture, -1);
    const auto* asked = device->LastCall("GetTextureID");
    EXPECT_EQ(asked, nullptr);  // calls were cleared after construction; ask again below
    device->ClearCalls();
    const cTheme_WindowsStandard again;
    ASSERT_NE(device->LastCall("GetTextureID"), nullptr);
    EXPECT_EQ(device->LastCall("GetTextureID")->Texts[0], "Textures/WindowsStandard/ToolBar");
}

using StandardSkinWithoutFonts = SkinFixture;

TEST_F(StandardSkinWithoutFonts, KeepsItsSizesAndHasNoSliderMargin) {
    const cTheme_WindowsStandard bare;
    EXPECT_FLOAT_EQ(bare.m_SliderTextMargin, 0);
    EXPECT_EQ(bare.m_ButtonFont, -1);
    EXPECT_FLOAT_EQ(bare.m_ButtonHeight, 23);
    // Each missing font is asked for once.
    int asked = 0;
    for (size_t at = logStart; (at = std::string(cLog::GetLog()->ToCharPtr()).find("Tahoma 8.ff", at)) != std::string::npos;
         at++)
        asked++;
    EXPECT_EQ(asked, 1);
}

TEST_F(StandardSkinTest, BevelIsOneFillAndEightLinesInOrder) {
    const cRect r(10, 20, 60, 40);  // L 10, B 20, R 60, T 40
    skin->FillRectangleWindowsStandard(r, WS::RaisedEdge, nullptr, false, nullptr, 1);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 9u);
    const auto fill = Vertices(*draws[0]);
    ASSERT_EQ(fill.size(), 4u);
    ExpectColour(fill[0], Face);
    const float L = 10, B = 20, R = 60, T = 40;
    const std::vector<std::tuple<float, float, float, float, Rgb>> lines = {
        {L, T - 1, R - 1, T - 1, Face},         {L, B + 1, L, T, Face},
        {L + 1, T - 2, R - 2, T - 2, Light},    {L + 1, B + 2, L + 1, T - 2, Light},
        {L + 1, B + 1, R - 1, B + 1, Shadow},   {R - 2, B + 2, R - 2, T - 1, Shadow},
        {L, B, R, B, Dark},                     {R - 1, B + 1, R - 1, T, Dark}};
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(i);
        const auto v = Vertices(*draws[i + 1]);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(draws[i + 1]->Args[0], double(cTopology::LineList));
        EXPECT_FLOAT_EQ(v[0].x, std::get<0>(lines[i]));
        EXPECT_FLOAT_EQ(v[0].y, std::get<1>(lines[i]));
        EXPECT_FLOAT_EQ(v[1].x, std::get<2>(lines[i]));
        EXPECT_FLOAT_EQ(v[1].y, std::get<3>(lines[i]));
        ExpectColour(v[0], std::get<4>(lines[i]));
        EXPECT_EQ(v[0].a, 255u);
    }
}

TEST_F(StandardSkinTest, EachEdgeStyleHasItsColours) {
    // Outer top-left, inner top-left, fill, inner bottom-right, outer bottom-right.
    struct Case {
        WS::Enum style;
        bool flag;
        Rgb c[5];
    };
    const Case cases[] = {
        {WS::RaisedEdge, false, {Face, Light, Face, Shadow, Dark}},
        {WS::PushedEdge, false, {Shadow, Face, Face, Face, Shadow}},
        {WS::ButtonEdge, false, {Light, Face, Face, Shadow, Dark}},
        {WS::ButtonEdge, true, {Dark, Shadow, Face, Face, Light}},
        {WS::SunkenEdge, false, {Shadow, Dark, Light, Face, Light}},
        {WS::SunkenEdge, true, {Shadow, Dark, Face, Face, Light}},
        {WS::ThinSunkenEdge, false, {Shadow, Face, Face, Face, Light}},
        {WS::GroupBoxEdge, false, {Shadow, Light, Face, Shadow, Light}},
        {WS::RidgeEdge, false, {Light, Shadow, Face, Light, Shadow}},
        {WS::ThinRaisedEdge, false, {Light, Face, Face, Face, Shadow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style) * 10 + c.flag);
        device->ClearCalls();
        skin->FillRectangleWindowsStandard(cRect(0, 0, 30, 20), c.style, nullptr, c.flag, nullptr, 0.5f);
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 9u);
        ExpectColour(Vertices(*draws[0])[0], c.c[2]);
        EXPECT_EQ(Vertices(*draws[0])[0].a, 128u);  // the alpha argument reaches every colour
        const int lineColour[8] = {0, 0, 1, 1, 3, 3, 4, 4};
        for (int i = 0; i < 8; i++) ExpectColour(Vertices(*draws[i + 1])[0], c.c[lineColour[i]]);
    }
}

TEST_F(StandardSkinTest, DitherUsesTheComplementsWhenFlagged) {
    const cVec2 origin(3.4f, 7.6f);
    for (bool flag : {false, true}) {
        device->ClearCalls();
        skin->FillRectangleWindowsStandard(cRect(0, 0, 16, 40), WS::DitherFill, &origin, flag, nullptr, 1);
        std::vector<std::vector<double>> consts;
        for (const auto* c : device->CallsNamed("SetShaderConst")) consts.push_back(c->Args);
        ASSERT_EQ(consts.size(), 3u);
        EXPECT_EQ(consts[0][1], 3);
        EXPECT_EQ(consts[0][2], 8);
        const double c0 = flag ? 0 : 1;
        EXPECT_NEAR(consts[1][1], c0, 1e-6);
        const double faceRed = 212 / 255.0;
        EXPECT_NEAR(consts[2][1], flag ? 1 - faceRed : faceRed, 1e-6);
        if (flag) {
            EXPECT_NEAR(consts[2][1] * 255, 43, 1e-3);
        }
    }
}

TEST_F(StandardSkinTest, GlyphTablesHaveTheirPoints) {
    const std::vector<std::pair<WS::Enum, size_t>> cases = {
        {WS::ArrowGlyph, 16}, {WS::ArrowDisabledGlyph, 23}, {WS::CrossGlyph, 26}, {WS::MinGlyph, 12},
        {WS::MaxGlyph, 39},   {WS::RestoreGlyph, 42},       {WS::CornerGlyph, 88}, {WS::CheckGlyph, 21}};
    cMat4 at;
    at.Translation(cVec2(100, 50));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.first));
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(c.first, at, false);
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->Args[0], double(cTopology::PointList));
        const auto v = Vertices(*draws[0]);
        EXPECT_EQ(v.size(), c.second);
        for (const auto& p : v) EXPECT_EQ(p.a, 255u);
        EXPECT_EQ(device->ShaderName(int(device->LastCall("SetShader")->Args[0])), "LinesPointsUI");
        EXPECT_EQ(cRender::GetWorldMatrix(), cMat4::Identity);
    }
    device->ClearCalls();
    skin->DrawDecalWindowsStandard(WS::ArrowGlyph, at, false);
    auto v = Vertices(*Draws()[0]);
    EXPECT_EQ(std::make_pair(v[0].x, v[0].y), std::make_pair(0.0f, 2.0f));  // the tip, in glyph space
    EXPECT_EQ(std::make_pair(v[15].x, v[15].y), std::make_pair(3.0f, -1.0f));
    device->ClearCalls();
    skin->DrawDecalWindowsStandard(WS::CornerGlyph, at, false);
    v = Vertices(*Draws()[0]);
    ExpectColour(v[0], Shadow);
    EXPECT_EQ(std::make_pair(v[0].x, v[0].y), std::make_pair(-4.0f, 1.0f));
    ExpectColour(v[5], Light);  // after 2n - 3 = 5 shadow points of the first ridge
    ExpectColour(v[87], Face);
    EXPECT_EQ(std::make_pair(v[87].x, v[87].y), std::make_pair(-1.0f, 12.0f));
    for (bool grey : {false, true}) {
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(WS::CheckGlyph, at, grey);
        ExpectColour(Vertices(*Draws()[0])[20], grey ? Shadow : Rgb{0, 0, 0});
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(WS::CrossGlyph, at, grey);
        ExpectColour(Vertices(*Draws()[0])[0], Rgb{0, 0, 0});
    }
    device->ClearCalls();
    skin->DrawDecalWindowsStandard(WS::RaisedEdge, at, false);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(StandardSkinTest, GroupTitleSitsOnAFacePatch) {
    // "Ab": two cells of 6, 13 high, middle-left on the top-left corner (10, 60).
    skin->FillRectangleWindowsStandard(cRect(10, 20, 110, 60), WS::GroupBoxEdge, nullptr, false, "Ab", 1);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 11u);
    const auto patch = Vertices(*draws[9]);
    const float mLeft = 10, mBottom = 53.5f, mTop = 66.5f, mRight = 22;
    ExpectColour(patch[0], Face);
    EXPECT_FLOAT_EQ(patch[0].x, mLeft + 7);
    EXPECT_FLOAT_EQ(patch[0].y, mTop);
    EXPECT_FLOAT_EQ(patch[2].x, mRight + 13);
    EXPECT_FLOAT_EQ(patch[2].y, mBottom);
    // The text's first glyph quad starts at m.Left + 10 (stride of a coloured textured vertex).
    const auto text = Vertices(*draws[10], 24);
    float left = 1e9f;
    for (const auto& p : text) left = std::min(left, p.x);
    EXPECT_FLOAT_EQ(left, mLeft + 10);

    device->ClearCalls();
    skin->FillRectangleWindowsStandard(cRect(10, 20, 110, 60), WS::GroupBoxEdge, nullptr, false, nullptr, 1);
    EXPECT_EQ(Draws().size(), 9u);  // the groove alone
}

TEST_F(StandardSkinTest, EveryPartKeepsTheClipProtocol) {
    for (int part = 0; part <= 45; part++) {
        SCOPED_TRACE(part);
        cTheme::DrawArgs a;
        a.Part = part;
        a.Rect = cRect(20, 20, 120, 41);
        a.Rect2 = a.Rect3 = cRect(0, 20, 18, 41);
        a.Rects2[0] = cRect(20, 20, 30, 41);
        a.Rects2[1] = cRect(109, 20, 120, 41);
        a.Text = "Text";
        a.Pressed = true;
        a.ClipRect = cRect(10, 10, 5, 20);  // empty
        device->ClearCalls();
        cRender::SetClipRect(cRect::Empty);
        skin->Draw(a);
        if (part != cTheme::Parts::DropDownList && part != cTheme::Parts::ToolTip) {
            EXPECT_FALSE(DrewOrClipped());
        }
        a.ClipRect = cRect(0, 0, 300, 200);
        skin->Draw(a);
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
        EXPECT_EQ(cRender::GetWorldMatrix(), cMat4::Identity);
    }
}

TEST_F(StandardSkinTest, NonFiniteGeometryDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int part = 0; part <= 44; part++) {
        for (int field = 0; field < 4; field++) {
            SCOPED_TRACE(part * 10 + field);
            cTheme::DrawArgs a;
            a.Part = part;
            a.ClipRect = cRect(0, 0, 300, 200);
            a.Rect = cRect(20, 20, 120, 41);
            a.Text = "Text";
            a.Pressed = true;
            if (field == 0) a.Rect.right = nan;
            if (field == 1) a.ToolTipPos.x = inf;
            if (field == 2) a.TextScroll = nan;
            if (field == 3) a.ClipRect.bottom = nan;
            device->ClearCalls();
            skin->Draw(a);
            EXPECT_TRUE(Draws().empty());
        }
    }
}

TEST_F(StandardSkinTest, CaretBlinksEveryHalfSecond) {
    cTheme::DrawArgs a;
    a.Part = cTheme::Parts::Edit;
    a.ClipRect = cRect(0, 0, 300, 200);
    a.Rect = cRect(20, 20, 120, 41);
    a.Text = "abcd";
    a.Caret = 2;
    a.Pressed = true;
    a.LastEditTime = cTimer::GetTimeSec();
    // Caret x: L + margin 5 + two cells of 6.
    const float caretX = 20 + 5 + 12;
    const auto caretShown = [&] {
        for (const auto* d : Draws()) {
            if (d->Name != "DrawArraysFromMemory" || d->Args[0] != double(cTopology::LineList)) continue;
            const auto v = Vertices(*d);
            if (v.size() == 2 && v[0].x == caretX && v[1].x == caretX && v[0].y == 25 && v[1].y == 38) return true;
        }
        return false;
    };
    const std::vector<std::pair<double, bool>> steps = {{0.0, true},   {0.25, true}, {0.25, false},
                                                        {0.25, false}, {0.25, true}, {0.25, true}};
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE(i);
        s_Now += steps[i].first;
        cTimer::Acquire();
        device->ClearCalls();
        skin->Draw(a);
        EXPECT_EQ(caretShown(), steps[i].second);
    }
}

TEST_F(StandardSkinTest, ToolTipIsPushedBackIntoTheViewport) {
    // "Tip" is 3 cells of 6: a box 26 x 16 with its lower-left corner at the point.
    struct Case {
        cVec2 at;
        float left, bottom;
    };
    const Case cases[] = {
        {cVec2(300, 200), 300, 200},  // inside: where asked
        {cVec2(630, 200), 614, 200},  // beyond the right edge
        {cVec2(-20, 200), 0, 200},    // before the left edge
        {cVec2(300, 470), 300, 464},  // above the top
        {cVec2(300, -50), 300, -50},  // below: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x * 1000 + c.at.y);
        cTheme::DrawArgs a;
        a.Part = cTheme::Parts::ToolTip;
        a.Text = "Tip";
        a.ToolTipPos = c.at;
        a.ToolTipAlign = cRect::BottomLeft;
        a.Alpha = 0.1f;  // ignored: a tool tip is opaque
        device->ClearCalls();
        skin->Draw(a);
        // The box fill is the first fill in the tool tip colour.
        bool found = false;
        for (const auto* d : Draws()) {
            const auto v = Vertices(*d);
            if (d->Name != "DrawIndexedFromMemory" || v.size() != 4 || v[0].b != 225 || v[0].r != 255) continue;
            EXPECT_EQ(v[0].a, 255u);
            EXPECT_FLOAT_EQ(v[0].x, c.left);
            EXPECT_FLOAT_EQ(v[0].y, c.bottom + 16);  // a fill starts at its upper-left corner
            EXPECT_FLOAT_EQ(v[2].x, c.left + 26);
            EXPECT_FLOAT_EQ(v[2].y, c.bottom);
            found = true;
            break;
        }
        EXPECT_TRUE(found);
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
    }
}
