#include "ClassEngine/reflection/ClassGarbage.h"

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"

#include <cstring>
#include <new>
#include <unordered_set>

namespace {

// Built before every static object without a priority, and so destroyed after them all: the
// objects that statics hold reach their class records until their own destructors have run.
// The pools that hold some prototypes come first (priority 101), so they outlive it.
ClassGarbage g_Registry __attribute__((init_priority(102)));

} // namespace

ClassGarbage& ClassGarbage::Global() { return g_Registry; }

ClassGarbage::~ClassGarbage() {
    // A member's descriptor is the prototype of its type, shared by many members, or its own:
    // every object goes once, before the records that its destructor may still reach.
    std::unordered_set<BaseClass*> objects;
    for (int i = 0; i < Classes.NValues; ++i) {
        OneClassStorage* record = Classes[i];
        if (record == nullptr) continue;
        objects.insert(record->Prototype);
        record->Prototype = nullptr;
        for (int m = 0; m < record->Members.NValues; ++m) {
            if (record->Members[m] == nullptr) continue;
            objects.insert(record->Members[m]->Class);
            record->Members[m]->Class = nullptr;
        }
    }
    objects.erase(nullptr);
    for (BaseClass* object : objects) delete object;
    for (int i = 0; i < Classes.NValues; ++i) delete Classes[i];
    Classes.Clear();
}

OneClassStorage* ClassGarbage::FindClass(const char* name) {
    const int index = Names.find(name);
    return index >= 0 && index < Classes.NValues ? Classes[index] : nullptr;
}

OneClassStorage* ClassGarbage::GetClass(const char* name) {
    if (name == nullptr) return nullptr;
    OneClassStorage* record = FindClass(name);
    return record != nullptr ? record : CreateClassStorage(name);
}

OneClassStorage* ClassGarbage::CreateClassStorage(const char* name) {
    if (name == nullptr) return nullptr;
    const int known = Names.find(name);
    if (known >= 0) return known < Classes.NValues ? Classes[known] : nullptr;
    // The name's number must stay the index of its record: make room for the record before the
    // name is added, so that nothing can fail between the two.
    if (!Classes.Check(Classes.NValues + 1)) return nullptr;
    OneClassStorage* record = new (std::nothrow) OneClassStorage;
    if (record == nullptr) return nullptr;
    if (Names.add(name) != Classes.NValues) {
        delete record;
        return nullptr;
    }
    Classes.Add(record);
    return record;
}

void NormaliseClassName(const char* name, DString& out) {
    out.Assign(name != nullptr ? name : "");
    out.Replace0("struct ", "");
    out.Replace0("class ", "");
    out.Replace0("<", ".");
    out.Replace0(">", "");
    out.Replace0(",", ".");
}

BaseClass* _getClassFromPalette(const char* name) {
    if (name == nullptr) return nullptr;
    DString normal;
    NormaliseClassName(name, normal);
    OneClassStorage* record = CGARB.FindClass(normal.GetText());
    return record != nullptr ? record->Prototype : nullptr;
}

void reg_class_bc(BaseClass* object, const char* category, const char* className,
                  bool skipTemplates) {
    if (object == nullptr || className == nullptr) return;
    DString normal;
    NormaliseClassName(className, normal);
    if (skipTemplates && std::strchr(normal.GetText(), '.') != nullptr) return;
    OneClassStorage* record = CGARB.GetClass(normal.GetText());
    if (record == nullptr) return;
    if (record->Prototype == nullptr) {
        BaseClass* prototype = object->new_element();
        if (prototype == nullptr) return;
        record->Prototype = prototype;
    }
    if (record->Members.NValues == 0) record->Prototype->RegisterMembers();
    record->SetCategory(category);
}

void reg_base(BaseClass* derived, BaseClass* base) {
    if (derived == nullptr || base == nullptr) return;
    OneClassStorage* baseRecord = base->GetClassStorage();
    OneClassStorage* derivedRecord = derived->GetClassStorage();
    if (baseRecord == nullptr || derivedRecord == nullptr) return;
    OneClassStorage::AddNameOnce(baseRecord->Children, derived->GetClassName());
    OneClassStorage::AddNameOnce(derivedRecord->Parents, base->GetClassName());
}

void reg_parent(BaseClass* derived, BaseClass* base) {
    reg_base(derived, base);
    if (derived == nullptr || base == nullptr) return;
    base->RegisterMembers();
    OneClassStorage* baseRecord = base->GetClassStorage();
    OneClassStorage* derivedRecord = derived->GetClassStorage();
    if (baseRecord == nullptr || derivedRecord == nullptr || baseRecord == derivedRecord) return;
    // The base's member list is read by count up front: the derived list may be the one growing.
    const int count = baseRecord->Members.NValues;
    for (int i = 0; i < count; ++i) {
        const OneClassMemberStorage* from = baseRecord->Members[i];
        if (from == nullptr) continue;
        OneClassMemberStorage* to = derivedRecord->CreateMember(from->Name);
        if (to == nullptr) return;
        BaseClass* descriptor = from->Class != nullptr ? from->Class->new_element() : nullptr;
        // Descriptors carry no state, so the base's own one serves when no new one can be had.
        to->Class = descriptor != nullptr ? descriptor : from->Class;
        to->Offset = from->Offset;
        to->ReadOnly = from->ReadOnly;
        to->Invisible = from->Invisible;
        to->Static = from->Static;
        to->NotSavable = from->NotSavable;
        to->Extra = from->Extra;
        to->IntGetter = from->IntGetter;
        to->PtrGetter = from->PtrGetter;
        to->IntSetter = from->IntSetter;
        to->PtrSetter = from->PtrSetter;
        to->HostClassName = from->HostClassName;
        to->Mask = from->Mask;
        to->AutoMember = from->AutoMember;
    }
}
