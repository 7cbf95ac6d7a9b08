// The standard skin on the recording device: its metrics, bevels, glyph tables, group title,
// the clip protocol of every part, the caret's blink and where a tool tip lands.
#include "framework/widgets/cTheme_WindowsStandard.h"

#include "framework/render/cWidgets.h"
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
    // The fonts must exist before the skin is built, because its constructor looks them up and
    // takes the slider margin from the line height. FakeFont gets the cell width and the height,
    // so a character of the plain face is 6 wide and 13 high, which the positions expected below
    // rely on.
    void SetUp() override {
        SkinFixture::SetUp();
        FakeFont("Tahoma 8", 6, 13);
        FakeFont("Tahoma B8", 7, 13);
        skin.emplace();
        device->ClearCalls();
    }
    // The skin goes first, while the fixture it was built on is still standing.
    void TearDown() override {
        skin.reset();
        SkinFixture::TearDown();
    }
    // Optional, so that the skin can be built inside SetUp, after the fonts, and not together with
    // the fixture object.
    std::optional<cTheme_WindowsStandard> skin;
};

struct Rgb {
    unsigned r, g, b;
};
// Colours as the bytes a recorded vertex holds, 0 to 255. They are the four tones from which the
// bevels below are put together.
const Rgb Face{212, 208, 200}, Light{255, 255, 255}, Shadow{128, 128, 128}, Dark{64, 64, 64};

// Compares the three colour channels and leaves alpha out, so tests that care about opacity check
// it separately.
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
    // The sizes of this skin are fixed pixel counts, so the scale keeps its base value of 0; the
    // fonts decide just the slider margin.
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
    // A second skin is built for its constructor's calls alone: the texture lookup has to show up
    // in the fresh record.
    const cTheme_WindowsStandard again;
    ASSERT_NE(device->LastCall("GetTextureID"), nullptr);
    EXPECT_EQ(device->LastCall("GetTextureID")->Texts[0], "Textures/WindowsStandard/ToolBar");
}

using StandardSkinWithoutFonts = SkinFixture;

// The alias adds no fonts, so the skin is built with none. The fixed sizes must survive that,
// while the values taken from a font fall back to 0 and -1.
TEST_F(StandardSkinWithoutFonts, KeepsItsSizesAndHasNoSliderMargin) {
    const cTheme_WindowsStandard bare;
    EXPECT_FLOAT_EQ(bare.m_SliderTextMargin, 0);
    EXPECT_EQ(bare.m_ButtonFont, -1);
    EXPECT_FLOAT_EQ(bare.m_ButtonHeight, 23);
    // Each missing font is asked for once.
    int asked = 0;
    // The search starts at logStart, so that log lines from before this test are not counted.
    // Stepping one character past each hit keeps the loop from finding the same place again.
    for (size_t at = logStart; (at = std::string(cLog::GetLog()->ToCharPtr()).find("Tahoma 8.ff", at)) != std::string::npos;
         at++)
        asked++;
    EXPECT_EQ(asked, 1);
}

