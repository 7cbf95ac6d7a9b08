// The unwrap commands with the sparse solver library missing: each command that solves names the
// library in one box (the headless box logs " : <text>"), workers only log, and the library is
// found again once it is installed.
#include "retopo/quad/solver/SolverLibraries.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include "framework/core/cMath.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>

using namespace retopotest;

namespace {

constexpr const char* kMissing = "libsuperlu-not-installed.so.5";

// The boxes naming the missing library that `command` showed.
int BoxesDuring(const std::function<void()>& command) {
    const std::string box =
        std::string(" : UV unwrapping can't be solved: the library ") + kMissing + " is not installed";
    // The log text is copied before the command runs, because the command may change it. Cutting
    // off that many characters leaves the new part only while the log grows; a shorter log would
    // make substr throw.
    const std::string before = comms::cLog::GetLog()->m_Str;
    command();
    const std::string after = std::string(comms::cLog::GetLog()->m_Str).substr(before.size());
    int count = 0;
    for (size_t at = after.find(box); at != std::string::npos; at = after.find(box, at + 1)) ++count;
    return count;
}

float UVArea(ClusteredMesh& m) {
    float sum = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) sum += m.CalcUvSq(f);
    return sum;
}

// The library name is shared state of the whole process, so TearDown puts the default back for
// tests that run later.
struct MissingSuperLU : ::testing::Test {
    void SetUp() override { SetSuperLUFileForTests(kMissing); }
    void TearDown() override { SetSuperLUFileForTests(nullptr); }
};

TEST_F(MissingSuperLU, EachSolvingCommandNamesItInOneBox) {
    comms::cMath::Randomize(1);
    ClusteredMesh m;
    Cube(m);
    m.AutoEdges(true);
    // The cases run in order on one mesh and build on each other: the fourth adds face 1 to the
    // face 0 chosen by the third, and the fifth reuses both. Two islands, or six, still give a
    // single box.
    const struct {
        const char* command;
        std::function<void()> run;
        int boxes;
    } cases[] = {
        {"unwrap, six islands", [&] { m.Unwrap(1); }, 1},
        {"rebuild of the islands, no solve", [&] { m.Unwrap(0); }, 0},
        {"selected island by angles", [&] { m.SelFaces.NValues = 0, m.SelFaces.Add(0), m.UnwrapSelected(0); }, 1},
        {"selected islands conformally", [&] { m.SelFaces.Add(1), m.UnwrapSelected(1); }, 1},
        {"selected island projected", [&] { m.UnwrapSelected(2); }, 0},
        {"nothing selected", [&] { m.SelFaces.NValues = 0, m.UnwrapSelected(0); }, 0},
    };
    // A failed solve must still leave finite UVs, so they are checked after each command.
    for (const auto& c : cases) {
        EXPECT_EQ(BoxesDuring(c.run), c.boxes) << c.command;
        for (int u = 0; u < m.UVVerts.NValues; ++u)
            EXPECT_TRUE(std::isfinite(m.UVVerts[u].UV.x) && std::isfinite(m.UVVerts[u].UV.y)) << c.command;
    }
    EXPECT_NE(std::string(SuperLUMissingMessage().ToCharPtr()).find(kMissing), std::string::npos);
}

TEST_F(MissingSuperLU, AWorkerOnlyLogsAndAnInstalledLibraryIsFoundAgain) {
    // Starts as a non-null dummy, never dereferenced, so that null afterwards proves the worker
    // stored its result. The join comes before the log is read again.
    const SuperLUCalls* onWorker = reinterpret_cast<const SuperLUCalls*>(1);
    EXPECT_EQ(BoxesDuring([&] { std::thread([&] { onWorker = LoadSuperLUForUser(); }).join(); }), 0);
    EXPECT_EQ(onWorker, nullptr);

    // The earlier failure must not be remembered. From here on the test needs the real library on
    // the machine.
    SetSuperLUFileForTests(nullptr);
    comms::cMath::Randomize(1);
    ClusteredMesh m;
    Cube(m);
    m.AutoEdges(true);
    EXPECT_EQ(BoxesDuring([&] { m.Unwrap(1); }), 0);
    EXPECT_NE(LoadSuperLU(), nullptr);
    EXPECT_GT(UVArea(m), 0.1f);
}

} // namespace
