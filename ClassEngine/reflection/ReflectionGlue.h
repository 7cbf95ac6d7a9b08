/// The generated operations every reflected class carries: its name, its cached registry
/// record, `new_element` and a run-once `RegisterMembers`. A class writes
///
///     class Pt3D : public BaseClass {
///     public:
///         float x = 0, y = 0, z = 0;
///         REFLECTED_CLASS(Pt3D) {
///             REG_MEMBER(_float, x);
///             REG_MEMBER(_float, y);
///             REG_MEMBER(_float, z);
///         }
///     };
///
/// and the braces after `REFLECTED_CLASS` hold its member registrations (MemberRegistration.h),
/// which run once per run, on first use of the class's members.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/DebugHooks.h"

#include <new>

/// A new default T made on behalf of `prototype`: its global ID is taken and, for a reflected
/// class, its nested reflected members point to it. Null when out of memory.
template <class T>
BaseClass* NewReflected(BaseClass* prototype) {
    T* object = new (std::nothrow) T;
    if (object == nullptr) return nullptr;
    object->GetObjectGlobalID();
    if (object->CheckDirectCasting() && prototype != nullptr) {
        BaseClass::SetMembersParent(object, prototype->GetClassStorage());
    }
    return object;
}

/// `GetClassName` returning the class's identifier, and `CheckDirectCasting` true.
#define REFLECTION_NAME(ClassName)                                  \
public:                                                             \
    const char* GetClassName() override { return #ClassName; }      \
    bool CheckDirectCasting() override { return true; }

/// The cached registry record and `new_element`.
#define REFLECTION_STORAGE(ClassName)                                           \
public:                                                                         \
    OneClassStorage* GetClassStorage() override {                               \
        static OneClassStorage* storage = nullptr;                              \
        TestClassStorage(storage);                                              \
        if (storage == nullptr) storage = CGARB.GetClass(GetClassName());       \
        return storage;                                                         \
    }                                                                           \
    BaseClass* new_element() override { return NewReflected<ClassName>(this); }

/// The run-once `RegisterMembers`; the block that follows is the member list.
#define REFLECTION_MEMBERS                                                      \
public:                                                                         \
    void RegisterMembers() override {                                           \
        static bool registered = false;                                         \
        if (BeginMemberRegistration(registered)) RegisterMemberList();          \
    }                                                                           \
    void RegisterMemberList()

/// The whole glue of a reflected class, opening its member list.
#define REFLECTED_CLASS(ClassName) \
    REFLECTION_NAME(ClassName)     \
    REFLECTION_STORAGE(ClassName)  \
    REFLECTION_MEMBERS

/// The glue of a member type: a type descriptor, not its own data (`CheckDirectCasting` stays
/// false), registered without members.
#define MEMBER_TYPE_GLUE(ClassName)                                 \
public:                                                             \
    const char* GetClassName() override { return #ClassName; }      \
    REFLECTION_STORAGE(ClassName)
