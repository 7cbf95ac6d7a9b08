// The theme box and the style thumbnails: each applies its options preset from the shipped
// "OptionsPresets" folder; a choice outside the list applies nothing, and a preset file cut short
// changes no option and is named in the log.
#include "InterfaceFixture.h"

#include "framework/platform/cLog.h"
#include "ui/widgets/ComboBox.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using UI = PenInterface;
namespace fs = std::filesystem;

// Each shipped preset's interface colour tells which one was applied.
constexpr unsigned kDark = 0xFF676767, kLight = 0xFFD2D2D2, kGrey = 0xFF8E8E8E, kYellow = 0xFF4A4536,
                   kWindowsXP = 0xFFECE9D8, kOldDark = 0xFF3C3C3C;
constexpr unsigned kUntouched = 0xFF123456;

class InterfacePresets : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        fs::copy(fs::path(MORV_SHIPPED_DATA) / "OptionsPresets", fs::path(root.Path()) / "app" / "OptionsPresets");
        saved = AppOptions::InterfaceColor;
        AppOptions::InterfaceColor = kUntouched;
        box.AddLine("[Interface_theme]", "");
        for (const char* line : {"Dark_theme", "Light_theme", "Grey_theme", "YellowTheme"}) box.AddLine(line, "");
    }
    void TearDown() override {
        AppOptions::InterfaceColor = saved;
        InterfaceFixture::TearDown();
    }
    // The theme box's value callback with line `index` chosen.
    bool Choose(int index) {
        box.Current = index;
        BaseWidget::CurrentWidget = &box;
        const bool handled = UI::instance()->ChooseComboTheme();
        BaseWidget::CurrentWidget = nullptr;
        return handled;
    }

    ComboBox box;
    unsigned saved = 0;
};

TEST_F(InterfacePresets, TheThemeBoxAppliesThePresetOfItsLine) {
    struct Case {
        int index;
        unsigned colour;
    };
    // The hidden title line takes no index: 0 is the dark theme.
    for (const Case& c : {Case{0, kDark}, Case{1, kLight}, Case{2, kGrey}, Case{3, kYellow}}) {
        SCOPED_TRACE(c.index);
        AppOptions::InterfaceColor = kUntouched;
        EXPECT_TRUE(Choose(c.index));
        EXPECT_EQ(AppOptions::InterfaceColor, c.colour);
    }
}

TEST_F(InterfacePresets, NoChoiceOrOneOutsideTheListAppliesNothing) {
    for (int index : {-1, 4, 100}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(Choose(index));
        EXPECT_EQ(AppOptions::InterfaceColor, kUntouched);
    }
}

TEST_F(InterfacePresets, TheStyleThumbnailsApplyTheTwoWindowStyles) {
    EXPECT_FALSE(UI::instance()->ActivateIntfPreset(1));
    EXPECT_EQ(AppOptions::InterfaceColor, kWindowsXP);
    UI::instance()->ActivateIntfPreset(0);
    EXPECT_EQ(AppOptions::InterfaceColor, kOldDark);
    UI::instance()->ActivateIntfPreset(-7);
    EXPECT_EQ(AppOptions::InterfaceColor, kWindowsXP) << "any non-zero style is the light one";
}

TEST_F(InterfacePresets, APresetCutShortChangesNoOptionAndIsNamedInTheLog) {
    const fs::path grey = fs::path(root.Path()) / "app" / "OptionsPresets" / "DefaultGrey.Options.xml";
    std::string text;
    {
        std::ifstream in(grey, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(text.size(), 100u);
    std::ofstream(grey, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
    const unsigned font = AppOptions::FontColor, tab = AppOptions::ActiveTabColor;
    EXPECT_TRUE(Choose(2));
    EXPECT_EQ(AppOptions::InterfaceColor, kUntouched);
    EXPECT_EQ(AppOptions::FontColor, font);
    EXPECT_EQ(AppOptions::ActiveTabColor, tab);
    const std::string log = comms::cLog::GetLog()->ToCharPtr();
    EXPECT_NE(log.find("DefaultGrey.Options.xml"), std::string::npos) << log.substr(log.size() > 400 ? log.size() - 400 : 0);
}

} // namespace
