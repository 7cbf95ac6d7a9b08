// Skins: the base metrics, the clip protocol every draw request keeps, the one-time creation of
// both skins and the timing values and tool-tip drawing they hand to the layers below.
#include "framework/widgets/cTheme.h"

#include "framework/platform/cInput.h"
#include "framework/render/cViewer.h"
#include "framework/render/cWidgets.h"
#include "tests/framework/render/RenderFixture.h"

#include <string>
#include <vector>

using namespace comms;

namespace {

// The clip rectangles the device was sent, in order.
std::vector<cRect> ClipCalls(const cRecordingDevice& device) {
    // Args holds doubles, so they are narrowed back to the floats of a cRect, in the order left,
    // bottom, right, top.
    std::vector<cRect> clips;
    for (const cRecordingDevice::Call& c : device.Calls)
        if (c.Name == "SetClipRect")
            clips.emplace_back(float(c.Args[0]), float(c.Args[1]), float(c.Args[2]), float(c.Args[3]));
    return clips;
}

// A skin that records the requests it is given.
class RecordingSkin : public cTheme {
public:
    // Stores the fields the tests look at and draws nothing. One request adds one entry to each
    // vector, so equal indices belong to the same request.
    void Draw(const DrawArgs& args) const override {
        parts.push_back(args.Part);
        texts.push_back(args.Text.ToCharPtr());
        positions.push_back(args.ToolTipPos);
        aligns.push_back(args.ToolTipAlign);
        alphas.push_back(args.Alpha);
    }
    // Mutable because Draw is const and the tests hold the skin itself as a const object.
    mutable std::vector<int> parts, aligns;
    mutable std::vector<std::string> texts;
    mutable std::vector<cVec2> positions;
    mutable std::vector<float> alphas;
};

class SkinTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Init comes before the clearing: building a skin reaches the device, for instance to look
        // up a texture, and those calls must not count as a test's own.
        cTheme::Init();
        device->ClearCalls();
    }
};

} // namespace

TEST(cThemeMetrics, BaseDefaults) {
    // The recording skin sets no metric, so the values read here are the ones cTheme itself starts
    // with; -1 stands for no font or no texture.
    const RecordingSkin skin;
    EXPECT_FLOAT_EQ(skin.m_CaretBlinkSec, 0.5f);
    EXPECT_FLOAT_EQ(skin.m_FocusScrollMargin, 10);
    EXPECT_TRUE(skin.m_TabWraps);
    EXPECT_FLOAT_EQ(skin.m_SliderKeyStepsF, 20.0f);
    EXPECT_EQ(skin.m_SliderKeyStepsI, 20);
    EXPECT_FALSE(skin.m_HoverTakesFocus);
    EXPECT_EQ(skin.m_ButtonFont, -1);
    EXPECT_EQ(skin.m_ToolBarTexture, -1);
    EXPECT_EQ(skin.m_FormMinSize, cVec2::Zero);
    EXPECT_FLOAT_EQ(skin.m_ScrollBarSize, 0);
    EXPECT_TRUE(skin.m_SliderSampleText.IsEmpty());
    EXPECT_EQ(int(cTheme::Parts::Label), 44);
    EXPECT_EQ(int(cTheme::Parts::DragOutline), 23);
    EXPECT_EQ(int(cTheme::Parts::Button), 32);
}

TEST_F(SkinTest, InitCreatesOnePairAndHandsOnTheTiming) {
    const cTheme* standard = cTheme::WindowsStandard;
    const cTheme* fragile = cTheme::Fragile;
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(fragile, nullptr);
    EXPECT_NE(standard, fragile);
    // SetUp has already called Init, so this second call must leave both pointers as they were.
    cTheme::Init();
    EXPECT_EQ(cTheme::WindowsStandard, standard);
    EXPECT_EQ(cTheme::Fragile, fragile);
    EXPECT_FLOAT_EQ(cInput::s_CharRepeatDelaySec, 0.4f);
    EXPECT_FLOAT_EQ(cInput::s_CharRepeatRateSec, 0.04f);
    EXPECT_FLOAT_EQ(cWidgets::Hooks::ToolTipDelaySec, 0.5f);
    EXPECT_NE(cWidgets::Hooks::DrawToolTip, nullptr);
}

TEST_F(SkinTest, ClipProtocolOfBothSkins) {
    for (const cTheme* skin : {cTheme::WindowsStandard, cTheme::Fragile}) {
        for (int part : {int(cTheme::Parts::Button), int(cTheme::Parts::DragOutline),
                         int(cTheme::Parts::BorderLeft), int(cTheme::Parts::FormFrame)}) {
            SCOPED_TRACE(part);
            cTheme::DrawArgs args;
            args.Part = part;
            args.ClipRect = cRect(10, 10, 5, 20);  // empty: left beyond right
            device->ClearCalls();
            skin->Draw(args);
            // An empty clip ends the request before the device gets a single call, not even a clip
            // change.
            EXPECT_TRUE(device->Calls.empty());

            args.ClipRect = cRect(0, 0, 100, 50);
            skin->Draw(args);
            const std::vector<cRect> clips = ClipCalls(*device);
            ASSERT_FALSE(clips.empty());
            // The last clip sent must be the empty one. A Draw that returned early after setting
            // its clip would leave (0, 0, 100, 50) in force for whatever is drawn next.
            EXPECT_TRUE(clips.back().IsEmpty());
            EXPECT_TRUE(cRender::GetClipRect().IsEmpty());
        }
    }
}

TEST_F(SkinTest, ToolTipGoesToTheNamedSkinAtTheMousePoint) {
    cViewer viewer;
    viewer.Viewport = cRect(0, 0, 640, 480);
    cRender::s_Viewer = &viewer;
    const RecordingSkin skin;
    cWidgets::Hooks::DrawToolTip(&skin, cStr("Hint"), cVec2(12, 34));
    ASSERT_EQ(skin.parts.size(), 1u);
    EXPECT_EQ(skin.parts[0], int(cTheme::Parts::ToolTip));
    EXPECT_EQ(skin.texts[0], "Hint");
    // The hook passes the mouse point on unchanged and leaves the fitting into the viewport to the
    // skin.
    EXPECT_EQ(skin.positions[0], cVec2(12, 34));
    EXPECT_EQ(skin.aligns[0], int(cRect::BottomLeft));
    EXPECT_FLOAT_EQ(skin.alphas[0], 1);
    // With a null skin the hook must return quietly; the count stays at 1 because the recording
    // skin gets no second request.
    cWidgets::Hooks::DrawToolTip(nullptr, cStr("Hint"), cVec2(0, 0));
    EXPECT_EQ(skin.parts.size(), 1u);
}
