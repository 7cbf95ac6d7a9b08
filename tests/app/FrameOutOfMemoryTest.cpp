// A worker thread that runs out of memory only logs it; the box and the offer to save wait for
// the main thread, and the next frame shows them.
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "app/Startup.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

int s_Boxes = 0;

// Runs in a child process: the first failure of an allocation is reported once per process.
int ShowsTheBoxOnTheNextFrame(const TempFolder& folder) {
    std::filesystem::create_directories(folder / "app");
    comms::cIO::SetDefaultSourceFolder((folder / "app").c_str());
    setenv("MORV_FILES_PATH", (folder / "user").c_str(), 1);
    setenv("HOME", folder.Path().c_str(), 1);  // the exchange folder lives under the home folder
    InstallStartupHooks();
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    if (!comms::cRender::Init(nullptr, 0)) return 10;
    comms::cMain_OnPreInit();
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) {
        ++s_Boxes;
        return 1;
    };
    // The main thread waits in `join` while the worker fails, so nothing else allocates.
    std::thread([] {
        ExMallocFail = [](int) { return true; };
        _ExFree(_ExMalloc(64));
        ExMallocFail = nullptr;
    }).join();
    if (s_Boxes != 0) return 11;  // the worker showed the box itself
    comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
    return s_Boxes == 1 ? 0 : 12;
}

TEST(FrameOutOfMemory, AWorkersFailureIsShownByTheNextFrame) {
    TempFolder folder("morv_oom");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(ShowsTheBoxOnTheNextFrame(folder));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
