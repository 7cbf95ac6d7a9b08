/// `comms::cThread`, the static thread service over POSIX threads: start, join, detach and cancel
/// threads named by their handles, sleep, count the processors, and plain (non-recursive) mutexes.
#pragma once

#include <pthread.h>

namespace comms {

class cThread {
public:
    /// Starts a joinable thread running `fn(arg)`; the creator must wait for it or detach it.
    /// Returns its handle, or 0 when no thread could be started. The flag and the number are
    /// accepted for other platforms and ignored here.
    static unsigned long CreateThread(void (*fn)(void*), void* arg, bool, int);
    /// Joins the thread.
    static void WaitThread(unsigned long handle);
    /// Joins the threads one after another in array order; nothing for a count of 0 or less.
    static void WaitThreads(const unsigned long* handles, int count);
    /// Detaches the thread: it releases its resources when it ends and can no longer be joined.
    static void DeleteThread(unsigned long handle);
    /// Asks the thread to end at its next cancellation point.
    static void CancelThread(unsigned long handle);
    static void Sleep(unsigned int ms);
    /// The processors online, at least 1; read once and kept for the run.
    static int CpuCount();

    // Locking a mutex twice from one thread deadlocks: callers never nest locks of one mutex.
    static void CreateMutex(pthread_mutex_t& mutex);
    static void DeleteMutex(pthread_mutex_t& mutex);
    static void LockMutex(pthread_mutex_t& mutex);
    static void UnlockMutex(pthread_mutex_t& mutex);

    /// Test seam: fixes the processor count that `CpuCount` reports (0 or less forgets it, so the
    /// next call asks the system again).
    static void SetCpuCount(int count);
};

} // namespace comms
