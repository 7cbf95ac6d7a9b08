/// `BinFile`: the class engine's own access to files (the platform layer is built above it):
/// numbered handles (-1 is no file) for the file streams and the background writer, checked
/// writes, a flushed close, and the replacement of a target by a finished file. Every name goes
/// through `Resolve` (or `ResolveRead` when a file is opened for reading), which the platform
/// installs to apply its path rules.
#pragma once

#include "framework/core/cStr.h"

#include <atomic>

class BinFile {
public:
    static constexpr long long kNoFile = -1;

    using NameFn = void (*)(const char* name, comms::cStr* path);
    /// Turns a program name into the absolute system path it is written to. Without it,
    /// backslashes become slashes and a relative name is taken from the current folder.
    static inline NameFn Resolve = nullptr;
    /// The absolute system path a program name is read from, which may differ from where it is
    /// written (a user's changed copy of a shipped file). Without it `Resolve` serves.
    static inline NameFn ResolveRead = nullptr;
    /// The absolute path of a file in the user's work folder, its folders created. Without it
    /// the current folder serves.
    static inline NameFn UserFile = nullptr;
    /// Test seam: the number of bytes that writes may still put out; a write that would pass
    /// it puts out the part that fits and fails, as on a full disk. -1 means no limit.
    static inline std::atomic<long long> WriteBudget{-1};

    /// Creates or truncates the file for writing (its folders are created); -1 on failure.
    static long long Create(const char* name);
    /// Opens an existing file for reading; -1 on failure.
    static long long Open(const char* name);
    /// Writes all `length` bytes; false (the file then holds an unknown part of them) when the
    /// file is -1 or the system refused.
    static bool Write(long long file, const void* data, long long length);
    /// Reads up to `length` bytes; returns the count delivered (0 at the end or for -1).
    static long long Read(long long file, void* data, long long length);
    /// Moves to an absolute position, or by `offset` from the current one; false on failure.
    static bool Seek(long long file, long long position);
    static bool SeekBy(long long file, long long offset);
    /// The file's length in bytes; 0 for -1.
    static long long Size(long long file);
    /// Flushes the written bytes to the disk and closes; false when either step failed (the
    /// file is closed all the same). True for -1.
    static bool Finish(long long file);
    /// Closes without flushing; nothing for -1.
    static void Close(long long file);

    /// Makes the finished file `from` the target `to` by renaming it over the target, so the
    /// old target stays whole until the new one takes its place; an existing target's mode is
    /// kept. Across file systems the file is copied beside the target first. False (the target
    /// unchanged) on failure.
    static bool Replace(const char* from, const char* to);
    static void Remove(const char* name);
    /// Ends the life of a written file: a complete one replaces `target`, an incomplete one is
    /// removed. True when the target now holds the file; the caller reports a false.
    static bool Settle(const char* written, const char* target, bool complete);
    /// Writes `length` bytes to a file beside `name` and replaces `name` by it; false, with the
    /// old file kept and the failure reported, when any step fails.
    static bool SaveWhole(const char* name, const void* data, long long length);

    /// The absolute system path of a program name.
    static comms::cStr SystemName(const char* name);
    /// The name of the file written beside `target` before it replaces the target.
    static comms::cStr SideName(const char* target);

    /// Logs "Unable to write file" with the name (from any thread).
    static void LogUnwritable(const char* name);
    /// Tells the user in a modal message box that the file could not be written; only from
    /// the thread that runs the user interface.
    static void ShowUnwritable(const char* name);
};

/// The absolute name of the shared temporary file "tempfile.temp" in the user's work folder,
/// made on the first call and kept for the rest of the run.
const char* GetTempFile();
