#include "framework/platform/FolderListings.h"

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unordered_map>

namespace comms {

namespace {

// File systems with the coarsest clocks stamp changes to two seconds (FAT); a network file system
// stamps them with another machine's clock.
constexpr long long kCoarseSettleNs = 3000000000LL;

long long Nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

// The local file systems that stamp a change with the kernel's coarse clock, to its tick.
bool StampsToTheKernelTick(long type) {
    switch (static_cast<unsigned long>(type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlay, which shows the stamps of the file systems below it
        return true;
    default:
        return false;
    }
}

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

long long FolderSettleNanoseconds(const char* folder) {
    struct statfs system;
    if (statfs(folder, &system) != 0 || !StampsToTheKernelTick(system.f_type)) return kCoarseSettleNs;
    // A change is stamped with the coarse clock's last tick: two ticks leave a margin.
    timespec tick;
    if (clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) return kCoarseSettleNs;
    return 2 * Nanoseconds(tick);
}

std::shared_ptr<const std::vector<std::string>> ListFolderNames(const char* folder) {
    struct stat info;
    if (stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    {
        std::lock_guard<std::mutex> hold(s_Lock);
        auto kept = s_Listings.find(folder);
        if (kept != s_Listings.end() && Same(kept->second, info)) return kept->second.Names;
    }
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const long long listedAt = Nanoseconds(now);
    DIR* dir = opendir(folder);
    if (!dir) return nullptr;
    auto names = std::make_shared<std::vector<std::string>>();
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names->push_back(entry->d_name);
    }
    closedir(dir);
    const long long settle = FolderSettleNanoseconds(folder);
    std::lock_guard<std::mutex> hold(s_Lock);
    if (Nanoseconds(info.st_mtim) + settle < listedAt) {
        s_Listings[folder] = Listing{info.st_dev, info.st_ino, info.st_mtim, names};
    } else {
        s_Listings.erase(folder);
    }
    return names;
}

} // namespace comms
