/*
 * Keeps a sparse set of cells as 32-bit words in a hash, where one word covers 32 cells along x.
 * Writing creates a missing word, while reading takes a missing word as 32 absent cells. Walks
 * over the whole set follow hash order, so the listing sorts its words first.
 */
#include "MC/volume/VolumeBitSet.h"

#include <algorithm>
#include <vector>

bool VolumeBitSet::set(tri_DWORD const& p, bool on) {
    unsigned int* word = Words.get(KeyOf(p), 0, true);
    if (word == nullptr) return false;
    // The mask also suits negative x: x = -1 has key -1 and bit 31, and -1 * 32 + 31 gives -1
    // back.
    const unsigned int bit = 1u << (static_cast<unsigned int>(p.x) & 31u);
    *word = on ? (*word | bit) : (*word & ~bit);
    return true;
}

bool VolumeBitSet::get(tri_DWORD p) {
    const unsigned int* word = Words.get(KeyOf(p), 0, false);
    return word != nullptr && (*word >> (static_cast<unsigned int>(p.x) & 31u)) & 1u;
}

int VolumeBitSet::count() {
    int total = 0;
    hash_context ctx;
    Words.start_scan(ctx);
    while (const unsigned int* word = Words.next(ctx)) total += __builtin_popcount(*word);
    return total;
}

void VolumeBitSet::expand(VolumeBitSet& out) {
    // Growing into itself would insert words during the scan and grow the new cells again.
    if (&out == this) return;
    hash_context ctx;
    Words.start_scan(ctx);
    while (true) {
        const int number = Words.next_i(ctx);
        if (number < 0) break;
        const unsigned int word = *Words.elem(number);
        const VolumeBitSetKey k = *Words.key(number);
        for (int b = 0; b < 32; ++b) {
            if (!((word >> b) & 1u)) continue;
            const int x = k.x * 32 + b;
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) out.set(tri_DWORD{x + dx, k.y + dy, k.z + dz}, true);
                }
            }
        }
    }
}

bool VolumeBitSet::list(DynArray<tri_DWORD, 15>& out) {
    std::vector<VolumeBitSetKey> rows;
    hash_context ctx;
    Words.start_scan(ctx);
    while (true) {
        const int number = Words.next_i(ctx);
        if (number < 0) break;
        // Clearing bits leaves words of value 0 behind, which hold no member.
        if (*Words.elem(number) != 0) rows.push_back(*Words.key(number));
    }
    std::sort(rows.begin(), rows.end(), [](const VolumeBitSetKey& a, const VolumeBitSetKey& b) {
        return a.z != b.z ? a.z < b.z : a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    for (const VolumeBitSetKey& k : rows) {
        const unsigned int word = *Words.get(k, 0, false);
        for (int b = 0; b < 32; ++b) {
            // On failure the members appended so far stay in the output.
            if (((word >> b) & 1u) != 0 && out.Add(tri_DWORD{k.x * 32 + b, k.y, k.z}) < 0) return false;
        }
    }
    return true;
}
