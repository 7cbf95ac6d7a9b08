/// `Hash<T, NB, M>`: an indexed set. Distinct values get dense entry numbers 0, 1, 2, ... in
/// the order of first addition and are found again through NB chains whose heads live in the
/// object; the entry array starts with M slots and grows by half. Entries are never removed.
/// T provides `unsigned hash() const`, `bool copy(const T&)` (false when it could not take
/// memory), `==`, and a move assignment that hands over what the value owns.
#pragma once

#include "framework/core/ExMalloc.h"

#include <climits>
#include <cstdint>
#include <new>
#include <utility>

template <class T, int NB, int M>
class Hash {
public:
    struct Entry {
        T value{};
        // Null at the end of a chain; all bits set in a slot never used.
        Entry* next = reinterpret_cast<Entry*>(~std::uintptr_t(0));
    };

    Entry* m_pEntries = nullptr;  // entry slots; entries 0 .. m_NEntries - 1 are in use
    int m_Capacity = 0;
    int m_NEntries = 0;
    Entry* m_Heads[NB] = {};      // newest entry of each chain

    Hash();
    virtual ~Hash();
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    /// Entry number of the value equal to v, adding a copy of v when there is none; -1 when the
    /// memory for a new entry cannot be had.
    int add(const T& v);
    /// Walks the chain from `start`; the number of the first entry equal to v, or -1.
    int LocateEntry(const Entry& start, const T& v) const;
    /// Number of the entry equal to v, or -1.
    int find(const T& v) const {
        const Entry* head = m_Heads[Chain(v)];
        return head != nullptr ? LocateEntry(*head, v) : -1;
    }
    /// Hands out the next free slot, growing the array when all are in use; null when the
    /// larger array cannot be had.
    Entry* AllocEntry();
    /// Entry i; null (after a debug report) outside 0 .. m_NEntries - 1.
    Entry* elem(int i);

private:
    static unsigned int Chain(const T& v) { return v.hash() % static_cast<unsigned int>(NB); }
};

template <class T, int NB, int M>
Hash<T, NB, M>::Hash() : m_pEntries(new (std::nothrow) Entry[M]) {
    if (m_pEntries != nullptr) m_Capacity = M;
}

template <class T, int NB, int M>
Hash<T, NB, M>::~Hash() {
    delete[] m_pEntries;
    m_pEntries = nullptr;
    m_Capacity = 0;
}

template <class T, int NB, int M>
int Hash<T, NB, M>::add(const T& v) {
    Entry*& head = m_Heads[Chain(v)];
    if (head != nullptr) {
        const int found = LocateEntry(*head, v);
        if (found >= 0) return found;
    }
    Entry* entry = AllocEntry();
    if (entry == nullptr) return -1;
    if (!entry->value.copy(v)) {
        // Give the slot back as it was handed out: the set looks as before.
        --m_NEntries;
        *entry = Entry{};
        return -1;
    }
    entry->next = head;
    head = entry;
    return static_cast<int>(entry - m_pEntries);
}

template <class T, int NB, int M>
int Hash<T, NB, M>::LocateEntry(const Entry& start, const T& v) const {
    for (const Entry* e = &start; e != nullptr; e = e->next) {
        if (e->value == v) return static_cast<int>(e - m_pEntries);
    }
    return -1;
}

template <class T, int NB, int M>
typename Hash<T, NB, M>::Entry* Hash<T, NB, M>::AllocEntry() {
    if (m_NEntries == m_Capacity) {
        // A set whose first array could not be had starts again from M slots.
        const long long capacity = m_Capacity > 0 ? static_cast<long long>(m_Capacity) + m_Capacity / 2 : M;
        if (capacity > INT_MAX / static_cast<long long>(sizeof(Entry))) return nullptr;
        Entry* fresh = new (std::nothrow) Entry[capacity];
        if (fresh == nullptr) return nullptr;
        auto moved = [&](Entry* old) { return old != nullptr ? fresh + (old - m_pEntries) : nullptr; };
        for (int i = 0; i < m_NEntries; ++i) {
            fresh[i].value = std::move(m_pEntries[i].value);
            fresh[i].next = moved(m_pEntries[i].next);
        }
        for (Entry*& head : m_Heads) head = moved(head);
        delete[] m_pEntries;
        m_pEntries = fresh;
        m_Capacity = static_cast<int>(capacity);
    }
    return &m_pEntries[m_NEntries++];
}

template <class T, int NB, int M>
typename Hash<T, NB, M>::Entry* Hash<T, NB, M>::elem(int i) {
    if (!(i >= 0 && i < m_NEntries)) {
        SmartAssert("ClassEngine/khash", 73, "idx >= 0 && idx < m_NEntries");
        return nullptr;
    }
    return &m_pEntries[i];
}
