// Starting programs and the desktop's handler: argument vectors without a shell, documents and
// web addresses handed to xdg-open as one argument. A recording xdg-open stands in for the
// desktop's.
#include "framework/platform/cIO.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using comms::cIO;

namespace {

class Exec : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        const std::string bin = root + "/bin";
        record = root + "/opened.txt";
        Write(bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" + record + "'\n");
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        ScratchFolder::TearDown();
    }
    // The started program runs on its own; wait for what it leaves behind.
    static bool WaitFor(const std::string& path) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Exists(path) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Exists(path);
    }
    std::string record;
    std::string oldPath;
};

TEST_F(Exec, ParametersAreOneArgumentAndNoShellRunsThem) {
    const std::string target = root + "/a b $(touch injected)";
    ASSERT_TRUE(cIO::Exec("touch", target.c_str(), false));
    ASSERT_TRUE(WaitFor(target));
    EXPECT_FALSE(Exists(root + "/a"));
    EXPECT_FALSE(Exists(program + "/injected"));
    EXPECT_FALSE(Exists("injected"));
    EXPECT_FALSE(Exists(record));
}

TEST_F(Exec, RelativeParametersAreMadeAbsolute) {
    ASSERT_TRUE(cIO::Exec("touch", "made by exec", false));
    EXPECT_TRUE(WaitFor(program + "/made by exec"));
}

TEST_F(Exec, WebAddressOpensWithTheDesktopHandler) {
    ASSERT_TRUE(cIO::Exec("http://example.org/page?a=1&b=2", nullptr, false));
    ASSERT_TRUE(WaitFor(record));
    EXPECT_EQ(Read(record), "[http://example.org/page?a=1&b=2]\n");
}

TEST_F(Exec, DocumentThatIsNoProgramOpensAsOneArgument) {
    const std::string document = root + "/my notes; rm -rf x.txt";
    Write(document, "text");
    ASSERT_TRUE(cIO::Exec(document.c_str(), nullptr, false));
    ASSERT_TRUE(WaitFor(record));
    EXPECT_EQ(Read(record), "[" + document + "]\n");
}

TEST_F(Exec, ExploreOpensTheAbsoluteFolder) {
    std::filesystem::create_directories(program + "/Some Folder");
    ASSERT_TRUE(cIO::Explore("Some Folder"));
    ASSERT_TRUE(WaitFor(record));
    EXPECT_EQ(Read(record), "[" + program + "/Some Folder]\n");
}

TEST_F(Exec, NothingStartsWithoutAHandler) {
    setenv("PATH", "/nonexistent-folder", 1);
    EXPECT_FALSE(cIO::Exec((root + "/missing document.txt").c_str(), nullptr, false));
    EXPECT_FALSE(cIO::Explore(root.c_str()));
    EXPECT_FALSE(cIO::CheckProcessInMemory("touch"));
}

} // namespace
