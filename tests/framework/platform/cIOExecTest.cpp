// Starting programs and the desktop's handler: argument vectors without a shell, documents and
// web addresses handed to xdg-open as one argument, and programs waited for with their exit
// status. A recording xdg-open stands in for the desktop's.
#include "framework/platform/cIO.h"

#include "ScratchFolder.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "tests/support/EffectWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
    // The started program runs on its own: waits for the file it leaves behind.
    static bool WaitFor(const std::string& path) {
        return Await([&] { return Exists(path); }, path + " made by the started program");
    }
    // Waits for the recording handler's lines: the record holds text whose last line has ended.
    bool WaitForRecord() const {
        return Await(
            [&] {
                const std::string text = Read(record);
                return !text.empty() && text.back() == '\n';
            },
            "the handler's record of its arguments");
    }
    static bool Await(const std::function<bool()>& done, const std::string& what) {
        return testsupport::WaitForEffect(what, done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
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
    ASSERT_TRUE(WaitForRecord());
    EXPECT_EQ(Read(record), "[http://example.org/page?a=1&b=2]\n");
}

TEST_F(Exec, DocumentThatIsNoProgramOpensAsOneArgument) {
    const std::string document = root + "/my notes; rm -rf x.txt";
    Write(document, "text");
    ASSERT_TRUE(cIO::Exec(document.c_str(), nullptr, false));
    ASSERT_TRUE(WaitForRecord());
    EXPECT_EQ(Read(record), "[" + document + "]\n");
}

TEST_F(Exec, AProgramThatCannotStartOnAFileFailsAndOpensNothingElse) {
    const std::string file = root + "/picture.psd";
    Write(file, "x");
    for (const std::string& program : {std::string("photoshop.exe"), root + "/no such editor", file}) {
        EXPECT_FALSE(cIO::Exec(program.c_str(), file.c_str(), false)) << program;
    }
    // The handler records its calls as they come: a folder opened after the failed starts is the
    // only line of the record unless one of them handed the file on.
    ASSERT_TRUE(cIO::Explore(root.c_str()));
    ASSERT_TRUE(WaitForRecord());
    EXPECT_EQ(Read(record), "[" + root + "]\n") << "the desktop's handler was not asked to stand in";
}

TEST_F(Exec, ExploreOpensTheAbsoluteFolder) {
    std::filesystem::create_directories(program + "/Some Folder");
    ASSERT_TRUE(cIO::Explore("Some Folder"));
    ASSERT_TRUE(WaitForRecord());
    EXPECT_EQ(Read(record), "[" + program + "/Some Folder]\n");
}

TEST_F(Exec, NothingStartsWithoutAHandler) {
    setenv("PATH", "/nonexistent-folder", 1);
    EXPECT_FALSE(cIO::Exec((root + "/missing document.txt").c_str(), nullptr, false));
    EXPECT_FALSE(cIO::Explore(root.c_str()));
    EXPECT_FALSE(cIO::CheckProcessInMemory("touch"));
}

// A script that records its arguments one per line and exits with the status it is given
// as its first argument.
class RunAndWait : public Exec {
protected:
    void SetUp() override {
        Exec::SetUp();
        script = root + "/tool dir/compile";
        Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + root + "/args.txt'\nexit \"$1\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    static comms::cList<comms::cStr> Args(std::initializer_list<const char*> words) {
        comms::cList<comms::cStr> list;
        for (const char* w : words) list.Add(comms::cStr(w));
        return list;
    }
    std::string script;
};

TEST_F(RunAndWait, GivesTheExitStatusAfterTheProgramEnded) {
    const struct {
        const char* status;
        int expected;
    } cases[] = {{"0", 0}, {"1", 1}, {"7", 7}};
    for (const auto& c : cases) {
        std::filesystem::remove(root + "/args.txt");
        EXPECT_EQ(cIO::RunAndWait(script.c_str(), Args({c.status})), c.expected) << c.status;
        // Already written when the call returns: it waited.
        EXPECT_EQ(Read(root + "/args.txt"), std::string("[") + c.status + "]\n") << c.status;
    }
}

TEST_F(RunAndWait, EachArgumentStaysOneWordAndNoShellReadsIt) {
    const auto args = Args({"0", "a b", "$(touch injected)", "\"quoted\"", ""});
    ASSERT_EQ(cIO::RunAndWait(script.c_str(), args), 0);
    EXPECT_EQ(Read(root + "/args.txt"), "[0]\n[a b]\n[$(touch injected)]\n[\"quoted\"]\n[]\n");
    EXPECT_FALSE(Exists("injected"));
    EXPECT_FALSE(Exists(root + "/injected"));
}

TEST_F(RunAndWait, AProgramThatCannotRunOrIsKilledGivesMinusOne) {
    Write(root + "/not executable", "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(cIO::RunAndWait((root + "/missing").c_str(), Args({})), -1);
    EXPECT_EQ(cIO::RunAndWait((root + "/not executable").c_str(), Args({})), -1);
    EXPECT_EQ(cIO::RunAndWait("", Args({})), -1);
    EXPECT_EQ(cIO::RunAndWait(nullptr, Args({})), -1);
    EXPECT_EQ(cIO::RunAndWait("sh", Args({"-c", "kill -9 $$"})), -1);
}

TEST_F(RunAndWait, ABareNameIsFoundInThePath) {
    // The fixture put a recording xdg-open first in PATH.
    EXPECT_EQ(cIO::RunAndWait("xdg-open", Args({"x y"})), 0);
    EXPECT_EQ(Read(record), "[x y]\n");
}

} // namespace
