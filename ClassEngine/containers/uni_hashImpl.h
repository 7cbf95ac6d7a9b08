/// Definitions of the `uni_hash` members; included by uni_hash.h only.
#pragma once

#include "framework/core/ExMalloc.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::reset() {
    for (int b = 0; b < Blocks.NValues; ++b) delete[] Blocks[b];
    Blocks.Clear();
    FreeNodes.Clear();
    _ExFree(Heads);
    Heads = nullptr;
    Tails = TailsOf = nullptr;
}

template <class T, class K, int NB, int BS>
bool uni_hash<T, K, NB, BS>::_check_table() {
    if (Heads != nullptr) return true;
    if (NBuckets <= 0) return false;
    // Zeroed by the system and untouched: a table sized for the largest case pays only for the
    // pages its keys fall in. The tails take the second half.
    Heads = static_cast<temp_s**>(_ExCalloc(NBuckets, static_cast<int>(2 * sizeof(temp_s*))));
    if (Heads == nullptr) return false;
    Tails = Heads + NBuckets;
    TailsOf = Heads;
    return true;
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::_get_temp_s() {
    if (FreeNodes.NValues == 0) {
        const long long total = (static_cast<long long>(Blocks.NValues) + 1) * BS;
        if (total > INT_MAX) return nullptr;
        temp_s* block = new (std::nothrow) temp_s[BS];
        if (block == nullptr) return nullptr;
        // The free list gets room for every node of the table now, so that deleting and
        // resetting never need memory.
        if (Blocks.Add(block) < 0) {
            delete[] block;
            return nullptr;
        }
        if (!FreeNodes.Check(static_cast<int>(total))) {
            --Blocks.NValues;
            delete[] block;
            return nullptr;
        }
        const int first = (Blocks.NValues - 1) * BS;
        for (int s = BS - 1; s >= 0; --s) {
            block[s].index = ~(first + s);
            FreeNodes.Add(&block[s]);
        }
    }
    temp_s* node = FreeNodes.Values[--FreeNodes.NValues];
    node->index = ~node->index;
    if (!(node->index >= 0)) SmartAssert("ClassEngine/unihash", 71, "fv->index>=0");
    return node;
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::NewNode(const K& k, const T& e) {
    if (!_check_table()) return nullptr;
    temp_s* node = _get_temp_s();
    if (node == nullptr) return nullptr;
    node->next = nullptr;
    node->key = k;
    node->elem = e;
    return node;
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::Append(const K& k, const T& e) {
    temp_s* node = NewNode(k, e);
    if (node == nullptr) return nullptr;
    const unsigned int bucket = Bucket(k);
    // Behind the chain's tail at once; the walk only passes nodes that code outside the table
    // linked behind it, or a whole chain that such code started in an empty bucket.
    temp_s** tails = LiveTails();
    temp_s** link = tails != nullptr && tails[bucket] != nullptr ? &tails[bucket]->next : &Heads[bucket];
    while (*link != nullptr) {
        temp_s* el = *link;
        if (el == el->next) {
            // A node linked to itself would make this walk endless: end the chain there.
            SmartAssert("ClassEngine/unihash", 474, "el!=el->next");
            el->next = nullptr;
        }
        link = &el->next;
    }
    *link = node;
    if (tails != nullptr) tails[bucket] = node;
    return node;
}

template <class T, class K, int NB, int BS>
T* uni_hash<T, K, NB, BS>::add_quick(K key, const T& elem) {
    temp_s* node = NewNode(key, elem);
    if (node == nullptr) return nullptr;
    const unsigned int bucket = Bucket(key);
    node->next = Heads[bucket];
    Heads[bucket] = node;
    temp_s** tails = LiveTails();
    if (tails != nullptr && node->next == nullptr) tails[bucket] = node;
    return &node->elem;
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::Find(const K& k) {
    if (Heads == nullptr) return nullptr;
    for (temp_s* n = Heads[Bucket(k)]; n != nullptr; n = n->next) {
        if (n->key == k) return n;
    }
    return nullptr;
}

template <class T, class K, int NB, int BS>
T* uni_hash<T, K, NB, BS>::add_once(K key, const T& elem) {
    if (temp_s* found = Find(key)) {
        found->elem = elem;
        return &found->elem;
    }
    return add(key, elem);
}

template <class T, class K, int NB, int BS>
T* uni_hash<T, K, NB, BS>::add_uniq(K key, const T& elem) {
    if (Heads != nullptr) {
        for (temp_s* n = Heads[Bucket(key)]; n != nullptr; n = n->next) {
            if (n->key == key && n->elem == elem) return &n->elem;
        }
    }
    return add(key, elem);
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::Get(const K& k, int n, bool create) {
    if (Heads != nullptr) {
        for (temp_s* node = Heads[Bucket(k)]; node != nullptr; node = node->next) {
            if (node->key == k && n-- <= 0) return node;
        }
    }
    return create ? Append(k, DefElem) : nullptr;
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::Release(temp_s* node) {
    node->index = ~node->index;
    // Never grows: the free list has room for every node of the table.
    FreeNodes.Add(node);
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::Unlink(unsigned int b, temp_s* previous, temp_s* node) {
    (previous != nullptr ? previous->next : Heads[b]) = node->next;
    temp_s** tails = LiveTails();
    if (tails != nullptr && tails[b] == node) tails[b] = previous;
    Release(node);
}

template <class T, class K, int NB, int BS>
bool uni_hash<T, K, NB, BS>::del(K key, int n) {
    if (Heads == nullptr) return false;
    const bool all = n < 0;
    bool deleted = false;
    const unsigned int b = Bucket(key);
    temp_s* previous = nullptr;
    for (temp_s* node = Heads[b]; node != nullptr;) {
        temp_s* following = node->next;
        if (node->key == key && (all || n-- == 0)) {
            Unlink(b, previous, node);
            if (!all) return true;
            deleted = true;
        } else {
            previous = node;
        }
        node = following;
    }
    return deleted;
}

template <class T, class K, int NB, int BS>
bool uni_hash<T, K, NB, BS>::del_elm(K key, const T& elem) {
    if (Heads == nullptr) return false;
    const unsigned int b = Bucket(key);
    for (temp_s *previous = nullptr, *node = Heads[b]; node != nullptr; previous = node, node = node->next) {
        if (node->key == key && node->elem == elem) {
            Unlink(b, previous, node);
            return true;
        }
    }
    return false;
}

template <class T, class K, int NB, int BS>
int uni_hash<T, K, NB, BS>::size(K key) {
    int count = 0;
    if (Heads != nullptr) {
        for (temp_s* n = Heads[Bucket(key)]; n != nullptr; n = n->next) count += n->key == key;
    }
    return count;
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::start_scan(hash_context& ctx) {
    ctx.Node = nullptr;
    ctx.ScanAll = true;
    ctx.Position = 0;
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::start_scan(K key, hash_context& ctx) {
    ctx.Node = Find(key);
    ctx.ScanAll = false;
    ctx.Position = 0;
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::Next(hash_context& ctx) {
    if (ctx.ScanAll) {
        const long long total = static_cast<long long>(Blocks.NValues) * BS;
        for (long long p = ctx.Position < 0 ? 0 : ctx.Position; p < total; ++p) {
            temp_s* node = &Blocks[static_cast<int>(p / BS)][p % BS];
            if (node->index >= 0) {
                ctx.Position = static_cast<int>(p) + 1;
                return node;
            }
        }
        ctx.Position = static_cast<int>(total);
        return nullptr;
    }
    temp_s* current = static_cast<temp_s*>(ctx.Node);
    if (current == nullptr) return nullptr;
    temp_s* following = current->next;
    while (following != nullptr && !(following->key == current->key)) following = following->next;
    ctx.Node = following;
    return current;
}

template <class T, class K, int NB, int BS>
typename uni_hash<T, K, NB, BS>::temp_s* uni_hash<T, K, NB, BS>::Node(int number) const {
    if (number < 0 || number / BS >= Blocks.NValues) return nullptr;
    temp_s* node = &Blocks[number / BS][number % BS];
    return node->index >= 0 ? node : nullptr;
}

template <class T, class K, int NB, int BS>
template <class F>
void uni_hash<T, K, NB, BS>::FreeAll(F wasUsed) {
    FreeNodes.NValues = 0;
    for (int b = Blocks.NValues - 1; b >= 0; --b) {
        for (int s = BS - 1; s >= 0; --s) {
            temp_s* node = &Blocks[b][s];
            if (node->index >= 0) {
                node->index = ~node->index;
                wasUsed(node);
            }
            FreeNodes.Add(node);
        }
    }
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::fast_reset() {
    FreeAll([](temp_s*) {});
    const std::size_t bytes = sizeof(temp_s*) * static_cast<std::size_t>(NBuckets);
    if (Heads != nullptr) std::memset(static_cast<void*>(Heads), 0, bytes);
    if (temp_s** tails = LiveTails()) std::memset(static_cast<void*>(tails), 0, bytes);
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::optimal_reset() {
    if (Blocks.NValues > 4) {
        reset();
        return;
    }
    const int used = Blocks.NValues * BS - FreeNodes.NValues;
    if (NBuckets / 2 < used) {
        fast_reset();
        return;
    }
    temp_s** tails = LiveTails();
    FreeAll([this, tails](temp_s* node) {
        if (Heads == nullptr) return;
        const unsigned int b = Bucket(node->key);
        Heads[b] = nullptr;
        if (tails != nullptr) tails[b] = nullptr;
    });
}

template <class T, class K, int NB, int BS>
int uni_hash<T, K, NB, BS>::get_free_idx() {
    temp_s* node = _get_temp_s();
    if (node == nullptr) return -1;
    Release(node);
    return ~node->index;
}

template <class T, class K, int NB, int BS>
int uni_hash<T, K, NB, BS>::simple_serialize(unsigned char** out) {
    *out = nullptr;
    long long count = 0;
    if (Heads != nullptr) {
        for (int b = 0; b < NBuckets; ++b) {
            for (temp_s* n = Heads[b]; n != nullptr; n = n->next) ++count;
        }
    }
    constexpr long long kRecord = sizeof(K) + sizeof(T);
    if (!BlockSizeFits(count, kRecord, 4)) return 0;
    const int total = static_cast<int>(4 + count * kRecord);
    unsigned char* buffer = new (std::nothrow) unsigned char[total];
    if (buffer == nullptr) return 0;
    const int n = static_cast<int>(count);
    std::memcpy(buffer, &n, 4);
    unsigned char* at = buffer + 4;
    for (int b = 0; count > 0 && b < NBuckets; ++b) {
        for (temp_s* node = Heads[b]; node != nullptr; node = node->next) {
            std::memcpy(at, static_cast<const void*>(&node->key), sizeof(K));
            std::memcpy(at + sizeof(K), static_cast<const void*>(&node->elem), sizeof(T));
            at += kRecord;
        }
    }
    *out = buffer;
    return total;
}

template <class T, class K, int NB, int BS>
int uni_hash<T, K, NB, BS>::simple_unserialize(const unsigned char* data, int elem_size, int size) {
    if (data == nullptr || size < 4) return 0;
    const long long width = elem_size == 0 ? static_cast<long long>(sizeof(T)) : elem_size;
    if (width < 0 || width > static_cast<long long>(sizeof(T))) return 0;
    int n;
    std::memcpy(&n, data, 4);
    const long long record = static_cast<long long>(sizeof(K)) + width;
    if (n < 0 || 4 + n * record > size) return 0;
    // Built aside, so that a failure half-way leaves the current content as it was.
    uni_hash fresh;
    fresh.NBuckets = NBuckets;
    const unsigned char* at = data + 4;
    for (int i = 0; i < n; ++i, at += record) {
        K k;
        T e{};
        std::memcpy(static_cast<void*>(&k), at, sizeof(K));
        std::memcpy(static_cast<void*>(&e), at + sizeof(K), static_cast<std::size_t>(width));
        if (fresh.add(k, e) == nullptr) return 0;
    }
    SwapWith(fresh);
    return static_cast<int>(4 + n * record);
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::SwapWith(uni_hash& other) {
    std::swap(NBuckets, other.NBuckets);
    std::swap(Heads, other.Heads);
    std::swap(Tails, other.Tails);
    std::swap(TailsOf, other.TailsOf);
    auto swapArrays = [](DynArray<temp_s*, 15>& a, DynArray<temp_s*, 15>& b) {
        std::swap(a.Values, b.Values);
        std::swap(a.NValues, b.NValues);
        std::swap(a.MaxValues, b.MaxValues);
    };
    swapArrays(Blocks, other.Blocks);
    swapArrays(FreeNodes, other.FreeNodes);
}

template <class T, class K, int NB, int BS>
void uni_hash<T, K, NB, BS>::self_test() {
    if (Heads == nullptr) return;
    for (int b = 0; b < NBuckets; ++b) {
        int nn = 512;
        for (temp_s* ts = Heads[b]; ts != nullptr && nn > 0; ts = ts->next, --nn) {
            if (!(ts->index >= 0)) SmartAssert("ClassEngine/unihash", 128, "ts->index>=0");
        }
        if (!(nn > 0)) SmartAssert("ClassEngine/unihash", 131, "nn>0");
    }
}
