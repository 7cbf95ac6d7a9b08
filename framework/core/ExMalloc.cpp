// The global operator new/delete live in this unit on purpose: whatever uses the allocator
// links this object, so every allocation of the program goes through `_ExMalloc`.
#include "framework/core/ExMalloc.h"

#include "framework/core/CoreHooks.h"

#include <climits>
#include <cstdlib>
#include <new>

#include <malloc.h>

#include <sys/syscall.h>
#include <unistd.h>

std::atomic<int> PtrCount{0};
ExMallocFailFn ExMallocFail = nullptr;

namespace {

constexpr int kReserveBytes = 48000000;
// Blocks of this size and more always come as fresh pages from the system and go back to it when
// freed, so a large `_ExCalloc` block is zero without being written and costs only the pages that
// are touched. Left alone, the C library raises this threshold once such a block is freed and
// serves the next ones from reused heap memory, which calloc must zero by hand.
constexpr int kFreshPagesFrom = 4 << 20;
// Fixing that threshold also stops the C library from raising the amount of free heap memory it
// keeps before giving pages back; this keeps about what it would have kept.
constexpr int kKeptFreeHeap = 32 << 20;

// Held from the first allocation to the first failure; then it holds `kReserveFreed`, so it is
// never obtained again.
std::atomic<void*> LastReserve{nullptr};
void* const kReserveFreed = &LastReserve;
std::atomic<bool> WarnOnFailure{true};
// Set when the first failure happened off the main thread: its box and save are still owed.
std::atomic<bool> OutOfMemoryPending{false};

bool IsMainThread() {
    // The process's first thread runs the window and the frame step; its id is the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

void TakeReserve() {
    if (LastReserve.load(std::memory_order_acquire) != nullptr) return;
    mallopt(M_MMAP_THRESHOLD, kFreshPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap);
    void* reserve = std::malloc(kReserveBytes);
    if (reserve == nullptr) return;  // tried again at the next call
    void* expected = nullptr;
    if (!LastReserve.compare_exchange_strong(expected, reserve)) std::free(reserve);
}

void ShowOutOfMemoryAndSave() {
    comms::cCoreHooks::ShowMessage(comms::cCoreHooks::Localised("OUT_OFMEM"),
                                   comms::cCoreHooks::Localised("FATAL_ERROR"), 1);
    if (comms::cCoreHooks::CrashSave) comms::cCoreHooks::CrashSave();
}

void ReportFirstFailure(long long size) {
    if (!WarnOnFailure.exchange(false)) return;
    // The request is not tried again: the freed room is for the log, the box and the save.
    std::free(LastReserve.exchange(kReserveFreed));
    comms::cCoreHooks::LogMessage("Out of memory, requested %lld bytes", size);
    LogStack();
    if (IsMainThread()) {
        ShowOutOfMemoryAndSave();
    } else {
        // A box or a save here could wait for this very thread (the background writer).
        OutOfMemoryPending.store(true);
    }
}

// `size` is wide so that requests beyond the signed 32-bit range fail instead of wrapping.
void* Allocate(long long size, bool zeroed = false) {
    PtrCount.fetch_add(1, std::memory_order_relaxed);
    TakeReserve();
    void* block = nullptr;
    if (size >= 0 && size <= INT_MAX && !(ExMallocFail && ExMallocFail(static_cast<int>(size)))) {
        block = zeroed ? std::calloc(1, static_cast<size_t>(size)) : std::malloc(static_cast<size_t>(size));
    }
    if (block != nullptr || size == 0) return block;
    ReportFirstFailure(size);
    return nullptr;
}

long long RequestSize(std::size_t size) {
    return size > static_cast<std::size_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(size);
}

} // namespace

void* _ExMalloc(int size) { return Allocate(size); }

void* _ExCalloc(int count, int size) {
    const long long bytes = count < 0 || size < 0 ? -1 : static_cast<long long>(count) * size;
    return Allocate(bytes, true);
}

void _ExFree(void* block) {
    if (block == nullptr) return;
    PtrCount.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

void* _ExRealloc(void* block, int size) {
    if (block == nullptr) return _ExMalloc(size);
    if (size < 0) return nullptr;
    // realloc would free the block for size 0; keep it a live block instead.
    return std::realloc(block, size == 0 ? 1 : static_cast<size_t>(size));
}

bool _ExShowPendingOutOfMemory() {
    if (!IsMainThread() || !OutOfMemoryPending.exchange(false)) return false;
    ShowOutOfMemoryAndSave();
    return true;
}

void SmartAssert(const char*, int, const char*) {}

void LogStack() {}

void* operator new(std::size_t size) { return Allocate(RequestSize(size)); }
void* operator new[](std::size_t size) { return Allocate(RequestSize(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(RequestSize(size));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(RequestSize(size));
}

void operator delete(void* block) noexcept { _ExFree(block); }
void operator delete[](void* block) noexcept { _ExFree(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { _ExFree(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { _ExFree(block); }
void operator delete(void* block, std::size_t) noexcept { _ExFree(block); }
void operator delete[](void* block, std::size_t) noexcept { _ExFree(block); }
