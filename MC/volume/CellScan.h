/// `ForEachCell`: visits every cell of a volume's cell table in storage order. The visitor may
/// write the cells it is given, but must not add or remove cells of the same table.
#pragma once

#include "MC/volume/VolumeObject.h"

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
        VolumeCell* cell = *v.Cells.elem(number);
        if (cell != nullptr) fn(*v.Cells.key(number), cell);
    }
}
