#include "framework/platform/cIO.h"

#include "framework/platform/FolderListings.h"
#include "framework/platform/Main.h"
#include "framework/platform/SourceFolder.h"
#include "framework/platform/cIOInternal.h"
#include "framework/platform/cLog.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace comms {

cList<cIO::Source*> cIO::s_Sources;
cStr cIO::s_ThisFileName;

namespace {

bool s_Initialised = false;
mode_t s_Umask = 022;

// Build folders of an IDE layout; a program started from one reads its data two levels up.
const char* const kOutputFolders[] = {"dist/Debug/GNU-Linux-x86", "dist/Release/GNU-Linux-x86"};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

cStr SystemPath(const char* path) {
    cStr result(path);
    result.BackSlashesToSlashes();
    return result;
}

bool EndsWithNoCase(const cStr& text, const char* suffix) {
    int n = static_cast<int>(std::strlen(suffix));
    return text.m_Length >= n && cStr::CompareNoCase(text.m_Str + text.m_Length - n, suffix) == 0;
}

// The entry of `parent` that `path` (a name in `parent`) names in another letter case, in the
// order the system lists them: the first file when a file may match, else the first folder;
// false when none does. One kept listing serves both kinds and every later miss in the folder,
// and only entries whose names match are looked at on disk.
bool FindInOtherCase(const cStr& parent, const cStr& path, bool fileMayMatch, cStr* found) {
    const auto names = ListFolderNames(SystemPath(parent.m_Str).m_Str);
    if (!names) return false;
    const int nameLength = path.m_Length - parent.m_Length;
    cStr folder;
    bool haveFolder = false;
    for (const std::string& name : *names) {
        // Joining adds at most one separator and drops at most one leading one, so a longer name
        // can never match.
        if (static_cast<int>(name.size()) > nameLength + 1) continue;
        cStr full(parent);
        full.AppendPath(name.c_str());
        if (!cStr::EqualsPath(&full, &path)) continue;
        if (cIO_IsFolder(full.m_Str)) {
            if (!haveFolder) folder = full;
            haveFolder = true;
        } else if (fileMayMatch) {
            *found = full;
            return true;
        }
    }
    if (haveFolder) *found = folder;
    return haveFolder;
}

// Creating or replacing files changes the umask for a moment, so it is read once at start-up.
mode_t ReadUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

SourceFolder& cIO_DefaultSource() {
    // Lives until the process ends, like every source.
    static SourceFolder source;
    return source;
}

bool cIO_Exists(const char* path) { return access(SystemPath(path).m_Str, F_OK) == 0; }

bool cIO_IsFolder(const char* path) {
    struct stat info;
    return stat(SystemPath(path).m_Str, &info) == 0 && S_ISDIR(info.st_mode);
}

mode_t cIO_Umask() { return s_Umask; }

bool cIO_IsInsideFolder(const char* path, const cStr& folder) {
    int n = folder.m_Length;
    if (cStr::ComparePath(path, folder.m_Str, n) != 0 || static_cast<int>(std::strlen(path)) < n) return false;
    return path[n] == '\0' || IsSeparator(path[n]) || (n > 0 && IsSeparator(folder[n - 1]));
}

bool cIO_PathIsURL(const char* path) {
    if (!path) return false;
    int length = static_cast<int>(std::strlen(path));
    return (length >= 7 && cStr::CompareNoCase(path, "http://", 7) == 0) ||
           (length >= 6 && cStr::CompareNoCase(path, "ftp://", 6) == 0);
}

void SearchItems_AbsolutePath(const char* folder, const char* prefix, cList<cStr>* out, bool folders) {
    out->SetCount(0);
    DIR* dir = opendir(SystemPath(folder).m_Str);
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        cStr full(folder);
        full.AppendPath(name);
        if (cIO_IsFolder(full.m_Str) != folders) continue;
        cStr item(prefix);
        item.AppendPath(name);
        out->Add(item);
    }
    closedir(dir);
}

void SearchItems(const char* folder, cList<cStr>* out, bool folders) {
    SearchItems_AbsolutePath(cIO::EnsureAbsolutePath(folder).m_Str, folder, out, folders);
}

void cIO::Init() {
    if (s_Initialised) return;
    s_Initialised = true;
    s_Umask = ReadUmask();

    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/exe", static_cast<int>(getpid()));
    char target[PATH_MAX];
    ssize_t length = readlink(link, target, sizeof target);
    cStr exe;
    // A path that fills the whole buffer may have been cut: it is not trusted.
    if (length > 0 && length < static_cast<ssize_t>(sizeof target)) exe.Copy(target, 0, static_cast<int>(length));
    s_ThisFileName = exe;

    cStr folder;
    const char* lastSlash = std::strrchr(exe.m_Str, '/');
    if (lastSlash) folder.Copy(exe.m_Str, 0, static_cast<int>(lastSlash - exe.m_Str));
    for (const char* suffix : kOutputFolders) {
        if (EndsWithNoCase(folder, suffix)) {
            cLog::Message("Program is running under output directory \"%s\"", suffix);
            folder.Copy(folder.m_Str, 0, folder.m_Length - static_cast<int>(std::strlen(suffix)));
            break;
        }
    }
    s_ThisFileName.RemoveFileAbsPath(folder.m_Str);
    cMain_OnInitPath(&folder);
    cLog::Message("Default file source is folder \"%s\"", folder.m_Str);

    SourceFolder& source = cIO_DefaultSource();
    source.Folder = folder;
    s_Sources.Add(&source);
    cIO_RegisterBuiltInCodecs();
}

