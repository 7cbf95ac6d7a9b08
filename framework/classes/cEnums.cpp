/*
 * Files enumerations by name and holds what enumeration callbacks report. An enumeration sits in
 * one list, and a sorted name record holds its position there, so the two lists are only valid
 * together. The output stream reuses its items from one fill to the next, steered by its public
 * cursor.
 */
#include "framework/classes/cEnums.h"

#include "framework/classes/cClass.h"

#include <new>

namespace comms {

namespace {

// Made at the first filing, so destroyed before the lists it empties: the filed enumerations
// go when the process ends.
struct FiledEnumsRelease {
    ~FiledEnumsRelease() {
        for (int i = 0; i < cEnums::s_Enums.Count(); ++i) delete cEnums::s_Enums[i];
        cEnums::ClearAll();
    }
};

} // namespace

cEnum* cEnums::Create(const char* name) {
    static FiledEnumsRelease release;
    cEnum* created = new (std::nothrow) cEnum;
    if (created == nullptr) return nullptr;
    if (s_Enums.Add(created) < 0) {
        delete created;
        return nullptr;
    }
    // The index is the position just appended; Get uses it to reach the enumeration from its name.
    if (name != nullptr) cStrHash::Insert(s_Reg, name, s_Enums.Count() - 1);
    created->Name = name != nullptr ? name : "";
    return created;
}

cEnum* cEnums::Get(const char* name) {
    const cStrHash::NameIndex* found = cStrHash::Find(s_Reg, name);
    return found != nullptr ? s_Enums[found->Index] : Create(name);
}

void cEnums::ClearAll() {
    // Both lists empty together, since a name record left behind would index past the end of
    // s_Enums.
    s_Enums.SetCount(0);
    s_Reg.SetCount(0);
}

// The context is captured at construction, so a later change of the current context does not reach
// this holder.
cEnumeratorContext::cEnumeratorContext(int index) : Context(cClass::CurrentContext), Index(index) {}

void cEnumeratorOutput::Init() {
    Count = 0;
    Name = nullptr;
    Value = 0;
    Category = nullptr;
    OwnsName = false;
    OwnsCategory = false;
}

void cEnumeratorOutput::Free() {
    if (OwnsName) delete[] Name;
    if (OwnsCategory) delete[] Category;
    // Clearing the pointers and flags keeps a second Free, or the destructor after it, from
    // deleting the same texts twice.
    Init();
}

cEnumeratorOutputStream::~cEnumeratorOutputStream() {
    for (int i = 0; i < Items.Count(); ++i) delete Items[i];
}

void cEnumeratorOutputStream::add(const char* name, unsigned value, const char* extra) {
    // Items hold signed values: 0xFFFFFFFF is stored and compared as -1.
    const int asInt = static_cast<int>(value);
    // With three items and the cursor at 1, this rewrites item 1 and moves on to 2; with the
    // cursor at 3 a new item is appended.
    if (Cursor < Items.Count()) {
        Item* item = Items[Cursor];
        if (item->Value != asInt || cStr::Compare(item->Name.ToCharPtr(), name != nullptr ? name : "") != 0) {
            item->Value = asInt;
            item->Name = name != nullptr ? name : "";
            item->Extra = extra != nullptr ? extra : "";
        }
        ++Cursor;
        return;
    }
    Item* item = new (std::nothrow) Item;
    if (item != nullptr) {
        item->Name = name != nullptr ? name : "";
        item->Value = asInt;
        item->Extra = extra != nullptr ? extra : "";
        if (Items.Add(item) < 0) delete item;
    }
    ++Cursor;
}

int cEnumeratorOutputStream::StringCompare(const void* a, const void* b) {
    const Item* first = *static_cast<Item* const*>(a);
    const Item* second = *static_cast<Item* const*>(b);
    if (first->Name == cStr("NULL")) return 0;
    return cStr::CompareNoCase(first->Name.ToCharPtr(), second->Name.ToCharPtr());
}

} // namespace comms
