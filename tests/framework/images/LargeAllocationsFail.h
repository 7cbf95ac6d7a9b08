/// While alive, every allocation of a given size or more fails as if memory had run out, so
/// readers can be shown to refuse, not crash, when a buffer a file asks for cannot be had.
#pragma once

#include "framework/core/ExMalloc.h"

namespace imagetest {

class LargeAllocationsFail {
public:
    explicit LargeAllocationsFail(int bytes) {
        s_Limit = bytes;
        ExMallocFail = [](int size) { return size >= s_Limit; };
    }
    ~LargeAllocationsFail() { ExMallocFail = nullptr; }
    LargeAllocationsFail(const LargeAllocationsFail&) = delete;
    LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;

private:
    static inline int s_Limit = 0;
};

} // namespace imagetest
