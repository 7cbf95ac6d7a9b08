// The external editor links: one link per id and per file, removal, the poll on a fake clock
// (no pass within 300 ms, one at 301 ms, a save or a missing file reported, an older file not),
// the markers left on disk, and the editor started with the file as its one argument.
#include "tests/support/TempFolder.h"

#include "framework/core/cMath.h"
#include "paint/aux/BaseConnector.h"
#include "paint/aux/ConnectorInstall.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/FrameHooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Namespace-scope so that the captureless lambda put into AcquireClockSeconds can read it; a plain
// function pointer could not carry a captured value.
double FakeSeconds = 0;

// Both counters belong to the test body, which ends before TearDown empties the registry. A test
// that passes deleted must therefore remove its links itself, as the destructor writes through
// that pointer; with the default null it touches nothing.
struct Counting : BaseConnector {
    explicit Counting(int* changes, int* deleted = nullptr) : Changes(changes), Deleted(deleted) {}
    ~Counting() override {
        if (Deleted != nullptr) ++*Deleted;
    }
    void OnChange() override { ++*Changes; }
    int* Changes;
    int* Deleted;
};

class Connectors : public testing::Test {
protected:
    void SetUp() override {
        savedClock = comms::cMath::AcquireClockSeconds;
        comms::cMath::AcquireClockSeconds = [] { return FakeSeconds; };
        FakeSeconds = 100;
        BaseConnector::Started = false;
        savedEditor.Assign(AppOptions::EditorPath.GetText());
        // An editor that notes its arguments, so no dialog asks for one.
        editor = dir / "editor.sh";
        // The script writes "count|first argument" to a .part file and then renames it, so a test
        // polling seen.txt cannot read half a line.
        std::ofstream(editor) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "seen.txt") << ".part\"\nmv \""
                              << (dir / "seen.txt") << ".part\" \"" << (dir / "seen.txt") << "\"\n";
        // A file made by ofstream has no execute bit, and without one the script could not be
        // started as the editor.
        fs::permissions(editor, fs::perms::owner_all);
        AppOptions::EditorPath.Assign(editor.c_str());
    }
    void TearDown() override {
        // The registry is global and outlives the fixture, so a link left here would be counted in
        // the next test's EConns.
        BaseConnector::RemoveAll();
        comms::cMath::AcquireClockSeconds = savedClock;
        AppOptions::EditorPath.Assign(savedEditor.GetText());
        BaseConnector::Started = false;
    }
    std::string File(const std::string& name) {
        const std::string path = dir / name;
        std::ofstream(path) << "x";
        return path;
    }
    // The watched file's time moved against its marker's.
    static void Age(const std::string& path, int seconds) {
        // Needs the marker, so call it only after AddConnector: last_write_time throws when the
        // .temp file is absent. Counting from the marker keeps real time out of the test.
        fs::last_write_time(path, fs::last_write_time(path + ".temp") + std::chrono::seconds(seconds));
    }
    void Pass(double seconds) {
        FakeSeconds = seconds;
        BaseConnector::Process();
    }
    TempFolder dir;
    std::string editor;
    _str savedEditor;
    double (*savedClock)() = nullptr;
};

