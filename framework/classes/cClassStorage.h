/// The framework class registry: per class its record (`cOneClassStorage`: prototype, members,
/// derived and base class names, category), per member its record (`cOneClassMemberStorage`),
/// and the one global registry `COMMS_CGARB`, which finds classes by exact name.
#pragma once

#include "framework/classes/cStrHash.h"

namespace comms {

class cClass;

/// Number of member records alive.
inline int num_cOneClassMemberStorage = 0;

class cOneClassMemberStorage {
public:
    cOneClassMemberStorage() { ++num_cOneClassMemberStorage; }
    ~cOneClassMemberStorage();
    cOneClassMemberStorage(const cOneClassMemberStorage&) = delete;
    cOneClassMemberStorage& operator=(const cOneClassMemberStorage&) = delete;

    /// The member type, or the prototype of a nested reflected class; owned.
    cClass* Class = nullptr;
    cStr Name;
    /// Offset of the data from the object, or its absolute address for a static member.
    long long Location = 0;
    bool ReadOnly = false;
    bool Invisible = false;
    bool Static = false;
    bool NoSave = false;
    bool Simple = false;
    void* Extra = nullptr;
    int (*IntGetter)(void* obj) = nullptr;
    void* (*PtrGetter)(void* obj) = nullptr;
    void (*IntSetter)(void* obj, int value) = nullptr;
    void (*PtrSetter)(void* obj, void* data) = nullptr;
    const char* HostClass = nullptr;
    bool AutoMember = false;
    unsigned Mask = 0xFFFFFFFFu;
};

class cOneClassStorage {
public:
    cOneClassStorage() = default;
    ~cOneClassStorage();
    cOneClassStorage(const cOneClassStorage&) = delete;
    cOneClassStorage& operator=(const cOneClassStorage&) = delete;

    /// Appends a member record with that name; null when memory is out.
    cOneClassMemberStorage* CreateMember(const char* name);
    /// False for an empty list or name; exact equality, or else `name` anywhere in an entry.
    static bool CheckString(const cList<cStr>* list, const char* name, bool exact);
    bool CheckAll(const char* name, bool parents, bool children, bool exact) const;
    bool CheckParent(const char* name) const { return CheckString(&Parents, name, true); }
    bool CheckChildren(const char* name) const { return CheckString(&Children, name, true); }

    int Unused = -1;
    cClass* Prototype = nullptr;
    cList<cOneClassMemberStorage*> Members;
    cList<cStr> Children;
    cList<cStr> Parents;
    cStr Category;
};

class cClassGarbage {
public:
    cClassGarbage() = default;
    /// Frees every record, with the prototype and the members each owns.
    ~cClassGarbage();
    cClassGarbage(const cClassGarbage&) = delete;
    cClassGarbage& operator=(const cClassGarbage&) = delete;

    /// The record of the class name, created when missing (a null name always creates a new
    /// unnamed record); null only when memory is out.
    cOneClassStorage* GetClass(const char* name);
    /// The record of the class name, or null; creates nothing.
    cOneClassStorage* FindClass(const char* name) const;
    cOneClassStorage* CreateClassStorage(const char* name);

    cList<cOneClassStorage*> Classes;
    cList<cStrHash::NameIndex> Names;
};

extern cClassGarbage COMMS_CGARB;

/// Asks every registered prototype and member type for its name; changes nothing.
void KillUnusableClassRegistrations();

} // namespace comms
