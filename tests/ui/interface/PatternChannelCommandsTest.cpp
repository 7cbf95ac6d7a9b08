// The pattern menu's per-channel buttons on the current pen style: use the image or not, switch
// the channel off, choose its image, and the preview button's picture (the base icon without an
// image, the image's preview, white after a preview that cannot be made).
#include "InterfaceFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using UI = PenInterface;

class PatternChannelCommands : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        style = std::make_unique<OnePenStyle>();
        GeneralPen::CurrentPenPtr = style.get();
        for (int c = 0; c < 4; ++c) saved[c] = GeneralPen::EnableChannel[c];
        comms::cDialogScript::ClearScript();
    }
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        GeneralPen::CurrentPenPtr = nullptr;
        style.reset();
        for (int c = 0; c < 4; ++c) GeneralPen::EnableChannel[c] = saved[c];
        InterfaceFixture::TearDown();
    }
    std::string Dir() const { return std::filesystem::path(root / "user").string(); }
    std::unique_ptr<OnePenStyle> style;
    bool saved[4] = {};
};

TEST_F(PatternChannelCommands, BlankAndDisableSetTheChannelAndItsUseOfTheImage) {
    struct Case {
        int channel;
        bool enabledBefore, useTexture;
    } cases[] = {{2, false, false}, {3, false, true}, {0, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        GeneralPen::EnableChannel[c.channel] = c.enabledBefore;
        style->ChannelEnabled[c.channel] = !c.useTexture;
        EXPECT_FALSE(UI::instance()->SelectBlank(c.channel, c.useTexture));
        EXPECT_TRUE(GeneralPen::EnableChannel[c.channel]);
        EXPECT_EQ(style->ChannelEnabled[c.channel], c.useTexture);
        EXPECT_FALSE(UI::instance()->DisablePattern(c.channel));
        EXPECT_FALSE(GeneralPen::EnableChannel[c.channel]);
        EXPECT_EQ(style->ChannelEnabled[c.channel], c.useTexture) << "disabling keeps the image choice";
    }
    // Channels outside 0..3 change nothing.
    const bool before[4] = {GeneralPen::EnableChannel[0], GeneralPen::EnableChannel[1], GeneralPen::EnableChannel[2],
                            GeneralPen::EnableChannel[3]};
    UI::instance()->SelectBlank(4, 1);
    UI::instance()->DisablePattern(-1);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(GeneralPen::EnableChannel[c], before[c]);
}

TEST_F(PatternChannelCommands, ChoosingAnImageEnablesTheChannel) {
    comms::cImage image(comms::cFormat::Rgba8, 8, 8, 1, 1);
    const std::string path = Dir() + "/bump.png";
    ASSERT_TRUE(comms::cIO::SaveImage(path.c_str(), image));
    GeneralPen::EnableChannel[2] = false;
    comms::cDialogScript::ScriptAnswers({path.c_str()});
    UI::instance()->SelectCurrentTexture(2);
    EXPECT_STREQ(style->TextureNames[2].GetText(), path.c_str());
    EXPECT_TRUE(GeneralPen::EnableChannel[2]);
}

TEST_F(PatternChannelCommands, ThePreviewButtonShowsTheIconTheImageOrWhite) {
    DrawTexRect button;
    const long long word = reinterpret_cast<long long>(&button);
    UI::StdShader = 7;
    UI::WhiteTexture = 99;
    // No image: the base icon sheet's icon 47.
    DrawTexRect icon;
    icon.SetIcon(GetBaseIcons(), 47, 4, 16);
    UI::instance()->AssignPatternTexture(1, word);
    EXPECT_EQ(button.Textures[0], icon.Textures[0]);
    EXPECT_FLOAT_EQ(button.uv.x, icon.uv.x);
    EXPECT_FLOAT_EQ(button.uv.y, icon.uv.y);
    EXPECT_EQ(button.Shader, 7);

    // An image whose preview cannot be made: nothing this frame, white from the next on.
    style->TextureNames[1].Assign((Dir() + "/missing.png").c_str());
    UI::instance()->AssignPatternTexture(1, word);
    EXPECT_EQ(button.Textures[0], -1);
    EXPECT_EQ(button.Textures[1], 99);
    EXPECT_EQ(button.Textures[2], 99);
    EXPECT_FLOAT_EQ(button.uv.w, 1);
    UI::instance()->AssignPatternTexture(1, word);
    EXPECT_EQ(button.Textures[0], 99);

    // A readable image: its preview.
    comms::cImage image(comms::cFormat::Rgba8, 8, 8, 1, 1);
    const std::string path = Dir() + "/colour.png";
    ASSERT_TRUE(comms::cIO::SaveImage(path.c_str(), image));
    style->TextureNames[1].Assign(path.c_str());
    UI::instance()->AssignPatternTexture(1, word);
    EXPECT_GE(button.Textures[0], 0);
    EXPECT_NE(button.Textures[0], 99);
    EXPECT_FALSE(UI::instance()->AssignPatternTexture(1, 0)) << "no widget: nothing";
}

} // namespace
