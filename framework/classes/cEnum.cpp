/*
 * Entries live in parallel lists: Values and EntryCategory grow together, while a name record
 * stores an entry position. A lookup by value therefore goes from value to position, then from
 * position to name.
 */
#include "framework/classes/cEnum.h"

namespace comms {

int cEnum::Add(const char* name) {
    if (name != nullptr && FindName(name) < 0) cStrHash::Insert(Names, name, Names.Count());
    const int position = Values.Add(Values.Count());
    EntryCategory.Add(-1);
    return position;
}

int cEnum::FindName(const char* name) const {
    const cStrHash::NameIndex* found = cStrHash::Find(Names, name);
    return found != nullptr ? found->Index : -1;
}

const char* cEnum::GetNameOfValue(int value) const {
    const int position = Values.IndexOf(value);
    if (position < 0) return nullptr;
    // Names are sorted by text, not by position, so finding one by its index takes a linear scan.
    for (int i = 0; i < Names.Count(); ++i) {
        if (Names[i].Index == position) return Names[i].Name.ToCharPtr();
    }
    return nullptr;
}

const char* cEnum::GetCategory(int index) const {
    if (index < 0 || index >= Values.Count() || index >= EntryCategory.Count()) return nullptr;
    const int category = EntryCategory[index];
    if (category == -1) return nullptr;
    for (int i = 0; i < Categories.Count(); ++i) {
        if (Categories[i].Index == category) return Categories[i].Name.ToCharPtr();
    }
    // A category id without a record gives empty text, whereas -1, meaning no category, gives
    // null.
    return "";
}

void cEnum::Clear() {
    Names.SetCount(0);
    Values.SetCount(0);
    Categories.SetCount(0);
    EntryCategory.SetCount(0);
}

} // namespace comms
