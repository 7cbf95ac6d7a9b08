// A presets file chosen by the user joins the presets in front of those already listed; a
// cancelled dialog leaves the list as it was.
#include "FileCommandsFixture.h"

#include "ui/files/ExtensionPackages.h"
#include "ui/options/AppOptions.h"
#include "ui/options/PenPresets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace filetest;

std::vector<std::string> PresetNames() {
    std::vector<std::string> names;
    for (int i = 0; i < PrManager.Presets.NValues; ++i) names.push_back(PrManager.Presets[i]->Name.GetText());
    return names;
}

void AddPreset(const char* name) {
    auto* preset = new OnePreset;
    preset->Name.Assign(name);
    PrManager.Presets.Add(preset);
}

class PresetsFile : public FileCommandTest {
protected:
    void TearDown() override {
        PrManager.Presets.Clear();
        FileCommandTest::TearDown();
    }
};

TEST_F(PresetsFile, AChosenFileJoinsInFrontAndACancelChangesNothing) {
    PrManager.Presets.Clear();
    AddPreset("Chalk");
    AddPreset("Ink");
    ASSERT_TRUE(PrManager.SavePresets(Path("mine.preset").c_str()));
    PrManager.Presets.Clear();
    AddPreset("Mine");

    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(RestorePresetsFile());
    EXPECT_EQ(PresetNames(), std::vector<std::string>{"Mine"});

    comms::cDialogScript::ScriptAnswers({Path("mine.preset").c_str()});
    EXPECT_TRUE(RestorePresetsFile());
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"Chalk", "Ink", "Mine"}));
    EXPECT_EQ(AppOpt.RememFolderState("PRESETS_FOLDER", "").rfind(Path(""), 0), 0u) << "remembered";
}

} // namespace