TEST_F(StandardSkinTest, BevelIsOneFillAndEightLinesInOrder) {
    const cRect r(10, 20, 60, 40);  // L 10, B 20, R 60, T 40
    skin->FillRectangleWindowsStandard(r, WS::RaisedEdge, nullptr, false, nullptr, 1);
    const auto draws = Draws();
    // Nine draws are one fill and two lines for each of four edges: outer top-left, inner
    // top-left, inner bottom-right and outer bottom-right.
    ASSERT_EQ(draws.size(), 9u);
    const auto fill = Vertices(*draws[0]);
    ASSERT_EQ(fill.size(), 4u);
    ExpectColour(fill[0], Face);
    const float L = 10, B = 20, R = 60, T = 40;
    // Start and end of each line with its colour. With L 10, B 20, R 60 and T 40 the first runs
    // from (10, 39) to (59, 39) and the last from (59, 21) to (59, 40), so the top and right lines
    // lie one pixel inside the rectangle's edge.
    const std::vector<std::tuple<float, float, float, float, Rgb>> lines = {
        {L, T - 1, R - 1, T - 1, Face},         {L, B + 1, L, T, Face},
        {L + 1, T - 2, R - 2, T - 2, Light},    {L + 1, B + 2, L + 1, T - 2, Light},
        {L + 1, B + 1, R - 1, B + 1, Shadow},   {R - 2, B + 2, R - 2, T - 1, Shadow},
        {L, B, R, B, Dark},                     {R - 1, B + 1, R - 1, T, Dark}};
    // Draw 0 is the fill, so line i is draw i + 1.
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
    // The flag switches some styles to a second set of colours. For ButtonEdge it swaps the sides,
    // Light above and Dark below becoming Dark above and Light below; for SunkenEdge it changes
    // the fill alone, from Light to Face.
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
        // An alpha of 0.5 is 127.5 of 255 and arrives as 128.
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
    // Fractions on purpose: the shader gets the origin rounded to whole pixels, (3.4, 7.6)
    // becoming (3, 8), which keeps the pattern on the pixel grid.
    const cVec2 origin(3.4f, 7.6f);
    for (bool flag : {false, true}) {
        device->ClearCalls();
        skin->FillRectangleWindowsStandard(cRect(0, 0, 16, 40), WS::DitherFill, &origin, flag, nullptr, 1);
        std::vector<std::vector<double>> consts;
        for (const auto* c : device->CallsNamed("SetShaderConst")) consts.push_back(c->Args);
        // The fill sends its origin first and then two colours. Entry 0 of the arguments is the
        // constant's handle, so the values begin at index 1, and for a colour that is red.
        ASSERT_EQ(consts.size(), 3u);
        EXPECT_EQ(consts[0][1], 3);
        EXPECT_EQ(consts[0][2], 8);
        const double c0 = flag ? 0 : 1;
        EXPECT_NEAR(consts[1][1], c0, 1e-6);
        const double faceRed = 212 / 255.0;
        EXPECT_NEAR(consts[2][1], flag ? 1 - faceRed : faceRed, 1e-6);
        // The complement of the face colour's red is 255 - 212 = 43.
        if (flag) {
            EXPECT_NEAR(consts[2][1] * 255, 43, 1e-3);
        }
    }
}

