/// `comms::cStrHash::NameIndex`: a name with an index, the record of the sorted name lists
/// through which the class registry and the enumerations find entries by binary search.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

namespace comms {

struct cStrHash {
    struct NameIndex {
        cStr Name;
        int Index = -1;

        /// Byte-wise order of the names (signed characters), for `cList::Sort`.
        static int Compare(const NameIndex* a, const NameIndex* b) {
            return cStr::Compare(a->Name.ToCharPtr(), b->Name.ToCharPtr());
        }
    };

    /// The record of `list` (sorted by `NameIndex::Compare`) whose name equals `name`, found at
    /// the lower bound of a binary search; null for a null name or when the name is absent.
    static const NameIndex* Find(const cList<NameIndex>& list, const char* name) {
        if (name == nullptr || list.Count() == 0) return nullptr;
        int low = 0, high = list.Count() - 1;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (cStr::Compare(name, list[middle].Name.ToCharPtr()) > 0) low = middle + 1;
            else high = middle;
        }
        return cStr::Compare(name, list[low].Name.ToCharPtr()) == 0 ? &list[low] : nullptr;
    }

    /// Appends {name, index} and sorts the list again; false when memory is out.
    static bool Insert(cList<NameIndex>& list, const char* name, int index) {
        NameIndex record;
        record.Name = name;
        record.Index = index;
        if (list.Add(record) < 0) return false;
        list.Sort(NameIndex::Compare);
        return true;
    }
};

} // namespace comms
