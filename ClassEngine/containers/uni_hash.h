/// `uni_hash<T, K, NB, BS>`: the chained hash multimap from keys K to elements T. The bucket
/// count is fixed (never rehashed); nodes come from blocks of BS that are kept until a reset,
/// each node has a permanent number (block position x BS + slot), and freed nodes are reused
/// last in, first out. Key types supply `uni_hash_value` and `==` (UniHashKeys.h). Operations
/// that would need memory they cannot get return null (or -1) and change nothing.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"

/// Scan cursor of `uni_hash::start_scan` / `next`; lives on the caller's stack for one scan.
struct hash_context {
    void* Node = nullptr;   // next node of a key scan
    bool ScanAll = false;   // true for a scan of the whole table
    int Position = 0;       // next node number a whole-table scan examines
};

template <class T, class K, int NB, int BS>
class uni_hash {
public:
    // The number sits next to the key so that it fills the key's padding (a 12-byte key with a
    // pointer element takes 32 bytes rather than 40).
    struct temp_s {
        K key;
        int index;     // node number when in use, its complement (negative) when free
        T elem;
        temp_s* next;  // following node of the same chain, null at its end
    };

    /// Bucket count; an owner may change it while the chain heads do not exist yet.
    int NBuckets = NB;
    // Chain heads, made by the first insertion. Lookups never make them, so several threads may
    // read a table nobody has filled.
    temp_s** Heads = nullptr;
    // The last node of each chain (null for an empty one), made in one block with the heads: an
    // append links behind it without a walk, whatever the order of the keys. The tails go with
    // the heads they were made with (`TailsOf`); an owner that links its chains into heads of
    // its own (a volume's growing cell table) gets appends that walk the chain instead.
    temp_s** Tails = nullptr;
    temp_s** TailsOf = nullptr;
    DynArray<temp_s*, 15> Blocks;        // allocation blocks in the order obtained
    DynArray<temp_s*, 15> FreeNodes;     // free nodes; the last is handed out next
    T DefElem{};                         // element of the nodes that get/get_i create

    uni_hash() = default;
    ~uni_hash() { reset(); }
    uni_hash(const uni_hash&) = delete;
    uni_hash& operator=(const uni_hash&) = delete;

    // Nodes, insertion, lookup, deletion.

    /// Releases all blocks, both lists and the chain heads; the bucket count stays.
    void reset();
    /// Creates the chain heads if needed; false when they cannot be had.
    bool _check_table();
    /// Takes a node from the pool, marked in use but linked nowhere; null without memory.
    temp_s* _get_temp_s();
    /// Inserts (key, elem) at the end of the key's chain; returns the stored element.
    T* add(K key, const T& elem) { temp_s* n = Append(key, elem); return n ? &n->elem : nullptr; }
    /// As `add`, but the node becomes the first of its chain.
    T* add_quick(K key, const T& elem);
    /// As `add`, returning the new node's number (-1 on failure).
    int add_i(K key, const T& elem) { temp_s* n = Append(key, elem); return n ? n->index : -1; }
    /// Overwrites the element of the first node with this key, or inserts as `add`.
    T* add_once(K key, const T& elem);
    /// Returns the node holding this key and an equal element, or inserts as `add`.
    T* add_uniq(K key, const T& elem);
    /// The n-th node (from 0, chain order; n <= 0 is the first) with this key. When there is
    /// none: null, or with `create` one new node holding `DefElem`.
    T* get(K key, int n, bool create) { temp_s* f = Get(key, n, create); return f ? &f->elem : nullptr; }
    /// As `get`, returning the node's number or -1.
    int get_i(K key, int n, bool create) { temp_s* f = Get(key, n, create); return f ? f->index : -1; }
    T* operator[](K key) { return get(key, 0, false); }
    /// Deletes the n-th node with this key, or every one for n < 0; true when one went.
    bool del(K key, int n);
    /// Deletes the first node with this key and an equal element; true when found.
    bool del_elm(K key, const T& elem);
    /// Number of nodes with this key.
    int size(K key);

    // Scans, resets and the flat dump.

    /// Prepares a scan of every node in use, in ascending node number.
    void start_scan(hash_context& ctx);
    /// Prepares a scan of the nodes with this key, in chain order.
    void start_scan(K key, hash_context& ctx);
    /// Element of the next node of the scan, or null when it is over. The node just returned
    /// may be deleted during the scan.
    T* next(hash_context& ctx) { temp_s* n = Next(ctx); return n ? &n->elem : nullptr; }
    /// As `next`, returning the node's number or -1.
    int next_i(hash_context& ctx) { temp_s* n = Next(ctx); return n ? n->index : -1; }
    /// Element (key) of node `number`; null when the node is free or was never allocated.
    T* elem(int number) { temp_s* n = Node(number); return n ? &n->elem : nullptr; }
    K* key(int number) { temp_s* n = Node(number); return n ? &n->key : nullptr; }
    /// Frees every node and empties every chain, keeping all memory; numbering restarts at 0.
    void fast_reset();
    /// Empties the table: releases everything past 4 blocks, else clears like `fast_reset`,
    /// touching only the buckets that held nodes when they are few.
    void optimal_reset();
    /// Number of the node that the next insertion takes (-1 without memory).
    int get_free_idx();
    /// Writes the flat dump (node count, then key and element of every node in bucket and
    /// chain order) into a new[] buffer stored in *out; returns its size, or 0 (and null) when
    /// the buffer cannot be had.
    int simple_serialize(unsigned char** out);
    /// Replaces the content by the nodes of a dump of `size` bytes whose elements take
    /// `elem_size` bytes (0: the element's size). Returns the bytes consumed, or 0 with the
    /// table unchanged when the dump is damaged (count beyond the buffer, element wider than
    /// T) or the memory cannot be had.
    int simple_unserialize(const unsigned char* data, int elem_size, int size);
    /// Walks every chain and reports anomalies through `SmartAssert`; changes nothing.
    void self_test();

private:
    unsigned int Bucket(const K& k) const { return uni_hash_value(k) % static_cast<unsigned int>(NBuckets); }
    /// The tails of the current heads, or null when the heads are not the table's own.
    temp_s** LiveTails() const { return Heads != nullptr && Heads == TailsOf ? Tails : nullptr; }
    temp_s* NewNode(const K& k, const T& e);
    temp_s* Append(const K& k, const T& e);
    temp_s* Get(const K& k, int n, bool create);
    temp_s* Find(const K& k);
    temp_s* Next(hash_context& ctx);
    temp_s* Node(int number) const;
    void Release(temp_s* node);
    // Takes `node` out of bucket b's chain, where it follows `previous` (null: it is the head),
    // and frees it.
    void Unlink(unsigned int b, temp_s* previous, temp_s* node);
    // Rebuilds the free list from every block so that node 0 is handed out first; calls
    // `wasUsed` for each node that was in use.
    template <class F>
    void FreeAll(F wasUsed);
    void SwapWith(uni_hash& other);
};

#include "ClassEngine/containers/uni_hashImpl.h"
