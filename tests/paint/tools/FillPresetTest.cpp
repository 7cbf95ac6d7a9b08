// A pen preset that stores the fill pattern carries the fill tool's settings: captured when the
// preset is made, brought back when it is applied, and a damaged text leaves the defaults quietly.
#include "paint/tools/FillTool.h"
#include "paint/tools/PaintToolInstall.h"
#include "ui/options/AppOptions.h"
#include "ui/options/PenPresets.h"

#include "ClassEngine/reflection/xmlQuote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FillPreset : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFillTool();
        m_FillTool.reset_class(&m_FillTool);
        AppOptions::PresSets.StoreFillPattern = true;
    }
    void TearDown() override {
        m_FillTool.reset_class(&m_FillTool);
        AppOptions::PresSets.StoreFillPattern = false;
    }
    // Settings that distortion type 2 shows (the tool stores only the members of its mode).
    static void SetFill(bool lines, int distortion, float amplitude) {
        FillTool::LinesMode = lines;
        FillTool::DistortionType = distortion;
        FillTool::Amplitude = amplitude;
    }
    static void ExpectFill(bool lines, int distortion, float amplitude) {
        EXPECT_EQ(FillTool::LinesMode, lines);
        EXPECT_EQ(FillTool::DistortionType, distortion);
        EXPECT_FLOAT_EQ(FillTool::Amplitude, amplitude);
    }
};

TEST_F(FillPreset, TheFillSettingsTravelWithAPresetThatStoresThem) {
    SetFill(true, 2, 0.75f);
    OnePreset preset;
    PresetsManager::CreatePreset(preset);
    EXPECT_NE(std::string(preset.Filler.GetText()).find("LinesMode"), std::string::npos) << preset.Filler.GetText();
    SetFill(false, 1, 0.5f);
    PresetsManager::ActivatePreset(preset);
    ExpectFill(true, 2, 0.75f);
}

TEST_F(FillPreset, WithoutTheFlagNothingIsCapturedOrApplied) {
    SetFill(true, 2, 0.75f);
    OnePreset stored;
    PresetsManager::CreatePreset(stored);  // captured while the flag is on
    AppOptions::PresSets.StoreFillPattern = false;
    OnePreset plain;
    PresetsManager::CreatePreset(plain);
    EXPECT_STREQ(plain.Filler.GetText(), "");
    stored.Sets.StoreFillPattern = false;
    SetFill(false, 1, 0.5f);
    PresetsManager::ActivatePreset(stored);
    PresetsManager::ActivatePreset(plain);
    ExpectFill(false, 1, 0.5f);
}

// The tool is reset before the text is read: a text that does not parse leaves the tool as the
// reset made it, and shows no parse message.
TEST_F(FillPreset, ADamagedTextLeavesTheResetSettingsWithoutAMessage) {
    SetFill(true, 2, 0.75f);
    OnePreset preset;
    PresetsManager::CreatePreset(preset);
    preset.Filler.Assign("<FillTool><LinesMode>true</Broken>");
    PresetsManager::ActivatePreset(preset);
    EXPECT_FALSE(FillTool::LinesMode);
    EXPECT_EQ(FillTool::DistortionType, 0);
    EXPECT_TRUE(xmlQuote::ShowParseErrors);
}

} // namespace
