// The pattern menu's per-channel buttons on the current pen style: use the image or not, switch
// the channel off, choose its image.
#include "InterfaceFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using UI = PenInterface;

// Each test works on a pen style of its own: the fixture owns it, while CurrentPenPtr borrows it
// for as long as the test runs.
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
    // CurrentPenPtr is cleared before the style is destroyed so that it does not dangle, and the
    // global channel switches get back the values saved in SetUp.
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
    // The four rows pair both earlier states of the switch with both image choices, one pair per
    // channel, so neither result can come from what was set before.
    struct Case {
        int channel;
        bool enabledBefore, useTexture;
    } cases[] = {{2, false, false}, {3, false, true}, {0, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        GeneralPen::EnableChannel[c.channel] = c.enabledBefore;
        // Starts from the opposite of the expected value, so a SelectBlank that leaves the flag
        // alone fails.
        style->ChannelEnabled[c.channel] = !c.useTexture;
        UI::instance()->SelectBlank(c.channel, c.useTexture);
        EXPECT_TRUE(GeneralPen::EnableChannel[c.channel]);
        EXPECT_EQ(style->ChannelEnabled[c.channel], c.useTexture);
        UI::instance()->DisablePattern(c.channel);
        EXPECT_FALSE(GeneralPen::EnableChannel[c.channel]);
        EXPECT_EQ(style->ChannelEnabled[c.channel], c.useTexture) << "disabling keeps the image choice";
    }
    // Channels outside 0..3 change nothing.
    const bool before[4] = {GeneralPen::EnableChannel[0], GeneralPen::EnableChannel[1], GeneralPen::EnableChannel[2],
                            GeneralPen::EnableChannel[3]};
    // 4 and -1 lie just past either end of the four channels.
    UI::instance()->SelectBlank(4, 1);
    UI::instance()->DisablePattern(-1);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(GeneralPen::EnableChannel[c], before[c]);
}

TEST_F(PatternChannelCommands, ChoosingAnImageEnablesTheChannel) {
    comms::cImage image(comms::cFormat::Rgba8, 8, 8, 1, 1);
    const std::string path = Dir() + "/bump.png";
    ASSERT_TRUE(comms::cIO::SaveImage(path.c_str(), image));
    // Switched off first, so the final check shows that choosing the image turned it on.
    GeneralPen::EnableChannel[2] = false;
    // The scripted answer takes the place of the file dialog in SelectCurrentTexture, so the path
    // picked is the image just saved.
    comms::cDialogScript::ScriptAnswers({path.c_str()});
    UI::instance()->SelectCurrentTexture(2);
    EXPECT_STREQ(style->TextureNames[2].GetText(), path.c_str());
    EXPECT_TRUE(GeneralPen::EnableChannel[2]);
}

} // namespace
