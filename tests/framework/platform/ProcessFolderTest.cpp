// The test main gives each test process a fresh folder of its own before any test runs: the
// current folder, HOME, TMPDIR and the user folder the program derives from them all lie there,
// outside the checkout and the build tree.
#include "tests/support/ProcessFolder.h"

#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool Inside(const fs::path& path, const fs::path& folder) {
    const std::string p = fs::weakly_canonical(path).string(), f = fs::weakly_canonical(folder).string();
    return p == f || p.rfind(f + "/", 0) == 0;
}

TEST(ProcessFolder, EveryPlaceATestWritesToLiesInTheProcesssOwnFolder) {
    const fs::path folder = testsupport::ProcessFolder();
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(folder.filename().string().rfind("morv_", 0), 0u) << folder;

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const struct {
        const char* what;
        std::string path;
    } places[] = {
        {"current folder", cwd},
        {"HOME", std::getenv("HOME") != nullptr ? std::getenv("HOME") : ""},
        {"TMPDIR", std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : ""},
        {"user folder", comms::cIO::GetUserFolder().ToCharPtr()},
    };
    for (const auto& p : places) EXPECT_TRUE(!p.path.empty() && Inside(p.path, folder)) << p.what << ": " << p.path;

    // Neither the checkout nor the build tree holds it.
    EXPECT_FALSE(Inside(folder, fs::path(MORV_TEST_DATA).parent_path().parent_path())) << folder;
    EXPECT_FALSE(Inside(folder, fs::read_symlink("/proc/self/exe").parent_path())) << folder;

    // A file written by a relative name lands there.
    std::ofstream("probe.txt") << "x";
    EXPECT_TRUE(fs::exists(folder / "probe.txt"));
}

} // namespace
