/// `comms::cOneClassMemberInfo`: one element of an object seen from outside (its member record,
/// member type, data and extra), filled by `cClass::GetElementInfo` for editors and tools.
#pragma once

#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"

namespace comms {

class cOneClassMemberInfo {
public:
    cClass* GetClass() const { return Class; }
    void* GetData() const { return Data; }
    void* GetExtra() const { return Extra; }
    cClass* GetParentClass() const { return ParentClass; }
    void* GetParentPtr() const { return ParentPtr; }
    const char* Name() const { return Member != nullptr ? Member->Name.ToCharPtr() : nullptr; }
    unsigned GetMask() const { return Member != nullptr ? Member->Mask : 0; }
    bool IsReadOnly() const { return Member != nullptr && Member->ReadOnly; }
    bool IsInvisible() const { return Member != nullptr && Member->Invisible; }
    bool IsStatic() const { return Member != nullptr && Member->Static; }
    bool IsNotSavable() const { return Member != nullptr && Member->NoSave; }
    bool IsDirectCasting() const { return Class != nullptr && Class->CheckDirectCasting(); }

    /// Writes the element into `xml` through its class; nothing without a class.
    void Save(cXml* xml);
    /// Loads the element (a null pager is silent) and hands the value to the member's setter.
    void Load(cXml* xml, cErrorPager* pager);
    /// Passes the data to the member's int or pointer setter, when it has one.
    void AcceptAfterWrite();

    cClass* ParentClass = nullptr;
    void* ParentPtr = nullptr;
    cClass* Class = nullptr;
    void* Data = nullptr;
    void* Extra = nullptr;
    cOneClassMemberStorage* Member = nullptr;
};

} // namespace comms