TEST_F(StandardSkinTest, GlyphTablesHaveTheirPoints) {
    const std::vector<std::pair<WS::Enum, size_t>> cases = {
        {WS::ArrowGlyph, 16}, {WS::ArrowDisabledGlyph, 23}, {WS::CrossGlyph, 26}, {WS::MinGlyph, 12},
        {WS::MaxGlyph, 39},   {WS::RestoreGlyph, 42},       {WS::CornerGlyph, 88}, {WS::CheckGlyph, 21}};
    // Places a glyph's own origin at (100, 50); the positions expected below are this point plus
    // the offset in the glyph's table.
    cMat4 at;
    at.Translation(cVec2(100, 50));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.first));
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(c.first, at, false);
        const auto draws = Draws();
        // A glyph goes out as one point list, one vertex per pixel, so the vertex count is the
        // length of its table.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->Args[0], double(cTopology::PointList));
        const auto v = Vertices(*draws[0]);
        EXPECT_EQ(v.size(), c.second);
        for (const auto& p : v) EXPECT_EQ(p.a, 255u);
        EXPECT_EQ(device->ShaderName(int(device->LastCall("SetShader")->Args[0])), "LinesPointsUI");
        // The placement is done through the world matrix, which has to be back at identity or the
        // next thing drawn would be shifted too.
        EXPECT_EQ(cRender::GetWorldMatrix(), cMat4::Identity);
    }
    device->ClearCalls();
    skin->DrawDecalWindowsStandard(WS::ArrowGlyph, at, false);
    auto v = Vertices(*Draws()[0]);
    // In the glyph's own space the first point is (0, 2) and the last (3, -1).
    EXPECT_EQ(std::make_pair(v[0].x, v[0].y), std::make_pair(100.0f, 52.0f));  // the tip, placed
    EXPECT_EQ(std::make_pair(v[15].x, v[15].y), std::make_pair(103.0f, 49.0f));
    // Turned about its origin, then moved: the upward arrow turned by 180 points down, by 90 left.
    for (const auto& turn : std::vector<std::tuple<float, float, float>>{{180, 100, 48}, {90, 98, 50}, {-90, 102, 50}}) {
        // The tip (0, 2) turned by 90 is (-2, 0) and lands at (98, 50); by 180 it is (0, -2) and
        // lands at (100, 48). The product must be rotation * at: the other way round the
        // translation itself would be turned about the world's origin.
        cMat4 rotation;
        rotation.RotationZ(std::get<0>(turn));
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(WS::ArrowGlyph, rotation * at, false);
        const auto tip = Vertices(*Draws()[0])[0];
        EXPECT_FLOAT_EQ(tip.x, std::get<1>(turn));
        EXPECT_FLOAT_EQ(tip.y, std::get<2>(turn));
    }
    device->ClearCalls();
    // This glyph has three colours in a single draw, so the colour belongs to the point and the
    // order of the table counts. Its first point lies at (-4, 1) from the origin and its last at
    // (-1, 12).
    skin->DrawDecalWindowsStandard(WS::CornerGlyph, at, false);
    v = Vertices(*Draws()[0]);
    ExpectColour(v[0], Shadow);
    EXPECT_EQ(std::make_pair(v[0].x, v[0].y), std::make_pair(96.0f, 51.0f));
    ExpectColour(v[5], Light);  // after 2n - 3 = 5 shadow points of the first ridge
    ExpectColour(v[87], Face);
    EXPECT_EQ(std::make_pair(v[87].x, v[87].y), std::make_pair(99.0f, 62.0f));
    // The grey flag changes the check mark from black to Shadow, while the cross stays black with
    // either value.
    for (bool grey : {false, true}) {
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(WS::CheckGlyph, at, grey);
        ExpectColour(Vertices(*Draws()[0])[20], grey ? Shadow : Rgb{0, 0, 0});
        device->ClearCalls();
        skin->DrawDecalWindowsStandard(WS::CrossGlyph, at, grey);
        ExpectColour(Vertices(*Draws()[0])[0], Rgb{0, 0, 0});
    }
    device->ClearCalls();
    // An edge style is not a glyph. Asking for one here is allowed and draws nothing.
    skin->DrawDecalWindowsStandard(WS::RaisedEdge, at, false);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(StandardSkinTest, GroupTitleSitsOnAFacePatch) {
    // "Ab": two cells of 6, 13 high, middle-left on the top-left corner (10, 60).
    skin->FillRectangleWindowsStandard(cRect(10, 20, 110, 60), WS::GroupBoxEdge, nullptr, false, "Ab", 1);
    const auto draws = Draws();
    // The nine draws of the groove come first, then the patch that interrupts it, then the text.
    // In another order the groove would run through the title or the patch would cover it.
    ASSERT_EQ(draws.size(), 11u);
    const auto patch = Vertices(*draws[9]);
    // The measured text box is 2 x 6 = 12 wide, from 10 to 22, and 13 high centred on 60, from
    // 53.5 to 66.5. The patch spans 17 to 35 and the text 20 to 32, which leaves 3 pixels of face
    // on either side.
    const float mLeft = 10, mBottom = 53.5f, mTop = 66.5f, mRight = 22;
    ExpectColour(patch[0], Face);
    EXPECT_FLOAT_EQ(patch[0].x, mLeft + 7);
    EXPECT_FLOAT_EQ(patch[0].y, mTop);
    EXPECT_FLOAT_EQ(patch[2].x, mRight + 13);
    EXPECT_FLOAT_EQ(patch[2].y, mBottom);
    // The text's first glyph quad starts at m.Left + 10 (stride of a coloured textured vertex).
    const auto text = Vertices(*draws[10], 24);
    // The smallest x over the whole draw is taken, so the test does not depend on the order of the
    // corners within a glyph's quad.
    float left = 1e9f;
    for (const auto& p : text) left = std::min(left, p.x);
    EXPECT_FLOAT_EQ(left, mLeft + 10);

    device->ClearCalls();
    // A null title means no patch and no text draw.
    skin->FillRectangleWindowsStandard(cRect(10, 20, 110, 60), WS::GroupBoxEdge, nullptr, false, nullptr, 1);
    EXPECT_EQ(Draws().size(), 9u);  // the groove alone
}

