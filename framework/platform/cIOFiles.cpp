// Whole-file loading and saving, folder maintenance and listings of the file service.
#include "framework/platform/RealFolders.h"
#include "framework/platform/SourceFolder.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cIOInternal.h"
#include "framework/platform/cLog.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comms {

namespace {

cStr SystemPath(const cStr& path) {
    cStr result(path);
    result.BackSlashesToSlashes();
    return result;
}

// Removal works on the user's copy in the write folder when the name is redirected there, and
// never reaches through it to the shipped file of the program folder.
cStr RemovalTarget(const char* path) {
    cStr target = cIO::EnsureAbsolutePath(path);
    cIO::ReplaceReadPath(&target);
    return SystemPath(target);
}

// Links inside the folder are removed, never followed: removing a folder must not empty the
// folders that its links point to.
bool RemoveFolderAt(const cStr& folder, bool withContents) {
    if (withContents) {
        if (DIR* dir = opendir(folder.m_Str)) {
            while (dirent* entry = readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
                cStr item(folder);
                item.AppendPath(entry->d_name);
                item.BackSlashesToSlashes();
                struct stat info;
                if (lstat(item.m_Str, &info) != 0) continue;
                if (S_ISDIR(info.st_mode)) {
                    RemoveFolderAt(item, true);
                } else {
                    unlink(item.m_Str);
                }
            }
            closedir(dir);
        }
    }
    return rmdir(folder.m_Str) == 0;
}

// The separator a listing's paths use: the first one the folder is written with, so that the
// entries of "A/B/" read "A/B/c" and those of "A\B" read "A\B\c"; a backslash, the one that
// joining names inserts, when the folder has none.
char ListingSeparator(const char* folder) {
    for (const char* c = folder; *c; ++c)
        if (*c == '/' || *c == '\\') return *c;
    return '\\';
}

void SearchMerged(const char* folder, cList<cStr>* out, bool folders) {
    SearchItems(folder, out, folders);
    cStr redirected(folder);
    if (cIO::ReplaceReadPath(&redirected)) {
        cList<cStr> writeSide;
        SearchItems(redirected.m_Str, &writeSide, folders);
        for (int i = 0; i < writeSide.Count(); i++) {
            cStr entry(folder);
            entry.AppendPath(writeSide[i].m_Str + redirected.m_Length);
            bool listed = false;
            for (int j = 0; j < out->Count() && !listed; j++) listed = cStr::EqualsPath(&(*out)[j], &entry);
            if (!listed) out->Add(entry);
        }
    }
    // Callers look for folder names between separators: every path they get uses one.
    const char separator = ListingSeparator(folder);
    for (int i = 0; i < out->Count(); i++) {
        if (separator == '/')
            (*out)[i].BackSlashesToSlashes();
        else
            (*out)[i].SlashesToBackSlashes();
    }
}

void AppendAll(cList<cStr>* out, const cList<cStr>& more) {
    for (int i = 0; i < more.Count(); i++) out->Add(more[i]);
}

} // namespace

bool cIO::LoadFile(const char* path, cFile* file, bool warn) {
    Init();
    if (!file) return false;
    file->Clear();
    if (!path) return false;
    bool loaded = false;
    if (PathIsAbsolute(path)) {
        loaded = cIO_DefaultSource().LoadAbsPath(path, file);
    } else {
        for (int i = 0; i < s_Sources.Count() && !loaded; i++) loaded = s_Sources[i]->Load(path, file);
    }
    if (!loaded && warn) cLog::Warning("Can't load file \"%s\"", path);
    return loaded;
}

bool cIO::SaveFile(const char* path, const void* data, unsigned long size, bool append, bool warn) {
    Init();
    if (!path || !data) return false;
    bool saved = false;
    if (PathIsAbsolute(path)) {
        saved = cIO_DefaultSource().SaveAbsPath(path, data, size, append);
    } else {
        for (int i = 0; i < s_Sources.Count() && !saved; i++) saved = s_Sources[i]->Save(path, data, size, append);
    }
    if (!saved && warn) cLog::Warning("Can't save file \"%s\"", path);
    return saved;
}

