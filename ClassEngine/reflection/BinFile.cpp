/*
 * Carries numbered file handles over POSIX descriptors and puts finished files in the place of old
 * ones. Names are first turned into system paths, and handles pass through one range check before
 * a system call uses them. A whole save runs in a fixed order: fill a side file, flush and close
 * it, then rename it over the target and sync the folder. Until that rename the old contents stay
 * under the target name.
 */
#include "ClassEngine/reflection/BinFile.h"

#include "framework/core/CoreHooks.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A handle is the descriptor widened to 64 bits. The range check comes before the cast because a
// value such as 4294967299 could otherwise narrow to 3 and hit an unrelated open file.
int Descriptor(long long file) { return file < 0 || file > INT_MAX ? -1 : static_cast<int>(file); }

// Each system transfer stays well inside what one call accepts.
constexpr long long kLargestTransfer = 1LL << 30;

// Cuts the path at each slash in turn and restores it: "/a/b/c" makes "/a", then "/a/b", and
// leaves "c" to the caller. Starting at 1 skips the root slash. The results of mkdir are ignored
// because an existing folder also reports an error; a folder that is really missing makes the
// caller's open fail.
void CreateFoldersOf(const char* path) {
    comms::cStr folder(path);
    for (int i = 1; i < folder.Length(); ++i) {
        if (folder[i] != '/') continue;
        folder[i] = '\0';
        mkdir(folder.ToCharPtr(), 0777);
        folder[i] = '/';
    }
}

