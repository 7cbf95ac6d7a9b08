/*
 * Numbers texts from 0 and looks them up by text or by number. Names first go into a list of pool
 * copies; an add that finds 15 names moves them into a hash, and the lookups use the hash as soon
 * as there is one. Each list copy is returned to the pool with the size it was allocated with.
 */
#include "ClassEngine/reflection/CompactStringsHash.h"

#include "ClassEngine/reflection/TotalPool.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

int PoolBytes(const char* text) { return static_cast<int>(std::strlen(text)) + 1; }

} // namespace

int CompactStringsHash::count() const {
    if (m_Hash != nullptr) return m_Hash->m_NEntries;
    return m_List != nullptr ? m_List->NValues : 0;
}

void CompactStringsHash::FreeList(NameList* list) {
    for (int i = 0; i < list->NValues; ++i) _POOL->Free((*list)[i], PoolBytes((*list)[i]));
    delete list;
}

bool CompactStringsHash::MoveListToHash() {
    NameHash* hash = new (std::nothrow) NameHash;
    if (hash == nullptr || hash->m_pEntries == nullptr) {
        delete hash;
        return false;
    }
    // In list order, so every name keeps its number.
    for (int i = 0; m_List != nullptr && i < m_List->NValues; ++i) {
        // A failed add drops only the new hash. The list is still complete, so lookups go on and
        // the next add tries the move again.
        if (hash->add(Str_for_hash((*m_List)[i])) < 0) {
            delete hash;
            return false;
        }
    }
    if (m_List != nullptr) FreeList(m_List);
    m_List = nullptr;
    m_Hash = hash;
    return true;
}

int CompactStringsHash::add(const char* text) {
    if (text == nullptr) return -1;
    if (count() >= kListLimit) {
        if (m_Hash == nullptr && !MoveListToHash()) return -1;
        return m_Hash->add(Str_for_hash(text));
    }
    if (m_List == nullptr) {
        m_List = new (std::nothrow) NameList;
        if (m_List == nullptr) return -1;
    }
    const size_t length = std::strlen(text);
    TotalPool* pool = EnsurePOOL();
    // The pool takes its size as an int, so length plus the terminator must not pass INT_MAX.
    if (pool == nullptr || length >= static_cast<size_t>(INT_MAX)) return -1;
    char* copy = reinterpret_cast<char*>(pool->Allocate(static_cast<int>(length) + 1));
    if (copy == nullptr) return -1;
    std::memcpy(copy, text, length + 1);
    const int index = m_List->Add(copy);
    // The list did not take the copy, so nothing else would return it to the pool.
    if (index < 0) pool->Free(copy, static_cast<int>(length) + 1);
    return index;
}

int CompactStringsHash::find(const char* text) const {
    if (text == nullptr) return -1;
    if (m_Hash != nullptr) return m_Hash->find(Str_for_hash(text));
    for (int i = 0; m_List != nullptr && i < m_List->NValues; ++i) {
        if (std::strcmp((*m_List)[i], text) == 0) return i;
    }
    return -1;
}

const char* CompactStringsHash::get(int index) const {
    // With neither form present count() is 0, so this test also keeps a null list from being
    // indexed.
    if (index < 0 || index >= count()) return nullptr;
    if (m_Hash != nullptr) return m_Hash->m_pEntries[index].value.str;
    return (*m_List)[index];
}

void CompactStringsHash::clear() {
    if (m_List != nullptr) FreeList(m_List);
    m_List = nullptr;
    delete m_Hash;
    m_Hash = nullptr;
}
