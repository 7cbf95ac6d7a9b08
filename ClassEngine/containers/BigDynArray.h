/// `BigDynArray<T, G, C>`: a growable array for very large counts whose elements never move:
/// element i lives in chunk i / C at slot i % C, chunks are reached through a table of chunk
/// pointers, and growth only adds chunks (and, rarely, a longer table). Element addresses stay
/// valid until `Clear`.
#pragma once

#include "ClassEngine/containers/BlockSize.h"
#include "framework/core/ExMalloc.h"

#include <algorithm>
#include <cstring>

template <class T, int G, int C>
class BigDynArray {
public:
    T** Chunks = nullptr;  // table of chunk pointers; slots beyond the allocated chunks are null
    int NValues = 0;       // elements in use
    int MaxValues = 0;     // allocated chunks x C
    int NSlots = 0;        // slots in the chunk table

    BigDynArray() = default;
    ~BigDynArray() { Clear(); }
    BigDynArray(const BigDynArray&) = delete;
    BigDynArray& operator=(const BigDynArray&) = delete;

    /// Appends n copies of v; returns the index of the last one, or -1 with nothing appended
    /// when the memory cannot be had (chunks obtained on the way stay, unused).
    int Add(const T& v, int n);
    T& operator[](int i) { return Chunks[i / C][i % C]; }
    const T& operator[](int i) const { return Chunks[i / C][i % C]; }
    /// Releases every chunk and the table; all fields zero.
    void Clear();

private:
    // Adds the chunks (and table slots) that a count of `count` elements reaches.
    bool GrowFor(int count);
};

template <class T, int G, int C>
int BigDynArray<T, G, C>::Add(const T& v, int n) {
    const int before = NValues;
    for (int k = 0; k < n; ++k) {
        if (NValues + 1 >= MaxValues && !GrowFor(NValues + 1)) {
            NValues = before;
            return -1;
        }
        std::memcpy(static_cast<void*>(&Chunks[NValues / C][NValues % C]), static_cast<const void*>(&v), sizeof(T));
        ++NValues;
    }
    return NValues - 1;
}

template <class T, int G, int C>
bool BigDynArray<T, G, C>::GrowFor(int count) {
    const int k = count / C;
    const int needed = k + 1;
    if (static_cast<long long>(needed) * C > INT_MAX) return false;
    if (needed >= NSlots) {
        const long long length = std::max<long long>(k + 2, static_cast<long long>(NSlots) + 512);
        if (!BlockSizeFits(length, sizeof(T*))) return false;
        T** table = static_cast<T**>(_ExMalloc(static_cast<int>(length * static_cast<long long>(sizeof(T*)))));
        if (table == nullptr) return false;
        std::memset(table, 0, static_cast<std::size_t>(length) * sizeof(T*));
        if (Chunks != nullptr) {
            std::memcpy(table, Chunks, static_cast<std::size_t>(NSlots) * sizeof(T*));
            _ExFree(Chunks);
        }
        Chunks = table;
        NSlots = static_cast<int>(length);
    }
    for (int chunk = MaxValues / C; chunk < needed; ++chunk) {
        T* block = static_cast<T*>(_ExMalloc(static_cast<int>(C * sizeof(T))));
        if (block == nullptr) {
            MaxValues = chunk * C;
            return false;
        }
        Chunks[chunk] = block;
    }
    MaxValues = needed * C;
    return true;
}

template <class T, int G, int C>
void BigDynArray<T, G, C>::Clear() {
    for (int i = 0; i < NSlots; ++i) _ExFree(Chunks[i]);
    _ExFree(Chunks);
    Chunks = nullptr;
    NValues = 0;
    MaxValues = 0;
    NSlots = 0;
}
