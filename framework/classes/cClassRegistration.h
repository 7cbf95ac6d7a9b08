/// Typed registration helpers: filing a class's prototype under its name, finding a class's
/// prototype (registering it on demand), registering an embedded framework object as a member,
/// and binding a method as a push-button member.
#pragma once

#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"

#include <new>

namespace comms {

/// Files T under the name the prototype reports, keeping a new instance of it; the caller keeps
/// the prototype.
template <class T>
void cClass_RegClass(T* prototype, const char* category) {
    const cStr name(prototype->GetClassName());
    cClass_RegClassBC(prototype, category, name.ToCharPtr(), false);
}

/// As `cClass_RegClass`, except that class lists (names with ".") are not registered.
template <class T>
void cClass_RegClassAuto(T* object, const char* category) {
    const cStr name(object->GetClassName());
    cClass_RegClassBC(object, category, name.ToCharPtr(), true);
}

/// The prototype registered under `name`, registering T through a temporary when missing; a
/// new T when even that fails (null when memory is out).
template <class T>
cClass* cClass_GetClassMember(T*, const char* name) {
    cClass* prototype = cClass_GetClassFromPalette(name);
    if (prototype != nullptr) return prototype;
    T* temporary = new (std::nothrow) T;
    if (temporary != nullptr) {
        cClass_RegClass(temporary, nullptr);
        delete temporary;
    }
    prototype = cClass_GetClassFromPalette(name);
    return prototype != nullptr ? prototype : new T;
}

/// Registers the embedded object `member` of `host` with T's prototype as its member type.
template <class T>
void cClass_RegAuto(cClass* host, T* member, const char* name, void* extra, unsigned mask) {
    cClass* prototype = cClass_GetClassMember(static_cast<T*>(nullptr), member->GetClassName());
    host->RegisterOneMember(prototype, member, name, extra, host->GetClassName(), true, mask);
}

} // namespace comms
