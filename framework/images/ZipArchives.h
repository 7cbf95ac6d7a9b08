/// Packing a folder into a ZIP archive, unpacking one into a folder, and mounting archives as
/// file sources of the file service. Raw deflate through zlib; method 8 for every entry written.
#pragma once

#include "framework/platform/cFile.h"

namespace comms {

/// Receives the fraction of the bytes done after each entry.
using ZipProgress = void (*)(float fraction);

/// Mounts one archive after the sources already mounted (a relative path starts at the default
/// source folder); the same path twice mounts it once. Logs "Added source ZIP" or, for an
/// archive that cannot be read, the warning "Can't add source ZIP".
void cIO_AddSourceZip(const char* path);
/// Mounts every file of the mask's listing whose extension is "cZip" in any letter case.
void cIO_AddSourceZips(const char* mask);
/// Unpacks every entry into the folder; false, with a warning naming the archive, when the
/// archive cannot be read or an entry fails. An entry named absolute, with a ".." component or
/// leading through a link out of the folder, a damaged entry, or entries whose data overlap
/// each other or the directory, refuse the whole archive: every entry is checked before the
/// first is written. A write that fails part way leaves the folder as it was: the files and
/// folders this extraction created are removed and the files it overwrote get their old bytes.
bool cIO_ExtractZip(const char* archive, const char* folder, ZipProgress progress);
/// Packs every file under the folder into a new archive (mode 0644); with `withFolderName` the
/// entry names begin with the folder's own name. False when the folder holds no file or the
/// archive cannot be written.
bool cIO_CreateZip(const char* folder, const char* archive, bool withFolderName, ZipProgress progress);
/// Deflates the input from its read position into the output, which is emptied first (raw
/// stream, level 9); an empty input gives no bytes. False only when zlib cannot start.
bool CreateZip_Deflate(const cFile& input, cFile* output);

} // namespace comms
