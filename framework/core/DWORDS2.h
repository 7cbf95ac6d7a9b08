/// `DWORDS2`, a pair of unsigned 32-bit words; as an edge key the smaller index comes first.
#pragma once

#include <utility>

struct DWORDS2 {
    unsigned int a, b;

    /// Orders the pair so that a <= b (unsigned comparison).
    void sort() {
        if (b < a) std::swap(a, b);
    }
};
