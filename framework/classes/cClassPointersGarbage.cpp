/*
 * Keeps records of named objects so that references can be held as numeric identifiers, even
 * before the object exists or after it is gone. `AddClass` files an object, `AddRef` by name finds
 * its record or creates a waiting one, and `TryToLinkClass` later attaches a loaded object to that
 * waiting record. A record left with neither object nor references goes through `Release` to its
 * branch's free list, from which `TakeRecord` serves first. Records keep their position in the
 * branch until the table is destroyed, because the identifier encodes that position.
 */
#include "framework/classes/cClassPointersGarbage.h"

#include "framework/classes/cClass.h"

#include <new>

namespace comms {

cClassPointersGarbage CPGARB;

namespace {

// Reads through the object's own name pointer, so a renamed object is found under its new name at
// once.
const char* NameOf(const cClassPointersGarbage::Record* record) {
    return record->NamePointer != nullptr ? *record->NamePointer : nullptr;
}

// Null equals nothing, not even another null.
bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && cStr::Compare(a, b) == 0;
}

} // namespace

cClassPointersGarbage::~cClassPointersGarbage() {
    for (int b = 0; b < kBranches; ++b) {
        // Free records stay in their branch list too, so deleting the branches frees them all.
        for (int i = 0; i < m_Lists[b].Count(); ++i) delete m_Lists[b][i];
    }
}

// For "AB" the sum is 65 * 1 + 66 * 2 = 197, so the branch is 197. Bytes above 127 count as
// negative; the unsigned sum may wrap, which does not affect its low 8 bits.
int cClassPointersGarbage::GetBranch(const char* className) {
    if (className == nullptr) return 0;
    unsigned sum = 0;
    for (int i = 0; className[i] != '\0'; ++i) sum += static_cast<unsigned>(static_cast<signed char>(className[i]) * (i + 1));
    return static_cast<int>(sum & 0xFF);
}

// Splits the identifier: 0x05000002 means branch 5, position 2. A released record is still
// returned, with a null `Object`, so callers must check that field.
cClassPointersGarbage::Record* cClassPointersGarbage::Get(unsigned id) {
    if (id == 0xFFFFFFFFu) return nullptr;
    const cList<Record*>& branch = m_Lists[id >> 24];
    const int position = static_cast<int>(id & 0xFFFFFF);
    return position < branch.Count() ? branch[position] : nullptr;
}

cClassPointersGarbage::Record* cClassPointersGarbage::TakeRecord(int branch) {
    cList<Record*>& free = m_Lists[kBranches + branch];
    if (free.Count() > 0) {
        Record* record = free[free.Count() - 1];
        free.RemoveAt(free.Count() - 1, 1);
        return record;
    }
    cList<Record*>& list = m_Lists[branch];
    // The position has to fit the low 24 bits; a larger one would spill into the branch byte.
    if (list.Count() > 0xFFFFFF) return nullptr;
    Record* record = new (std::nothrow) Record;
    if (record == nullptr) return nullptr;
    record->ID = (static_cast<unsigned>(branch) << 24) + static_cast<unsigned>(list.Count());
    if (list.Add(record) < 0) {
        delete record;
        return nullptr;
    }
    return record;
}

// Only adds the record to the free list; it also stays in its branch. Clearing `WantedName` makes
// the searches for waiting records pass over it.
void cClassPointersGarbage::Release(int branch, Record* record) {
    record->Object = nullptr;
    record->NamePointer = nullptr;
    record->Root = nullptr;
    record->WantedName.Free();
    m_Lists[kBranches + branch].Add(record);
}

unsigned cClassPointersGarbage::AddClass(cClass* object) {
    char** name = object->GetObjectNamePointer();
    if (name == nullptr) {
        object->SetObjectGlobalID(0xFFFFFFFFu);
        return 0xFFFFFFFFu;
    }
    const int branch = GetBranch(object->GetClassName());
    Record* record = TakeRecord(branch);
    if (record == nullptr) {
        object->SetObjectGlobalID(0xFFFFFFFFu);
        return 0xFFFFFFFFu;
    }
    record->Object = object;
    record->NamePointer = name;
    record->Root = object->GetRoot();
    record->RefCount = 0;
    object->SetObjectGlobalID(record->ID);
    return record->ID;
}

