// The program's start-up wires every hook; the table must cover every hook that the headers
// declare, so a new hook cannot go unwired unnoticed.
#include "tests/app/HookScan.h"
#include "tests/app/HookTable.h"

#include "app/AppCallbacks.h"
#include "app/Startup.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/cWidgets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// "RenderSystemHooks::s_Hooks.X" is the member X of the one facade hook set.
std::string DeclaredName(std::string name) {
    const std::string instance = "::s_Hooks.";
    const size_t at = name.find(instance);
    if (at != std::string::npos) name.replace(at, instance.size(), "::");
    return name;
}

class HookWiring : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        std::filesystem::create_directories(folder / "app");
        std::filesystem::create_directories(folder / "user");
        comms::cIO::SetDefaultSourceFolder((folder / "app").c_str());
        setenv("MORV_FILES_PATH", (folder / "user").c_str(), 1);
        // The program's start-up up to the window: its hooks, the entry's dialogs and the
        // pre-initialisation, which makes the settings object.
        InstallStartupHooks();
        cLinuxMain_InstallDialogs();
        comms::cMain_OnPreInit();
    }
    void TearDown() override {
        unsetenv("MORV_FILES_PATH");
        comms::cWidgets::FreeAll();
    }
    TempFolder folder{"morv_hooks"};
};

TEST_F(HookWiring, EveryHookIsSetAfterStartUp) {
    for (const HookEntry& hook : HookTable()) {
        if (hook.NotAHook == nullptr) {
            EXPECT_TRUE(hook.Set) << hook.Name << " is null after start-up";
        }
    }
}

TEST_F(HookWiring, TheTableListsEveryHookTheHeadersDeclareOnce) {
    std::multiset<std::string> listed;
    for (const HookEntry& hook : HookTable()) listed.insert(DeclaredName(hook.Name));
    for (const std::string& name : listed) EXPECT_EQ(listed.count(name), 1u) << name << " is listed twice";
    const std::vector<std::string> declared = ScanHookDeclarations(
        MORV_SOURCE_DIR, {"framework", "ClassEngine", "MC", "paint", "ui", "retopo", "ABF", "tools", "app"});
    EXPECT_GT(declared.size(), 400u) << "the scan found too few hooks to be working";
    for (const std::string& name : declared) {
        EXPECT_EQ(listed.count(name), 1u) << name << " is declared but missing from the hook table";
    }
    const std::set<std::string> found(declared.begin(), declared.end());
    for (const std::string& name : listed) EXPECT_EQ(found.count(name), 1u) << name << " is listed but no longer declared";
}

} // namespace
