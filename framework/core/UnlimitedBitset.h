/// `UnlimitedBitset`: a growable set of flags indexed by non-negative integers. Bits never
/// written read as 0; writing a bit grows the words as far as needed. `Store` and `Restore`
/// take any byte stream with `WriteDWORD`, `Write`, `ReadDWORD`, `Read` and `BytesLeft` (the
/// class engine's `BinStream`), so the set stays below the class engine.
#pragma once

class UnlimitedBitset {
public:
    UnlimitedBitset() = default;
    UnlimitedBitset(const UnlimitedBitset&) = delete;
    UnlimitedBitset& operator=(const UnlimitedBitset&) = delete;
    ~UnlimitedBitset();

    /// False for a negative bit and for bits beyond the stored words.
    bool get(int bit) const {
        if (bit < 0 || (bit >> 5) >= m_Count) return false;
        return (m_Words[bit >> 5] >> (bit & 31)) & 1u;
    }
    /// Grows the words to reach `bit` (also when clearing it), then sets or clears it. A
    /// negative bit, or a growth for which no memory can be had, changes nothing.
    void set(int bit, bool value);
    /// Forgets every word; the storage stays allocated for reuse.
    void clear() { m_Count = 0; }

    int GetWordCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    /// The word `index` (0 beyond the stored words).
    unsigned int GetWord(int index) const { return index >= 0 && index < m_Count ? m_Words[index] : 0u; }

    /// Writes the word count and the words as one little-endian block.
    template <class Stream>
    void Store(Stream& stream) const;
    /// Replaces the content by a stored form. A count that the stream cannot hold (negative as a
    /// signed value, or more words than bytes remain) leaves the set empty and returns false.
    template <class Stream>
    bool Restore(Stream& stream);

private:
    // Appends zero words until `count` words are in use; false when memory is out.
    bool GrowTo(int count);
    static bool LittleEndian() {
        const unsigned int probe = 1;
        return *reinterpret_cast<const unsigned char*>(&probe) == 1;
    }

    int m_Count = 0;
    int m_Capacity = 0;
    unsigned int* m_Words = nullptr;
};

template <class Stream>
void UnlimitedBitset::Store(Stream& stream) const {
    stream.WriteDWORD(static_cast<unsigned int>(m_Count));
    if (m_Count == 0) return;
    if (LittleEndian()) {
        stream.Write(m_Words, static_cast<long long>(m_Count) * 4);
        return;
    }
    for (int i = 0; i < m_Count; ++i) stream.WriteDWORD(m_Words[i]);
}

template <class Stream>
bool UnlimitedBitset::Restore(Stream& stream) {
    const unsigned int stored = stream.ReadDWORD();
    m_Count = 0;
    if (stored > 0x7FFFFFFFu / 32u || static_cast<long long>(stored) * 4 > stream.BytesLeft()) return false;
    const int count = static_cast<int>(stored);
    if (!GrowTo(count)) return false;
    if (count == 0) return true;
    const long long bytes = static_cast<long long>(count) * 4;
    const long long got = stream.Read(m_Words, bytes);
    if (got != bytes) {
        m_Count = 0;
        return false;
    }
    if (!LittleEndian()) {
        for (int i = 0; i < count; ++i) {
            const unsigned char* b = reinterpret_cast<const unsigned char*>(m_Words + i);
            m_Words[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned int>(b[3]) << 24);
        }
    }
    return true;
}
