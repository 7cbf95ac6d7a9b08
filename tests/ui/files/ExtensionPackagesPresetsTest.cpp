// A presets file chosen by the user joins the presets in front of those already listed, and the
// presets are saved to a chosen file; a cancelled dialog changes nothing.
#include "FileCommandsFixture.h"

#include "ui/files/ExtensionPackages.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/PenPresets.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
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
        PrManager.Presets.reset_class(&PrManager.Presets);
        FileCommandTest::TearDown();
    }
};

TEST_F(PresetsFile, AChosenFileJoinsInFrontAndACancelChangesNothing) {
    PrManager.Presets.reset_class(&PrManager.Presets);
    AddPreset("Chalk");
    AddPreset("Ink");
    ASSERT_TRUE(PrManager.SavePresets(Path("mine.preset").c_str()));
    PrManager.Presets.reset_class(&PrManager.Presets);
    AddPreset("Mine");

    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(RestorePresetsFile());
    EXPECT_EQ(PresetNames(), std::vector<std::string>{"Mine"});

    comms::cDialogScript::ScriptAnswers({Path("mine.preset").c_str()});
    EXPECT_TRUE(RestorePresetsFile());
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"Chalk", "Ink", "Mine"}));
    EXPECT_EQ(AppOpt.RememFolderState("PRESETS_FOLDER", "").rfind(Path(""), 0), 0u) << "remembered";
}

// Saved presets read back whole; a cancel writes nothing, and a file that cannot be written keeps
// the old one and is named in a message.
TEST_F(PresetsFile, TheStoredPresetsReadBackAndAFailedWriteIsTold) {
    PrManager.Presets.reset_class(&PrManager.Presets);
    AddPreset("Chalk");
    AddPreset("Ink");
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(PenInterface::instance()->StorePresets());
    EXPECT_FALSE(Exists("mine.preset"));

    comms::cDialogScript::ScriptAnswers({Path("mine.preset").c_str()});
    EXPECT_TRUE(PenInterface::instance()->StorePresets());
    PrManager.Presets.reset_class(&PrManager.Presets);
    PrManager.LoadPresets(Path("mine.preset").c_str(), false);
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"Chalk", "Ink"}));
    EXPECT_EQ(AppOpt.RememFolderState("PRESETS_FOLDER", "").rfind(Path(""), 0), 0u) << "remembered";

    // A folder in the place of the file: the write fails and the folder stays.
    std::filesystem::create_directories(Path("taken.preset/inside"));
    Messages().clear();
    comms::cDialogScript::ScriptAnswers({Path("taken.preset").c_str()});
    EXPECT_TRUE(PenInterface::instance()->StorePresets());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::string(TextManager::GetText("Unable_to_write_file")) + "\n" + Path("taken.preset"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("taken.preset/inside")));
}

} // namespace
