/// `comms::SourceFolder`, the file source of a folder on disk: names are relative to `Folder`;
/// a `WriteFolder`, when set, receives the writes and is read first, so a user's copy of a file
/// hides the shipped one. The default source of the file service is one of these.
#pragma once

#include "framework/platform/cIO.h"

namespace comms {

class SourceFolder : public cIO::Source {
public:
    bool Load(const char* name, cFile* file) const override;
    bool Save(const char* name, const void* data, unsigned long size, bool append) const override;
    const cStr& GetPath() const override { return Folder; }

    /// Loads a full path, the write folder's copy first.
    bool LoadAbsPath(const char* path, cFile* file) const;
    /// Loads exactly that path; the memory file takes the bytes and the path as its name.
    bool LoadAbsPath_NoWritePath(const char* path, cFile* file) const;
    /// Writes to a full path (redirected into the write folder when inside the program folder).
    /// Fails without a file name part or when the folder does not exist; a replaced file keeps
    /// its old content when the write fails.
    bool SaveAbsPath(const char* path, const void* data, unsigned long size, bool append) const;
    /// The file a save writes for a name, with '/' separators: a full path as `SaveAbsPath`
    /// writes it, else the name in the write folder (or the folder); empty when the name cannot
    /// be saved (no file name part).
    cStr SaveTarget(const char* name) const;

    cStr Folder;
    cStr WriteFolder;
};

} // namespace comms