// A rename is lasting only once the folder that holds the name is on the disk too.
void SyncFolderOf(const char* path) {
    comms::cStr folder(path);
    int cut = folder.Length();
    while (cut > 0 && folder[cut - 1] != '/') --cut;
    if (cut == 0) return;
    // "/a/b" is cut to "/a". For "/b" the cut falls after the slash instead, so the root folder
    // remains and not an empty name.
    folder[cut == 1 ? 1 : cut - 1] = '\0';
    const int fd = open(folder.ToCharPtr(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool CopyInto(const char* from, const char* to) {
    const long long source = BinFile::Open(from);
    if (source == BinFile::kNoFile) return false;
    const long long target = BinFile::Create(to);
    bool ok = target != BinFile::kNoFile;
    static constexpr long long kPiece = 1 << 16;
    unsigned char piece[kPiece];
    while (ok) {
        const long long got = BinFile::Read(source, piece, kPiece);
        if (got <= 0) break;
        ok = BinFile::Write(target, piece, got);
    }
    BinFile::Close(source);
    // Finish stands first so that the target is closed even after a failed write. It answers true
    // for a missing handle, so the earlier result must still be combined with it.
    ok = BinFile::Finish(target) && ok;
    return ok;
}

} // namespace

comms::cStr BinFile::SystemName(const char* name) {
    comms::cStr path;
    if (name == nullptr) return path;
    if (Resolve != nullptr) {
        Resolve(name, &path);
        return path;
    }
    // A leading backslash counts as absolute too, since the loop below turns it into a slash. From
    // the folder "/work", the name "maps\town.bin" becomes "/work/maps/town.bin".
    if (name[0] != '/' && name[0] != '\\') {
        char folder[PATH_MAX];
        if (getcwd(folder, sizeof folder) != nullptr) {
            path.Copy(folder);
            path.Append('/', 1);
        }
    }
    path.Append(name, 0, static_cast<int>(std::strlen(name)));
    for (int i = 0; i < path.Length(); ++i) {
        if (path[i] == '\\') path[i] = '/';
    }
    return path;
}

// The suffix goes after the full name, so "/save/a.bin" gives "/save/a.bin.tmp". Staying in the
// target's folder is what normally lets the final rename stay within one file system.
comms::cStr BinFile::SideName(const char* target) {
    comms::cStr side(target);
    side.Append(".tmp", 0, 4);
    return side;
}

long long BinFile::Create(const char* name) {
    if (name == nullptr) return kNoFile;
    const comms::cStr path = SystemName(name);
    CreateFoldersOf(path.ToCharPtr());
    const int fd = open(path.ToCharPtr(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? kNoFile : fd;
}

long long BinFile::Open(const char* name) {
    if (name == nullptr) return kNoFile;
    comms::cStr path;
    if (ResolveRead != nullptr) {
        ResolveRead(name, &path);
    } else {
        path = SystemName(name);
    }
    const int fd = open(path.ToCharPtr(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? kNoFile : fd;
}

bool BinFile::Write(long long file, const void* data, long long length) {
    const int fd = Descriptor(file);
    if (fd < 0 || length < 0) return false;
    bool refused = false;
    long long budget = WriteBudget.load();
    if (budget >= 0) {
        // With 10 bytes of budget left, a write of 16 puts out 10, leaves a budget of 0 and
        // returns false. A write that fits exactly still succeeds.
        if (length > budget) {
            length = budget;
            refused = true;
        }
        WriteBudget.store(budget - length);
    }
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        // The system may take fewer bytes than offered, so the loop advances by what was taken. An
        // interrupted call is repeated, while a result of 0 counts as failure and keeps the loop
        // from spinning.
        const ssize_t put = write(fd, bytes, static_cast<size_t>(length < kLargestTransfer ? length : kLargestTransfer));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        length -= put;
    }
    return !refused;
}

long long BinFile::Read(long long file, void* data, long long length) {
    const int fd = Descriptor(file);
    if (fd < 0 || length <= 0) return 0;
    char* bytes = static_cast<char*>(data);
    long long total = 0;
    // One read may deliver less than asked, as pipes do, so reading goes on until the buffer is
    // full or nothing more comes.
    while (total < length) {
        const long long want = length - total;
        const ssize_t got = read(fd, bytes + total, static_cast<size_t>(want < kLargestTransfer ? want : kLargestTransfer));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += got;
    }
    return total;
}

bool BinFile::Seek(long long file, long long position) {
    const int fd = Descriptor(file);
    return fd >= 0 && position >= 0 && lseek(fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool BinFile::SeekBy(long long file, long long offset) {
    const int fd = Descriptor(file);
    return fd >= 0 && lseek(fd, static_cast<off_t>(offset), SEEK_CUR) >= 0;
}

long long BinFile::Size(long long file) {
    const int fd = Descriptor(file);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) return 0;
    return static_cast<long long>(status.st_size);
}

bool BinFile::Finish(long long file) {
    const int fd = Descriptor(file);
    if (fd < 0) return true;
    // Files that cannot be synced (pipes, devices) answer EINVAL; that is no lost data.
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // The close stands left of the && so that the descriptor is released even when the sync
    // failed.
    return close(fd) == 0 && synced;
}

void BinFile::Close(long long file) {
    const int fd = Descriptor(file);
    if (fd >= 0) close(fd);
}

bool BinFile::Replace(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return false;
    const comms::cStr source = SystemName(from);
    const comms::cStr target = SystemName(to);
    struct stat status;
    const bool existed = stat(target.ToCharPtr(), &status) == 0;
    // The new file takes the old one's mode; a read-only target is replaced all the same.
    const mode_t mode = existed ? ((status.st_mode & 07777) | S_IWUSR) : 0;
    // The mode is set before the rename, while the file still has its own name. An old mode of
    // 0444 becomes 0644 here, because the owner's write bit is added.
    if (existed) chmod(source.ToCharPtr(), mode);
    if (rename(source.ToCharPtr(), target.ToCharPtr()) == 0) {
        SyncFolderOf(target.ToCharPtr());
        return true;
    }
    // This must directly follow the failed rename, as another system call in between could change
    // errno.
    if (errno != EXDEV) return false;
    // Another file system: a rename cannot cross it, so a finished copy beside the target
    // takes its place.
    const comms::cStr side = SideName(target.ToCharPtr());
    if (!CopyInto(source.ToCharPtr(), side.ToCharPtr()) ||
        (existed && chmod(side.ToCharPtr(), mode) != 0) ||
        rename(side.ToCharPtr(), target.ToCharPtr()) != 0) {
        unlink(side.ToCharPtr());
        return false;
    }
    SyncFolderOf(target.ToCharPtr());
    // The source goes last, once the copy stands under the target name; a failure on the way here
    // leaves it in place.
    unlink(source.ToCharPtr());
    return true;
}

void BinFile::Remove(const char* name) {
    if (name != nullptr) unlink(SystemName(name).ToCharPtr());
}

bool BinFile::Settle(const char* written, const char* target, bool complete) {
    // A finished file that could not take its place stays, so its contents can be rescued.
    if (!complete) Remove(written);
    return complete && Replace(written, target);
}

bool BinFile::SaveWhole(const char* name, const void* data, long long length) {
    if (name == nullptr) return false;
    const comms::cStr target = SystemName(name);
    const comms::cStr side = SideName(target.ToCharPtr());
    const long long file = Create(side.ToCharPtr());
    bool ok = file != kNoFile && (length <= 0 || Write(file, data, length));
    // Closing comes before Settle, so the bytes are flushed before the rename can expose them
    // under the target name.
    ok = Finish(file) && ok && file != kNoFile;
    const bool placed = Settle(side.ToCharPtr(), target.ToCharPtr(), ok);
    if (!placed) {
        LogUnwritable(name);
        ShowUnwritable(name);
    }
    return placed;
}

void BinFile::LogUnwritable(const char* name) {
    comms::cCoreHooks::LogMessage("Unable to write file \"%s\"", name != nullptr ? name : "");
}

void BinFile::ShowUnwritable(const char* name) {
    comms::cStr text(comms::cCoreHooks::Localised("Unable_to_write_file"));
    text.Append('\n', 1);
    if (name != nullptr) text.Append(name, 0, static_cast<int>(std::strlen(name)));
    comms::cCoreHooks::ShowMessage(text.ToCharPtr(), " ", 0);
}

const char* GetTempFile() {
    // The name is worked out once, even when several threads make the first call together, and the
    // returned pointer stays valid because the string is never changed afterwards.
    static const comms::cStr name = [] {
        comms::cStr path;
        if (BinFile::UserFile != nullptr) {
            BinFile::UserFile("tempfile.temp", &path);
        } else {
            path = BinFile::SystemName("tempfile.temp");
        }
        return path;
    }();
    return name.ToCharPtr();
}
