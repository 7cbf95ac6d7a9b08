#include "framework/platform/RealFolders.h"

#include "framework/platform/cIO.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace comms {

namespace {

// The real folder a path names, through every link; "" when it does not exist.
std::string RealFolder(cStr path) {
    path.BackSlashesToSlashes();
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path.ToCharPtr(), error);
    return error ? std::string() : real.string();
}

// The real folders a listed folder text stands for, as the listings merge them: its place in
// the program folder and its redirected place in the write folder, where they exist.
std::vector<std::string> RealFolders(const char* folder) {
    std::vector<std::string> sides{RealFolder(cIO::EnsureAbsolutePath(folder))};
    cStr redirected(folder);
    if (cIO::ReplaceReadPath(&redirected)) sides.push_back(RealFolder(cIO::EnsureAbsolutePath(redirected.ToCharPtr())));
    sides.erase(std::remove(sides.begin(), sides.end(), std::string()), sides.end());
    return sides;
}

} // namespace

bool WalkedFolders::FirstVisit(const char* folder) {
    const std::vector<std::string> sides = RealFolders(folder);
    for (const std::string& side : sides) {
        if (m_Walked.count(side) != 0) return false;
    }
    m_Walked.insert(sides.begin(), sides.end());
    return true;
}

} // namespace comms
