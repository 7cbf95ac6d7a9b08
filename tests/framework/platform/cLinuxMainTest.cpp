// Process entry and frame loop without a window: the command line, the crash path, quitting,
// close requests and the nested loop. Paths that end the process run in a child process.
#include "framework/platform/Main.h"
#include "framework/platform/cLinuxMain.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using comms::cMainHooks;

// Runs `body` in a child process whose standard error is captured; returns the exit status (or
// 1000 + the signal that killed it) and what the child wrote.
struct ChildResult {
    int Status = -1;
    std::string Err;
};

ChildResult RunInChild(void (*body)()) {
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        body();
        _exit(100);
    }
    close(fds[1]);
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.Err.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    return result;
}

void Say(const char* text) {
    ssize_t written = write(STDERR_FILENO, text, strlen(text));
    (void)written;
}

int CountOf(const std::string& text, const std::string& word) {
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

char** Argv(std::initializer_list<const char*> args) {
    static const char* storage[8];
    int i = 0;
    for (const char* a : args) storage[i++] = a;
    return const_cast<char**>(storage);
}

TEST(CommandLine, JoinsArgumentsWithSingleBlanks) {
    EXPECT_STREQ(cLinuxMain_JoinArgs(1, Argv({"morvane"})).ToCharPtr(), "");
    EXPECT_STREQ(cLinuxMain_JoinArgs(4, Argv({"morvane", "a", "b c", "d"})).ToCharPtr(), "a b c d");
    EXPECT_STREQ(cLinuxMain_JoinArgs(4, Argv({"morvane", "a", "", "b"})).ToCharPtr(), "a  b");
    EXPECT_STREQ(cLinuxMain_JoinArgs(3, Argv({"morvane", "\"x y\"", "-ref"})).ToCharPtr(), "\"x y\" -ref");
    EXPECT_STREQ(cLinuxMain_JoinArgs(3, Argv({"morvane", nullptr, "z"})).ToCharPtr(), "z");
    cLinuxMain_CmdLineArgs = cLinuxMain_JoinArgs(3, Argv({"morvane", "scene.hrb", "-recent"}));
    EXPECT_STREQ(comms::cMain_GetCmdLineArgs().ToCharPtr(), "scene.hrb -recent");
    cLinuxMain_CmdLineArgs = "";
}

TEST(Window, AccessorsAnswerZeroBeforeTheWindowExists) {
    // A test of this run that opened a display may have made the one window of the process.
    if (gdk_display_get_default() != nullptr) GTEST_SKIP() << "a display is open in this process";
    EXPECT_EQ(cLinuxMain_GetClientWidth(), 0);
    EXPECT_EQ(cLinuxMain_GetClientHeight(), 0);
    EXPECT_EQ(cLinuxMain_GetWindow(), nullptr);
    EXPECT_EQ(cLinuxMain_GetDrawingArea(), nullptr);
}

TEST(CrashPath, LogsSavesOnceAndExitsWith255) {
    const ChildResult child = RunInChild([] {
        cMainHooks::OnCrash = [] { Say("backup written\n"); };
        cLinuxMain_InstallCrashHandler();
        raise(SIGSEGV);
    });
    EXPECT_EQ(child.Status, 255);
    EXPECT_NE(child.Err.find("Crash occured. Trying to save object...\nbackup written\n"), std::string::npos) << child.Err;
}

TEST(CrashPath, BusFaultTakesTheSamePath) {
    const ChildResult child = RunInChild([] {
        cLinuxMain_InstallCrashHandler();
        raise(SIGBUS);
    });
    EXPECT_EQ(child.Status, 255);
    EXPECT_EQ(CountOf(child.Err, "Crash occured"), 1);
}

TEST(CrashPath, AFaultDuringTheBackupDoesNotRecurse) {
    const ChildResult child = RunInChild([] {
        cMainHooks::OnCrash = [] {
            Say("backup attempt\n");
            // A real fault while the first one is handled (a page that allows no access).
            volatile int* page = static_cast<volatile int*>(
                mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            *page = 1;
        };
        cLinuxMain_InstallCrashHandler();
        raise(SIGBUS);
    });
    EXPECT_EQ(child.Status, 255);
    EXPECT_EQ(CountOf(child.Err, "backup attempt"), 1) << child.Err;
    EXPECT_EQ(CountOf(child.Err, "Crash occured"), 1);
}

// A lock the interrupted code holds, as the heap holds its own in the middle of an allocation;
// the backup needs it too.
std::mutex s_HeldLock;

// A crash signal sent from outside while the main thread holds a lock the backup takes: the
// backup runs at the next frame, once the lock is free, instead of waiting for it for ever.
TEST(CrashPath, ASentSignalWaitsForTheNextFrame) {
    const ChildResult child = RunInChild([] {
        // A handler that waits for the lock never ends: the alarm then kills the child.
        alarm(5);
        cMainHooks::OnCrash = [] {
            std::lock_guard<std::mutex> hold(s_HeldLock);
            Say("backup written\n");
        };
        cLinuxMain_InstallCrashHandler();
        {
            std::lock_guard<std::mutex> hold(s_HeldLock);
            kill(getpid(), SIGSEGV);
            Say("frame finished\n");
        }
        cLinuxMain_OnRender(nullptr);
        Say("next frame ran\n");
    });
    EXPECT_EQ(child.Status, 255);
    EXPECT_NE(child.Err.find("frame finished\nCrash occured. Trying to save object...\nbackup written\n"),
              std::string::npos)
        << child.Err;
    EXPECT_EQ(CountOf(child.Err, "next frame ran"), 0);
}

// Sent signals of either kind, several at once, make one crash save; nothing runs while none
// was sent.
TEST(CrashPath, SentSignalsMakeOneSaveAndOnlyWhenSent) {
    for (const int signal : {SIGSEGV, SIGBUS}) {
        static int s_Signal;
        s_Signal = signal;
        const ChildResult child = RunInChild([] {
            cMainHooks::OnCrash = [] { Say("backup written\n"); };
            cLinuxMain_InstallCrashHandler();
            cLinuxMain_RunRequestedCrash();
            Say("nothing sent\n");
            kill(getpid(), s_Signal);
            kill(getpid(), s_Signal);
            cLinuxMain_RunRequestedCrash();
        });
        EXPECT_EQ(child.Status, 255) << signal;
        EXPECT_EQ(CountOf(child.Err, "nothing sent\nCrash occured"), 1) << child.Err;
        EXPECT_EQ(CountOf(child.Err, "backup written"), 1) << child.Err;
    }
}

TEST(Quitting, ExitStateSavesTheSettingsOnceBeforeLeaving) {
    const ChildResult child = RunInChild([] {
        cMainHooks::OnFree = [] { Say("settings saved\n"); };
        IsInExitState = true;
        cLinuxMain_OnRender(nullptr);
        Say("frame went on\n");
    });
    EXPECT_EQ(child.Status, 0);
    EXPECT_EQ(CountOf(child.Err, "settings saved"), 1) << child.Err;
    EXPECT_EQ(child.Err.find("frame went on"), std::string::npos);

    // After a normal shutdown already saved them, leaving saves nothing twice.
    const ChildResult again = RunInChild([] {
        cMainHooks::OnFree = [] { Say("settings saved\n"); };
        cLinuxMain_FreeApplication();
        IsInExitState = true;
        cLinuxMain_OnRender(nullptr);
    });
    EXPECT_EQ(again.Status, 0);
    EXPECT_EQ(CountOf(again.Err, "settings saved"), 1);
}

int s_CloseAsked = 0;
int s_Frames = 0;

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        s_CloseAsked = s_Frames = 0;
        cMainHooks::OnClose = [] {
            ++s_CloseAsked;
            return false;
        };
        cMainHooks::OnRender = [](int, int) { ++s_Frames; };
    }
    void TearDown() override {
        cMainHooks::OnClose = nullptr;
        cMainHooks::OnRender = nullptr;
        cMainHooks::HasRenderer = nullptr;
        cLinuxMain_Close = false;
    }
};

TEST_F(FrameLoop, RefusedCloseKeepsRunningAndAsksAgainNextTime) {
    cLinuxMain_Close = true;
    EXPECT_TRUE(cLinuxMain_OnRender(nullptr));
    EXPECT_EQ(s_CloseAsked, 1);
    EXPECT_FALSE(cLinuxMain_Close);
    EXPECT_TRUE(cLinuxMain_OnRender(nullptr));
    EXPECT_EQ(s_CloseAsked, 1);
    cLinuxMain_Close = true;
    cLinuxMain_OnRender(nullptr);
    EXPECT_EQ(s_CloseAsked, 2);
}

TEST_F(FrameLoop, NoRendererNoFrame) {
    cLinuxMain_OnRender(nullptr);
    cMainHooks::HasRenderer = [] { return false; };
    cLinuxMain_OnRender(nullptr);
    EXPECT_EQ(s_Frames, 0);
}

TEST_F(FrameLoop, NestedLoopTestsTheConditionBeforeEveryFrame) {
    ProcessRenderCycle(nullptr);
    static int calls;
    calls = 0;
    ProcessRenderCycle([] { return ++calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s_Frames, 0);
}

} // namespace
