/// `MT_ChunksWriter`: the one background thread that writes the buffered file streams' blocks,
/// closes their files and puts finished files in place of their targets, strictly in the order
/// the requests were queued. While saving on several cores is off (or `SkipMode` is set) every
/// request is carried out at once on the caller's thread instead.
#pragma once

#include "framework/core/cSpinLock.h"

#include <pthread.h>

/// One queued request: a write of a private copy of bytes, or (data null) the close of a file
/// followed, when both names are given and differ, by the replacement of the target.
struct MT_Chunk {
    unsigned char* data = nullptr;
    int length = 0;
    long long file = -1;
    char* temporary = nullptr;
    char* target = nullptr;

    /// Releases the two names.
    void Free();
};

class MT_ChunksWriter {
public:
    /// Queues (or carries out) one request; the bytes and names are copied. A close request
    /// whose file had a failed write, or whose close failed, replaces nothing: the target keeps
    /// its old contents, the unfinished file is removed and the failure is reported.
    static void AddToQueue(const void* data, int length, long long file, const char* temporary,
                           const char* target);
    static void AddClose(long long file, const char* temporary, const char* target) {
        AddToQueue(nullptr, 0, file, temporary, target);
    }
    /// Waits until every request queued so far has been carried out, then tells the user of the
    /// files the writer could not finish meanwhile. Returns at once when no thread runs.
    static void EndAll();

    /// Set by the crash backup: from then on every request runs on the caller's thread.
    static inline bool SkipMode = false;
    /// The option that selects the background thread; the options install the address of their
    /// setting. Without it the option's default (on) holds.
    static inline const bool* UseMulticoreForSaving = nullptr;

    /// Entries reserved in the queue (for tests of its growth).
    static int QueueCapacity();

private:
    static void* Thread(void*);
    static void Execute(MT_Chunk& chunk, bool onWriterThread);
    static bool Immediate();
    static bool Append(const MT_Chunk& chunk);
    static void Start();

    static inline MT_Chunk* Ptrs = nullptr;
    static inline int PtrsCount = 0;
    static inline int PtrsCapacity = 0;
    static inline comms::cSpinLock MT;
    static inline pthread_t TH{};
    static inline bool IsActive = false;
    static inline bool Ended = false;
};
