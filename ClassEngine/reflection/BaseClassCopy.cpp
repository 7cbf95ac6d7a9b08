// Deep copies of reflected objects: member by member along the class's member list, or through
// the XML form for classes that offer no list to walk.

#include "ClassEngine/reflection/BaseClass.h"

#include "ClassEngine/reflection/CopyContext.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/xmlQuote.h"

#include <cstring>

namespace {

constexpr int kRealPositionBase = 0x1000000;

// The object that copies a member's value: the member object itself for reflected members,
// arrays and holders, so that their own class is used; else the member's descriptor.
BaseClass* ValueType(BaseClass* descriptor, void* value) {
    if (descriptor == nullptr || !descriptor->CheckDirectCasting()) return descriptor;
    return static_cast<BaseClass*>(value);
}

} // namespace

void ScanForRC(BaseClass* object, CopyContext* context) {
    if (object == nullptr) return;
    _str* name = object->GetObjectNamePointer();
    if (name != nullptr && name->GetLength() != 0) object->GetObjectGlobalID();
    const int count = object->GetAmountOfElements();
    for (int k = 0; k < count; ++k) {
        BaseClass* type = object->GetElementClass(k);
        if (type == nullptr || !type->CheckDirectCasting() ||
            std::strstr(type->GetClassName(), "ClassRef.") != nullptr) {
            continue;
        }
        BaseClass* nested = static_cast<BaseClass*>(object->GetElementPtr(k, object));
        // A static member of the object's own class is the object itself.
        if (nested != object) ScanForRC(nested, context);
    }
}

bool BaseClass::Copy(BaseClass* dest, bool keep) {
    if (!CheckDirectCasting() || dest == nullptr) return false;
    if (std::strcmp(dest->GetClassName(), GetClassName()) != 0) return false;
    if (dest == this) return true;
    if (!keep) dest->reset_class(dest);
    CopyContext context;
    ScanForRC(this, &context);
    return FullCopy(this, nullptr, dest, dest, nullptr, &context);
}

bool BaseClass::FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData,
                         void* destExtra, CopyContext* context) {
    if (srcData == destData) return true;
    if (srcData == nullptr || destData == nullptr) return false;
    const unsigned mask = GetClassMask();
    OneClassStorage* storage = GetClassStorage();
    // Registration is lazy: without this, the first copy of a class would take the XML path
    // and convert members that the member path would leave alone.
    if (storage != nullptr && CheckDirectCasting()) RegisterMembers();
    const int count = storage != nullptr ? storage->Members.NValues : 0;
    BaseClass* destType = dest != nullptr ? dest : this;

    if (!CheckDirectCasting() || count == 0) {
        xmlQuote element;
        Save(element, srcData, srcExtra);
        ErrorPager pager(false);
        return destType->Load(element, destData, &pager, destExtra);
    }

    BaseClass* destObject = static_cast<BaseClass*>(destData);
    for (int k = 0; k < count; ++k) {
        OneClassMemberStorage* member = storage->Members[k];
        if (member == nullptr || member->Class == nullptr || (member->Mask & mask) == 0) continue;
        BaseClass* destClass = nullptr;
        void* destValue = nullptr;
        void* destMemberExtra = nullptr;
        if (!destType->GetElementByName(member->Name, &destClass, &destValue, &destMemberExtra,
                                        destData)) {
            continue;
        }
        // After the destination look-up: a property's shared temporary now holds the source.
        void* srcValue = GetElementPtr(kRealPositionBase + k, srcData);
        if (srcValue == nullptr || destValue == nullptr) continue;
        BaseClass* from = ValueType(member->Class, srcValue);
        BaseClass* to = ValueType(destClass, destValue);
        if (to == nullptr || std::strcmp(from->GetClassName(), to->GetClassName()) != 0) continue;
        if (srcValue != destValue) {
            from->FullCopy(srcValue, member->Extra, to, destValue, destMemberExtra, context);
        }
        if (member->IsProperty()) {
            // The destination's own record: its setter is the one that knows its class.
            OneClassMemberStorage* target = destObject->GetElementStorage(member->Name);
            if (target == nullptr) continue;
            if (target->IntSetter != nullptr) {
                target->IntSetter(destData, *static_cast<int*>(destValue));
            } else if (target->PtrSetter != nullptr) {
                target->PtrSetter(destData, destValue);
            }
        }
    }
    return true;
}
