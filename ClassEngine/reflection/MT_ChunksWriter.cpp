#include "ClassEngine/reflection/MT_ChunksWriter.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/ExMalloc.h"

#include <cstring>
#include <new>

namespace {

char* CopyName(const char* name) {
    if (name == nullptr) return nullptr;
    const std::size_t length = std::strlen(name);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy != nullptr) std::memcpy(copy, name, length + 1);
    return copy;
}

// Handles whose writes failed: their close must not put the file in place of anything. Only
// the one side that carries out requests touches this list (the writer thread, or the caller
// after `EndAll` in immediate mode), so it needs no lock.
constexpr int kMaxFailedFiles = 64;
long long s_FailedFiles[kMaxFailedFiles];
int s_FailedCount = 0;

bool HasFailed(long long file) {
    for (int i = 0; i < s_FailedCount; ++i) {
        if (s_FailedFiles[i] == file) return true;
    }
    return false;
}

// Forgets the handle (its number may be given to another file once closed); true when it had
// failed.
bool TakeFailed(long long file) {
    for (int i = 0; i < s_FailedCount; ++i) {
        if (s_FailedFiles[i] != file) continue;
        s_FailedFiles[i] = s_FailedFiles[--s_FailedCount];
        return true;
    }
    return false;
}

void MarkFailed(long long file) {
    if (HasFailed(file)) return;
    if (s_FailedCount < kMaxFailedFiles) {
        s_FailedFiles[s_FailedCount++] = file;
    } else {
        // More broken files at once than the list holds: the oldest entry gives way, which
        // only loses that file's report, never a target.
        s_FailedFiles[0] = file;
    }
}

// Targets the writer thread could not finish, for the requesting side to tell the user about.
struct PendingReport {
    PendingReport* next;
    char name[1];
};
PendingReport* s_Pending = nullptr;
PendingReport* s_PendingTail = nullptr;

void DoWrite(long long file, const void* data, int length) {
    if (file == BinFile::kNoFile || HasFailed(file)) return;
    if (!BinFile::Write(file, data, length)) MarkFailed(file);
}

} // namespace

void MT_Chunk::Free() {
    delete[] temporary;
    delete[] target;
    temporary = nullptr;
    target = nullptr;
}

bool MT_ChunksWriter::Immediate() {
    return SkipMode || (UseMulticoreForSaving != nullptr && !*UseMulticoreForSaving);
}

// Closes the file and, when it is complete, puts it in place of the target.
void MT_ChunksWriter::Execute(MT_Chunk& chunk, bool onWriterThread) {
    if (chunk.data != nullptr) {
        DoWrite(chunk.file, chunk.data, chunk.length);
        return;
    }
    bool complete = true;
    if (chunk.file != BinFile::kNoFile) {
        complete = BinFile::Finish(chunk.file);
        complete = !TakeFailed(chunk.file) && complete;
    }
    if (chunk.temporary == nullptr || chunk.target == nullptr ||
        std::strcmp(chunk.temporary, chunk.target) == 0) {
        return;
    }
    if (BinFile::Settle(chunk.temporary, chunk.target, complete)) return;
    BinFile::LogUnwritable(chunk.target);
    if (!onWriterThread) {
        BinFile::ShowUnwritable(chunk.target);
        return;
    }
    const std::size_t length = std::strlen(chunk.target);
    PendingReport* report = static_cast<PendingReport*>(
        _ExMalloc(static_cast<int>(sizeof(PendingReport) + length)));
    if (report == nullptr) return;
    std::memcpy(report->name, chunk.target, length + 1);
    report->next = nullptr;
    comms::cSpinLockGuard guard(MT);
    if (s_PendingTail != nullptr) {
        s_PendingTail->next = report;
    } else {
        s_Pending = report;
    }
    s_PendingTail = report;
}

