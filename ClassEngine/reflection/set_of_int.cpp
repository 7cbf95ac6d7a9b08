/*
 * Stores distinct integers in a pool block resized by one value per change. The pool is told the
 * old size on every call, so m_Count must match the block exactly.
 */
#include "ClassEngine/reflection/set_of_int.h"

#include <cstring>

TotalPool g_SetOfIntPool;

namespace {
constexpr int kValueBytes = int(sizeof(int));
}

int set_of_int::find(int value) const {
    for (int i = 0; i < m_Count; ++i) {
        if (m_Values[i] == value) return i;
    }
    return -1;
}

void set_of_int::add(int value) {
    if (find(value) >= 0) return;
    void* grown = g_SetOfIntPool.Realloc(m_Values, m_Count * kValueBytes, (m_Count + 1) * kValueBytes);
    // The old block stays in m_Values until the larger one is there.
    if (grown == nullptr) return;
    m_Values = static_cast<int*>(grown);
    m_Values[m_Count++] = value;
}

void set_of_int::del(int value) {
    const int index = find(value);
    if (index < 0) return;
    const int tail = m_Count - index - 1;
    // Removing 8 from 5, 8, 9 moves one value, the 9, down a place.
    std::memmove(m_Values + index, m_Values + index + 1, tail * sizeof(int));
    void* shrunk = g_SetOfIntPool.Realloc(m_Values, m_Count * kValueBytes, (m_Count - 1) * kValueBytes);
    // A null answer is accepted when the last value goes, since the new size is then zero.
    if (shrunk == nullptr && m_Count > 1) {
        // No block of the smaller size to be had: put the value back where it was.
        std::memmove(m_Values + index + 1, m_Values + index, tail * sizeof(int));
        m_Values[index] = value;
        return;
    }
    m_Values = static_cast<int*>(shrunk);
    --m_Count;
}

void set_of_int::clear() {
    g_SetOfIntPool.Free(m_Values, m_Count * kValueBytes);
    m_Values = nullptr;
    m_Count = 0;
}
