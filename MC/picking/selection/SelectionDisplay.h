/// How a selection shows itself in the surface: the selection value of each pool vertex read
/// into its normal's length (1 + value / 65536), and the weighted centres of the selection.
#pragma once

#include "MC/sculpt/PickedPool.h"
#include "framework/core/cVec3.h"

/// The fully selected value.
constexpr unsigned int kFullSelection = 65536;

/// Sums over the vertex links of a pool: plain (weight o = value / 65536) and peaked
/// (weight o / (o^4 + 0.001)).
struct SelectionSums {
    comms::cVec3 Plain = comms::cVec3::Zero, Peaked = comms::cVec3::Zero;
    double PlainWeight = 0, PeakedWeight = 0;

    comms::cVec3 PlainCentre() const;
    comms::cVec3 PeakedCentre() const;
};

/// A new pool vertex for a surface vertex: at its place, unselected.
inline VLink SelectionLink(const MCVertex& m) { return VLink{m.Pos, m.Pos, m.N, m.N, nullptr, m.Pos, 0}; }
/// Rescales n to unit length (fast inverse square root; a zero vector stays zero), then to `length`.
void SetNormalLength(comms::cVec3& n, double length);
/// For every vertex link of the pool whose vertex still exists in its cell: the vertex normal
/// gets length 1 + value / 65536 and the position joins the sums.
SelectionSums ShowSelection(PickedPool& pool);
/// `v` with `u` combined by sub-mode: 0 larger, 1 removes 2u from the full value, 2 smaller;
/// other sub-modes keep v.
unsigned int CombineSelection(unsigned int v, long long u, int subMode);

/// Calls fn(key) for every cell listed in the pool's cell table.
template <class Fn>
void ForEachPoolCell(PickedPool& pool, const Fn& fn) {
    auto& cells = pool.TouchedCells;
    // A table that never held a cell has no chain heads; a scan would make them.
    if (cells.Heads == nullptr) return;
    hash_context ctx;
    cells.start_scan(ctx);
    for (int n = cells.next_i(ctx); n >= 0; n = cells.next_i(ctx)) fn(*cells.key(n));
}