bool MT_ChunksWriter::Append(const MT_Chunk& chunk) {
    MT.Lock();
    const int count = PtrsCount;
    const int capacity = PtrsCapacity;
    MT.Unlock();
    if (count + 1 >= capacity) {
        // Only this side appends, so the count can only fall while the new array is made
        // outside the lock.
        const int grown = capacity == 0 ? count + 16 : count + capacity / 2 + 16;
        MT_Chunk* fresh = static_cast<MT_Chunk*>(_ExMalloc(grown * static_cast<int>(sizeof(MT_Chunk))));
        if (fresh == nullptr) return false;
        MT.Lock();
        MT_Chunk* old = Ptrs;
        if (PtrsCount > 0) std::memcpy(fresh, Ptrs, sizeof(MT_Chunk) * PtrsCount);
        Ptrs = fresh;
        PtrsCapacity = grown;
        MT.Unlock();
        _ExFree(old);
    }
    MT.Lock();
    Ptrs[PtrsCount++] = chunk;
    const bool ended = Ended;
    MT.Unlock();
    if (ended) {
        pthread_join(TH, nullptr);
        MT.Lock();
        Ended = false;
        MT.Unlock();
        IsActive = false;
    }
    if (!IsActive) Start();
    return true;
}

void MT_ChunksWriter::Start() {
    if (pthread_create(&TH, nullptr, Thread, nullptr) == 0) {
        IsActive = true;
        return;
    }
    // No thread to be had: the queue is worked off here, in the same order.
    Thread(nullptr);
    comms::cSpinLockGuard guard(MT);
    Ended = false;
}

void MT_ChunksWriter::AddToQueue(const void* data, int length, long long file,
                                 const char* temporary, const char* target) {
    if (!Immediate()) {
        MT_Chunk chunk;
        chunk.length = length;
        chunk.file = file;
        bool copied = true;
        if (data != nullptr) {
            chunk.data = static_cast<unsigned char*>(_ExMalloc(length > 0 ? length : 1));
            copied = chunk.data != nullptr;
            if (copied && length > 0) std::memcpy(chunk.data, data, static_cast<std::size_t>(length));
        } else {
            chunk.temporary = CopyName(temporary);
            chunk.target = CopyName(target);
            copied = (temporary == nullptr || chunk.temporary != nullptr) &&
                     (target == nullptr || chunk.target != nullptr);
        }
        if (copied && Append(chunk)) return;
        // Without memory for the copy the request runs here, after everything queued before.
        _ExFree(chunk.data);
        chunk.Free();
    }
    EndAll();
    MT_Chunk now;
    now.data = static_cast<unsigned char*>(const_cast<void*>(data));
    now.length = length;
    now.file = file;
    now.temporary = const_cast<char*>(temporary);
    now.target = const_cast<char*>(target);
    Execute(now, false);
}

void* MT_ChunksWriter::Thread(void*) {
    for (;;) {
        MT.Lock();
        if (PtrsCount == 0) {
            // Decided under the lock: a request appended now either is seen here or finds
            // `Ended` set and starts a new thread.
            Ended = true;
            MT.Unlock();
            return nullptr;
        }
        MT_Chunk chunk = Ptrs[0];
        --PtrsCount;
        std::memmove(Ptrs, Ptrs + 1, sizeof(MT_Chunk) * PtrsCount);
        MT.Unlock();
        Execute(chunk, true);
        _ExFree(chunk.data);
        chunk.Free();
    }
}

void MT_ChunksWriter::EndAll() {
    if (IsActive) {
        pthread_join(TH, nullptr);
        MT.Lock();
        Ended = false;
        MT.Unlock();
        IsActive = false;
    }
    MT.Lock();
    PendingReport* pending = s_Pending;
    s_Pending = nullptr;
    s_PendingTail = nullptr;
    MT.Unlock();
    while (pending != nullptr) {
        PendingReport* next = pending->next;
        BinFile::ShowUnwritable(pending->name);
        _ExFree(pending);
        pending = next;
    }
}

int MT_ChunksWriter::QueueCapacity() {
    comms::cSpinLockGuard guard(MT);
    return PtrsCapacity;
}
