/*
 * Wraps POSIX threads and mutexes behind plain integer handles. CreateThread passes the function
 * and its argument to RunThread in a small heap block; the handle it returns must then go to
 * either WaitThread or DeleteThread, not both. The processor count is cached in an atomic that
 * SetCpuCount can override.
 */
#include "framework/platform/cThread.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <new>
#include <unistd.h>

namespace comms {

namespace {

// -1 until the first query; racing first calls compute and store the same value.
std::atomic<int> s_CpuCount{-1};

struct ThreadStart {
    void (*Fn)(void*);
    void* Arg;
};

void* RunThread(void* p) {
    ThreadStart start = *static_cast<ThreadStart*>(p);
    // Freed before the function runs, so a thread cancelled inside it does not leak the block.
    delete static_cast<ThreadStart*>(p);
    start.Fn(start.Arg);
    return nullptr;
}

} // namespace

unsigned long cThread::CreateThread(void (*fn)(void*), void* arg, bool, int) {
    if (!fn) return 0;
    ThreadStart* start = new (std::nothrow) ThreadStart{fn, arg};
    if (!start) return 0;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, RunThread, start) != 0) {
        // No thread took ownership of the block, so it is freed here.
        delete start;
        return 0;
    }
    return static_cast<unsigned long>(thread);
}

void cThread::WaitThread(unsigned long handle) {
    pthread_join(static_cast<pthread_t>(handle), nullptr);
}

void cThread::WaitThreads(const unsigned long* handles, int count) {
    for (int i = 0; i < count; i++) WaitThread(handles[i]);
}

void cThread::DeleteThread(unsigned long handle) {
    pthread_detach(static_cast<pthread_t>(handle));
}

void cThread::CancelThread(unsigned long handle) {
    pthread_cancel(static_cast<pthread_t>(handle));
}

void cThread::Sleep(unsigned int ms) {
    // Splits the time into seconds and nanoseconds: 1500 ms becomes 1 s and 500000000 ns. An
    // interrupted nanosleep writes the remainder back into the same variable, so the loop sleeps
    // only what is left.
    timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

int cThread::CpuCount() {
    int count = s_CpuCount.load(std::memory_order_relaxed);
    if (count > 0) return count;
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    // A failed query returns -1 and counts as one processor.
    count = online < 1 ? 1 : static_cast<int>(online);
    s_CpuCount.store(count, std::memory_order_relaxed);
    return count;
}

void cThread::SetCpuCount(int count) {
    s_CpuCount.store(count > 0 ? count : -1, std::memory_order_relaxed);
}

void cThread::CreateMutex(pthread_mutex_t& mutex) { pthread_mutex_init(&mutex, nullptr); }
void cThread::DeleteMutex(pthread_mutex_t& mutex) { pthread_mutex_destroy(&mutex); }
void cThread::LockMutex(pthread_mutex_t& mutex) { pthread_mutex_lock(&mutex); }
void cThread::UnlockMutex(pthread_mutex_t& mutex) { pthread_mutex_unlock(&mutex); }

} // namespace comms
