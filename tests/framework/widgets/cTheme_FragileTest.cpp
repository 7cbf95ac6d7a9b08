// The Fragile skin on the recording device: metrics scaled by its fonts' line heights, the base
// values when a font is missing or damaged, the flags of its soft shapes and its clip protocol.
#include "framework/widgets/cTheme_Fragile.h"

#include "framework/widgets/cTheme_WindowsStandard.h"

#include "tests/framework/widgets/SkinFixture.h"

#include <limits>
#include <map>

using namespace comms;

namespace {

class FragileSkinTest : public SkinFixture {
protected:
    void SetUp() override {
        SkinFixture::SetUp();
        FakeFont("Calibri 11", 5, 11);
        FakeFont("Calibri 16", 8, 16);
        FakeFont("Calibri B24", 12, 24);
        skin.emplace();
        device->ClearCalls();
    }
    void TearDown() override {
        skin.reset();
        SkinFixture::TearDown();
    }

    /// The soft-shape constants in force at each radial-gradient draw.
    std::vector<std::map<std::string, double>> RadialDraws() const {
        std::vector<std::map<std::string, double>> out;
        std::map<int, double> values;
        bool radial = false;
        for (const auto& c : device->Calls) {
            if (c.Name == "SetShader") radial = device->ShaderName(int(c.Args[0])) == "RadialGradientUI";
            if (c.Name == "SetShaderConst" && c.Args.size() == 2) values[int(c.Args[0])] = c.Args[1];
            if (c.Name != "DrawIndexedFromMemory" || !radial) continue;
            std::map<std::string, double> named;
            for (const auto& v : values)
                if (v.first >= 0 && v.first < int(device->Constants.size()))
                    named[device->Constants[v.first].Name] = v.second;
            out.push_back(named);
        }
        return out;
    }
    std::optional<cTheme_Fragile> skin;
};

cTheme::DrawArgs Request(int part) {
    cTheme::DrawArgs a;
    a.Part = part;
    a.ClipRect = cRect(0, 0, 600, 400);
    a.Rect = cRect(100, 100, 300, 149);
    a.Rect2 = cRect(100, 100, 200, 149);
    a.Rects2[0] = cRect(100, 100, 150, 149);
    a.Rects2[1] = cRect(250, 100, 300, 149);
    a.ActivityTend = 1;
    a.Text = "Text";
    return a;
}

} // namespace

TEST_F(FragileSkinTest, MetricsFollowTheFontScale) {
    // h = 16 / 11; R(k) = floor(k h + 0.5).
    EXPECT_FLOAT_EQ(skin->m_Scale, 16.0f / 11.0f);
    const std::vector<std::pair<float, float>> cases = {
        {skin->m_ButtonHeight, 49},        // R(34)
        {skin->m_ScrollBarSize, 29},       // R(20)
        {skin->m_FormMinSize.x, 291},      // R(200)
        {skin->m_MinThumbSize, 58},        // 2 R(20)
        {skin->m_LabelMargin, 3 + 12},     // R(2) + R(8)
        {skin->m_GrowPressed, -9},         // -R(6)
        {skin->m_FocusScrollMargin, 79},   // 2 R(10) + R(34), set last
        {skin->m_MinimizeButtonOffset.x, -(44 + 29 + 12 - 3)},
        {skin->m_PanelHeaderHeight, 61},   // floor(2 P + 34 h + 0.5), P = 6
        {skin->m_HeaderGrowRate, 146},     // floor(R(200) / 2 + 0.5)
        {skin->m_SeparatorThickness, 6},   // R(4.2)
        {skin->m_PanelPadding, 7.5f},      // R(10) / 2, not rounded
    };
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(cases[i].first, cases[i].second);
    }
    EXPECT_FLOAT_EQ(skin->m_PanelIndent, 17 * 16.0f / 11.0f + 6);
    EXPECT_EQ(skin->m_ButtonFont, cRender::GetFontID("Calibri 16"));
    EXPECT_EQ(skin->m_PanelFont, cRender::GetFontID("Calibri B24"));
    EXPECT_EQ(skin->m_LabelFont, -1);
    EXPECT_TRUE(skin->m_HoverTakesFocus);
    EXPECT_FALSE(skin->m_TabWraps);
    EXPECT_STREQ(skin->m_SliderSampleText.ToCharPtr(), " ");
    EXPECT_EQ(skin->m_ListMaxRows, 8);
}

