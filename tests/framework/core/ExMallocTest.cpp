/*
 * Tests the counting allocator and what it does when memory runs out. The counting tests compare
 * PtrCount before and after a few calls. The out-of-memory tests run in a child process, because
 * the warning comes on the first failure only and nothing here resets that. There
 * InstallObservingHooks must come first: it makes one request size fail and has the log, box and
 * save hooks write into g_seen. The lambda then makes requests, reads g_seen and returns a text
 * that is empty when all is well.
 */
#include "framework/core/ExMalloc.h"

#include "framework/core/CoreHooks.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// The expected log texts spell this number out, so a change here must be made there too.
constexpr int kDoomed = 777777;  // the request size the tests make fail

// Refuses one exact size, so the strings that the tests and hooks build in the child still get
// their memory.
bool FailDoomed(int size) { return size == kDoomed; }

// What the out-of-memory path did, seen through the hooks it calls.
struct Observed {
    std::string log;
    int logLines = 0;
    std::string boxText, boxCaption;
    int boxFlags = -1;
    int boxes = 0;
    int saves = 0;
};
Observed g_seen;

void InstallObservingHooks() {
    g_seen = Observed();
    comms::cCoreHooks::Log = [](const char* text) { g_seen.log = text; ++g_seen.logLines; };
    comms::cCoreHooks::MessageBox = [](const char* text, const char* caption, int flags) {
        g_seen.boxText = text;
        g_seen.boxCaption = caption;
        g_seen.boxFlags = flags;
        ++g_seen.boxes;
        return 1;
    };
    comms::cCoreHooks::CrashSave = [] { ++g_seen.saves; };
    ExMallocFail = FailDoomed;
}

// Gives an empty string on a match, so results can be chained with +. Mismatch("boxes", 2, 1)
// gives "boxes: got 2, want 1".
std::string Mismatch(const char* what, long long got, long long want) {
    if (got == want) return "";
    return std::string(what) + ": got " + std::to_string(got) + ", want " + std::to_string(want);
}

// With PtrCount at 10, the two allocations make it 12, freeing null leaves it and freeing a makes
// it 11. Freeing zero ends at 10, or at 11 if malloc(0) gave null: that call was counted, but
// there is no block to free.
TEST(ExMalloc, CountsEveryCallAndEveryRealFree) {
    int before = PtrCount;
    void* a = _ExMalloc(16);
    void* zero = _ExMalloc(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PtrCount, before + 2);
    _ExFree(nullptr);
    EXPECT_EQ(PtrCount, before + 2);
    _ExFree(a);
    _ExFree(zero);  // what malloc(0) gave back, possibly null
    EXPECT_EQ(PtrCount, before + (zero == nullptr ? 1 : 0));
}

