/// `_method<T>`: the descriptor of a method member, a parameterless member function of the
/// reflected class T shown among T's members (a property panel makes it a button). It holds no
/// value: the XML and binary forms write nothing for it. Registered with `REG_METHOD(Function)`
/// inside T's member list; `_get_method` makes the descriptor.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ClassGarbage.h"

#include <new>

/// What the registration needs of every method member whatever its class: a descriptor that
/// calls the same function (a base's method member handed down to a derived class).
class MethodMember : public BaseClass {
public:
    ~MethodMember() override = default;
    /// A new descriptor of the same function; null when out of memory.
    virtual BaseClass* Duplicate() = 0;
};

/// The type of a parameterless member function of T (a base class's function converts to it).
template <class T>
struct MethodOf {
    using Type = void (T::*)();
};

template <class T>
class _method : public MethodMember {
public:
    using Function = typename MethodOf<T>::Type;

    _method() = default;
    explicit _method(Function function) : m_Function(function) {}
    ~_method() override = default;

    void Save(xmlQuote&, void*, void* = nullptr) override {}
    bool Load(xmlQuote&, void*, ErrorPager*, void* = nullptr) override { return true; }
    const char* GetClassName() override { return "_method"; }
    bool CheckDirectCasting() override { return false; }
    bool CheckIfFunction() override { return true; }
    /// Runs the function on the T at `object` (a virtual one on the object's own class); a null
    /// object or a descriptor without a function does nothing.
    void call(void* object, void*) override {
        if (object == nullptr || m_Function == nullptr) return;
        (static_cast<T*>(static_cast<BaseClass*>(object))->*m_Function)();
    }
    /// A descriptor without a function.
    BaseClass* new_element() override {
        _method* made = new (std::nothrow) _method;
        if (made != nullptr) made->GetObjectGlobalID();
        return made;
    }
    /// The shared record "_method", which has neither prototype nor members.
    OneClassStorage* GetClassStorage() override {
        static OneClassStorage* storage = nullptr;
        if (storage == nullptr) storage = CGARB.GetClass(GetClassName());
        return storage;
    }
    BaseClass* Duplicate() override { return new _method(m_Function); }

    Function GetFunction() const { return m_Function; }

private:
    Function m_Function = nullptr;
};

/// A new method-member descriptor for `function` (the object only names T); null when out of
/// memory.
template <class T>
BaseClass* _get_method(T*, typename MethodOf<T>::Type function) {
    return new _method<T>(function);
}
