/// `StringsHash`: numbers names in the order they were first added and finds them by text (1,027
/// chains, 1,024 entries at the start); the class and enumerator registries number names with it.
#pragma once

#include "ClassEngine/containers/Hash.h"
#include "ClassEngine/containers/Str_for_hash.h"

class StringsHash {
public:
    /// The number of the name, adding a copy of it when it is new; -1 for a null text or when
    /// memory is out.
    int add(const char* text);
    /// The number of the name (exact, case-sensitive), or -1.
    int find(const char* text) const;
    /// The dictionary's copy of the name with this number, or null.
    const char* get(int index) const;
    int count() const { return m_Hash.m_NEntries; }
    /// Forgets every name; the numbers start again at 0.
    void clear();

private:
    Hash<Str_for_hash, 1027, 1024> m_Hash;
};
