#include "framework/platform/SourceFolder.h"

#include "framework/core/ExMalloc.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIOInternal.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comms {

bool cIO_WriteAll(int fd, const void* data, unsigned long size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(fd, p, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        p += written;
        size -= static_cast<unsigned long>(written);
    }
    return true;
}

namespace {

bool AppendTo(const char* path, const void* data, unsigned long size) {
    // New files get 0644 less the umask.
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    bool written = cIO_WriteAll(fd, data, size);
    return close(fd) == 0 && written;
}

// The bytes go to a file beside the target that replaces it only once complete, so a failed
// write (a full disk) keeps the old file. A replaced file keeps its mode.
bool Replace(const char* path, const void* data, unsigned long size) {
    cStr temporary(path);
    temporary.Append(".tmp", 0, 4);
    int fd = open(temporary.m_Str, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    struct stat old;
    if (stat(path, &old) == 0) fchmod(fd, old.st_mode & 07777);
    bool written = cIO_WriteAll(fd, data, size);
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.m_Str, path) != 0) {
        unlink(temporary.m_Str);
        return false;
    }
    return true;
}

// The file written for a full path: redirected into the write folder when inside the program
// folder; empty for a relative path or one without a file name part.
cStr AbsSaveTarget(const char* path) {
    if (!path || !cIO::PathIsAbsolute(path)) return cStr();
    cStr target(path);
    char last = target[target.m_Length - 1];
    if (last == '/' || last == '\\' || target.GetFileName().IsEmpty()) return cStr();
    cIO::ReplaceReadPath(&target);
    target.BackSlashesToSlashes();
    return target;
}

} // namespace

bool SourceFolder::Load(const char* name, cFile* file) const {
    cStr full(Folder);
    full.AppendPath(name);
    return LoadAbsPath(full.m_Str, file);
}

bool SourceFolder::Save(const char* name, const void* data, unsigned long size, bool append) const {
    cStr full(Folder);
    full.AppendPath(name);
    if (WriteFolder.IsEmpty()) return SaveAbsPath(full.m_Str, data, size, append);
    // The folders of the name take the letter case they have in the program folder, as reads and
    // `cIO::CreatePath` give them: a save must land where a later read looks.
    const cStr resolved = cIO::EnsureAbsolutePath(full.m_Str);
    cStr target(WriteFolder);
    target.AppendPath(cIO_IsInsideFolder(resolved.m_Str, Folder) ? resolved.m_Str + Folder.m_Length : name);
    return SaveAbsPath(target.m_Str, data, size, append);
}

cStr SourceFolder::SaveTarget(const char* name) const {
    if (cIO::PathIsAbsolute(name)) return AbsSaveTarget(name);
    cStr full(WriteFolder.IsEmpty() ? Folder : WriteFolder);
    full.AppendPath(name);
    return AbsSaveTarget(full.m_Str);
}

bool SourceFolder::LoadAbsPath(const char* path, cFile* file) const {
    file->Clear();
    cStr abs = cIO::EnsureAbsolutePath(path);
    cStr redirected(abs);
    if (cIO::ReplaceReadPath(&redirected) && LoadAbsPath_NoWritePath(redirected.m_Str, file)) return true;
    return LoadAbsPath_NoWritePath(abs.m_Str, file);
}

bool SourceFolder::LoadAbsPath_NoWritePath(const char* path, cFile* file) const {
    cStr name(path);
    name.BackSlashesToSlashes();
    FILE* stream = std::fopen(name.m_Str, "rb");
    if (!stream) return false;
    long size = -1;
    if (std::fseek(stream, 0, SEEK_END) == 0) size = std::ftell(stream);
    if (size < 0 || size > INT_MAX || std::fseek(stream, 0, SEEK_SET) != 0) {
        std::fclose(stream);
        return false;
    }
    void* buffer = _ExMalloc(static_cast<int>(size));
    if (!buffer && size > 0) {
        std::fclose(stream);
        return false;
    }
    size_t read = size > 0 ? std::fread(buffer, 1, static_cast<size_t>(size), stream) : 0;
    std::fclose(stream);
    if (read != static_cast<size_t>(size)) {
        _ExFree(buffer);
        return false;
    }
    file->Set(buffer, static_cast<int>(size), path);
    return true;
}

bool SourceFolder::SaveAbsPath(const char* path, const void* data, unsigned long size, bool append) const {
    if (!path || !data) return false;
    const cStr target = AbsSaveTarget(path);
    if (target.IsEmpty()) return false;
    return append ? AppendTo(target.m_Str, data, size) : Replace(target.m_Str, data, size);
}

} // namespace comms