// Fonts stay loaded for the whole process, so each damage is a test of its own.
class FragileSkinFonts : public SkinFixture {
protected:
    // 0: no small font, 1: no large font, 2: the small font cut to half its size.
    void ExpectBaseValues(int damage) {
        if (damage != 0) FakeFont("Calibri 11", 5, 11);
        if (damage != 1) FakeFont("Calibri 16", 8, 16);
        if (damage == 2) Write("Fonts/Calibri 11.ff", std::string(10256 / 2, '\0'));
        const cTheme_Fragile bare;
        EXPECT_FLOAT_EQ(bare.m_Scale, 0);
        EXPECT_FLOAT_EQ(bare.m_ButtonHeight, 0);
        EXPECT_FLOAT_EQ(bare.m_FocusScrollMargin, 10);
        EXPECT_TRUE(bare.m_TabWraps);
        EXPECT_EQ(bare.m_ButtonFont, -1);
        const std::string log = std::string(cLog::GetLog()->ToCharPtr()).substr(logStart);
        size_t lines = 0;
        const char* file = damage == 1 ? "Calibri 16.ff" : "Calibri 11.ff";
        for (size_t at = 0; (at = log.find(file, at)) != std::string::npos; at++) lines++;
        EXPECT_EQ(lines, 1u);
        // The standard skin, with fonts of its own, is unaffected.
        FakeFont("Tahoma 8", 6, 13);
        EXPECT_FLOAT_EQ(cTheme_WindowsStandard().m_SliderTextMargin, 13);
        // It still keeps the clip protocol with every size 0.
        device->ClearCalls();
        bare.Draw(Request(cTheme::Parts::Button));
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
    }
};

TEST_F(FragileSkinFonts, WithoutTheSmallFontItKeepsTheBaseValues) { ExpectBaseValues(0); }
TEST_F(FragileSkinFonts, WithoutTheLargeFontItKeepsTheBaseValues) { ExpectBaseValues(1); }
TEST_F(FragileSkinFonts, AHalfSmallFontFileLeavesTheBaseValuesAndOneLogLine) { ExpectBaseValues(2); }

TEST_F(FragileSkinTest, SoftShapesCarryTheirFlags) {
    struct Case {
        int part;
        bool minimized;
        size_t draw;  // which radial draw of the part
        double caveFrom, caveTo, flatFrom, flatTo, halfFlat;
    };
    const Case cases[] = {
        {cTheme::Parts::Button, false, 0, 0, 0, 0, 0, 0},       // a pill
        {cTheme::Parts::BindButton, false, 0, 0, 1, 0, 0, 0},   // label cell with a hollow right end (8)
        {cTheme::Parts::BindButton, false, 1, 0, 0, 0, 0, 0},   // key cell
        {cTheme::Parts::CheckBox, false, 0, 1, 0, 0, 0, 0},     // hollow left end (1)
        {cTheme::Parts::Edit, false, 0, 0, 0, 1, 1, 0},         // a flat-ended band (36)
        {cTheme::Parts::VScrollThumb, false, 0, 0, 0, 0, 0, 1}, // flat half (512)
        {cTheme::Parts::CloseButton, true, 0, 1, 0, 0, 0, 1},   // minimised: 129
        {cTheme::Parts::ScrollUp, false, 0, 1, 0, 0, 0, 1},     // 513
        {cTheme::Parts::ScrollDown, false, 0, 0, 1, 0, 0, 1},   // 520
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part * 10 + int(c.draw));
        cTheme::DrawArgs a = Request(c.part);
        a.Minimized = c.minimized;
        device->ClearCalls();
        skin->Draw(a);
        const auto draws = RadialDraws();
        ASSERT_GT(draws.size(), c.draw);
        const auto& d = draws[c.draw];
        EXPECT_EQ(d.at("c_CaveFrom"), c.caveFrom);
        EXPECT_EQ(d.at("c_CaveTo"), c.caveTo);
        EXPECT_EQ(d.at("c_FlatFrom"), c.flatFrom);
        EXPECT_EQ(d.at("c_FlatTo"), c.flatTo);
        EXPECT_EQ(d.at("c_HalfFlat"), c.halfFlat);
        EXPECT_EQ(d.at("c_Power"), 20);
    }
    // A pill is laid into the rectangle with the gradient radius R(36) and radius half its height.
    device->ClearCalls();
    skin->Draw(Request(cTheme::Parts::Button));
    const auto pill = RadialDraws().at(0);
    EXPECT_EQ(pill.at("c_GradRadius"), 52);
    EXPECT_EQ(pill.at("c_SegRadius"), 24.5);
}