void cClassPointersGarbage::AddRef(unsigned id) {
    Record* record = Get(id);
    if (record != nullptr) ++record->RefCount;
}

// Tries three steps in order: an existing object, a record already waiting for the same names,
// then a new waiting record. Each success counts one reference, which the caller gives back
// through `DelRef`.
unsigned cClassPointersGarbage::AddRef(const char* className, const char* objectName, cClass* referrer) {
    cClass* root = referrer != nullptr ? referrer->GetRoot() : nullptr;
    const int b = GetBranch(className);
    cList<Record*>& branch = m_Lists[b];
    Record* lastMatch = nullptr;
    for (int i = 0; i < branch.Count(); ++i) {
        Record* record = branch[i];
        if (record->Object == nullptr || !SameText(record->Object->GetClassName(), className)) continue;
        if (!SameText(NameOf(record), objectName)) continue;
        // A global object or one under the referrer's root ends the search at once. Otherwise the
        // last object with matching names is used.
        if (record->Object->CheckIfObjectIsGlobal() || record->Root == root) {
            ++record->RefCount;
            return record->ID;
        }
        lastMatch = record;
    }
    if (lastMatch != nullptr) {
        ++lastMatch->RefCount;
        return lastMatch->ID;
    }
    // References to the same missing object share one record, so a single link resolves them all.
    for (int i = 0; i < branch.Count(); ++i) {
        Record* record = branch[i];
        if (record->Object != nullptr || record->NamePointer != nullptr) continue;
        if (record->WantedName.IsEmpty() || record->ClassName.IsEmpty()) continue;
        if (SameText(record->WantedName.ToCharPtr(), objectName) && SameText(record->ClassName.ToCharPtr(), className)) {
            ++record->RefCount;
            return record->ID;
        }
    }
    Record* record = TakeRecord(b);
    if (record == nullptr) return 0xFFFFFFFFu;
    record->Object = nullptr;
    record->NamePointer = nullptr;
    record->Referrer = referrer;
    record->WantedName = objectName != nullptr ? objectName : "";
    record->ClassName = className != nullptr ? className : "";
    record->RefCount = 1;
    record->Root = root;
    return record->ID;
}

// A record whose object still exists stays in use at zero references; `DeleteClass` releases it
// later.
void cClassPointersGarbage::DelRef(unsigned id) {
    Record* record = Get(id);
    if (record == nullptr) return;
    --record->RefCount;
    if (record->RefCount == 0 && record->Object == nullptr) Release(static_cast<int>(id >> 24), record);
}

int cClassPointersGarbage::FindClass(cClass* object) {
    const cList<Record*>& branch = m_Lists[GetBranch(object->GetClassName())];
    for (int i = 0; i < branch.Count(); ++i) {
        if (branch[i]->Object == object) return i;
    }
    return -1;
}

// While references remain, the record is kept with a null `Object`, so their identifiers cannot
// pass to another object.
void cClassPointersGarbage::DeleteClass(cClass* object) {
    if (object->GetObjectNamePointer() == nullptr) return;
    Record* record = Get(object->GetObjectGlobalID());
    if (record == nullptr || record->Object == nullptr) return;
    record->Object = nullptr;
    record->NamePointer = nullptr;
    if (record->RefCount == 0) Release(static_cast<int>(record->ID >> 24), record);
}

void cClassPointersGarbage::TryToLinkClass(cClass* object) {
    char** name = object->GetObjectNamePointer();
    if (name == nullptr || *name == nullptr || (*name)[0] == '\0') return;
    const char* className = object->GetClassName();
    const int b = GetBranch(className);
    cList<Record*>& branch = m_Lists[b];
    for (int i = 0; i < branch.Count(); ++i) {
        Record* record = branch[i];
        if (record->Object != nullptr || record->ClassName.IsEmpty() || record->WantedName.IsEmpty()) continue;
        if (!SameText(record->ClassName.ToCharPtr(), className) || !SameText(record->WantedName.ToCharPtr(), *name)) {
            continue;
        }
        // The object's old record must be given up first, since `DeleteClass` finds it by the
        // identifier that is replaced below. Taking over the waiting record's identifier makes the
        // references already handed out resolve to this object.
        DeleteClass(object);
        record->Object = object;
        record->NamePointer = name;
        record->Referrer = nullptr;
        object->SetObjectGlobalID(record->ID);
        return;
    }
}

} // namespace comms
