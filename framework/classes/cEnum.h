/// `comms::cEnum`: one named enumeration, the names and values behind an index member. Names are
/// kept sorted (byte-wise, case-sensitive) for binary search; values are kept per entry.
#pragma once

#include "framework/classes/cStrHash.h"

namespace comms {

class cEnum {
public:
    cEnum() = default;
    virtual ~cEnum() = default;
    cEnum(const cEnum&) = delete;
    cEnum& operator=(const cEnum&) = delete;

    /// Adds an entry valued the current number of values; returns its position. A null name
    /// gives an entry without name; a name already present keeps naming its first entry.
    int Add(const char* name);
    /// The entry index of the name (exact, case-sensitive), or -1.
    int FindName(const char* name) const;
    /// The name of the first entry holding the value, or null when none carries it.
    const char* GetNameOfValue(int value) const;
    /// The category text of the entry; null for an entry without category or out of range.
    virtual const char* GetCategory(int index) const;
    /// Sets all four counts to 0, as owners do before refilling the enumeration.
    void Clear();

    cList<cStrHash::NameIndex> Names;
    cList<int> Values;
    cList<cStrHash::NameIndex> Categories;
    cList<int> EntryCategory;
    cStr Name;
};

} // namespace comms
