// The options across two runs of a process through the program's own wiring: a window pinned
// and moved through the widget layout is recorded, the exit writes the options, and a fresh
// process reads the same placement back and shows the stored hotkey in a hint.
#include "app/Startup.h"
#include "tests/support/Restored.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/CommandLine.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderVariable = "MORV_OPTIONS_SECOND_RUN";

/// The program folder with the shipped presets and the user folder under `root`, the start-up
/// wiring and a recording device.
void StartProgram(const std::string& root) {
    const fs::path program = fs::path(root) / "app", user = fs::path(root) / "user";
    if (!fs::exists(program)) {
        fs::create_directories(user);
        fs::create_directories(program);
        for (const char* shipped : {"OptionsPresets", "NavigationPresets"})
            fs::copy(fs::path(MORV_DATA_DIR) / shipped, program / shipped, fs::copy_options::recursive);
    }
    comms::cIO::SetDefaultSourceFolder(program.c_str());
    comms::cIO::SetDefaultSourceWriteFolder(user.c_str());
    InstallStartupHooks();
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    AppOpt.Read();
}

BaseWidget* MaterialsWindow() {
    BaseWidget* window = new BaseWidget;
    window->Name.Assign("Materials");
    window->Width = 220;
    window->Height = 300;
    return window;
}

TEST(OptionsEndToEnd, AWindowAndAHotkeyOutliveTheProcess) {
    TempFolder root("morv_options_e2e");
    const Restored<decltype(comms::cCoreHooks::MessageBox)> box(comms::cCoreHooks::MessageBox);
    StartProgram(root.Path());
    BaseWidget* window = MaterialsWindow();
    window->AllowPermanentTopmost(0, 0, false);  // no record yet: the window keeps its place
    window->X = 412.8f;
    window->Y = 97.3f;
    window->Pinned = true;
    window->StoreParams();
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, false);
    SaveSettingsOnExit();
    delete window;

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(kFolderVariable, root.Path().c_str(), 1);
        execl("/proc/self/exe", "app_tests", "--gtest_filter=OptionsEndToEnd.DISABLED_SecondRun", "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second run failed";
}

// The fresh process of the test above, started only by it (so the test list does not run it alone).
TEST(OptionsEndToEnd, DISABLED_SecondRun) {
    const char* folder = std::getenv(kFolderVariable);
    if (folder == nullptr) GTEST_SKIP() << "runs as the second process of AWindowAndAHotkeyOutliveTheProcess";
    StartProgram(folder);
    const WindowPos* record = AppOpt.getPos("Materials");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->x, 412);
    EXPECT_EQ(record->y, 97);
    EXPECT_TRUE(record->EnableTopmost);

    BaseWidget* window = MaterialsWindow();
    window->AllowPermanentTopmost(0, 0, false);  // the layout applies the stored placement
    EXPECT_EQ(window->X, 412);
    EXPECT_EQ(window->Y, 97);
    EXPECT_TRUE(window->Pinned);
    delete window;

    _str hint("Step back with #UNDO");
    PrepareHintText(hint);
    EXPECT_STREQ(hint.GetText(), "Step back with 'CTRL+Z'");
}

} // namespace
