/// `comms::cList<T>`: the framework's list of real objects. Its array comes from the array form
/// of operator new, so every slot is constructed; elements are copied by assignment. It grows
/// to the needed count plus half the capacity plus 32. When memory cannot be had a growing
/// operation reports failure and the list keeps its contents.
#pragma once

#include "ClassEngine/containers/BlockSize.h"

#include <new>
#include <utility>

namespace comms {

/// Default element equality of the list's searches: `*a == *b`.
template <class T>
bool cList_DefEquals(const T* a, const T* b) {
    return *a == *b;
}

template <class T>
class cList {
public:
    int m_Count = 0;       // elements in use
    int m_Capacity = 0;    // constructed slots
    T* m_List = nullptr;   // null exactly when m_Capacity is 0

    using Equals = bool (*)(const T*, const T*);
    using Compare = int (*)(const T*, const T*);

    cList() = default;
    /// n elements (default-constructed) in n + 32 slots; empty when the memory cannot be had.
    explicit cList(int n);
    cList(const cList& other) { Copy(other); }
    cList& operator=(const cList& other) { Copy(other); return *this; }
    ~cList() { Free(); }

    int Count() const { return m_Count; }
    T& operator[](int i) { return m_List[i]; }
    const T& operator[](int i) const { return m_List[i]; }

    /// Releases the array (all slots are destroyed); all fields zero.
    void Free();
    /// Sets the capacity exactly, keeping the first elements; 0 or less frees everything.
    /// False, with nothing changed, when the new array cannot be had.
    bool Resize(int capacity);
    /// Makes the capacity greater than n (n + capacity / 2 + 32); false when it cannot.
    bool EnsureCapacity(int n);
    /// Makes room for n elements and sets the count to n (a negative n counts as 0).
    bool SetCount(int n);
    /// Appends n copies of v (which may be an element of this list); returns the index of the
    /// last element, or -1 with nothing appended on failure.
    int Add(const T& v, int n = 1);
    /// Appends the n elements at src (which may lie in this list).
    bool AddRange(const T* src, int n);
    /// Inserts n copies of v before index i (0 .. count); false, with nothing changed, for an
    /// index outside that range or on failure.
    bool Insert(int i, const T& v, int n = 1);
    /// Removes n elements from index i on, clipped to the list; the capacity stays.
    void RemoveAt(int i, int n = 1);
    /// Makes this list an element-wise copy of other; false (unchanged) on failure.
    bool Copy(const cList& other);
    /// Sorts in place by `compare` (negative: first before second); not stable.
    void Sort(Compare compare);
    /// Index of the first element equal to v, or -1.
    int IndexOf(const T& v, Equals equals = cList_DefEquals<T>) const;
    /// Removes the first element equal to v; true when one was found.
    bool Remove(const T& v, Equals equals = cList_DefEquals<T>);

private:
    bool Owns(const T* p) const { return p >= m_List && p < m_List + m_Count; }
};

template <class T>
cList<T>::cList(int n) {
    if (n < 0) n = 0;
    if (Resize(n + 32)) m_Count = n;
}

template <class T>
void cList<T>::Free() {
    delete[] m_List;
    m_List = nullptr;
    m_Capacity = 0;
    m_Count = 0;
}

template <class T>
bool cList<T>::Resize(int capacity) {
    if (capacity <= 0) {
        Free();
        return true;
    }
    if (capacity == m_Capacity) return true;
    // The array form of new adds a count in front of the slots.
    if (!BlockSizeFits(capacity, sizeof(T), 16)) return false;
    T* fresh = new (std::nothrow) T[capacity];
    if (fresh == nullptr) return false;
    const int kept = m_Count < capacity ? m_Count : capacity;
    for (int i = 0; i < kept; ++i) fresh[i] = std::move(m_List[i]);
    delete[] m_List;
    m_List = fresh;
    m_Capacity = capacity;
    m_Count = kept;
    return true;
}

template <class T>
bool cList<T>::EnsureCapacity(int n) {
    if (n < m_Capacity) return true;
    const long long capacity = static_cast<long long>(n) + m_Capacity / 2 + 32;
    if (capacity > INT_MAX) return false;
    return Resize(static_cast<int>(capacity));
}

template <class T>
bool cList<T>::SetCount(int n) {
    if (n < 0) n = 0;
    if (!EnsureCapacity(n)) return false;
    m_Count = n;
    return true;
}

template <class T>
int cList<T>::Add(const T& v, int n) {
    const T* src = &v;
    const int at = Owns(src) ? static_cast<int>(src - m_List) : -1;
    const long long needed = static_cast<long long>(m_Count) + (n > 0 ? n : 0);
    if (needed > INT_MAX || !EnsureCapacity(static_cast<int>(needed))) return -1;
    if (at >= 0) src = m_List + at;
    for (int k = 0; k < n; ++k) m_List[m_Count++] = *src;
    return m_Count - 1;
}

template <class T>
bool cList<T>::AddRange(const T* src, int n) {
    if (n <= 0) return n == 0;
    const int at = Owns(src) ? static_cast<int>(src - m_List) : -1;
    const long long needed = static_cast<long long>(m_Count) + n;
    if (needed > INT_MAX || !EnsureCapacity(static_cast<int>(needed))) return false;
    if (at >= 0) src = m_List + at;
    for (int k = 0; k < n; ++k) m_List[m_Count + k] = src[k];
    m_Count += n;
    return true;
}

template <class T>
bool cList<T>::Insert(int i, const T& v, int n) {
    if (i < 0 || i > m_Count) return false;
    if (n <= 0) return true;
    const long long needed = static_cast<long long>(m_Count) + n;
    if (needed > INT_MAX) return false;
    if (Owns(&v)) {
        // v is about to move (or be freed by the growth): insert a copy of it.
        const T copy = v;
        return Insert(i, copy, n);
    }
    if (!EnsureCapacity(static_cast<int>(needed))) return false;
    for (int j = m_Count + n - 1; j >= i + n; --j) m_List[j] = m_List[j - n];
    m_Count += n;
    for (int j = i; j < i + n; ++j) m_List[j] = v;
    return true;
}

template <class T>
void cList<T>::RemoveAt(int i, int n) {
    if (i < 0 || i >= m_Count || n <= 0) return;
    if (n > m_Count - i) n = m_Count - i;
    m_Count -= n;
    for (int j = i; j < m_Count; ++j) m_List[j] = m_List[j + n];
}

template <class T>
bool cList<T>::Copy(const cList& other) {
    if (&other == this) return true;
    if (!EnsureCapacity(other.m_Count)) return false;
    m_Count = other.m_Count;
    for (int i = 0; i < m_Count; ++i) m_List[i] = other.m_List[i];
    return true;
}

template <class T>
void cList<T>::Sort(Compare compare) {
    if (m_Count < 2) return;
    T t;
    for (int gap = m_Count / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < m_Count; ++i) {
            t = m_List[i];
            int j = i - gap;
            for (; j >= 0 && compare(&t, &m_List[j]) < 0; j -= gap) m_List[j + gap] = m_List[j];
            m_List[j + gap] = t;
        }
    }
}

template <class T>
int cList<T>::IndexOf(const T& v, Equals equals) const {
    for (int i = 0; i < m_Count; ++i) {
        if (equals(&m_List[i], &v)) return i;
    }
    return -1;
}

template <class T>
bool cList<T>::Remove(const T& v, Equals equals) {
    const int i = IndexOf(v, equals);
    if (i < 0) return false;
    RemoveAt(i, 1);
    return true;
}

} // namespace comms
