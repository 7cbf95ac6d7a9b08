/// `Str_for_hash`: the string value of the name sets (`Hash<Str_for_hash, NB, M>`). A value
/// either points at someone else's text (lookups) or owns a copy made with `_ExMalloc`, which
/// it releases; the set always stores its own copy.
#pragma once

struct Str_for_hash {
    int owns = 0;                // 1 when `str` was allocated by this value
    const char* str = nullptr;   // zero-terminated text; null reads as the empty text

    Str_for_hash() = default;
    /// Points at `text` without owning it.
    explicit Str_for_hash(const char* text) : str(text) {}
    ~Str_for_hash() { Release(); }
    Str_for_hash(const Str_for_hash&) = delete;  // copies go through copy(), which can fail
    Str_for_hash& operator=(const Str_for_hash&) = delete;
    Str_for_hash(Str_for_hash&& other) noexcept : owns(other.owns), str(other.str) { other.Forget(); }
    Str_for_hash& operator=(Str_for_hash&& other) noexcept;

    /// Sum of the text's bytes taken as signed chars, as an unsigned 32-bit value.
    unsigned int hash() const;
    /// Becomes an owned copy of other's text; false, unchanged, when the memory cannot be had.
    bool copy(const Str_for_hash& other);
    bool operator==(const Str_for_hash& other) const;

private:
    void Release();
    void Forget() { owns = 0; str = nullptr; }
};
