/// `ReferableBaseClass`: the base of reflected objects that carry a name and a process-wide
/// identifier, through which references (`_str_ref`) find them again after loading or copying.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

class ReferableBaseClass : public BaseClass {
public:
    ReferableBaseClass() = default;
    /// Leaves the named-object table; references to the object then answer null.
    ~ReferableBaseClass() override;

    const char* GetClassName() override { return "ReferableBaseClass"; }
    REFLECTION_STORAGE(ReferableBaseClass)

    /// The object copy, then the copy's name becomes the source's name without any "_copy#"
    /// tail, followed by "_copy#" and the copy number.
    bool FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData, void* destExtra,
                  CopyContext* context) override;
    _str* GetObjectNamePointer() override { return &ObjectName; }
    /// Enters the object into the named-object table on first use.
    unsigned GetObjectGlobalID() override;
    void SetObjectGlobalID(unsigned id) override { ObjectGlobalID = id; }
    BaseClass* GetParent() override { return Parent; }
    /// Stores the parent only; members are not re-parented.
    void SetParent(BaseClass* parent) override { Parent = parent; }

    unsigned ObjectGlobalID = 0xFFFFFFFF;
    _str ObjectName;
};
