/// `DynArray<T, G>`: the growable array of plain elements (moved as raw bytes, never constructed
/// or destroyed). When a required index reaches the capacity, the capacity becomes that index
/// plus half the old capacity plus the slack G (the index plus G from empty). Memory comes from
/// `_ExMalloc`; when it fails the array keeps its contents and the operation reports failure.
#pragma once

#include "ClassEngine/containers/BlockSize.h"
#include "framework/core/ExMalloc.h"

#include <cstring>

template <class T, int G>
class DynArray {
public:
    T* Values = nullptr;  // null exactly when MaxValues is 0
    int NValues = 0;      // elements in use
    int MaxValues = 0;    // elements the storage holds

    DynArray() = default;
    ~DynArray() { Clear(); }
    DynArray(const DynArray&) = delete;             // copies are explicit: CopyArrayTo
    DynArray& operator=(const DynArray&) = delete;

    /// Makes room so that index n exists (capacity > n). False, with nothing changed, when the
    /// memory cannot be had.
    bool Check(int n) { return Grow(n); }

    /// Appends v (which may be an element of this array); returns its index, or -1 on failure.
    int Add(const T& v);
    /// Appends n copies of v; returns the index of the last element (NValues - 1), or -1 with
    /// nothing appended when the memory cannot be had.
    int Add(const T& v, int n);
    /// Appends n elements copied from src; false (nothing appended) for n < 0 or on failure.
    bool AddValues(const T* src, int n);
    /// Appends v unless an element with the same bytes is present; true when appended.
    bool AddOnce(T v) { return find(v) < 0 && Add(v) >= 0; }
    /// Index of the first element with the same bytes as v, or -1.
    int find(const T& v) const;
    /// Inserts v before index i (i = NValues appends); false, with nothing changed, when i is
    /// outside 0 .. NValues or the memory cannot be had.
    bool Insert(int i, const T& v);
    /// Removes n elements from index i on, clipped to the array; the storage never shrinks.
    void Del(int i, int n);
    /// The last element; null (after a debug report) for an empty array.
    T* End();
    /// Removes and returns the last element; an empty array stays empty and gives T{}.
    T pop_back();
    /// Releases the storage; all fields zero.
    void Clear();
    T* GetValues() const { return Values; }
    T& operator[](int i) { return Values[i]; }
    const T& operator[](int i) const { return Values[i]; }
    /// Makes dst a copy of this array, reusing dst's storage when large enough; false (dst
    /// unchanged) on failure.
    bool CopyArrayTo(DynArray& dst) const;
    /// Replaces the content by n elements read from the stream with one `Read`; returns the
    /// number of bytes the stream delivered. The count is checked against what the stream still
    /// holds: a short or damaged stream leaves the whole elements it delivered. When the memory
    /// cannot be had (or n < 0) nothing is read and 0 is returned; a negative n empties the
    /// array, a failed allocation keeps the old content.
    template <class Stream>
    int FromBS(Stream& s, int n);

private:
    bool Grow(long long n);
    // Grows as Grow, keeping `src` valid when it points at an element of this array.
    bool GrowKeeping(long long n, const T*& src);
    bool Owns(const T* p) const { return p >= Values && p < Values + NValues; }
    static void CopyBytes(T* dst, const T* src, long long n) {
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src),
                    static_cast<std::size_t>(n) * sizeof(T));
    }
};

template <class T, int G>
bool DynArray<T, G>::Grow(long long n) {
    if (MaxValues > n) return true;
    const long long capacity = n + (MaxValues != 0 ? MaxValues / 2 : 0) + G;
    if (!BlockSizeFits(capacity, sizeof(T))) return false;
    T* block = static_cast<T*>(_ExMalloc(static_cast<int>(capacity * static_cast<long long>(sizeof(T)))));
    if (block == nullptr) return false;
    if (Values != nullptr) {
        CopyBytes(block, Values, NValues);
        _ExFree(Values);
    }
    Values = block;
    MaxValues = static_cast<int>(capacity);
    return true;
}

template <class T, int G>
bool DynArray<T, G>::GrowKeeping(long long n, const T*& src) {
    const long long at = Owns(src) ? src - Values : -1;
    if (!Grow(n)) return false;
    if (at >= 0) src = Values + at;
    return true;
}

template <class T, int G>
int DynArray<T, G>::Add(const T& v) {
    const T* src = &v;
    if (!GrowKeeping(static_cast<long long>(NValues) + 1, src)) return -1;
    CopyBytes(Values + NValues, src, 1);
    return NValues++;
}