TEST(ExMalloc, BlocksAreUsableAndReallocKeepsTheContents) {
    char* block = static_cast<char*>(_ExMalloc(8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "abcdefg", 8);
    block = static_cast<char*>(_ExRealloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "abcdefg");
    _ExFree(block);
    void* fresh = _ExRealloc(nullptr, 32);
    EXPECT_NE(fresh, nullptr);
    _ExFree(fresh);
}

TEST(ExMalloc, CallocGivesZeroedCountedBlocks) {
    const int before = PtrCount;
    // Large enough to come as fresh pages, small enough to be reused from the heap: both zeroed.
    for (int bytes : {1 << 24, 64}) {
        unsigned char* block = static_cast<unsigned char*>(_ExCalloc(bytes / 8, 8));
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(PtrCount, before + 1);
        bool zero = true;
        // Sampling every 61st byte keeps the 16 MiB case short, but the steps can miss the end.
        // For 64 bytes i takes 0 and 61, and byte 63 is left to the check below.
        for (int i = 0; i < bytes; i += 61) zero = zero && block[i] == 0;
        EXPECT_TRUE(zero && block[bytes - 1] == 0) << bytes;
        std::memset(block, 0xAB, static_cast<std::size_t>(bytes));
        _ExFree(block);
        EXPECT_EQ(PtrCount, before);
    }
}

TEST(ExMalloc, GlobalNewGoesThroughTheCounter) {
    int before = PtrCount;
    // A new-expression whose block is deleted unseen may be left out by the compiler: these
    // blocks are kept where it cannot see.
    int* volatile one = new int(5);
    int* volatile many = new (std::nothrow) int[10];
    EXPECT_EQ(PtrCount, before + 2);
    delete one;
    delete[] many;
    EXPECT_EQ(PtrCount, before);
}

TEST(ExMallocOutOfMemory, FirstFailureWarnsOnceAndLaterOnesAreSilent) {
    RunInChild([] {
        InstallObservingHooks();
        if (_ExMalloc(kDoomed) != nullptr) return std::string("first doomed request succeeded");
        std::string failure;
        if (g_seen.log != "Out of memory, requested 777777 bytes") return "log: " + g_seen.log;
        failure += Mismatch("log lines", g_seen.logLines, 1);
        if (g_seen.boxText != "OUT_OFMEM" || g_seen.boxCaption != "FATAL_ERROR") {
            return "box: " + g_seen.boxText + " / " + g_seen.boxCaption;
        }
        failure += Mismatch("box flags", g_seen.boxFlags, 1);
        failure += Mismatch("crash saves", g_seen.saves, 1);

        // The counter is checked on the second failure because the first also runs the log hook,
        // whose string copy goes through the counted operator new. A failed request still adds
        // one, though there is no block to free later.
        int before = PtrCount;
        if (_ExMalloc(kDoomed) != nullptr) return std::string("second doomed request succeeded");
        failure += Mismatch("counter after a failure", PtrCount, before + 1);
        failure += Mismatch("log lines after the second failure", g_seen.logLines, 1);
        failure += Mismatch("boxes after the second failure", g_seen.boxes, 1);
        failure += Mismatch("saves after the second failure", g_seen.saves, 1);
        // Nothing pending for the frame step: the main thread did it all.
        if (_ExShowPendingOutOfMemory()) failure += "a box was left pending";
        return failure;
    });
}

TEST(ExMallocOutOfMemory, OperatorNewReturnsNullInsteadOfThrowing) {
    RunInChild([] {
        InstallObservingHooks();
        // A compiler may take any call it knows as the throwing operator new to give a block,
        // so its result is only looked at through pointers it cannot see through.
        void* (*volatile single)(std::size_t) = &::operator new;
        void* (*volatile array)(std::size_t) = &::operator new[];
        std::string failure;
        if (single(kDoomed) != nullptr) failure += "operator new returned a block; ";
        if (array(kDoomed) != nullptr) failure += "operator new[] returned a block; ";
        char* volatile quiet = new (std::nothrow) char[kDoomed];  // kept, so the request is made
        if (quiet != nullptr) failure += "new (nothrow) returned a block; ";
        return failure + Mismatch("warnings", g_seen.logLines, 1);
    });
}

TEST(ExMallocOutOfMemory, RequestsBeyondTheIntRangeFail) {
    RunInChild([] {
        InstallObservingHooks();
        // FailDoomed does not match -5, so this request has to be refused without its help. It
        // also uses up the one warning, so the larger sizes below are judged by their result
        // alone.
        if (_ExMalloc(-5) != nullptr) return std::string("a negative request succeeded");
        if (g_seen.log != "Out of memory, requested -5 bytes") return "log: " + g_seen.log;
        // Sizes that would wrap to a negative int, or (where size_t is wider than 32 bits) to a
        // small positive one, must not be served.
        std::vector<std::size_t> sizes = {static_cast<std::size_t>(INT_MAX) + 1};
        // 4294967295 + 17 is 4294967312, which cut to 32 bits is 16, a size that would be served.
        // Where size_t has 32 bits the cast itself would give 16, hence the guard. INT_MAX + 1
        // above becomes -2147483648 as an int.
        if (sizeof(std::size_t) > 4) sizes.push_back(static_cast<std::size_t>(static_cast<unsigned long long>(UINT_MAX) + 17));
        for (const std::size_t size : sizes) {
            volatile std::size_t huge = size;
            char* volatile wrapped = new (std::nothrow) char[huge];  // kept, so the request is made
            if (wrapped != nullptr) return "a request of " + std::to_string(size) + " bytes above the int range was served";
        }
        return std::string();
    });
}

TEST(ExMallocOutOfMemory, CallocFailsLikeMallocAndWarnsOnce) {
    RunInChild([] {
        InstallObservingHooks();
        if (_ExCalloc(kDoomed, 1) != nullptr) return std::string("the doomed request succeeded");
        if (g_seen.log != "Out of memory, requested 777777 bytes") return "log: " + g_seen.log;
        std::string failure = Mismatch("boxes", g_seen.boxes, 1) + Mismatch("saves", g_seen.saves, 1);
        // Products beyond the int range and negative factors are refused, silently from now on.
        struct Case {
            int count, size;
        } cases[] = {{65536, 65536}, {INT_MAX, 2}, {-1, 8}, {8, -1}};
        // In 32 bits 65536 * 65536 wraps to 0 and INT_MAX * 2 to -2, so a product cut to an int
        // would hide the overflow. The last two cases put the negative factor first and then
        // second.
        for (const Case& c : cases) {
            if (_ExCalloc(c.count, c.size) != nullptr) failure += "served " + std::to_string(c.count) + " x " + std::to_string(c.size) + "; ";
        }
        return failure + Mismatch("warnings", g_seen.logLines, 1);
    });
}

TEST(ExMallocOutOfMemory, ZeroBytesNeverCountsAsAFailure) {
    RunInChild([] {
        InstallObservingHooks();
        // Replaces FailDoomed, which InstallObservingHooks has just set, so it must come after
        // that call.
        ExMallocFail = [](int) { return true; };  // even malloc(0) "fails"
        // The result is ignored because null is a legal answer to a 0-byte request; it must just
        // not be taken for a failure.
        _ExMalloc(0);
        return Mismatch("warnings for a 0-byte request", g_seen.logLines, 0);
    });
}

TEST(ExMallocOutOfMemory, FailureOnAWorkerLeavesTheBoxAndSaveToTheMainThread) {
    RunInChild([] {
        InstallObservingHooks();
        // Both variables start at the value that would fail the test, so a pass shows that the
        // worker really wrote them.
        void* result = &result;
        bool workerShowed = true;
        std::thread worker([&] {
            result = _ExMalloc(kDoomed);
            workerShowed = _ExShowPendingOutOfMemory();  // not the main thread: must do nothing
        });
        // The worker writes result, workerShowed and g_seen without locks; join makes those writes
        // visible to the reads below.
        worker.join();
        if (result != nullptr) return std::string("the worker's request succeeded");
        std::string failure = Mismatch("log lines", g_seen.logLines, 1);
        failure += Mismatch("boxes on the worker", g_seen.boxes, 0);
        failure += Mismatch("saves on the worker", g_seen.saves, 0);
        if (workerShowed) failure += "the worker showed the pending box; ";

        if (!_ExShowPendingOutOfMemory()) return failure + "the frame step found nothing pending";
        failure += Mismatch("boxes on the main thread", g_seen.boxes, 1);
        failure += Mismatch("saves on the main thread", g_seen.saves, 1);
        if (g_seen.boxText != "OUT_OFMEM") failure += "box text " + g_seen.boxText;
        if (_ExShowPendingOutOfMemory()) failure += "the box was shown twice";
        return failure;
    });
}

TEST(ExMallocOutOfMemory, TwoThreadsFailingTogetherWarnOnce) {
    RunInChild([] {
        InstallObservingHooks();
        // Eight threads could enter this hook at once, so it only counts, atomically. The hook it
        // replaces also assigns a string, which would be a data race.
        comms::cCoreHooks::Log = [](const char*) { __atomic_add_fetch(&g_seen.logLines, 1, __ATOMIC_SEQ_CST); };
        std::thread threads[8];
        for (std::thread& t : threads) {
            t = std::thread([] {
                for (int i = 0; i < 100; ++i) _ExMalloc(kDoomed);
            });
        }
        for (std::thread& t : threads) t.join();
        // The failures were all on workers, so the box has to wait for this call on the main
        // thread. 800 requests failed, and one log line and one box are expected.
        _ExShowPendingOutOfMemory();
        return Mismatch("warnings", g_seen.logLines, 1) + Mismatch("boxes", g_seen.boxes, 1);
    });
}

} // namespace
