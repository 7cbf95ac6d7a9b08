/*
 * Manages the two index arrays of a chained hash and computes keys for them. A table is either
 * without arrays, with both pointers at the shared `INVALID_INDEX`, or owns the arrays that
 * `Allocate` made; `Owns` tells the states apart before anything is freed or copied. Keys are
 * masked with `keyMask`, which follows the head count.
 */
#include "framework/core/cHash.h"

#include "framework/core/ExMalloc.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace comms {

int cHash::INVALID_INDEX = -1;

namespace {

// An array of `count` ints filled with -1, or null.
int* NewIndexArray(int count) {
    // The upper limit keeps the byte count computed below within an int.
    if (count <= 0 || count > INT_MAX / static_cast<int>(sizeof(int))) return nullptr;
    int* a = static_cast<int*>(_ExMalloc(count * static_cast<int>(sizeof(int))));
    if (a) {
        for (int i = 0; i < count; i++) a[i] = -1;
    }
    return a;
}

} // namespace

void cHash::Init(int heads_, int links_) {
    Free();
    headCount = heads_;
    linkCount = links_;
    heads = &INVALID_INDEX;
    links = &INVALID_INDEX;
    linkGranularity = 1024;
    // With 1024 heads the mask is 1023, which keeps the low ten bits of a sum.
    keyMask = headCount - 1;
    // An index ANDed with 0 becomes 0, the one valid index into the shared -1.
    accessMask = 0;
}

bool cHash::Allocate(int heads_, int links_) {
    Free();
    headCount = heads_;
    linkCount = links_;
    keyMask = headCount - 1;
    int* h = NewIndexArray(heads_);
    int* l = NewIndexArray(links_);
    // Both arrays must exist before either is stored, so the table never owns just one of them.
    if (!h || !l) {
        _ExFree(h);
        _ExFree(l);
        return false;
    }
    heads = h;
    links = l;
    accessMask = -1;
    return true;
}

void cHash::Free() {
    if (Owns(heads)) _ExFree(heads);
    if (Owns(links)) _ExFree(links);
    heads = &INVALID_INDEX;
    links = &INVALID_INDEX;
    accessMask = 0;
}

bool cHash::ResizeIndex(int newCount) {
    if (linkCount >= newCount) return true;
    const int g = linkGranularity > 0 ? linkGranularity : 1;
    // Rounds up in 64 bits: 1025 with granularity 1024 gives 2048.
    const long long rounded = (static_cast<long long>(newCount) + g - 1) / g * g;
    if (rounded > INT_MAX) return false;
    const int size = static_cast<int>(rounded);
    // Without arrays only the size is recorded.
    if (Owns(links)) {
        int* grown = NewIndexArray(size);
        if (!grown) return false;
        for (int i = 0; i < linkCount; i++) grown[i] = links[i];
        _ExFree(links);
        links = grown;
    }
    linkCount = size;
    return true;
}

int cHash::GenerateKey(const cVec3& p) const {
    // Unsigned sums wrap instead of overflowing.
    const unsigned int sum = static_cast<unsigned int>(static_cast<int>(p.x)) +
                             static_cast<unsigned int>(static_cast<int>(p.y)) +
                             static_cast<unsigned int>(static_cast<int>(p.z));
    return static_cast<int>(sum) & keyMask;
}

int cHash::GenerateKey(const char* text, bool lower) const {
    if (!text) return 0;
    unsigned int sum = 0;
    for (unsigned int i = 0; text[i]; i++) {
        // The signed cast gives characters above 127 the same key whether plain char is signed or
        // not.
        signed char c = static_cast<signed char>(text[i]);
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<signed char>(c - 'A' + 'a');
        // "ab" gives 97 * 119 + 98 * 120 = 23303, which mask 1023 turns into 775.
        sum += static_cast<unsigned int>(static_cast<int>(c)) * (119u + i);
    }
    return static_cast<int>(sum) & keyMask;
}

int cHash::CalcSpread() const {
    if (!Owns(heads) || headCount <= 0) return 100;
    // Chains are followed only through existing slots and at most linkCount steps, so a
    // damaged table cannot send the count out of bounds or round a cycle forever.
    auto chainLength = [this](int k) {
        long long n = 0;
        for (int i = heads[k]; i >= 0 && i < linkCount && n <= linkCount; i = Owns(links) ? links[i] : -1) n++;
        return n;
    };
    long long total = 0;
    for (int k = 0; k < headCount; k++) total += chainLength(k);
    if (total <= 1) return 100;
    const long long avg = total / headCount;
    long long error = 0;
    for (int k = 0; k < headCount; k++) {
        const long long d = std::llabs(chainLength(k) - avg);
        // A deviation of one entry is free. Chains of 4, 0, 0 and 0 average 1, the error is 2, and
        // the result is 100 - 200 / 4 = 50.
        if (d > 1) error += d - 1;
    }
    return static_cast<int>(100 - error * 100 / total);
}

} // namespace comms
