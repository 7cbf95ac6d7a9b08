/*
 * Creates one temporary folder per process on first request, hands the same path to later callers
 * and deletes it at exit.
 */
#include "FuzzFolder.h"

#include "framework/platform/Main.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

} // namespace

const std::string& FuzzFolder() {
    std::string& folder = Folder();
    if (!folder.empty()) return folder;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/morv_fuzz_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    folder = pattern + "/";
    // Registered after the static string is constructed, so exit runs this handler before that
    // string is destroyed.
    std::atexit(RemoveFolder);
    cMain_WorkPath = folder.c_str();
    return folder;
}
