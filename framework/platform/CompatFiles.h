/// File and folder helpers of the application's modules in the desktop style: a C-stream open
/// and close pair that resolves and redirects names like the file service, folders in the work
/// and user folders, file copies, path splitting and starting documents. Main thread only.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

#include <cstdio>

/// One file opened through `OpenFILE`: its absolute path and its stream.
struct OpFileList {
    comms::cStr Path;
    FILE* File = nullptr;
};

/// The files open through `OpenFILE`, in opening order.
extern comms::cList<OpFileList> OFList;

/// Opens a file with a C library mode. Writing and appending go to the write folder, with the
/// folders of the name created (a new file gets 0644 less the umask); reading takes the user's
/// copy in the write folder when there is one. Null on failure, silently.
FILE* OpenFILE(const char* name, const char* mode);
/// Closes a stream from `OpenFILE` and forgets it; nothing for null.
void CloseFILE(FILE* file);

/// Whether a new file can be made in the folder (a test file is written there and removed; the
/// folder is created on the way).
bool CheckPathAvailability(const char* folder);
/// The path of `name` in the work folder (a relative name when there is none), its folders
/// created. Points into one buffer that every call overwrites.
char* GetSafeUserFolder(const char* name);
char* GetSafeFolder(const char* name);
/// The same below "MorvaneV3" in the user's home folder.
char* GetSafeUserFolder2(const char* name);
/// Creates every missing folder of the path; the attributes are not used.
bool CreateDirectory(const char* path, void* attributes);
/// Replaces `target` with a copy of `source`, read first: when the source cannot be read or the
/// target cannot be written, the target keeps its content and the result is false. The third
/// argument is not used.
bool CopyFile(const char* source, const char* target, bool failIfExists);
/// Copies with the write-folder rules: the target goes to the write folder, the source is the
/// user's copy when there is one, and a file is never copied onto itself. False when a copy failed.
bool __copyfile(const char* source, const char* target, bool flag);

/// The most `_splitpath` writes into one buffer, terminator included; longer parts are cut.
constexpr int kSplitPathBufferSize = 4096;
/// Splits the resolved path into an empty drive, the folder part with its final separator, the
/// name up to its first '.', and '.' with the extension; null buffers are skipped. Each buffer
/// receives its part's characters and a terminator, nothing beyond.
void _splitpath(const char* path, char* drive, char* folder, char* name, char* extension);

/// Verb "open" starts the program or document, "explore" opens a folder with the desktop's
/// handler; any other verb does nothing and gives false.
bool ExecuteCommand(const char* verb, const char* file, const char* parameters);
