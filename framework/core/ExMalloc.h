/// Global allocation of the whole program: `_ExMalloc`/`_ExFree` over the C library, an
/// emergency reserve that lets the first out-of-memory failure still warn and save, the global
/// operator new/delete (which return null instead of throwing) and the internal check hook.
#pragma once

#include <atomic>

/// Returns `size` bytes, or null. A negative size, or any failure, gives null; the first failure
/// of the run frees the reserve, logs "Out of memory, requested %d bytes", shows the
/// out-of-memory box and offers the crash save (on a thread other than the main one only the
/// log happens there; the box and the save wait for `_ExShowPendingOutOfMemory`). Later
/// failures are silent. A request of 0 bytes never counts as a failure.
void* _ExMalloc(int size);

/// `count` elements of `size` bytes each, zeroed, as `calloc`: large blocks come as fresh pages
/// the system zeroes when they are first touched, so untouched parts cost no memory. Failures
/// (a negative count or size, a product beyond the signed 32-bit range) behave as in `_ExMalloc`.
void* _ExCalloc(int count, int size);

/// Releases a block from `_ExMalloc` or `_ExCalloc`; null is ignored.
void _ExFree(void* block);

/// Resizes a block keeping its contents, as `realloc`; a null block gives `_ExMalloc(size)`.
/// On failure the old block is left untouched and null is returned.
void* _ExRealloc(void* block, int size);

/// The main thread's part of an out-of-memory failure that happened on another thread: shows
/// the pending out-of-memory box and runs the crash save. The frame step calls it every frame;
/// it returns true when it did so, and does nothing (false) when nothing is pending or when it
/// is called from a thread other than the main one.
bool _ExShowPendingOutOfMemory();

/// Target of every internal consistency check; it returns at once and never stops the program.
void SmartAssert(const char* file, int line, const char* expression);

/// Would log the call stack on the out-of-memory path; returns at once on this platform.
void LogStack();

/// Live allocations: +1 for every `_ExMalloc` call whatever its outcome, -1 for every `_ExFree`
/// of a non-null block. A statistic for the displays.
extern std::atomic<int> PtrCount;

/// Test seam: while set, a request (of a size that `malloc` would otherwise be asked for) for
/// which it returns true fails as if `malloc` had returned null. The emergency reserve is not
/// subject to it. Set and clear it while no other thread allocates.
using ExMallocFailFn = bool (*)(int size);
extern ExMallocFailFn ExMallocFail;
