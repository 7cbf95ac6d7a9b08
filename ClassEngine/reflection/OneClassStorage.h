/// `OneClassStorage`: the registry record of one class name: its prototype object, its member
/// list in registration order, the names of its registered parent and child classes and an
/// optional category. Records are made by `ClassGarbage` and live for the whole run.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/CompactStringsHash.h"

class BaseClass;
class OneClassMemberStorage;

class OneClassStorage {
public:
    OneClassStorage() = default;
    ~OneClassStorage();
    OneClassStorage(const OneClassStorage&) = delete;
    OneClassStorage& operator=(const OneClassStorage&) = delete;

    /// Appends a new member record named `name` (a private copy) and adds the name to
    /// `MemberNames`; null, with nothing added, when out of memory.
    OneClassMemberStorage* CreateMember(const char* name);
    /// Stores a private copy of the category unless the record already has one.
    void SetCategory(const char* category);

    /// True when a non-empty entry of `array` equals `pattern` (exact) or contains it; a null
    /// or empty array or pattern answers false.
    static bool CheckString(const DynArray<char*, 15>* array, const char* pattern, bool exact);
    /// Looks for `pattern` in the parent names and then in the child names, as asked.
    bool CheckAll(const char* pattern, bool inParents, bool inChildren, bool exact) const;
    bool CheckParent(const char* pattern) const { return CheckString(&Parents, pattern, true); }
    bool CheckChildren(const char* pattern) const { return CheckString(&Children, pattern, true); }
    /// Appends a private copy of `name` to `list` unless an equal entry is there already.
    static void AddNameOnce(DynArray<char*, 15>& list, const char* name);
    /// A private heap copy of `text` (freed with `_ExFree`); null for null or when out of memory.
    static char* CopyText(const char* text);

    /// An object of the class made by `new_element()`; null until the class is registered.
    BaseClass* Prototype = nullptr;
    DynArray<OneClassMemberStorage*, 15> Members;
    DynArray<char*, 15> Children;
    DynArray<char*, 15> Parents;
    CompactStringsHash MemberNames;
    char* Category = nullptr;
};