TEST_F(StandardSkinTest, EveryPartKeepsTheClipProtocol) {
    for (int part = 0; part <= 45; part++) {
        SCOPED_TRACE(part);
        cTheme::DrawArgs a;
        a.Part = part;
        a.Rect = cRect(20, 20, 120, 41);
        // The extra rectangles are filled in for the parts that have a caption or buttons at their
        // ends: Rect2 and Rect3 lie left of the main rectangle, the two Rects2 at its left and
        // right end.
        a.Rect2 = a.Rect3 = cRect(0, 20, 18, 41);
        a.Rects2[0] = cRect(20, 20, 30, 41);
        a.Rects2[1] = cRect(109, 20, 120, 41);
        a.Text = "Text";
        a.Pressed = true;
        a.ClipRect = cRect(10, 10, 5, 20);  // empty
        device->ClearCalls();
        // Starts from a known clip state, so that nothing left by the previous part can decide the
        // result.
        cRender::SetClipRect(cRect::Empty);
        skin->Draw(a);
        // These two draw whatever the clip is: a list or a tool tip may reach beyond the control
        // it belongs to.
        if (part != cTheme::Parts::DropDownList && part != cTheme::Parts::ToolTip) {
            EXPECT_FALSE(DrewOrClipped());
        }
        a.ClipRect = cRect(0, 0, 300, 200);
        // The same request with a visible clip. Whatever path the part takes, the clip has to be
        // empty and the world matrix identity afterwards.
        skin->Draw(a);
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
        EXPECT_EQ(cRender::GetWorldMatrix(), cMat4::Identity);
    }
}