TEST_F(FragileSkinTest, FramesAreRoundedBoxesAndBarsWhenMinimised) {
    cTheme::DrawArgs a = Request(cTheme::Parts::FormFrame);
    skin->Draw(a);
    const size_t normal = RadialDraws().size();
    EXPECT_GE(normal, 8u);  // two rounded boxes of four edge bands each
    a.Minimized = true;
    device->ClearCalls();
    skin->Draw(a);
    const auto bars = RadialDraws();
    ASSERT_EQ(bars.size(), 2u);  // the shadow bar and the body bar
    EXPECT_EQ(bars[0].at("c_SegRadius"), 29 + 12);  // R(20) + the sizing border
}

TEST_F(FragileSkinTest, ControlsShowAHoverBandAcrossTheClip) {
    cTheme::DrawArgs a = Request(cTheme::Parts::Button);
    a.HotTend = 0.5f;
    skin->Draw(a);
    const auto draws = Draws();
    ASSERT_FALSE(draws.empty());
    const auto band = Vertices(*draws[0]);
    ASSERT_EQ(band.size(), 4u);
    EXPECT_FLOAT_EQ(band[0].x, 0);
    EXPECT_FLOAT_EQ(band[2].x, 600);
    EXPECT_FLOAT_EQ(band[0].y, 149 + 15 / 2.0f);  // half a row gap R(10) above
    EXPECT_EQ(band[0].a, 15u);                     // black at 0.12 x 0.5
}

TEST_F(FragileSkinTest, EveryPartKeepsTheClipProtocol) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int part = 0; part <= 45; part++) {
        SCOPED_TRACE(part);
        cTheme::DrawArgs a = Request(part);
        a.Pressed = true;
        a.Items.Add(cStr("One"));
        a.Items.Add(cStr("Two"));
        a.ItemRects.Add(cRect(100, 130, 300, 149));
        a.ItemRects.Add(cRect(100, 111, 300, 130));
        a.CurItem = 0;
        a.ClipRect = cRect(10, 10, 5, 20);
        device->ClearCalls();
        skin->Draw(a);
        if (part != cTheme::Parts::DropDownList) {
            EXPECT_FALSE(DrewOrClipped());
        }
        a.ClipRect = cRect(0, 0, 600, 400);
        skin->Draw(a);
        EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
        EXPECT_EQ(cRender::GetWorldMatrix(), cMat4::Identity);
        a.Rect.left = nan;
        device->ClearCalls();
        skin->Draw(a);
        EXPECT_TRUE(Draws().empty());
    }
}

TEST_F(FragileSkinTest, TheCaretFadesOutAndBackInEasing) {
    cTheme::DrawArgs a = Request(cTheme::Parts::Edit);
    a.Pressed = true;
    a.Text = "abc";
    a.Caret = 1;
    a.LastEditTime = cTimer::GetTimeSec();
    // Text black at alpha 0.5 (no hover) times the blink: 1 right after the edit, eased down to
    // 0 over the first half second, back up over the next.
    const std::vector<std::pair<double, unsigned>> steps = {
        {0.0, 128}, {0.125, 112}, {0.125, 64}, {0.25, 0}, {0.25, 64}};
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE(i);
        s_Now += steps[i].first;
        cTimer::Acquire();
        device->ClearCalls();
        skin->Draw(a);
        // The caret is the last solid fill, 2 pixels wide, one text cell from the text start.
        const cRecordingDevice::Call* caret = nullptr;
        for (const auto* d : Draws())
            if (d->Name == "DrawIndexedFromMemory" && d->Vertices.size() == 64) caret = d;
        ASSERT_NE(caret, nullptr);
        const auto v = Vertices(*caret);
        EXPECT_NEAR(v[0].a, steps[i].second, 1);
        EXPECT_FLOAT_EQ(v[2].x - v[0].x, 2);
        EXPECT_FLOAT_EQ(v[0].x, 100 + 12 + 8);  // L + R(8) + one 8-pixel cell
    }
}
