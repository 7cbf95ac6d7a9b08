/// Helpers shared by the file service and the file functions built beside it in this layer;
/// not for use outside the platform layer.
#pragma once

#include "framework/platform/cIO.h"

#include <sys/types.h>

namespace comms {

class SourceFolder;

/// The default source (entry 0 of the sources); `cIO::Init` must have run.
SourceFolder& cIO_DefaultSource();
/// Registers the built-in codecs in their fixed order; called once by `cIO::Init`.
void cIO_RegisterBuiltInCodecs();
/// Whether anything exists under the path (backslashes are taken as slashes).
bool cIO_Exists(const char* path);
bool cIO_IsFolder(const char* path);
/// The process's umask, read once at initialisation.
mode_t cIO_Umask();
/// Whether `path` lies in `folder`: its first characters equal the folder's text (any case,
/// either separator) and end there at a separator or at the end of the path.
bool cIO_IsInsideFolder(const char* path, const cStr& folder);

/// Writes all the bytes to the descriptor, again after an interrupted write; false when the
/// system takes no more.
bool cIO_WriteAll(int fd, const void* data, unsigned long size);

/// Creates every missing folder of an absolute folder path, each piece taken for a folder.
void cIO_CreateFolders(const cStr& folder);

/// Empties `out` and lists the entries of `folder` (folders only, or everything else), each as
/// `prefix` joined with the entry's name, in the order the system returns them.
void SearchItems_AbsolutePath(const char* folder, const char* prefix, cList<cStr>* out, bool folders);
/// The same for `EnsureAbsolutePath(folder)`, with the caller's folder text as prefix.
void SearchItems(const char* folder, cList<cStr>* out, bool folders);

} // namespace comms