bool cIO::SaveFile(const char* path, const cFile& file, bool append, bool warn) {
    // An empty memory file has no byte array, yet saving it still makes an empty file.
    const void* data = file.Data ? static_cast<const void*>(file.Data) : "";
    return SaveFile(path ? path : file.Name.m_Str, data, static_cast<unsigned long>(file.Count), append, warn);
}

void cIO_CreateFolders(const cStr& folder) {
    cList<cStr> pieces;
    cStr::Split(folder.m_Str, &pieces, "/\\");
    cStr current("/");
    for (int i = 0; i < pieces.Count(); i++) {
        current.AppendPath(pieces[i].m_Str);
        current.BackSlashesToSlashes();
        // New folders get 0755 less the umask; folders that exist are left as they are.
        if (!cIO_Exists(current.m_Str)) mkdir(current.m_Str, 0755);
    }
}

bool cIO::CreatePath(const char* path) {
    cStr abs = EnsureAbsolutePath(path);
    if (!abs.GetFileExtension().IsEmpty()) abs.RemoveFileName();
    ReplaceReadPath(&abs);
    cIO_CreateFolders(abs);
    return true;
}

bool cIO::RemoveFile(const char* path) { return unlink(RemovalTarget(path).m_Str) == 0; }

bool cIO::RemoveFolder(const char* path, bool withContents) {
    return RemoveFolderAt(RemovalTarget(path), withContents);
}

void cIO::SetFilePermissions(const char* path) {
    cStr abs = EnsureAbsolutePath(path);
    ReplaceReadPath(&abs);
    abs.BackSlashesToSlashes();
    struct stat info;
    if (stat(abs.m_Str, &info) != 0) return;
    mode_t mode = S_ISDIR(info.st_mode) ? 0755 : 0644;
    chmod(abs.m_Str, mode & ~cIO_Umask());
}

void cIO::SetFolderPermissions(const char* path) { SetFilePermissions(path); }

void cIO::SearchFiles(const char* folder, cList<cStr>* out) { SearchMerged(folder, out, false); }

void cIO::SearchFolders(const char* folder, cList<cStr>* out) { SearchMerged(folder, out, true); }

namespace {

// Each real folder is searched once: a link back up the tree would otherwise find the same files
// again at every depth until the path grows too long.
void SearchFilesBelow(const char* folder, cList<cStr>* out, WalkedFolders& walked) {
    out->SetCount(0);
    if (!walked.FirstVisit(folder)) return;
    cIO::SearchFiles(folder, out);
    cList<cStr> folders;
    cIO::SearchFolders(folder, &folders);
    cList<cStr> below;
    for (int i = 0; i < folders.Count(); i++) {
        SearchFilesBelow(folders[i].m_Str, &below, walked);
        AppendAll(out, below);
    }
}

} // namespace

void cIO::SearchFilesRecursive(const char* folder, cList<cStr>* out) {
    WalkedFolders walked;
    SearchFilesBelow(folder, out, walked);
}

void cIO::SearchFilesRecursive(const char* folder, cList<cStr>* out, const char* extensions) {
    out->SetCount(0);
    if (!extensions) return;
    cList<cStr> wanted;
    cStr::Split(extensions, &wanted, " ,;\t");
    if (wanted.Count() == 0) return;
    cList<cStr> all;
    SearchFilesRecursive(folder, &all);
    for (int i = 0; i < all.Count(); i++) {
        cStr extension = all[i].GetFileExtension();
        for (int j = 0; j < wanted.Count(); j++) {
            if (cStr::EqualsNoCase(&extension, &wanted[j])) {
                out->Add(all[i]);
                break;
            }
        }
    }
}

} // namespace comms
