/// Walks of `uni_hash` tables used by the triangle-mesh library: every live node in slot order,
/// and the elements of one key collected before the caller changes the table.
#pragma once

#include "ClassEngine/containers/uni_hash.h"

#include <vector>

/// Calls fn(slot, key, element) for every live node by increasing slot number.
template <class Table, class Fn>
void ForEachSlot(Table& table, const Fn& fn) {
    // A table without nodes has nothing to visit; a scan would make its chain heads, after
    // which its bucket count could no longer be chosen.
    if (table.Blocks.NValues == 0) return;
    hash_context ctx;
    table.start_scan(ctx);
    for (int slot = table.next_i(ctx); slot >= 0; slot = table.next_i(ctx)) fn(slot, *table.key(slot), *table.elem(slot));
}

/// The elements stored under key, in chain order.
template <class T, class K, int NB, int BS>
std::vector<T> ValuesOf(uni_hash<T, K, NB, BS>& table, const K& key) {
    std::vector<T> out;
    hash_context ctx;
    table.start_scan(key, ctx);
    while (const T* v = table.next(ctx)) out.push_back(*v);
    return out;
}