TEST_F(Connectors, OneLinkPerIdAndPerFile) {
    int changes = 0, deleted = 0;
    const std::string a = File("a.psd"), b = File("b.psd");
    BaseConnector::AddConnector(1, new Counting(&changes, &deleted), a.c_str());
    BaseConnector::AddConnector(1, new Counting(&changes, &deleted), b.c_str());
    // ASSERT rather than EXPECT, because the lines below index EConns[0].
    ASSERT_EQ(EConns.size(), 1u);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(EConns[0]->FilePath.GetText(), b);
    // Another id on the same file (reached by another spelling) replaces it too.
    BaseConnector::AddConnector(2, new Counting(&changes, &deleted), (dir.Path() + "/./x/..\\b.psd").c_str());
    // No folder x is ever created, so the spellings match only if the path is cleaned as text,
    // with the backslash taken as a separator.
    ASSERT_EQ(EConns.size(), 1u);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(EConns[0]->ID, 2u);
    // The first link to this file went when id 1 moved to b.psd, so nothing is replaced and the
    // count grows to two.
    BaseConnector::AddConnector(3, new Counting(&changes, &deleted), a.c_str());
    ASSERT_EQ(EConns.size(), 2u);
    BaseConnector::RemoveConnector(99);
    EXPECT_EQ(EConns.size(), 2u);
    BaseConnector::RemoveConnector(2);
    ASSERT_EQ(EConns.size(), 1u);
    EXPECT_EQ(EConns[0]->ID, 3u);
    BaseConnector::RemoveAll();
    EXPECT_TRUE(EConns.empty());
    // Four links were made and each was deleted once: two by replacement, one by
    // RemoveConnector(2), one by RemoveAll.
    EXPECT_EQ(deleted, 4);
    EXPECT_TRUE(fs::exists(a + ".temp")) << "markers stay after their link is gone";
    EXPECT_TRUE(fs::exists(b + ".temp"));
}

TEST_F(Connectors, ThePollChecksAfter301MsAndReportsSavesAndMissingFiles) {
    int changes = 0;
    const std::string a = File("a.psd");
    BaseConnector::AddConnector(1, new Counting(&changes), a.c_str());
    // File and marker are written moments apart and may carry equal times, which would count as a
    // save; five seconds back rules that out.
    Age(a, -5); // untouched since the marker
    Pass(100);
    Pass(100.300);
    Age(a, 2); // saved, but no pass is due
    // The file is already newer than its marker here, so only the 300 ms limit holds the report
    // back.
    Pass(100.300);
    EXPECT_EQ(changes, 0);
    Pass(100.301);
    EXPECT_EQ(changes, 1);
    Age(a, -5);
    // 399 ms after the last pass; the later calls are 400 ms apart, so each one is due.
    Pass(100.700);
    EXPECT_EQ(changes, 1) << "older than the renewed marker";
    Age(a, 0);
    Pass(101.100);
    EXPECT_EQ(changes, 2) << "a save in the marker's second counts";
    fs::remove(a);
    Pass(101.500);
    Pass(101.900);
    EXPECT_EQ(changes, 4) << "a missing file fires every pass";
}

TEST_F(Connectors, TheEditorGetsTheAbsoluteFileAsItsOneArgument) {
    int changes = 0;
    // File opens a stream, which does not create missing folders.
    fs::create_directories(dir / "Temp dir");
    const std::string file = File("Temp dir/a b;touch hacked.psd");
    BaseConnector::AddConnector(1, new Counting(&changes), (dir.Path() + "/Temp dir\\a b;touch hacked.psd").c_str());
    std::string seen;
    // The editor runs as its own process, so wait for its note, up to about 5 s (100 x 50 ms).
    for (int k = 0; k < 100 && seen.empty(); ++k) {
        std::ifstream in(dir / "seen.txt");
        std::getline(in, seen);
        if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(seen, "1|" + file);
    // Had a shell split the name at the semicolon, touch would have made hacked.psd in its working
    // folder, so both likely places are checked.
    EXPECT_FALSE(fs::exists(dir / "hacked.psd"));
    EXPECT_FALSE(fs::exists("hacked.psd"));
}

TEST_F(Connectors, TheHooksReachTheRegistry) {
    InstallConnectorHooks();
    int changes = 0;
    BaseConnector::AddConnector(1, new Counting(&changes), File("a.psd").c_str());
    PaintMeshHooks::RemoveConnectors();
    EXPECT_TRUE(EConns.empty());
    EXPECT_NE(FrameStepHooks::BaseConnectorProcess, nullptr);
    // The hooks are global pointers; clearing them keeps later tests in the same program from
    // calling into the registry.
    FrameStepHooks::BaseConnectorProcess = nullptr;
    PaintMeshHooks::RemoveConnectors = nullptr;
}

} // namespace
