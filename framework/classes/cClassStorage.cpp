#include "framework/classes/cClassStorage.h"

#include "framework/classes/cClass.h"

#include <cstring>
#include <new>
#include <unordered_set>

namespace comms {

// Built before every static object without a priority, and so destroyed after them all: the
// objects that statics hold reach their class records until their own destructors have run.
cClassGarbage COMMS_CGARB __attribute__((init_priority(101)));

cOneClassMemberStorage::~cOneClassMemberStorage() {
    --num_cOneClassMemberStorage;
    delete Class;
}

cOneClassStorage::~cOneClassStorage() {
    delete Prototype;
    for (int i = 0; i < Members.Count(); ++i) delete Members[i];
}

cOneClassMemberStorage* cOneClassStorage::CreateMember(const char* name) {
    cOneClassMemberStorage* member = new (std::nothrow) cOneClassMemberStorage;
    if (member == nullptr) return nullptr;
    member->Name = name;
    if (Members.Add(member) < 0) {
        delete member;
        return nullptr;
    }
    return member;
}

bool cOneClassStorage::CheckString(const cList<cStr>* list, const char* name, bool exact) {
    if (list == nullptr || list->Count() == 0 || name == nullptr || name[0] == '\0') return false;
    for (int i = 0; i < list->Count(); ++i) {
        const cStr& entry = (*list)[i];
        if (entry.IsEmpty()) continue;
        if (exact ? cStr::Compare(entry.ToCharPtr(), name) == 0 : std::strstr(entry.ToCharPtr(), name) != nullptr) {
            return true;
        }
    }
    return false;
}

bool cOneClassStorage::CheckAll(const char* name, bool parents, bool children, bool exact) const {
    return (parents && CheckString(&Parents, name, exact)) || (children && CheckString(&Children, name, exact));
}

cClassGarbage::~cClassGarbage() {
    // A member's type is often the prototype of a registered class, shared by many members:
    // every object goes once, before the records that its destructor may still reach.
    std::unordered_set<cClass*> objects;
    for (int i = 0; i < Classes.Count(); ++i) {
        cOneClassStorage* record = Classes[i];
        objects.insert(record->Prototype);
        record->Prototype = nullptr;
        for (int m = 0; m < record->Members.Count(); ++m) {
            objects.insert(record->Members[m]->Class);
            record->Members[m]->Class = nullptr;
        }
    }
    objects.erase(nullptr);
    for (cClass* object : objects) delete object;
    for (int i = 0; i < Classes.Count(); ++i) delete Classes[i];
    Classes.Free();
}

cOneClassStorage* cClassGarbage::FindClass(const char* name) const {
    const cStrHash::NameIndex* found = cStrHash::Find(Names, name);
    return found != nullptr ? Classes[found->Index] : nullptr;
}

cOneClassStorage* cClassGarbage::GetClass(const char* name) {
    cOneClassStorage* found = FindClass(name);
    return found != nullptr ? found : CreateClassStorage(name);
}

cOneClassStorage* cClassGarbage::CreateClassStorage(const char* name) {
    cOneClassStorage* record = new (std::nothrow) cOneClassStorage;
    if (record == nullptr) return nullptr;
    const int index = Classes.Count();
    if (Classes.Add(record) < 0) {
        delete record;
        return nullptr;
    }
    // Without its name the record is still usable through the caller's cache.
    if (name != nullptr) cStrHash::Insert(Names, name, index);
    return record;
}

cClass* cClass_GetClassFromPalette(const char* name) {
    const cOneClassStorage* record = COMMS_CGARB.FindClass(name);
    return record != nullptr ? record->Prototype : nullptr;
}

void KillUnusableClassRegistrations() {
    for (int i = 0; i < COMMS_CGARB.Classes.Count(); ++i) {
        const cOneClassStorage* record = COMMS_CGARB.Classes[i];
        if (record->Prototype != nullptr) record->Prototype->GetClassName();
        for (int m = 0; m < record->Members.Count(); ++m) {
            if (record->Members[m]->Class != nullptr) record->Members[m]->Class->GetClassName();
        }
    }
}

} // namespace comms