bool cIO::PathIsAbsolute(const char* path) { return path && path[0] && IsSeparator(path[0]); }

cStr cIO::EnsureAbsolutePath(const char* path) {
    Init();
    if (cIO_PathIsURL(path)) return cStr(path);

    cStr full;
    if (PathIsAbsolute(path)) {
        full = path;
    } else {
        full = GetDefaultSourceFolder();
        full.AppendPath(path);
    }
    full.BackSlashesToSlashes();

    cList<cStr> pieces;
    cStr::Split(full.m_Str, &pieces, "/");
    if (pieces.Count() == 0) return full;

    // The path as it stands, piece by piece.
    cList<cStr> prefixes;
    cStr current("/");
    for (int i = 0; i < pieces.Count(); i++) {
        current.AppendPath(pieces[i].m_Str);
        current.BackSlashesToSlashes();
        prefixes.Add(current);
    }
    // The deepest piece that exists as written, looked for from the end: every piece above it
    // exists too, and every piece below it is missing as written.
    const int last = pieces.Count() - 1;
    int found = last;
    while (found >= 0 && !cIO_Exists(prefixes[found].m_Str)) --found;
    if (found == last) return current;

    // A missing piece lists its parent to find it in another letter case (for the last piece a
    // file wins over a folder). Below a piece found so, a piece may exist as written.
    cStr parent = found >= 0 ? prefixes[found] : cStr("/");
    current = parent;
    bool asWritten = true;
    cStr match;
    for (int i = found + 1; i <= last; i++) {
        current.AppendPath(pieces[i].m_Str);
        current.BackSlashesToSlashes();
        if (asWritten || !cIO_Exists(current.m_Str)) {
            if (!FindInOtherCase(parent, current, i == last, &match)) {
                // Missing in every case: so is everything below it, which stays as written.
                for (int j = i + 1; j <= last; j++) {
                    current.AppendPath(pieces[j].m_Str);
                    current.BackSlashesToSlashes();
                }
                return current;
            }
            current = match;
            current.BackSlashesToSlashes();
            asWritten = false;
        }
        parent = current;
    }
    return current;
}

bool cIO::ReplaceReadPath(cStr* path) {
    Init();
    const SourceFolder& source = cIO_DefaultSource();
    if (!path || source.WriteFolder.IsEmpty()) return false;
    cStr abs = EnsureAbsolutePath(path->m_Str);
    if (!cIO_IsInsideFolder(abs.m_Str, source.Folder)) return false;
    if (cIO_IsInsideFolder(abs.m_Str, source.WriteFolder)) return false;
    cStr joined(source.WriteFolder);
    joined.AppendPath(abs.m_Str + source.Folder.m_Length);
    *path = EnsureAbsolutePath(joined.m_Str);
    return true;
}

bool cIO::CheckReadPath(const char* path) {
    cStr copy(path);
    return ReplaceReadPath(&copy);
}

const cStr& cIO::GetDefaultSourceFolder() {
    Init();
    return cIO_DefaultSource().Folder;
}

void cIO::SetDefaultSourceWriteFolder(const char* folder) {
    Init();
    cIO_DefaultSource().WriteFolder = folder;
}

void cIO::SetDefaultSourceFolder(const char* folder) {
    Init();
    cIO_DefaultSource().Folder = folder;
}

cStr cIO::GetUserFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return cStr(home);
    passwd entry;
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
        return cStr(found->pw_dir);
    }
    return cStr("/");
}

const cStr& cIO::GetThisFileName() {
    Init();
    return s_ThisFileName;
}

cStr cIO::GetEnvironmentVariable(const char* name) {
    if (!name) return cStr();
    return cStr(std::getenv(name));
}

bool cIO::CompareFileChangeTimes(const char* first, const char* second) {
    struct stat a, b;
    if (stat(SystemPath(EnsureAbsolutePath(first).m_Str).m_Str, &a) != 0) return true;
    if (stat(SystemPath(EnsureAbsolutePath(second).m_Str).m_Str, &b) != 0) return true;
    return a.st_mtime <= b.st_mtime;
}

float cIO::GetDiskFreeSpace() {
    Init();
    const SourceFolder& source = cIO_DefaultSource();
    cStr folder = EnsureAbsolutePath(source.WriteFolder.IsEmpty() ? source.Folder.m_Str : source.WriteFolder.m_Str);
    // A write folder not made yet will live on the file system of its nearest existing parent.
    for (;;) {
        struct statvfs info;
        if (statvfs(folder.m_Str, &info) == 0) {
            unsigned long long bytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
            return static_cast<float>(bytes >> 20);
        }
        if (folder.m_Length <= 1) return 0;
        folder.RemoveFileName();
        if (folder.IsEmpty()) folder = "/";
    }
}

} // namespace comms
