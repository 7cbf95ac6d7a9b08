#include "ClassEngine/reflection/ClassPointersGarbage.h"

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/_str_ref.h"

#include <cstring>
#include <new>

namespace {

constexpr unsigned kNone = 0xFFFFFFFF;
constexpr int kLastPosition = 0xFFFFFF;

bool SameText(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

ClassPointersGarbage::~ClassPointersGarbage() {
    for (RecordList& branch : Branches) {
        for (int i = 0; i < branch.NValues; ++i) delete branch[i];
        branch.Clear();
    }
    for (RecordList& free : FreeRecords) free.Clear();
}

ClassPointersGarbage& ClassPointersGarbage::Global() {
    // Never destroyed: named objects held by other statics may be deleted after it would be.
    alignas(ClassPointersGarbage) static unsigned char storage[sizeof(ClassPointersGarbage)];
    static ClassPointersGarbage* table = new (storage) ClassPointersGarbage;
    return *table;
}

int ClassPointersGarbage::GetBranch(const char* name) {
    if (name == nullptr) return 0;
    unsigned sum = 0;
    for (unsigned position = 1; name[position - 1] != 0; ++position) {
        sum += static_cast<unsigned>(static_cast<int>(static_cast<signed char>(name[position - 1])) *
                                     static_cast<int>(position));
    }
    return static_cast<int>(sum & 0xFF);
}

ClassPointerRecord* ClassPointersGarbage::GetRecord(unsigned id) {
    if (id == kNone) return nullptr;
    RecordList& branch = Branches[id >> 24];
    const int position = static_cast<int>(id & kLastPosition);
    if (position >= branch.NValues || branch[position]->Free) return nullptr;
    return branch[position];
}

ClassPointerRecord* ClassPointersGarbage::TakeRecord(int branch) {
    RecordList& free = FreeRecords[branch];
    if (free.NValues > 0) {
        ClassPointerRecord* record = free[free.NValues - 1];
        free.Del(free.NValues - 1, 1);
        record->Free = false;
        return record;
    }
    RecordList& list = Branches[branch];
    if (list.NValues > kLastPosition) return nullptr;
    ClassPointerRecord* record = new (std::nothrow) ClassPointerRecord;
    if (record == nullptr) return nullptr;
    const int position = list.Add(record);
    if (position < 0) {
        delete record;
        return nullptr;
    }
    record->ID = (static_cast<unsigned>(branch) << 24) | static_cast<unsigned>(position);
    return record;
}

void ClassPointersGarbage::Release(ClassPointerRecord* record) {
    record->Object = nullptr;
    record->NamePtr = nullptr;
    record->Root = nullptr;
    record->WaitingRef = nullptr;
    record->ExpectedName.Clear();
    record->Free = true;
    FreeRecords[record->ID >> 24].Add(record);
}

unsigned ClassPointersGarbage::AddClass(BaseClass* object) {
    if (object == nullptr) return kNone;
    _str* name = object->GetObjectNamePointer();
    if (name == nullptr) {
        object->SetObjectGlobalID(kNone);
        return kNone;
    }
    ClassPointerRecord* record = TakeRecord(GetBranch(object->GetClassName()));
    if (record == nullptr) return kNone;
    record->NamePtr = name;
    record->Object = object;
    record->Root = object->GetRoot();
    record->RefCount = 0;
    object->SetObjectGlobalID(record->ID);
    return record->ID;
}

void ClassPointersGarbage::DeleteClass(BaseClass* object) {
    if (object == nullptr || object->GetObjectNamePointer() == nullptr) return;
    ClassPointerRecord* record = GetRecord(object->GetObjectGlobalID());
    // Only the object's own record: an identifier a record has handed on is not the object's.
    if (record == nullptr || record->Object != object) return;
    record->Object = nullptr;
    record->NamePtr = nullptr;
    if (record->RefCount == 0) Release(record);
}

void ClassPointersGarbage::AddRef(unsigned id) {
    if (ClassPointerRecord* record = GetRecord(id)) ++record->RefCount;
}

void ClassPointersGarbage::DelRef(unsigned id) {
    ClassPointerRecord* record = GetRecord(id);
    if (record == nullptr) return;
    --record->RefCount;
    if (record->RefCount == 0 && record->Object == nullptr) Release(record);
}

unsigned ClassPointersGarbage::AddRef(const char* className, const char* objectName,
                                      BaseClass* referrer) {
    if (className == nullptr) className = "";
    if (objectName == nullptr) objectName = "";
    BaseClass* root = referrer != nullptr ? referrer->GetRoot() : nullptr;
    const int branch = GetBranch(className);
    RecordList& list = Branches[branch];
    ClassPointerRecord* taken = nullptr;
    ClassPointerRecord* remembered = nullptr;
    for (int i = 0; i < list.NValues && taken == nullptr; ++i) {
        ClassPointerRecord* record = list[i];
        if (record->Object == nullptr || record->NamePtr == nullptr ||
            !SameText(record->Object->GetClassName(), className) ||
            !SameText(record->NamePtr->GetText(), objectName)) {
            continue;
        }
        if (record->Object->CheckIfObjectIsGlobal() || record->Object->GetRoot() == root) {
            taken = record;
        } else {
            remembered = record;
        }
    }
    if (taken == nullptr) taken = remembered;
    for (int i = 0; i < list.NValues && taken == nullptr; ++i) {
        ClassPointerRecord* record = list[i];
        if (record->Object == nullptr && record->NamePtr == nullptr &&
            record->ExpectedName.GetLength() != 0 && record->ExpectedClass.GetLength() != 0 &&
            SameText(record->ExpectedName.GetText(), objectName) &&
            SameText(record->ExpectedClass.GetText(), className)) {
            taken = record;
        }
    }
    if (taken != nullptr) {
        ++taken->RefCount;
        return taken->ID;
    }
    ClassPointerRecord* waiting = TakeRecord(branch);
    if (waiting == nullptr) return kNone;
    waiting->Object = nullptr;
    waiting->NamePtr = nullptr;
    waiting->WaitingRef = referrer;
    waiting->ExpectedName.Assign(objectName);
    waiting->ExpectedClass.Assign(className);
    waiting->RefCount = 1;
    waiting->Root = root;
    return waiting->ID;
}

int ClassPointersGarbage::TryToLinkClass(BaseClass* object) {
    if (object == nullptr) return -1;
    _str* name = object->GetObjectNamePointer();
    if (name == nullptr || name->GetLength() == 0) return -1;
    const char* className = object->GetClassName();
    RecordList& list = Branches[GetBranch(className)];
    ClassPointerRecord* first = nullptr;
    for (int i = 0; i < list.NValues; ++i) {
        ClassPointerRecord* record = list[i];
        if (record->Object != nullptr || record->ExpectedClass.GetLength() == 0 ||
            record->ExpectedName.GetLength() == 0 ||
            !SameText(record->ExpectedClass.GetText(), className) ||
            !SameText(record->ExpectedName.GetText(), name->GetText())) {
            continue;
        }
        if (first == nullptr) {
            first = record;
            DeleteClass(object);
            record->Object = object;
            record->NamePtr = name;
            record->WaitingRef = nullptr;
            object->SetObjectGlobalID(record->ID);
            continue;
        }
        if (record->WaitingRef == nullptr) continue;
        BaseClass* referrer = record->WaitingRef;
        record->WaitingRef = nullptr;
        DelRef(HeldReference(referrer));
        SetHeldReference(referrer, first->ID);
        AddRef(first->ID);
    }
    return -1;
}

int ClassPointersGarbage::FindClass(BaseClass* object) {
    if (object == nullptr) return -1;
    RecordList& list = Branches[GetBranch(object->GetClassName())];
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i]->Object == object) return i;
    }
    return -1;
}

unsigned HeldReference(BaseClass* referrer) {
    _str_ref* reference = dynamic_cast<_str_ref*>(referrer);
    return reference != nullptr ? static_cast<unsigned>(reference->ObjectID) : kNone;
}

void SetHeldReference(BaseClass* referrer, unsigned id) {
    if (_str_ref* reference = dynamic_cast<_str_ref*>(referrer)) {
        reference->ObjectID = static_cast<int>(id);
    }
}
