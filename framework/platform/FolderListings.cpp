#include "framework/platform/FolderListings.h"

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace comms {

namespace {

// File systems with the coarsest clocks stamp changes to two seconds.
constexpr time_t kSettleSeconds = 3;

struct Listing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Changed{};
    std::shared_ptr<const std::vector<std::string>> Names;
};

std::mutex s_Lock;
std::unordered_map<std::string, Listing> s_Listings;

bool Same(const Listing& l, const struct stat& info) {
    return l.Device == info.st_dev && l.Inode == info.st_ino && l.Changed.tv_sec == info.st_mtim.tv_sec &&
           l.Changed.tv_nsec == info.st_mtim.tv_nsec;
}

} // namespace

std::shared_ptr<const std::vector<std::string>> ListFolderNames(const char* folder) {
    struct stat info;
    if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    {
        std::lock_guard<std::mutex> hold(s_Lock);
        auto kept = s_Listings.find(folder);
        if (kept != s_Listings.end() && Same(kept->second, info)) return kept->second.Names;
    }
    const time_t listedAt = std::time(nullptr);
    DIR* dir = opendir(folder);
    if (!dir) return nullptr;
    auto names = std::make_shared<std::vector<std::string>>();
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names->push_back(entry->d_name);
    }
    closedir(dir);
    std::lock_guard<std::mutex> hold(s_Lock);
    if (info.st_mtim.tv_sec + kSettleSeconds < listedAt) {
        s_Listings[folder] = Listing{info.st_dev, info.st_ino, info.st_mtim, names};
    } else {
        s_Listings.erase(folder);
    }
    return names;
}

} // namespace comms
