/// `StackArray<T, N>`: a growable array of plain records that keeps its first N entries in
/// place and moves to the heap only beyond them (new capacity count + capacity / 2 + 17).
#pragma once

#include <algorithm>
#include <new>

template <class T, int N>
class StackArray {
public:
    StackArray() = default;
    ~StackArray() { delete[] heap; }
    StackArray(const StackArray&) = delete;
    StackArray& operator=(const StackArray&) = delete;

    /// Appends v; false (nothing appended) when the memory cannot be had.
    bool Add(const T& v) {
        if (count == capacity) {
            const int grown = count + capacity / 2 + 17;
            T* fresh = new (std::nothrow) T[grown];
            if (fresh == nullptr) return false;
            std::copy(data(), data() + count, fresh);
            delete[] heap;
            heap = fresh;
            capacity = grown;
        }
        data()[count++] = v;
        return true;
    }
    int Count() const { return count; }
    T& operator[](int i) { return data()[i]; }
    const T& operator[](int i) const { return data()[i]; }
    T* data() { return heap != nullptr ? heap : inPlace; }
    const T* data() const { return heap != nullptr ? heap : inPlace; }

private:
    T inPlace[N];
    T* heap = nullptr;
    int count = 0;
    int capacity = N;
};
