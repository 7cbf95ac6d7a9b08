/*
 * Exercises starting, joining, cancelling and detaching threads, the mutex, sleeping and the
 * processor count. The locking test shares one static mutex and one plain counter with its
 * threads, so the mutex must exist before they start and may be deleted only after they are
 * joined.
 */
#include "framework/platform/cThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using comms::cThread;

namespace {

// The counter is atomic because several threads raise it with no lock, and it must outlive the
// thread it is passed to.
void AddOne(void* counter) { ++*static_cast<std::atomic<int>*>(counter); }

pthread_mutex_t s_Mutex;
int s_Shared;

void AddUnderLock(void*) {
    for (int i = 0; i < 10000; i++) {
        cThread::LockMutex(s_Mutex);
        s_Shared++;
        cThread::UnlockMutex(s_Mutex);
    }
}

// The loop has no exit of its own; the sleep is the point where a cancellation takes effect.
void WaitForever(void*) {
    for (;;) cThread::Sleep(1);
}

} // namespace

TEST(Threads, StartedThreadsRunAndAreJoinedInOrder) {
    std::atomic<int> counter{0};
    unsigned long handles[4];
    for (unsigned long& handle : handles) {
        handle = cThread::CreateThread(AddOne, &counter, false, 0);
        ASSERT_NE(handle, 0u);
    }
    cThread::WaitThreads(handles, 4);
    EXPECT_EQ(counter.load(), 4);
    // These handles are already joined, so a count of 0 must not touch them.
    cThread::WaitThreads(handles, 0);
    // Without a function no thread starts, and 0 is the handle that reports it.
    EXPECT_EQ(cThread::CreateThread(nullptr, nullptr, false, 0), 0u);
}

TEST(Threads, AMutexSerialisesItsHolders) {
    cThread::CreateMutex(s_Mutex);
    s_Shared = 0;
    unsigned long handles[4];
    for (unsigned long& handle : handles) handle = cThread::CreateThread(AddUnderLock, nullptr, true, 3);
    cThread::WaitThreads(handles, 4);
    // That is 4 * 10000; without the lock, simultaneous increments could be lost.
    EXPECT_EQ(s_Shared, 40000);
    cThread::DeleteMutex(s_Mutex);
}

TEST(Threads, CancelledThreadsEndAtTheirNextSleep) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer misreads the stack of a thread that ends by cancellation.
    GTEST_SKIP() << "cancellation is not supported under the address sanitizer";
#endif
    unsigned long handle = cThread::CreateThread(WaitForever, nullptr, false, 0);
    ASSERT_NE(handle, 0u);
    cThread::CancelThread(handle);
    cThread::WaitThread(handle);
    std::atomic<int> counter{0};
    unsigned long detached = cThread::CreateThread(AddOne, &counter, false, 0);
    // After this the thread can't be joined, so the loop below waits for its increment before the
    // local counter goes out of scope.
    cThread::DeleteThread(detached);
    while (counter.load() == 0) cThread::Sleep(1);
}

TEST(Threads, SleepWaitsAboutAsLongAsAsked) {
    auto start = std::chrono::steady_clock::now();
    cThread::Sleep(0);
    cThread::Sleep(20);
    auto waited = std::chrono::steady_clock::now() - start;
    // There is only a lower bound, since a busy system may wake the thread late.
    EXPECT_GE(waited, std::chrono::milliseconds(20));
}

TEST(Threads, TheProcessorCountIsReadOnceAndCanBeFixed) {
    int count = cThread::CpuCount();
    EXPECT_GE(count, 1);
    EXPECT_EQ(cThread::CpuCount(), count);
    cThread::SetCpuCount(3);
    EXPECT_EQ(cThread::CpuCount(), 3);
    // A count of 0 drops the fixed value and brings back the one read from the system.
    cThread::SetCpuCount(0);
    EXPECT_EQ(cThread::CpuCount(), count);
}
