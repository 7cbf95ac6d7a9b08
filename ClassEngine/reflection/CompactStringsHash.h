/// `CompactStringsHash`: numbers names in the order they were added; a list of `_POOL` copies up to
/// 15 names, a 257-chain hash from the 16th on. Member names and enumerator names live in one.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/Hash.h"
#include "ClassEngine/containers/Str_for_hash.h"

class CompactStringsHash {
public:
    CompactStringsHash() = default;
    ~CompactStringsHash() { clear(); }
    CompactStringsHash(const CompactStringsHash&) = delete;
    CompactStringsHash& operator=(const CompactStringsHash&) = delete;

    /// Adds a copy of the name and returns its number; -1 for a null text or when memory is out
    /// (nothing changes then). While the names are listed no check for an equal name is made: a
    /// name added twice is listed twice; in hash form it keeps its first number.
    int add(const char* text);
    /// The number of the first name equal to the text (exact, case-sensitive), or -1.
    int find(const char* text) const;
    /// The name with this number, or null.
    const char* get(int index) const;
    int count() const;
    /// Forgets every name (the copies go back to the pool or the heap).
    void clear();
    /// True once the names live in the hash.
    bool IsHashed() const { return m_Hash != nullptr; }

    /// Names a list holds before the 16th one moves them into the hash.
    static constexpr int kListLimit = 15;

private:
    using NameHash = Hash<Str_for_hash, 257, 256>;
    using NameList = DynArray<char*, 15>;

    bool MoveListToHash();
    static void FreeList(NameList* list);

    NameHash* m_Hash = nullptr;
    NameList* m_List = nullptr;
};
