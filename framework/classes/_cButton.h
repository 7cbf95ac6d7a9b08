/// `comms::_cButton<T>`: a member that binds a method of T without arguments; the class
/// explorer shows it as a push button. Owners register it with themselves as data under the
/// name "&Class::Method".
#pragma once

#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"

namespace comms {

template <class T>
class _cButton : public cClass {
public:
    using Method = void (T::*)();

    _cButton() = default;
    explicit _cButton(Method method) : m_Method(method) {}

    const char* GetClassName() override { return "_cButton"; }
    cClass* new_element() override { return new _cButton; }
    cOneClassStorage* GetClassStorage() override {
        static cOneClassStorage* storage = nullptr;
        if (storage == nullptr) storage = COMMS_CGARB.GetClass(GetClassName());
        return storage;
    }
    void CallCtor(void*) override {}
    bool Save(cXml&, void*, void*) override { return true; }
    bool Load(cXml&, void*, cErrorPager*, void*) override { return true; }
    bool FullCopy(void*, void*, cClass*, void*, void*, cClassCopyContext*) override { return true; }
    bool CheckDirectCasting() override { return false; }
    bool CheckIfFunction() override { return true; }
    /// Invokes the bound method on the object at `data`; nothing for null or without a method.
    void call(void* data, void*) override {
        if (data != nullptr && m_Method != nullptr) (static_cast<T*>(data)->*m_Method)();
    }

private:
    Method m_Method = nullptr;
};

/// A new button bound to the method; null when memory is out.
template <class T>
cClass* cClass_GetMethod(T*, void (T::*method)()) {
    return new _cButton<T>(method);
}

} // namespace comms