template <class T, int G>
int DynArray<T, G>::Add(const T& v, int n) {
    const T* src = &v;
    if (!GrowKeeping(static_cast<long long>(NValues) + n, src)) return -1;
    for (int k = 0; k < n; ++k) CopyBytes(Values + NValues++, src, 1);
    return NValues - 1;
}

template <class T, int G>
bool DynArray<T, G>::AddValues(const T* src, int n) {
    if (n < 0 || !GrowKeeping(static_cast<long long>(NValues) + n, src)) return false;
    if (n > 0) CopyBytes(Values + NValues, src, n);
    NValues += n;
    return true;
}

template <class T, int G>
int DynArray<T, G>::find(const T& v) const {
    for (int i = 0; i < NValues; ++i) {
        if (std::memcmp(static_cast<const void*>(Values + i), static_cast<const void*>(&v), sizeof(T)) == 0) return i;
    }
    return -1;
}

template <class T, int G>
bool DynArray<T, G>::Insert(int i, const T& v) {
    if (i < 0 || i > NValues) return false;
    // v may be an element that the move below shifts: keep its bytes first.
    alignas(T) unsigned char saved[sizeof(T)];
    std::memcpy(saved, static_cast<const void*>(&v), sizeof(T));
    if (!Grow(static_cast<long long>(NValues) + 1)) return false;
    std::memmove(static_cast<void*>(Values + i + 1), static_cast<const void*>(Values + i),
                 static_cast<std::size_t>(NValues - i) * sizeof(T));
    std::memcpy(static_cast<void*>(Values + i), saved, sizeof(T));
    ++NValues;
    return true;
}

template <class T, int G>
void DynArray<T, G>::Del(int i, int n) {
    long long first = i;
    long long count = n;
    if (first < 0) {
        count += first;
        first = 0;
    }
    if (count < 1 || first >= NValues) return;
    if (first + count > NValues) {
        count = NValues - first;
    } else {
        std::memmove(static_cast<void*>(Values + first), static_cast<const void*>(Values + first + count),
                     static_cast<std::size_t>(NValues - first - count) * sizeof(T));
    }
    NValues -= static_cast<int>(count);
}

template <class T, int G>
T* DynArray<T, G>::End() {
    if (NValues == 0) {
        SmartAssert("ClassEngine/dynarray", 174, "NValues!=0");
        return nullptr;
    }
    return Values + NValues - 1;
}

template <class T, int G>
T DynArray<T, G>::pop_back() {
    T last{};
    if (NValues > 0) {
        --NValues;
        CopyBytes(&last, Values + NValues, 1);
    }
    return last;
}

template <class T, int G>
void DynArray<T, G>::Clear() {
    _ExFree(Values);
    Values = nullptr;
    NValues = 0;
    MaxValues = 0;
}

template <class T, int G>
bool DynArray<T, G>::CopyArrayTo(DynArray& dst) const {
    if (&dst == this) return true;
    if (!dst.Grow(NValues)) return false;
    if (NValues > 0) CopyBytes(dst.Values, Values, NValues);
    dst.NValues = NValues;
    return true;
}

template <class T, int G>
template <class Stream>
int DynArray<T, G>::FromBS(Stream& s, int n) {
    if (n < 0) {
        Clear();
        return 0;
    }
    // Never allocate for more whole elements than the stream still holds.
    const long long remaining = static_cast<long long>(s.Size()) - static_cast<long long>(s.GetReadPos());
    long long count = n;
    if (remaining < count * static_cast<long long>(sizeof(T))) {
        count = remaining > 0 ? remaining / static_cast<long long>(sizeof(T)) : 0;
    }
    const long long capacity = count + G;
    if (!BlockSizeFits(capacity, sizeof(T))) return 0;
    T* block = static_cast<T*>(_ExMalloc(static_cast<int>(capacity * static_cast<long long>(sizeof(T)))));
    if (block == nullptr) return 0;
    long long got = count > 0 ? static_cast<long long>(s.Read(block, count * static_cast<long long>(sizeof(T)))) : 0;
    if (got < 0) got = 0;
    if (got > count * static_cast<long long>(sizeof(T))) got = count * static_cast<long long>(sizeof(T));
    Clear();
    Values = block;
    MaxValues = static_cast<int>(capacity);
    NValues = static_cast<int>(got / static_cast<long long>(sizeof(T)));
    return static_cast<int>(got);
}
