/// Member registration: the templates that find a member's type descriptor and put classes into
/// the registry (`reg_class`, `reg_class_auto`, `_get_cmemb`, `reg_auto`), and the macros a
/// class's member list is written with. Inside the block that follows `REFLECTED_CLASS(Name)`:
///
///     REG_MEMBER(_int, Count);                       // a value member (any wrapper type)
///     REG_ENUM(_index, Mode, "RENDER_MODE");         // an index member and its enumerator
///     REG_AUTO(Lights);                              // a reflected object, ClassArray or ClassPtr
///     REG_DELIMITER("D");                            // a separator in the property panel
///     REG_PARENT(BasePreset);                        // the members of a registered base class
///     REG_METHOD(Subdiv);                            // a command: void Subdiv() of the class
///     REG_INT_PROPERTY(_int, "Size", &Pen::GetSize, &Pen::SetSize);
///
/// The _EX forms also take a name, extra data and a visibility mask. A one-shot flag
/// (`ReadOnlyMode`, `InvisibleMode`, `NoSaveMode`, `StaticMode`) set on the line before a
/// registration applies to that member only; a static member needs `StaticMode`.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/ClassPtr.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/Delimiter.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_index.h"
#include "ClassEngine/reflection/_int.h"
#include "ClassEngine/reflection/_method.h"
#include "ClassEngine/reflection/_str.h"

#include <new>
#include <type_traits>

/// Registers the class of `object` under its own name (templates included).
template <class T>
void reg_class(T* object, const char* category) {
    reg_class_bc(object, category, object->GetClassName(), false);
}

/// The same, leaving template instances (containers) to their own registration.
template <class T>
void reg_class_auto(T* object, const char* category) {
    reg_class_bc(object, category, object->GetClassName(), true);
}

/// The prototype registered under `className`, registering class T first when needed. When
/// even then no prototype exists, a new T serves as the descriptor for good (null only when
/// out of memory). The answer is a `BaseClass*`: classes of one name share one prototype.
template <class T>
BaseClass* _get_cmemb(T*, const char* className) {
    if (BaseClass* prototype = _getClassFromPalette(className)) return prototype;
    if (T* temporary = new (std::nothrow) T) {
        reg_class(temporary, nullptr);
        delete temporary;
    }
    if (BaseClass* prototype = _getClassFromPalette(className)) return prototype;
    return new T;
}

/// Registers `member`, an embedded object of class T inside `host`, with T's prototype as its
/// descriptor. The one-shot flags set for the member survive T's own registration.
template <class T>
void reg_auto(BaseClass* host, T& member, const char* name, void* extra, unsigned mask) {
    DString className;
    if (T* temporary = new (std::nothrow) T) {
        className.Assign(temporary->GetClassName());
        delete temporary;
    }
    const bool readOnly = BaseClass::ReadOnlyMode;
    const bool invisible = BaseClass::InvisibleMode;
    const bool noSave = BaseClass::NoSaveMode;
    const bool isStatic = BaseClass::StaticMode;
    BaseClass::ReadOnlyMode = BaseClass::InvisibleMode = false;
    BaseClass::NoSaveMode = BaseClass::StaticMode = false;
    BaseClass* descriptor = _get_cmemb(static_cast<T*>(nullptr), className.GetText());
    BaseClass::ReadOnlyMode = readOnly;
    BaseClass::InvisibleMode = invisible;
    BaseClass::NoSaveMode = noSave;
    BaseClass::StaticMode = isStatic;
    host->RegisterOneMember(descriptor, static_cast<BaseClass*>(&member), name, extra,
                            host->GetClassName(), mask, true);
}

/// A reflected member in full: registered, its class registered, and parented to the host.
template <class T>
void RegisterAutoMember(BaseClass* host, T& member, const char* name, void* extra,
                        unsigned mask) {
    reg_auto(host, member, name, extra, mask);
    reg_class_auto(&member, nullptr);
    member.SetParent(host);
}

/// A value member of wrapper type W at `field`.
template <class W, class F>
void RegisterValueMember(BaseClass* host, const char* typeName, F& field, const char* name,
                         void* extra, unsigned mask) {
    host->RegisterOneMember(_get_cmemb(static_cast<W*>(nullptr), typeName), &field, name, extra,
                            host->GetClassName(), mask);
}

/// An index member: its extra data is the enumerator `enumName`, made when missing.
template <class W, class F>
void RegisterEnumMember(BaseClass* host, const char* typeName, F& field, const char* name,
                        const char* enumName, unsigned mask) {
    BaseClass* descriptor = _get_cmemb(static_cast<W*>(nullptr), typeName);
    host->RegisterOneMember(descriptor, &field, name, ENUM.Get(enumName), host->GetClassName(),
                            mask);
    if constexpr (std::is_base_of_v<BaseClass, F>) {
        if (descriptor != nullptr && descriptor->CheckDirectCasting()) field.SetEnumName(enumName);
    }
}

/// A separator member: the shared `GDLM`, static and not saved.
inline void RegisterDelimiter(BaseClass* host, const char* name, unsigned mask) {
    BaseClass::NoSaveMode = true;
    BaseClass::StaticMode = true;
    RegisterAutoMember(host, GDLM, name, nullptr, mask);
}

