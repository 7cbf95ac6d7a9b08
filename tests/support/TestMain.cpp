// The main of every test program (linked in place of GoogleTest's own): the process's own folder
// comes first, then the tests, then the folder goes unless something failed.
#include "tests/support/ProcessFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Only the programs that link the file service define it.
__attribute__((weak)) void UseProcessFolderForProgram(const char* folder);

namespace {

// A child that re-runs the program (a death test run in its own process) works in its parent's
// folder, named here, and leaves its removal to the parent.
constexpr const char* kInheritedFolder = "MORV_TEST_PROCESS_FOLDER";

char s_Folder[4096];
pid_t s_Owner = 0;
char s_Error[512];

bool IsFolder(const char* path) {
    struct stat info;
    return path != nullptr && path[0] == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder() {
    const char* inherited = std::getenv(kInheritedFolder);
    if (IsFolder(inherited) && std::strlen(inherited) < sizeof s_Folder) {
        std::strcpy(s_Folder, inherited);
        return true;
    }
    const char* temp = std::getenv("TMPDIR");
    if (!IsFolder(temp)) temp = "/tmp";
    const int n = std::snprintf(s_Folder, sizeof s_Folder, "%s/morv_%s_XXXXXX", temp, program_invocation_short_name);
    if (n <= 0 || n >= int(sizeof s_Folder) || mkdtemp(s_Folder) == nullptr) {
        std::snprintf(s_Error, sizeof s_Error, "cannot make a folder under %s: %s", temp, std::strerror(errno));
        s_Folder[0] = 0;
        return false;
    }
    s_Owner = getpid();
    return true;
}

// Runs before the program's static set-ups (they run at the default priority, after every
// numbered one), so none of them sees the caller's home, temporary or current folder.
__attribute__((constructor(101))) void EnterProcessFolder() {
    if (!MakeFolder()) return;
    setenv(kInheritedFolder, s_Folder, 1);
    setenv("HOME", s_Folder, 1);
    setenv("TMPDIR", s_Folder, 1);
    if (chdir(s_Folder) != 0) {
        std::snprintf(s_Error, sizeof s_Error, "cannot enter %s: %s", s_Folder, std::strerror(errno));
    }
}

} // namespace

const char* ProcessFolder() { return s_Folder; }

} // namespace testsupport

int main(int argc, char** argv) {
    using namespace testsupport;
    if (s_Error[0] != 0) {
        std::fprintf(stderr, "The test process has no folder of its own: %s\n", s_Error);
        return 1;
    }
    if (UseProcessFolderForProgram != nullptr) UseProcessFolderForProgram(s_Folder);
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (getpid() == s_Owner) {
        if (result == 0) {
            // Out of the folder first: a folder in use is removed all the same, but a later write
            // to a relative name must not make it again.
            if (chdir("/") == 0) {
                std::error_code ignored;
                std::filesystem::remove_all(s_Folder, ignored);
            }
        } else {
            std::fprintf(stderr, "The failed test's files are in %s\n", s_Folder);
        }
    }
    return result;
}
