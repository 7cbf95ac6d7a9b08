/// Counts of a `uni_hash` read from its node blocks, without touching its buckets.
#pragma once

#include "ClassEngine/containers/uni_hash.h"

/// Node numbers in use lie below this bound.
template <class T, class K, int NB, int BS>
int NodeBound(const uni_hash<T, K, NB, BS>& table) {
    return table.Blocks.NValues * BS;
}

/// The number of entries held.
template <class T, class K, int NB, int BS>
int EntryCount(const uni_hash<T, K, NB, BS>& table) {
    return table.Blocks.NValues * BS - table.FreeNodes.NValues;
}
