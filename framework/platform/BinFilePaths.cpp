/*
 * Hands `BinFile` its three path hooks, which are in place only once `InstallBinFilePaths` has
 * run.
 */
#include "framework/platform/BinFilePaths.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"

#include <unistd.h>

namespace comms {

namespace {

void WritePath(const char* name, cStr* path) {
    *path = cIO::EnsureAbsolutePath(name);
    cIO::ReplaceReadPath(path);
}

void ReadPath(const char* name, cStr* path) {
    *path = cIO::EnsureAbsolutePath(name);
    cStr user(*path);
    // The redirected name counts only when a file exists there; otherwise the read keeps the plain
    // absolute path.
    if (cIO::ReplaceReadPath(&user) && access(user.ToCharPtr(), F_OK) == 0) *path = user;
}

void UserFilePath(const char* name, cStr* path) { WritePath(GetSafeUserFolder(name), path); }

} // namespace

void InstallBinFilePaths() {
    BinFile::Resolve = WritePath;
    BinFile::ResolveRead = ReadPath;
    BinFile::UserFile = UserFilePath;
}

} // namespace comms