/// A method member: the new descriptor of `function`, with the host itself as the value address.
template <class T>
void RegisterMethodMember(T* host, typename MethodOf<T>::Type function, const char* name,
                          unsigned mask) {
    BaseClass* descriptor = _get_method(host, function);
    if (descriptor == nullptr) return;
    if (host->RegisterOneMember(descriptor, static_cast<BaseClass*>(host), name, nullptr,
                                host->GetClassName(), mask) == nullptr) {
        delete descriptor;
    }
}

/// `reg_parent`, after which the method members handed down call the base's functions:
/// `reg_parent` gives every copied member a fresh descriptor, and a fresh method member has no
/// function.
inline void RegisterParentMembers(BaseClass* derived, BaseClass* base) {
    OneClassStorage* derivedRecord = derived != nullptr ? derived->GetClassStorage() : nullptr;
    const int before = derivedRecord != nullptr ? derivedRecord->Members.NValues : 0;
    reg_parent(derived, base);
    OneClassStorage* baseRecord = base != nullptr ? base->GetClassStorage() : nullptr;
    if (derivedRecord == nullptr || baseRecord == nullptr || derivedRecord == baseRecord) return;
    for (int to = before, from = 0;
         to < derivedRecord->Members.NValues && from < baseRecord->Members.NValues; ++to, ++from) {
        OneClassMemberStorage* inherited = derivedRecord->Members[to];
        MethodMember* method = dynamic_cast<MethodMember*>(baseRecord->Members[from]->Class);
        if (method == nullptr) continue;
        BaseClass* descriptor = method->Duplicate();
        if (descriptor == nullptr) continue;
        if (inherited->Class != method) delete inherited->Class;
        inherited->Class = descriptor;
    }
}

/// Adapters from member functions to the accessors of property members.
template <auto Method>
struct PropertyAccess;
template <class C, class R, R (C::*Method)()>
struct PropertyAccess<Method> {
    static int Int(void* object) { return (Self(object)->*Method)(); }
    static void* Ptr(void* object) { return (void*)(Self(object)->*Method)(); }
    static C* Self(void* object) { return static_cast<C*>(static_cast<BaseClass*>(object)); }
};
template <class C, class R, R (C::*Method)() const>
struct PropertyAccess<Method> {
    static int Int(void* object) { return (Self(object)->*Method)(); }
    static void* Ptr(void* object) { return (void*)(Self(object)->*Method)(); }
    static C* Self(void* object) { return static_cast<C*>(static_cast<BaseClass*>(object)); }
};
template <class C, class A, void (C::*Method)(A)>
struct PropertyAccess<Method> {
    static void SetInt(void* object, int value) { (Self(object)->*Method)(static_cast<A>(value)); }
    static void SetPtr(void* object, void* value) { (Self(object)->*Method)(static_cast<A>(value)); }
    static C* Self(void* object) { return static_cast<C*>(static_cast<BaseClass*>(object)); }
};

#define REG_MEMBER_EX(Type, field, name, extra, mask) \
    RegisterValueMember<Type>(this, #Type, field, name, extra, mask)
#define REG_MEMBER(Type, field) REG_MEMBER_EX(Type, field, #field, nullptr, 0xFFFFFFFF)

#define REG_ENUM_EX(Type, field, name, enumName, mask) \
    RegisterEnumMember<Type>(this, #Type, field, name, enumName, mask)
#define REG_ENUM(Type, field, enumName) REG_ENUM_EX(Type, field, #field, enumName, 0xFFFFFFFF)

#define REG_AUTO_EX(field, name, extra, mask) RegisterAutoMember(this, field, name, extra, mask)
#define REG_AUTO(field) REG_AUTO_EX(field, #field, nullptr, 0xFFFFFFFF)

#define REG_DELIMITER_EX(name, mask) RegisterDelimiter(this, name, mask)
#define REG_DELIMITER(name) REG_DELIMITER_EX(name, 0xFFFFFFFF)

#define REG_PARENT(BaseType) \
    RegisterParentMembers(this, _get_cmemb(static_cast<BaseType*>(nullptr), #BaseType))

#define REG_METHOD_EX(function, name, mask) \
    RegisterMethodMember(this, &std::remove_pointer_t<decltype(this)>::function, name, mask)
#define REG_METHOD(function) REG_METHOD_EX(function, #function, 0xFFFFFFFF)

#define REG_INT_PROPERTY_EX(Type, name, getter, setter, extra, mask)                        \
    RegisterOneMemberIntProperty(_get_cmemb(static_cast<Type*>(nullptr), #Type),           \
                                 PropertyAccess<getter>::Int, PropertyAccess<setter>::SetInt, \
                                 name, extra, GetClassName(), mask)
#define REG_INT_PROPERTY(Type, name, getter, setter) \
    REG_INT_PROPERTY_EX(Type, name, getter, setter, nullptr, 0xFFFFFFFF)

#define REG_PROPERTY_EX(Type, name, getter, setter, extra, mask)                             \
    RegisterOneMemberProperty(_get_cmemb(static_cast<Type*>(nullptr), #Type),               \
                              PropertyAccess<getter>::Ptr, PropertyAccess<setter>::SetPtr,  \
                              name, extra, GetClassName(), mask)
#define REG_PROPERTY(Type, name, getter, setter) \
    REG_PROPERTY_EX(Type, name, getter, setter, nullptr, 0xFFFFFFFF)
