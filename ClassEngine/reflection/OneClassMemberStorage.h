/// `OneClassMemberStorage`: the record of one registered member of a reflected class: its type
/// descriptor, name, place in the object, extra data, flags and visibility mask. Records are
/// created by registration, owned by their class record and live for the whole run.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"

#include <cstdint>

class OneClassMemberStorage {
public:
    OneClassMemberStorage() = default;
    ~OneClassMemberStorage();
    OneClassMemberStorage(const OneClassMemberStorage&) = delete;
    OneClassMemberStorage& operator=(const OneClassMemberStorage&) = delete;

    /// Stores a private copy of the name; false when out of memory.
    bool SetName(const char* name);
    /// Whether the value is reached through getters rather than an address.
    bool IsProperty() const { return IntGetter != nullptr || PtrGetter != nullptr; }
    /// Address of the value in `object`: the static address, or `object` plus the offset.
    void* ValueAddress(void* object) const {
        return Static ? reinterpret_cast<void*>(Offset) : static_cast<char*>(object) + Offset;
    }

    BaseClass* Class = nullptr;
    char* Name = nullptr;
    /// Byte distance from the start of the registering object; the absolute address when Static.
    std::intptr_t Offset = 0;
    bool ReadOnly = false;
    bool Invisible = false;
    bool Static = false;
    bool NotSavable = false;
    void* Extra = nullptr;
    IntGetterFn IntGetter = nullptr;
    PtrGetterFn PtrGetter = nullptr;
    IntSetterFn IntSetter = nullptr;
    PtrSetterFn PtrSetter = nullptr;
    /// `GetClassName()` of the registering object (not copied).
    const char* HostClassName = nullptr;
    /// Class-mask bits under which the member is visible; all bits: always.
    unsigned Mask = 0xFFFFFFFF;
    /// Registered as an embedded object (through `reg_auto`) rather than as a value member.
    bool AutoMember = false;
};
