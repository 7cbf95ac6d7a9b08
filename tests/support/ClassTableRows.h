/// Rows of a reflected-class table test: a class made by its registered name is of that class,
/// with its defaults, and shares one class record with its prototype.
#pragma once

#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/MemberRegistration.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace classrows {

struct Row {
    const char* name;
    std::function<BaseClass*()> prototype;
    std::function<void(BaseClass*)> defaults;
};

/// The row of class T registered as `name`; `defaults`, when given, checks a new object's members.
template <class T>
Row Of(const char* name, std::function<void(T&)> defaults = {}) {
    return {name, [] { return static_cast<BaseClass*>(new T); },
            [defaults, name](BaseClass* object) {
                T* typed = dynamic_cast<T*>(object);
                ASSERT_NE(typed, nullptr) << name << " made an object of another class";
                if (defaults) defaults(*typed);
            }};
}

/// Registers the row's class, makes an object of it by name and checks it.
inline void Check(const Row& row) {
    SCOPED_TRACE(row.name);
    BaseClass* registration = row.prototype();
    reg_class(registration, nullptr);
    delete registration;
    BaseClass* prototype = _getClassFromPalette(row.name);
    ASSERT_NE(prototype, nullptr);
    std::unique_ptr<BaseClass> object(prototype->new_element());
    ASSERT_NE(object, nullptr);
    row.defaults(object.get());
    EXPECT_STREQ(object->GetClassName(), row.name);
    EXPECT_TRUE(object->CheckDirectCasting());
    OneClassStorage* storage = object->GetClassStorage();
    EXPECT_EQ(storage, CGARB.GetClass(row.name));
    EXPECT_EQ(object->GetClassStorage(), storage);
    EXPECT_EQ(prototype->GetClassStorage(), storage);
}

} // namespace classrows
