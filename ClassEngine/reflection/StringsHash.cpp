/*
 * Keeps names in a hash whose entry positions double as the names' numbers; null texts are turned
 * away before a key is built.
 */
#include "ClassEngine/reflection/StringsHash.h"

#include <utility>

int StringsHash::add(const char* text) {
    if (text == nullptr) return -1;
    return m_Hash.add(Str_for_hash(text));
}

int StringsHash::find(const char* text) const {
    if (text == nullptr) return -1;
    return m_Hash.find(Str_for_hash(text));
}

const char* StringsHash::get(int index) const {
    if (index < 0 || index >= m_Hash.m_NEntries) return nullptr;
    return m_Hash.m_pEntries[index].value.str;
}

void StringsHash::clear() {
    using Entry = Hash<Str_for_hash, 1027, 1024>::Entry;
    // Used slots become fresh ones again (releasing their copies); the array keeps its size.
    for (int i = 0; i < m_Hash.m_NEntries; ++i) m_Hash.m_pEntries[i] = Entry{};
    m_Hash.m_NEntries = 0;
    // The heads still point at the entries just reset, so a later lookup would walk stale chains.
    for (Entry*& head : m_Hash.m_Heads) head = nullptr;
}
