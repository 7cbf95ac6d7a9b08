/// The generated operations every reflected framework class carries. A class writes
///
///     class cPoint : public comms::cClass {
///     public:
///         float X = 0;
///         COMMS_CLASS(cPoint) {
///             COMMS_REG_MEMBER(_cFloat, X);
///         }
///     };
///
/// and the braces after `COMMS_CLASS` hold its member registrations, which run once per run.
/// Its constructor resets the members reflectively and its destructor runs the class's
/// destruction walk, each while the object has that class's identity.
#pragma once

#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"

#include <new>

namespace comms {

/// A new default T whose nested reflected members point to it; null when memory is out.
template <class T>
cClass* cClass_NewReflected() {
    T* object = new (std::nothrow) T;
    if (object != nullptr) object->SetMembersParent();
    return object;
}

} // namespace comms

/// Name, direct casting, cached record and `new_element`.
#define COMMS_CLASS_NAME(ClassName)                                                        \
public:                                                                                    \
    const char* GetClassName() override { return #ClassName; }                             \
    bool CheckDirectCasting() override { return true; }                                    \
    comms::cOneClassStorage* GetClassStorage() override {                                  \
        static comms::cOneClassStorage* storage = nullptr;                                 \
        if (storage == nullptr) storage = comms::COMMS_CGARB.GetClass(GetClassName());     \
        return storage;                                                                    \
    }                                                                                      \
    comms::cClass* new_element() override { return comms::cClass_NewReflected<ClassName>(); }

/// Reflective construction and destruction.
#define COMMS_CLASS_LIFETIME(ClassName)        \
public:                                        \
    ClassName() { CallCtor(this); }            \
    ~ClassName() override { CallDtor(this); }  \
    ClassName(const ClassName&) = delete;      \
    ClassName& operator=(const ClassName&) = delete;

/// `RegisterMembers`: nested objects get this object as parent; the member list that follows
/// runs only while the class has no members registered.
#define COMMS_CLASS_MEMBERS                                                             \
public:                                                                                 \
    void RegisterMembers() override {                                                   \
        SetMembersParent();                                                             \
        comms::cOneClassStorage* record = GetClassStorage();                            \
        if (record != nullptr && record->Members.Count() == 0) RegisterMemberList();    \
    }                                                                                   \
    void RegisterMemberList()

#define COMMS_CLASS(ClassName)        \
    COMMS_CLASS_NAME(ClassName)       \
    COMMS_CLASS_LIFETIME(ClassName)   \
    COMMS_CLASS_MEMBERS

/// Registers a member with a fresh instance of the member type named `Type`.
#define COMMS_REG_MEMBER_EX(Type, member, name, extra)                                               \
    RegisterOneMember(comms::cClass_NewMemberType(#Type), &(member), name, extra, GetClassName(), false, \
                      0xFFFFFFFFu)
#define COMMS_REG_MEMBER(Type, member) COMMS_REG_MEMBER_EX(Type, member, #member, nullptr)
