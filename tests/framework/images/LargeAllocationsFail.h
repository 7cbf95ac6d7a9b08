/// While alive, every allocation of a given size or more fails as if memory had run out, so
/// readers can be shown to refuse, not crash, when a buffer a file asks for cannot be had. The
/// allocator's own out-of-memory report stays headless meanwhile: no box, no save, and no
/// text lookup (which would record its ID in the data folder's text file).
#pragma once

#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"

namespace imagetest {

class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(int bytes)
        : box(comms::cCoreHooks::MessageBox), text(comms::cCoreHooks::Text), save(comms::cCoreHooks::CrashSave) {
        comms::cCoreHooks::MessageBox = nullptr;
        comms::cCoreHooks::Text = nullptr;
        comms::cCoreHooks::CrashSave = nullptr;
        s_Limit = bytes;
        ExMallocFail = [](int size) { return size >= s_Limit; };
    }
    ~LargeAllocationsFail() {
        ExMallocFail = nullptr;
        comms::cCoreHooks::MessageBox = box;
        comms::cCoreHooks::Text = text;
        comms::cCoreHooks::CrashSave = save;
    }
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;

private:
    static inline int s_Limit = 0;
    comms::cCoreHooks::MessageBoxFn box;
    comms::cCoreHooks::TextFn text;
    comms::cCoreHooks::CrashSaveFn save;
};

} // namespace imagetest
