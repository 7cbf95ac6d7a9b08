/*
 * Opens, copies and locates files for callers that use desktop-style calls, on top of `cIO` and
 * the C library. Write targets pass through `ReplaceReadPath` before their folders are created, so
 * that the folders arise where the file will be. `OFList` is shared state without a lock:
 * `OpenFILE` adds a record and `CloseFILE` removes it, so a stream closed with plain `fclose`
 * would stay listed.
 */
#include "framework/platform/CompatFiles.h"

#include "framework/platform/Main.h"
#include "framework/platform/ResFile.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cIOInternal.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using comms::cIO;
using comms::cStr;

comms::cList<OpFileList> OFList;

namespace {

// True when the mode holds at least one of the letters: "ab" against "wa" matches on its 'a'.
bool HasAny(const char* mode, const char* letters) { return std::strpbrk(mode, letters) != nullptr; }

cStr SystemPath(const cStr& path) {
    cStr result(path);
    result.BackSlashesToSlashes();
    return result;
}

// Makes the folders of a file's path; the file name itself never becomes a folder.
void CreateFoldersOf(const cStr& file) {
    cStr folder(file);
    folder.RemoveFileName();
    comms::cIO_CreateFolders(folder);
}

// A file this layer creates gets 0644 less the umask; an existing file keeps its mode.
void CreateEmptyIfMissing(const cStr& path) {
    // `O_EXCL` makes this fail when the file is already there, so its content and mode stay
    // untouched.
    int fd = open(path.m_Str, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) close(fd);
}

bool SamePath(const char* a, const char* b) {
    cStr first = cIO::EnsureAbsolutePath(a);
    cStr second = cIO::EnsureAbsolutePath(b);
    return cStr::EqualsPath(&first, &second);
}

// The folder texts of the safe folders are fixed at their first call; the buffer grows instead
// of cutting long names.
char* SafeFolder(const cStr& base, const char* name) {
    static cStr buffer;
    buffer = base;
    if (name) buffer.Append(name, 0, static_cast<int>(std::strlen(name)));
    cIO::CreatePath(buffer.m_Str);
    return buffer.m_Str;
}

// Ends the folder with a separator so that a name can be appended: "/work" becomes "/work/". An
// empty text stays empty and so leads to a relative name; with a separator added it would point at
// the root.
cStr FolderBase(const cStr& folder) {
    cStr base(folder);
    if (base.m_Length > 1 && base[base.m_Length - 1] != '/' && base[base.m_Length - 1] != '\\') {
        base.Append('/', 1);
    }
    return base;
}

// Writes the text and its terminator only: a caller's buffer may be smaller than the limit, and
// bytes past the terminator are not ours to touch.
void CopyOut(char* buffer, const char* text) {
    if (!buffer) return;
    // One byte is kept for the terminator, so at most 4095 characters are copied.
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(kSplitPathBufferSize - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

} // namespace

FILE* OpenFILE(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    OpFileList record;
    record.Path = cIO::EnsureAbsolutePath(name);
    bool writes = HasAny(mode, "wa");
    if (writes) {
        cIO::ReplaceReadPath(&record.Path);
        CreateFoldersOf(record.Path);
    }
    FILE* file = nullptr;
    // Reading tries the redirected copy first. When that does not open, `file` stays null and the
    // block below tries the absolute path; the record keeps whichever path opened.
    if (HasAny(mode, "r")) {
        cStr redirected(record.Path);
        if (cIO::ReplaceReadPath(&redirected)) {
            file = std::fopen(SystemPath(redirected).m_Str, mode);
            if (file) record.Path = redirected;
        }
    }
    if (!file) {
        cStr path = SystemPath(record.Path);
        // Noted before the empty file is made: if the open then fails, only a file this call
        // created may be deleted again, not one that was there before.
        bool existed = access(path.m_Str, F_OK) == 0;
        if (writes && !existed) CreateEmptyIfMissing(path);
        file = std::fopen(path.m_Str, mode);
        if (!file && writes && !existed) unlink(path.m_Str);
    }
    if (!file) return nullptr;
    record.File = file;
    OFList.Add(record);
    return file;
}

void CloseFILE(FILE* file) {
    if (!file) return;
    std::fclose(file);
    // Only the pointer's value is compared; nothing is read through the closed stream. A stream
    // that is not in the list has been closed all the same.
    for (int i = 0; i < OFList.Count(); i++) {
        if (OFList[i].File == file) {
            OFList.RemoveAt(i, 1);
            break;
        }
    }
}

bool CheckPathAvailability(const char* folder) {
    cStr test(folder);
    test.EnsureTrailingBackslash();
    test.Append("testfile.test", 0, 13);
    unsigned long long handle = RRewrite(test.m_Str);
    // A handle with all bits set means that the file could not be made.
    if (handle == ~0ULL) return false;
    RClose(handle);
    cIO::RemoveFile(test.m_Str);
    return true;
}

// Follows the work folder as it is at each call: whoever set it last decides where files go.
char* GetSafeUserFolder(const char* name) { return SafeFolder(FolderBase(cMain_WorkPath), name); }

char* GetSafeFolder(const char* name) { return GetSafeUserFolder(name); }

char* GetSafeUserFolder2(const char* name) {
    // Worked out at the first call and then kept, so a home folder that becomes writable later is
    // not noticed. An unwritable one leaves the base empty, and the names are then relative.
    static const cStr base = [] {
        cStr home = cIO::GetUserFolder();
        if (!CheckPathAvailability(home.m_Str)) return cStr();
        cStr folder = FolderBase(home);
        folder.Append("MorvaneV3/", 0, 10);
        return folder;
    }();
    return SafeFolder(base, name);
}

bool CreateDirectory(const char* path, void*) { return cIO::CreatePath(path); }

bool CopyFile(const char* source, const char* target, bool) {
    if (!source || !target) return false;
    comms::cFile file;
    if (!cIO::LoadFile(cIO::EnsureAbsolutePath(source).m_Str, &file, false)) return false;
    cStr destination = cIO::EnsureAbsolutePath(target);
    cIO::ReplaceReadPath(&destination);
    CreateFoldersOf(destination);
    return cIO::SaveFile(destination.m_Str, file, false, false);
}

bool __copyfile(const char* source, const char* target, bool) {
    if (!source || !target) return false;
    cStr destination(target);
    cIO::ReplaceReadPath(&destination);
    CreateFoldersOf(cIO::EnsureAbsolutePath(destination.m_Str));
    cStr userCopy(source);
    cIO::ReplaceReadPath(&userCopy);
    // Opening the redirected source only tells whether it can be read. The handle is closed at
    // once because `CopyFile` takes a name; on failure `from` stays the source as given.
    unsigned long long handle = RReset(userCopy.m_Str);
    const char* from = source;
    if (handle != ~0ULL) {
        RClose(handle);
        from = userCopy.m_Str;
    }
    // Source and target meet here when, for example, a name is copied onto itself and the user's
    // copy exists. That counts as success, with nothing written.
    if (SamePath(from, destination.m_Str)) return true;
    return CopyFile(from, destination.m_Str, false);
}

void _splitpath(const char* path, char* drive, char* folder, char* name, char* extension) {
    // For "/data/a/tree.tga" the four buffers receive "", "/data/a/", "tree" and ".tga".
    cStr abs = cIO::EnsureAbsolutePath(path);
    CopyOut(drive, "");
    CopyOut(folder, abs.GetFilePath().m_Str);
    CopyOut(name, abs.GetFileBase().m_Str);
    cStr dotted(".");
    cStr ext = abs.GetFileExtension();
    dotted.Append(ext, 0, ext.m_Length);
    CopyOut(extension, dotted.m_Str);
}

bool ExecuteCommand(const char* verb, const char* file, const char* parameters) {
    if (!verb) return false;
    if (std::strcmp(verb, "open") == 0) return cIO::Exec(file, parameters, false);
    if (std::strcmp(verb, "explore") == 0) return cIO::Explore(file);
    return false;
}
