/*
 * Keeps flags in 32-bit words that grow on demand; `set` reaches its word through `GrowTo`, and
 * only `m_Count` decides which words are valid.
 */
#include "framework/core/UnlimitedBitset.h"

#include "framework/core/ExMalloc.h"

#include <cstring>

UnlimitedBitset::~UnlimitedBitset() {
    clear();
    _ExFree(m_Words);
    m_Words = nullptr;
    m_Capacity = 0;
}

bool UnlimitedBitset::GrowTo(int count) {
    if (count <= m_Count) return true;
    if (count >= m_Capacity) {
        // Spare room limits reallocation: a first write to bit 100 needs 4 words and allocates 36.
        const long long capacity = static_cast<long long>(count) + m_Capacity / 2 + 32;
        if (capacity * 4 > 0x7FFFFFFFLL) return false;
        unsigned int* words = static_cast<unsigned int*>(_ExMalloc(static_cast<int>(capacity * 4)));
        if (words == nullptr) return false;
        if (m_Count > 0) std::memcpy(words, m_Words, static_cast<size_t>(m_Count) * 4);
        _ExFree(m_Words);
        m_Words = words;
        m_Capacity = static_cast<int>(capacity);
    }
    // Words kept after `clear` still hold old bits, so they must be zeroed before they count
    // again.
    std::memset(m_Words + m_Count, 0, static_cast<size_t>(count - m_Count) * 4);
    m_Count = count;
    return true;
}

void UnlimitedBitset::set(int bit, bool value) {
    if (bit < 0) return;
    const int word = bit >> 5;
    if (!GrowTo(word + 1)) return;
    const unsigned int mask = 1u << (bit & 31);
    if (value) {
        m_Words[word] |= mask;
    } else {
        m_Words[word] &= ~mask;
    }
}
