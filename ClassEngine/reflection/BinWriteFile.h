/// `BinWriteFile`: the file behind a writing stream. A stream opened without a name fills the
/// shared temporary file; one opened with a name fills a file beside that name, which replaces
/// it only when complete, so a failed save never costs the user the old file.
#pragma once

#include "framework/core/cStr.h"

struct BinWriteFile {
    /// Null: the shared temporary file, after the background writer has finished with it.
    /// Otherwise a file beside `name`; when it cannot be made the user is told.
    void Open(const char* name);
    /// Writes all bytes on the caller's thread; after a failure later writes are skipped.
    void Write(const void* data, long long length);
    /// Closes on the caller's thread and, when every write succeeded, puts the file in place of
    /// `target` (null: no move) before returning, after the moves already queued, so a reader
    /// that follows sees the new file. A failure is reported. The handle is forgotten. True when
    /// the file was written whole (and, with a target, put in its place); false with no file.
    bool Finish(const char* target);
    /// Bytes for the file went to the background writer, which owns the handle from now on:
    /// the close, and the move to `target` (null: none), are queued behind them.
    void FinishQueued(const char* target);
    bool IsOpen() const { return handle != -1; }
    /// The name the stream itself was opened on (empty for the shared temporary file): the
    /// place its file takes when finished without `WriteToFile`.
    const char* OwnTarget() const { return name.IsEmpty() ? nullptr : name.ToCharPtr(); }

    long long handle = -1;
    comms::cStr written;  // the file being filled
    comms::cStr name;     // absolute form of the name the stream was opened on
    bool failed = false;
};