TEST_F(StandardSkinTest, NonFiniteGeometryDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int part = 0; part <= 44; part++) {
        // One bad field at a time, with the others valid. The request is refused as a whole even
        // when the part has no use for the field: a Button with an infinite tool-tip position
        // draws nothing either.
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
    // The blink is counted from the last edit, so setting that to the current time puts the caret
    // at the start of its visible half.
    a.LastEditTime = cTimer::GetTimeSec();
    // Caret x: L + margin 5 + two cells of 6.
    const float caretX = 20 + 5 + 12;
    // Recognises the caret among the bevel's lines by its exact place: a single vertical line at x
    // 37 from y 25 to 38, which is the font's height of 13.
    const auto caretShown = [&] {
        for (const auto* d : Draws()) {
            if (d->Name != "DrawArraysFromMemory" || d->Args[0] != double(cTopology::LineList)) continue;
            const auto v = Vertices(*d);
            if (v.size() == 2 && v[0].x == caretX && v[1].x == caretX && v[0].y == 25 && v[1].y == 38) return true;
        }
        return false;
    };
    // Seconds to advance and whether the caret shows then. The times add up to 0, 0.25, 0.5, 0.75,
    // 1 and 1.25, so both turning points are met exactly: at 0.5 it is already hidden and at 1
    // visible again.
    const std::vector<std::pair<double, bool>> steps = {{0.0, true},   {0.25, true}, {0.25, false},
                                                        {0.25, false}, {0.25, true}, {0.25, true}};
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE(i);
        s_Now += steps[i].first;
        // The skin reads the time last acquired, so moving the fake clock has no effect until this
        // call.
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
    // The viewport is 640 x 480, so the furthest left edge is 640 - 26 = 614 and the highest lower
    // edge 480 - 16 = 464. A tip asked for at x 630 is moved left by 16, one at y 470 down by 6.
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
            // The colour tells the box from other four-vertex fills; red 255 with blue 225 is the
            // tool tip's background.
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

namespace {

// The fills (4-vertex indexed draws of coloured vertices) a request sent, as rectangles with
// the colour of their first vertex.
struct Fill {
    // Edges in the order of cRect, with y growing upwards, so lower is the smaller value.
    float left, lower, right, upper;
    SkinFixture::Vertex colour;
};

} // namespace

// Adds helpers that sort the recorded draws into fills, bevels and texts, so the tests can check
// what a part shows without following its sequence of calls.
class StandardSkinParts : public StandardSkinTest {
protected:
    // The main rectangle spans 100 to 300 both ways. Rect2, where captions go, ends at x 90 and so
    // leaves a gap before it, which lets a clip hold one without the other.
    cTheme::DrawArgs Request(int part) const {
        cTheme::DrawArgs a;
        a.Part = part;
        a.ClipRect = cRect(0, 0, 600, 400);
        a.Rect = cRect(100, 100, 300, 300);
        a.Rect2 = cRect(20, 100, 90, 121);
        a.Text = "Text";
        return a;
    }
    std::vector<Fill> Fills() const {
        std::vector<Fill> out;
        for (const auto* d : Draws()) {
            // A coloured vertex takes 16 bytes, so a fill is 4 x 16 = 64. The size check is needed
            // because a text of one character also has four vertices, but of 24 bytes each.
            if (d->Name != "DrawIndexedFromMemory" || d->Args[1] != 4 || d->Vertices.size() != 64) continue;
            const auto v = Vertices(*d);
            // Vertex 0 is the upper-left corner and vertex 2 the lower-right one, hence the
            // crossed indices for lower and upper.
            out.push_back(Fill{v[0].x, v[2].y, v[2].x, v[0].y, v[0]});
        }
        return out;
    }
    // Eight line draws make one bevel. The integer division drops a few stray lines, so a bevel
    // with a caret, nine lines, still counts as one; eight or more strays would add a bevel.
    int Bevels() const {
        int lines = 0;
        for (const auto* d : Draws())
            if (d->Name == "DrawArraysFromMemory" && d->Args[0] == double(cTopology::LineList)) lines++;
        return lines / 8;
    }
    // Text is told by its vertex size of 24 bytes. The count is of draws, not of strings: an
    // embossed caption, drawn twice, counts as two.
    int TextDraws() const {
        int n = 0;
        for (const auto* d : Draws())
            if (d->Name == "DrawIndexedFromMemory" && d->Vertices.size() == size_t(d->Args[1]) * 24) n++;
        return n;
    }
};

TEST_F(StandardSkinParts, FormFrameBandsFollowTheFormState) {
    struct Case {
        bool minimized, toolBar;
        int bevels;
        float clientUpper;  // upper edge of the sunken client field
    };
    // The client field ends 23 below the frame's top, at 277, and a tool bar takes another 34,
    // which leaves 243. A minimised frame is one bevel without a client field, so its last value
    // is not used.
    const Case cases[] = {{true, false, 1, 0}, {false, false, 3, 300 - 23}, {false, true, 4, 300 - 23 - 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bevels);
        cTheme::DrawArgs a = Request(cTheme::Parts::FormFrame);
        a.Minimized = c.minimized;
        a.HasToolBar = c.toolBar;
        device->ClearCalls();
        skin->Draw(a);
        EXPECT_EQ(Bevels(), c.bevels);
        if (c.minimized) continue;
        // The client field is the face-filled bevel whose left edge is L + 4.
        bool found = false;
        // The field is found by the three edges that stay the same in both states, 4 in from the
        // sides and 24 up from the bottom; its upper edge is what the test is about.
        for (const Fill& f : Fills())
            if (f.left == 104 && f.lower == 100 + 24 && f.right == 296) {
                EXPECT_FLOAT_EQ(f.upper, c.clientUpper);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(StandardSkinParts, ScrollPartsShowOnlyWhatTheBarNeeds) {
    struct Case {
        int part;
        bool enabled, pressed;
        int bevels, points;
    };
    // A disabled part that is not pressed shows nothing, but a pressed one is drawn even when
    // disabled, as ScrollDown shows. Its 16 points are the normal arrow; the disabled arrow has
    // 23.
    const Case cases[] = {
        {cTheme::Parts::VScrollThumb, true, false, 1, 0},  {cTheme::Parts::VScrollThumb, false, false, 0, 0},
        {cTheme::Parts::ScrollUp, true, false, 1, 16},     {cTheme::Parts::ScrollUp, false, false, 0, 0},
        {cTheme::Parts::ScrollDown, false, true, 1, 16},   {cTheme::Parts::VPageUp, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part * 100 + c.enabled * 10 + c.pressed);
        cTheme::DrawArgs a = Request(c.part);
        a.Enabled = c.enabled;
        a.Pressed = c.pressed;
        device->ClearCalls();
        skin->Draw(a);
        EXPECT_EQ(Bevels(), c.bevels);
        int points = 0;
        // The first argument of a draw is its topology and the second its vertex count, so this
        // sums the pixels of the glyphs and leaves bevel lines out.
        for (const auto* d : Draws())
            if (d->Args[0] == double(cTopology::PointList)) points += int(d->Args[1]);
        EXPECT_EQ(points, c.points);
    }
    // A page area is a dither, pressed or not.
    cTheme::DrawArgs a = Request(cTheme::Parts::VPageDown);
    device->ClearCalls();
    skin->Draw(a);
    EXPECT_EQ(device->ShaderName(int(device->LastCall("SetShader")->Args[0])), "DitherUI");
}

TEST_F(StandardSkinParts, CaptionTextStopsFortyPixelsBeforeTheButtons) {
    skin->Draw(Request(cTheme::Parts::CaptionText));
    const auto clips = device->CallsNamed("SetClipRect");
    // At least two clips, because the caption's own clip has to be followed by the one that clears
    // it.
    ASSERT_GE(clips.size(), 2u);
    // Left, bottom, right, top: the right edge moves from 300 to 260 and the others stay.
    EXPECT_EQ(clips[0]->Args, (std::vector<double>{100, 100, 260, 300}));
}

TEST_F(StandardSkinParts, ADisabledCheckedBoxIsFaceWithAGreyMarkAndEmbossedCaption) {
    cTheme::DrawArgs a = Request(cTheme::Parts::CheckBox);
    // The box is a square as high as the rectangle, 13, so it ends at x 113 and the caption has
    // the rest of the width.
    a.Rect = cRect(100, 100, 200, 113);
    a.Checked = true;
    a.Enabled = false;
    skin->Draw(a);
    const auto fills = Fills();
    ASSERT_FALSE(fills.empty());
    ExpectColour(fills[0].colour, Face);  // the box's field
    EXPECT_FLOAT_EQ(fills[0].right, 113);
    const cRecordingDevice::Call* mark = nullptr;
    // Keeps the last point list; the check mark is the glyph of this part.
    for (const auto* d : Draws())
        if (d->Args[0] == double(cTopology::PointList)) mark = d;
    ASSERT_NE(mark, nullptr);
    ExpectColour(Vertices(*mark)[0], Shadow);
    EXPECT_EQ(TextDraws(), 2);  // a light copy and the shadow copy
}

TEST_F(StandardSkinParts, AnEmptySelectionIsABandOfNoWidthAndTheCaretStartsAtTheOrigin) {
    // Selection and caret keep the values a new request starts with, which must mean nothing
    // selected and the caret before the first character.
    cTheme::DrawArgs a = Request(cTheme::Parts::Edit);
    a.Rect = cRect(100, 100, 300, 121);
    a.Pressed = true;
    a.Text = "abc";
    a.LastEditTime = cTimer::GetTimeSec();
    skin->Draw(a);
    bool band = false;
    for (const Fill& f : Fills())
        if (f.colour.r == 10 && f.colour.g == 36 && f.colour.b == 106) {
            // The band is drawn even without a width, so left and right meet at the text's start,
            // 100 plus the margin of 5.
            EXPECT_FLOAT_EQ(f.left, f.right);
            EXPECT_FLOAT_EQ(f.left, 105);
            band = true;
        }
    EXPECT_TRUE(band);
    bool caret = false;
    for (const auto* d : Draws()) {
        const auto v = Vertices(*d);
        // A caret is told from bevel lines by both ends lying at x 105, inside the edit's border.
        if (d->Args[0] == double(cTopology::LineList) && v.size() == 2 && v[0].x == 105 && v[1].x == 105) caret = true;
    }
    EXPECT_TRUE(caret);
}

TEST_F(StandardSkinParts, ListRowsSkipEmptyRectanglesAndHighlightOnlyAMatchingRow) {
    // Row 1 exists; 7 lies beyond the three items and must simply highlight nothing, without
    // reading past the end.
    for (int cur : {1, 7}) {
        SCOPED_TRACE(cur);
        cTheme::DrawArgs a = Request(cTheme::Parts::DropDownList);
        a.ClipRect = cRect::Empty;  // the list draws regardless
        a.Items.Add(cStr("One"));
        a.Items.Add(cStr("Two"));
        a.Items.Add(cStr("Three"));
        a.ItemRects.Add(cRect(100, 280, 300, 296));
        a.ItemRects.Add(cRect(100, 264, 300, 280));
        // A row outside the visible part of the list gets an empty rectangle. It keeps its place,
        // so that items and rectangles still match by index, but its text is not drawn: three
        // items give two texts.
        a.ItemRects.Add(cRect::Empty);
        a.CurItem = cur;
        device->ClearCalls();
        skin->Draw(a);
        int blue = 0;
        for (const Fill& f : Fills())
            if (f.colour.r == 10 && f.colour.b == 106) blue++;
        EXPECT_EQ(blue, cur == 1 ? 1 : 0);
        EXPECT_EQ(TextDraws(), 2);
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
    }
}

TEST_F(StandardSkinParts, SwatchesAndCaptions) {
    // A disabled colour swatch: its colour at a fifth of its alpha in an opaque black frame.
    cTheme::DrawArgs a = Request(cTheme::Parts::ColorSwatch);
    a.Color = cColor(1, 0, 0, 1);
    a.Enabled = false;
    a.Alpha = 0.5f;
    skin->Draw(a);
    const auto fills = Fills();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].colour.r, 255u);
    // 0.5 x 0.2 is 0.1, or 25.5 of 255, which arrives as 26.
    EXPECT_EQ(fills[0].colour.a, 26u);  // 0.5 x 0.2
    const auto* frame = device->LastCall("DrawArraysFromMemory");
    ASSERT_NE(frame, nullptr);
    // The frame ignores both the request's alpha of 0.5 and the disabled state.
    EXPECT_EQ(Vertices(*frame)[0].a, 255u);

    // A box outside the clip still shows the caption beside it.
    for (int part : {int(cTheme::Parts::Label), int(cTheme::Parts::Edit), int(cTheme::Parts::ComboBox),
                     int(cTheme::Parts::ColorSwatch), int(cTheme::Parts::BindButton)}) {
        SCOPED_TRACE(part);
        cTheme::DrawArgs b = Request(part);
        // The clip ends at x 95, between the caption's right edge at 90 and the box's left edge at
        // 100. The two are tested against the clip separately; one test for the whole part would
        // lose the caption together with the box.
        b.ClipRect = cRect(0, 0, 95, 400);  // holds the caption rectangle only
        b.Text2 = "Caption";
        device->ClearCalls();
        skin->Draw(b);
        EXPECT_EQ(Bevels(), 0);
        EXPECT_GE(TextDraws(), 1);
    }
}

TEST_F(StandardSkinParts, AFourChannelImageShowsItsAlphaBesideIt) {
    const int texture = cRender::GetTextureID("Textures/picture", -1);
    ASSERT_GE(texture, 0);
    cTheme::DrawArgs a = Request(cTheme::Parts::ImageSwatch);
    a.TextureId = texture;
    a.Rect = cRect(100, 100, 200, 200);
    skin->Draw(a);
    const auto quads = device->CallsNamed("DrawIndexedFromMemory");
    std::vector<float> lefts;
    // The image is drawn with vertices of 20 bytes, which sets its quads apart from fills with 16
    // and text with 24. The left edge of each is kept in drawing order.
    for (const auto* q : quads)
        if (q->Vertices.size() == 4 * 20) lefts.push_back(SkinFixture::Vertices(*q, 20)[0].x);
    ASSERT_EQ(lefts.size(), 2u);
    // The alpha view starts one image width, 100, and a gap of 6 to the right of the image.
    EXPECT_FLOAT_EQ(lefts[1] - lefts[0], 100 + 6);

    a.TextureId = -1;  // no image: the no-preview pattern
    device->ClearCalls();
    skin->Draw(a);
    int crosses = 0;
    // The pattern is recognised by an indexed draw of 12 vertices; the comparison adds 1 for each
    // one found, and exactly one is expected.
    for (const auto* q : device->CallsNamed("DrawIndexedFromMemory")) crosses += q->Args[1] == 12;
    EXPECT_EQ(crosses, 1);
}

TEST_F(StandardSkinParts, TheManagersToolTipIsDrawnByTheSkin) {
    // Installs the hook that the next line calls, so the test does not depend on Init having run
    // earlier.
    cTheme::InstallHooks();
    cWidgets::Hooks::DrawToolTip(skin.operator->(), cStr("Hint"), cVec2(50, 60));
    bool tip = false;
    // The tip fits the viewport here, so its lower-left corner must be the very point handed to
    // the hook.
    for (const Fill& f : Fills())
        if (f.colour.b == 225 && f.left == 50 && f.lower == 60) tip = true;
    EXPECT_TRUE(tip);
}

namespace {

TEST_F(StandardSkinParts, TypedColourCodesAreMeasuredAsTheCharactersTheyAre) {
    cTheme::DrawArgs a = Request(cTheme::Parts::Edit);
    a.Rect = cRect(100, 100, 300, 121);
    a.Pressed = true;
    // Two letters, a code of nine characters and two letters, 13 in all. The selection covers
    // exactly the code, from 2 up to 11, and the caret stands at the end.
    a.Text = "ab#FF0000FFcd";
    a.SelStart = 2;
    a.SelLength = 9;
    a.Caret = 13;
    a.LastEditTime = cTimer::GetTimeSec();
    skin->Draw(a);
    bool band = false;
    for (const Fill& f : Fills())
        if (f.colour.r == 10 && f.colour.g == 36 && f.colour.b == 106) {
            // With 6 pixels per character the band runs from 117 to 171.
            EXPECT_FLOAT_EQ(f.left, 105 + 2 * 6);
            EXPECT_FLOAT_EQ(f.right, 105 + 11 * 6);  // the nine characters of the code
            band = true;
        }
    EXPECT_TRUE(band);
    bool caret = false;
    for (const auto* d : Draws()) {
        const auto v = Vertices(*d);
        // The caret belongs at 105 + 78 = 183. If the code were read as formatting and took no
        // width, only four characters would count and the caret would stand at 129, inside the
        // typed text.
        if (d->Args[0] == double(cTopology::LineList) && v.size() == 2 && v[0].x == 105 + 13 * 6) caret = true;
    }
    EXPECT_TRUE(caret);
}

} // namespace
