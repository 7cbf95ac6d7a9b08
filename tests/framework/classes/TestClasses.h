// Small reflected classes and a log catcher shared by the framework class system tests.
#pragma once

#include "framework/classes/_cButton.h"
#include "framework/classes/_cIndex.h"
#include "framework/classes/cClassGlue.h"
#include "framework/classes/cClassInit.h"
#include "framework/classes/cClassList.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cColorEdit.h"
#include "framework/classes/cEnum.h"
#include "framework/classes/cMemberTypes.h"
#include "framework/core/CoreHooks.h"

#include <string>

namespace testing_classes {

using namespace comms;

class tPoint : public cClass {
public:
    float X = 0;
    int N = 0;
    cStr Label;
    bool Flag = false;
    int Hidden = 0;  // never saved

    void CustomCtor() override { N = 7; }

    COMMS_CLASS(tPoint) {
        COMMS_REG_MEMBER(_cFloat, X);
        COMMS_REG_MEMBER(_cInt, N);
        COMMS_REG_MEMBER(_cStr, Label);
        COMMS_REG_MEMBER(_cBool, Flag);
        NoSaveMode = true;
        COMMS_REG_MEMBER(_cInt, Hidden);
    }
};

class tDerivedPoint : public tPoint {
public:
    int Weight = 0;

    COMMS_CLASS(tDerivedPoint) {
        cClass_RegParent(this, cClass_GetClassMember(static_cast<tPoint*>(nullptr), "tPoint"));
        COMMS_REG_MEMBER(_cInt, Weight);
    }
};

// Registered, but not derived from tPoint.
class tStranger : public cClass {
public:
    int Z = 0;
    COMMS_CLASS(tStranger) { COMMS_REG_MEMBER(_cInt, Z); }
};

inline cEnum* FilterEnum() {
    static cEnum* filters = nullptr;
    if (filters == nullptr) {
        filters = new cEnum;
        filters->Add("Nearest");
        filters->Add("Linear");
        filters->Add("Bilinear");
    }
    return filters;
}

class tScene : public cClass {
public:
    cClassList<tPoint> Points;
    cColorEdit Tint;
    int Count = 0;
    int Filter = 0;

    COMMS_CLASS(tScene) {
        cClass_RegAuto(this, &Points, "Points", nullptr, 0xFFFFFFFFu);
        cClass_RegAuto(this, &Tint, "Tint", nullptr, 0xFFFFFFFFu);
        COMMS_REG_MEMBER(_cInt, Count);
        RegisterOneMember(cClass_GetClassMember(static_cast<_cIndex*>(nullptr), "_cIndex"), &Filter, "Filter",
                          FilterEnum(), GetClassName(), false, 0xFFFFFFFFu);
    }
};

// Two int properties reached through accessors only.
class tProps : public cClass {
public:
    int A = 0;
    int B = 0;
    int Sets = 0;

    static int GetA(void* o) { return static_cast<tProps*>(o)->A; }
    static void SetA(void* o, int v) { static_cast<tProps*>(o)->A = v; ++static_cast<tProps*>(o)->Sets; }
    static int GetB(void* o) { return static_cast<tProps*>(o)->B; }
    static void SetB(void* o, int v) { static_cast<tProps*>(o)->B = v; ++static_cast<tProps*>(o)->Sets; }

    COMMS_CLASS(tProps) {
        RegisterOneMemberIntProperty(cClass_NewMemberType("_cInt"), GetA, SetA, "A", nullptr, GetClassName(), 0xFFFFFFFFu);
        RegisterOneMemberIntProperty(cClass_NewMemberType("_cInt"), GetB, SetB, "B", nullptr, GetClassName(), 0xFFFFFFFFu);
    }
};

/// Makes the test classes creatable by name.
inline void RegisterTestClasses() {
    cClass_GetClassMember(static_cast<tPoint*>(nullptr), "tPoint");
    cClass_GetClassMember(static_cast<tDerivedPoint*>(nullptr), "tDerivedPoint");
    cClass_GetClassMember(static_cast<tStranger*>(nullptr), "tStranger");
    // The derivation is recorded when the derived class registers its members.
    tDerivedPoint probe;
}

/// A name no earlier test (or earlier repeat of a test) of this process has used: the registry
/// and the named-object table keep their entries for the whole run.
inline std::string Unique(const char* base) {
    static int counter = 0;
    return std::string(base) + std::to_string(++counter);
}

/// Collects everything logged while it lives.
class LogCatcher {
public:
    LogCatcher() : m_Previous(cCoreHooks::Log) {
        Text().clear();
        cCoreHooks::Log = [](const char* text) { Text() += text; Text() += "\n"; };
    }
    ~LogCatcher() { cCoreHooks::Log = m_Previous; }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    static std::string& Text() {
        static std::string text;
        return text;
    }
    bool Contains(const char* part) const { return Text().find(part) != std::string::npos; }

private:
    cCoreHooks::LogFn m_Previous;
};

} // namespace testing_classes
