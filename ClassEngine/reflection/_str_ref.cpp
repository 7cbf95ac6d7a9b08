/*
 * Resolves a text name to a live object and remembers the object's identifier. Get tries the
 * identifier in CPGARB first, then searches the name in the enumerator registered for this very
 * member in the parent's class. A successful Get adds a reference there, and ClearRef gives one
 * back. An ObjectID of -1 means nothing is cached, which sends the next Get to the name.
 */
#include "ClassEngine/reflection/_str_ref.h"

#include "ClassEngine/reflection/ClassPointersGarbage.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "ClassEngine/reflection/ReferableBaseClass.h"

#include <cstring>

namespace {

// The enumerator registered as extra data of the member `reference` of `parent`.
Enumerator* MemberEnumerator(BaseClass* parent, _str_ref* reference) {
    // Comes before the member list is read, so that the search below has the registered members to
    // go through.
    parent->RegisterMembers();
    OneClassStorage* storage = parent->GetClassStorage();
    if (storage == nullptr) return nullptr;
    // The member is recognised by its distance in bytes from the parent: a reference 40 bytes in
    // matches the record whose Offset is 40. Both ends are `BaseClass` addresses, and the
    // reference must lie inside the parent object.
    const std::intptr_t offset =
        reinterpret_cast<char*>(static_cast<BaseClass*>(reference)) - reinterpret_cast<char*>(parent);
    const unsigned mask = parent->GetClassMask();
    for (int i = 0; i < storage->Members.NValues; ++i) {
        OneClassMemberStorage* member = storage->Members[i];
        // Static members and properties are passed over, and the record's mask must share a bit
        // with the parent's class mask.
        if (member != nullptr && !member->Static && !member->IsProperty() &&
            member->Offset == offset && (member->Mask & mask) != 0) {
            return static_cast<Enumerator*>(member->Extra);
        }
    }
    return nullptr;
}

} // namespace

_str_ref::~_str_ref() { ClearRef(); }

bool _str_ref::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    if (data == nullptr) return true;
    if (_str_ref* reference = dynamic_cast<_str_ref*>(static_cast<BaseClass*>(data))) {
        // Released before the text changes, because `_str::Load` knows nothing of the identifier
        // and would leave the old object cached under the new name.
        reference->ClearRef();
    }
    return _str::Load(element, data, pager, extra);
}

bool _str_ref::OnChangeMember(BaseClass*, void*, void*, const char*) {
    ObjectID = -1;
    return false;
}

void _str_ref::SetEnumName(const char* name) {
    if (name != nullptr && name[0] != 0) ClassName.Assign(name);
}

bool _str_ref::ClearRef() {
    // Resetting to -1 makes a second call harmless: it finds nothing to release.
    if (ObjectID != -1) {
        CPGARB.DelRef(static_cast<unsigned>(ObjectID));
        ObjectID = -1;
    }
    return true;
}

_str_ref& _str_ref::operator=(const _str_ref& other) {
    // An empty source returns before ClearRef, so this object keeps its name and its reference.
    if (&other == this || other.GetLength() == 0) return *this;
    ClearRef();
    Assign(other.GetText());
    if (other.ClassName.GetLength() != 0) ClassName.Assign(other.ClassName.GetText());
    if (other.ObjectID != -1) ObjectID = other.ObjectID;
    return *this;
}

void _str_ref::SetRef(const char* name, unsigned id) {
    ObjectID = static_cast<int>(id);
    Assign(name);
}

void _str_ref::Set(ReferableBaseClass* object) {
    if (object == nullptr || object->ObjectName.GetLength() == 0) return;
    SetRef(object->ObjectName.GetText(), object->GetObjectGlobalID());
}

BaseClass* _str_ref::Get() {
    BaseClass* found = nullptr;
    if (ObjectID != -1) {
        ClassPointerRecord* record = CPGARB.GetRecord(static_cast<unsigned>(ObjectID));
        if (record != nullptr && record->Object != nullptr) {
            CPGARB.AddRef(static_cast<unsigned>(ObjectID));
            found = record->Object;
        } else {
            // The object is gone; forgetting its identifier lets the search by name below run in
            // the same call.
            ObjectID = -1;
        }
    }
    // The text "NULL" stands for no object and is never searched.
    if (found == nullptr && ObjectID == -1 && GetLength() != 0 &&
        std::strcmp(GetText(), "NULL") != 0) {
        BaseClass* parent = GetParent();
        Enumerator* names = parent != nullptr ? MemberEnumerator(parent, this) : nullptr;
        if (names != nullptr) {
            // Set before FindVal runs, so that the look-up happens with the parent as current
            // context.
            CurrentContext = parent;
            const unsigned id = names->FindVal(GetText());
            ClassPointerRecord* record = CPGARB.GetRecord(id);
            // The identifier is cached only once its record proves to hold an object; after a miss
            // ObjectID stays -1 and the next Get searches again.
            if (record != nullptr && record->Object != nullptr) {
                CPGARB.AddRef(id);
                ObjectID = static_cast<int>(id);
                found = record->Object;
            }
        }
    }
    // Inside a parametric function the names are resolved afresh on every use.
    for (BaseClass* up = GetParent(); up != nullptr && up != up->GetParent(); up = up->GetParent()) {
        // The walk up ends at an object without a parent or one that is its own parent. Only the
        // cache is dropped here; the object already found is still returned.
        if (std::strcmp(up->GetClassName(), "be_CParamFunction") == 0) {
            ObjectID = -1;
            break;
        }
    }
    return found;
}
