/// `comms::cHash`, a small index hash: per key the first entry index, per entry the next one
/// with the same key (-1 ends a chain). The arrays are filled by the user; the table only
/// allocates, grows and measures them, and generates keys.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cHash {
public:
    /// The shared -1 at which `heads` and `links` point while the table owns no arrays, so they
    /// are never null.
    static int INVALID_INDEX;

    int* heads;
    int* links;
    /// Number of keys, expected to be a power of two (not checked).
    int headCount;
    int linkCount;
    /// `ResizeIndex` rounds sizes up to a multiple of it.
    int linkGranularity;
    int keyMask;
    /// 0 while no arrays are allocated, -1 after `Allocate`.
    int accessMask;

    /// 1024 keys and 1024 entry slots, nothing allocated.
    cHash() : cHash(1024, 1024) {}
    cHash(int headCount, int linkCount) : heads(&INVALID_INDEX), links(&INVALID_INDEX) { Init(headCount, linkCount); }
    ~cHash() { Free(); }
    cHash(const cHash&) = delete;
    cHash& operator=(const cHash&) = delete;

    /// Frees any arrays and records the sizes without allocating anything.
    void Init(int headCount, int linkCount);
    /// Frees, then allocates both arrays filled with -1. When memory runs out (or a count is 0
    /// or less) the table stays without arrays and returns false.
    bool Allocate(int headCount, int linkCount);
    void Free();
    /// Grows the entry slots to at least newCount, rounded up to the granularity, keeping the
    /// old links and setting the new ones to -1. False, with nothing changed, when memory runs
    /// out.
    bool ResizeIndex(int newCount);

    /// The sum of the truncated coordinates, masked.
    int GenerateKey(const cVec3& p) const;
    /// Sum of character i (signed) times (119 + i), masked; `lower` folds A-Z. 0 for null.
    int GenerateKey(const char* text, bool lower) const;
    /// Evenness of the chain lengths in per cent: 100 for a perfectly even table (or an empty
    /// one), lower for uneven ones, negative for extreme clustering.
    int CalcSpread() const;

private:
    bool Owns(const int* array) const { return array && array != &INVALID_INDEX; }
};

} // namespace comms
