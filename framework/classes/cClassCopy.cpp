// Copying framework objects member by member into another object of the same class.
#include "framework/classes/cClass.h"

#include "framework/classes/cClassStorage.h"
#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"

#include <cstring>

namespace comms {

namespace {

constexpr int kRawPosition = 0x1000000;

bool SameName(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return std::strcmp(a, b) == 0;
}

} // namespace

void ScanForRC(cClass* object, cClassCopyContext* context) {
    if (object == nullptr) return;
    char** name = object->GetObjectNamePointer();
    if (name != nullptr && *name != nullptr && (*name)[0] != '\0') context->IDs.Add(object->GetObjectGlobalID());
    const int n = object->GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cClass* cls = object->GetElementClass(k);
        if (cls == nullptr || !cls->CheckDirectCasting()) continue;
        const char* className = cls->GetClassName();
        if (className != nullptr && std::strstr(className, "cClassRef.") != nullptr) {
            ScanForRC(static_cast<cClass*>(object->GetElementPtr(k, object)), context);
        }
    }
}

bool cClass::Copy(cClass* dest, bool keep) {
    if (dest == nullptr || !CheckDirectCasting() || !SameName(GetClassName(), dest->GetClassName())) return false;
    if (!keep) dest->CallCtor(dest);
    cClassCopyContext context;
    ScanForRC(this, &context);
    return FullCopy(this, nullptr, dest, dest, nullptr, &context);
}

bool cClass::FullCopy(void* src, void* srcExtra, cClass* destClass, void* dest, void* destExtra,
                      cClassCopyContext* context) {
    if (src == dest) return true;
    if (destClass == nullptr || dest == nullptr || src == nullptr) return false;
    cClass* source = Self(src);
    cOneClassStorage* record = CheckDirectCasting() ? source->GetClassStorage() : nullptr;
    if (record != nullptr) source->RegisterMembers();
    if (record != nullptr && record->Members.Count() > 0) {
        const unsigned mask = source->GetClassMask();
        for (int position = 0; position < record->Members.Count(); ++position) {
            const cOneClassMemberStorage* member = record->Members[position];
            if ((member->Mask & mask) == 0) continue;
            cClass* destElementClass = nullptr;
            void* destData = nullptr;
            void* destElementExtra = nullptr;
            if (!destClass->GetElementByName(member->Name.ToCharPtr(), &destElementClass, &destData, &destElementExtra,
                                             dest)) {
                continue;
            }
            // Read after the destination so that an int property's shared cell holds the source value.
            void* srcData = source->GetElementPtr(kRawPosition + position, src);
            cClass* srcElementClass = member->Class;
            if (srcElementClass != nullptr && srcElementClass->CheckDirectCasting()) srcElementClass = static_cast<cClass*>(srcData);
            if (destElementClass != nullptr && destElementClass->CheckDirectCasting()) {
                destElementClass = static_cast<cClass*>(destData);
            }
            if (srcElementClass == nullptr || destElementClass == nullptr || srcData == nullptr || destData == nullptr) continue;
            if (!SameName(srcElementClass->GetClassName(), destElementClass->GetClassName())) continue;
            if (srcData != destData) {
                srcElementClass->FullCopy(srcData, member->Extra, destElementClass, destData, destElementExtra, context);
            }
            if (member->IntSetter != nullptr) member->IntSetter(dest, *static_cast<int*>(destData));
            else if (member->PtrSetter != nullptr) member->PtrSetter(dest, destData);
        }
        return true;
    }
    cXml copy;
    Save(copy, src, srcExtra);
    cErrorPager silent;
    return destClass->Load(copy, dest, &silent, destExtra);
}

} // namespace comms
