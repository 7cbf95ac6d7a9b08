/// `VolumeBitSet`: a sparse set of cells stored as 32-bit words of 32 cells of one row, keyed by
/// (x >> 5, y, z). Volume operations collect the cells they touch in it.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"

/// Key of one word: the row (x >> 5, y, z).
struct VolumeBitSetKey {
    int x, y, z;
};
inline unsigned int uni_hash_value(const VolumeBitSetKey& k) {
    return static_cast<unsigned int>(k.x) + 256u * static_cast<unsigned int>(k.y) +
           1048576u * static_cast<unsigned int>(k.z);
}
inline bool operator==(const VolumeBitSetKey& a, const VolumeBitSetKey& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class VolumeBitSet {
public:
    explicit VolumeBitSet(int buckets = 42589) { Words.NBuckets = buckets; }

    /// Sets or clears the bit of cell p; the word is created in both cases. False when out of memory.
    bool set(tri_DWORD const& p, bool on);
    bool get(tri_DWORD p);
    int count();
    /// Releases all storage; the set allocates again on next use.
    void clear() { Words.reset(); }
    /// Sets in `out` (another set) the 27 cells around every cell of this set.
    void expand(VolumeBitSet& out);
    /// Appends every member to `out` in order of increasing z, then y, then x; false when
    /// memory ran out.
    bool list(DynArray<tri_DWORD, 15>& out);

private:
    static VolumeBitSetKey KeyOf(const tri_DWORD& p) { return VolumeBitSetKey{p.x >> 5, p.y, p.z}; }

    uni_hash<unsigned int, VolumeBitSetKey, 42589, 256> Words;
};
