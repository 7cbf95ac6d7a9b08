/// Helpers of the options' member registration: enumerators filled once, and element classes
/// registered so that the arrays can recreate their elements by class name when loading.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

#include <initializer_list>
#include <new>

/// Fills the named enumerator by position (0, 1, ...), only while it holds no entries.
inline void FillEnum(const char* name, std::initializer_list<const char*> entries) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* entry : entries) e->Add(entry);
}

/// Registers class T with the class registry through a temporary instance.
template <class T>
void RegisterWithTemporary() {
    if (T* temporary = new (std::nothrow) T) {
        reg_class(temporary, nullptr);
        delete temporary;
    }
}
