/// Walks and conversions of the closed rings the mesh keeps per face in its hash tables (vertex
/// and UV-vertex rings alike): the ring as an array, an array as the ring, and each edge.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"

namespace meshrings {

/// The ring without its closing repeat; its length (0 for a face without ring).
template <class Table>
int ToArray(Table& table, unsigned int face, DynArray<unsigned int, 15>& out) {
    out.NValues = 0;
    hash_context ctx;
    table.start_scan(face, ctx);
    while (unsigned int* v = table.next(ctx)) out.Add(*v);
    if (out.NValues > 0) --out.NValues;
    return out.NValues;
}

/// Replaces the face's ring by the array, closed; fewer than 3 entries leave it without ring.
template <class Table>
void FromArray(Table& table, unsigned int face, const DynArray<unsigned int, 15>& in) {
    table.del(face, -1);
    if (in.NValues < 3) return;
    for (int i = 0; i < in.NValues; ++i) table.add(face, in[i]);
    table.add(face, in[0]);
}

/// Replaces the face's ring by the list closed, whatever its length (empty: no ring), so that
/// a face cut below three corners stays for the cleanup to erase.
template <class Table>
void WriteClosed(Table& table, unsigned int face, const DynArray<unsigned int, 15>& in) {
    table.del(face, -1);
    if (in.NValues == 0) return;
    for (int i = 0; i < in.NValues; ++i) table.add(face, in[i]);
    table.add(face, in[0]);
}

/// Every entry stored under the key (a face's closed ring, an edge's faces), in chain order.
template <class Table, class Key>
void Entries(Table& table, Key key, DynArray<unsigned int, 15>& out) {
    out.NValues = 0;
    hash_context ctx;
    table.start_scan(key, ctx);
    while (unsigned int* v = table.next(ctx)) out.Add(*v);
}

/// Calls edge(previous, current) for each consecutive pair of the closed ring.
template <class Table, class F>
void ForEachEdge(Table& table, unsigned int face, F edge) {
    hash_context ctx;
    table.start_scan(face, ctx);
    unsigned int* previous = table.next(ctx);
    while (unsigned int* v = previous != nullptr ? table.next(ctx) : nullptr) {
        edge(*previous, *v);
        previous = v;
    }
}

} // namespace meshrings
