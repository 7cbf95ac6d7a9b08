/// `ForEachCell`: visits every cell of a volume's cell table in storage order. A visitor that
/// takes `const VolumeCell*` reads (a uniform cell without a record is its volume's shared
/// record then); one that takes `VolumeCell*` may write the cells it is given, and a uniform cell
/// without a record gets one first. Neither may add or remove cells of the same table.
#pragma once

#include "MC/volume/VolumeObject.h"

#include <type_traits>

/// Calls fn(key, cell) for every present cell of v.
template <class Fn>
void ForEachCell(VolumeObject& v, const Fn& fn) {
    // A table without nodes has nothing to visit; starting a scan would make its chain heads.
    if (v.Cells.Blocks.NValues == 0) return;
    hash_context ctx;
    v.Cells.start_scan(ctx);
    while (true) {
        const int number = v.Cells.next_i(ctx);
        if (number < 0) break;
        if constexpr (std::is_invocable_v<const Fn&, const tri_DWORD&, const VolumeCell*>) {
            if (const VolumeCell* cell = v.ReadSlot(v.Cells.elem(number))) fn(*v.Cells.key(number), cell);
        } else {
            if (VolumeCell* cell = v.WriteSlot(v.Cells.elem(number))) fn(*v.Cells.key(number), cell);
        }
    }
}
