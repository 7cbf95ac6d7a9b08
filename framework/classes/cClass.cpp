/*
 * Registers the members of reflected classes and lets generic code reach them in a live object.
 * Registration writes one record per member into the class's storage, holding an offset, a fixed
 * address or getters; element access turns an index or name into such a record, and MemberData
 * turns the record into an address. Construction, destruction, processing and flag changes walk
 * objects through the same element calls and recurse into nested objects. The registration modes
 * and CurrentContext are static, hence shared by all classes, so a mode must be set right before
 * the registration it is meant for.
 */
#include "framework/classes/cClass.h"

#include "framework/classes/cClassInit.h"
#include "framework/classes/cClassStorage.h"
#include "framework/classes/cOneClassMemberInfo.h"
#include "framework/core/CoreHooks.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

namespace comms {

namespace {

// Added to a raw record position to form an index that bypasses the class mask: 0x1000003 means
// position 3, whatever the mask hides.
constexpr int kRawPosition = 0x1000000;

void ReportUndefined(cClass* cls) {
    cClassPrintError("Undefined class found: \"%s\"\n", cls->GetClassName() != nullptr ? cls->GetClassName() : "");
}

bool SharesMask(const cOneClassMemberStorage* member, unsigned mask) { return (member->Mask & mask) != 0; }

// The bounds check behind the index-based accessors: a negative or too large position gives null
// here instead of reading outside the list.
cOneClassMemberStorage* MemberAt(cOneClassStorage* record, int position) {
    if (record == nullptr || position < 0 || position >= record->Members.Count()) return nullptr;
    return record->Members[position];
}

} // namespace

// The message is formatted completely before it goes to the log as an argument, so a percent sign
// inside a class or member name is not taken as a format directive there.
void cClassPrintError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const cStr message = cStr::Formatv(format, arguments);
    va_end(arguments);
    cCoreHooks::LogMessage("--------------------------------------------------\r\nClass engine warning!\r\n%s\r\n",
                           message.ToCharPtr());
}

// ---- Element access ----------------------------------------------------------------------

int cClass::GetAmountOfElements() {
    cOneClassStorage* record = GetClassStorage();
    RegisterMembers();
    if (record == nullptr) {
        ReportUndefined(this);
        return 0;
    }
    const unsigned mask = GetClassMask();
    // A full mask counts every member, even one whose own mask is 0, which the loop below could
    // never match. GetRealMaskedPosition makes the same distinction, so counts and indices agree.
    if (mask == 0xFFFFFFFFu) return record->Members.Count();
    int count = 0;
    for (int i = 0; i < record->Members.Count(); ++i) count += SharesMask(record->Members[i], mask) ? 1 : 0;
    return count;
}

// Maps a visible index to a position in the record by counting the members that share a bit with
// the class mask. With member masks 1, 2, 1 and class mask 1, index 1 skips the second member and
// gives position 2. Under a partial mask an index past the end gives 0, which is a real member, so
// callers must keep the index below GetAmountOfElements.
int cClass::GetRealMaskedPosition(int index) {
    if (index > 0xFFFFFF) return index - kRawPosition;
    const unsigned mask = GetClassMask();
    if (mask == 0xFFFFFFFFu) return index;
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        ReportUndefined(this);
        return 0;
    }
    int seen = 0;
    for (int i = 0; i < record->Members.Count(); ++i) {
        if (!SharesMask(record->Members[i], mask)) continue;
        if (seen++ == index) return i;
    }
    return 0;
}

// Unlike the other index accessors, this one stays silent when the class has no record, so it can
// be used to test whether an element exists.
cOneClassMemberStorage* cClass::GetElementCMS(int index) {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr || record->Members.Count() == 0) return nullptr;
    return MemberAt(record, GetRealMaskedPosition(index));
}

const char* cClass::GetElementID(int index) {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        ReportUndefined(this);
        return nullptr;
    }
    cOneClassMemberStorage* member = MemberAt(record, GetRealMaskedPosition(index));
    return member != nullptr ? member->Name.ToCharPtr() : nullptr;
}

cClass* cClass::GetElementClass(int index) {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        ReportUndefined(this);
        return nullptr;
    }
    cOneClassMemberStorage* member = MemberAt(record, GetRealMaskedPosition(index));
    return member != nullptr ? member->Class : nullptr;
}

void* cClass::GetElementExtraPtr(int index) {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        ReportUndefined(this);
        return nullptr;
    }
    cOneClassMemberStorage* member = MemberAt(record, GetRealMaskedPosition(index));
    return member != nullptr ? member->Extra : nullptr;
}

// Getters are asked first because a property record carries no usable Location. A static member's
// Location is an absolute address and works without an object; any other is an offset from obj.
void* cClass::MemberData(cOneClassMemberStorage* member, void* obj) {
    if (member->IntGetter != nullptr) {
        // One cell serves every int property: its value is valid until the next such read.
        static int cell = 0;
        cell = member->IntGetter(obj);
        return &cell;
    }
    if (member->PtrGetter != nullptr) return member->PtrGetter(obj);
    if (member->Static) return reinterpret_cast<void*>(static_cast<intptr_t>(member->Location));
    // Without this check a null object would yield the bare offset, for example address 16, which
    // passes for a valid pointer in the callers' null tests.
    if (obj == nullptr) return nullptr;
    return static_cast<char*>(obj) + member->Location;
}

void* cClass::GetElementPtr(int index, void* obj) {
    const int position = GetRealMaskedPosition(index);
    // The context moves to the object even when the lookup below fails. Code that needs another
    // context afterwards must set it again, as GetElementView does.
    if (CheckDirectCasting()) CurrentContext = static_cast<cClass*>(obj);
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        ReportUndefined(this);
        return nullptr;
    }
    cOneClassMemberStorage* member = MemberAt(record, position);
    return member != nullptr ? MemberData(member, obj) : nullptr;
}

// A nested reflected object may supply its own display text; otherwise the member's name is used.
// A raw-position index is far above the element count, so it goes straight to the name.
const char* cClass::GetElementView(int index, const char* data) {
    if (CheckDirectCasting() && index < GetAmountOfElements()) {
        cClass* cls = GetElementClass(index);
        if (cls != nullptr && cls->CheckDirectCasting()) {
            cClass* element = static_cast<cClass*>(GetElementPtr(index, this));
            const char* view = element != nullptr ? element->GetThisElementView(data) : nullptr;
            // The nested object's view code may have moved the context, so it is set back to this
            // object before returning.
            CurrentContext = this;
            if (view != nullptr) return view;
        }
    }
    CurrentContext = this;
    return GetElementID(index);
}

// The first visible element of that name wins. On failure the three outputs keep their old
// contents, so callers must test the result before using them.
bool cClass::FindElementByName(const char* name, cClass** cls, void** data, void** extra, void* obj) {
    if (name == nullptr) return false;
    CurrentContext = this;
    const int n = GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        const char* id = GetElementID(k);
        if (id == nullptr || std::strcmp(id, name) != 0) continue;
        *cls = GetElementClass(k);
        *data = GetElementPtr(k, obj);
        *extra = GetElementExtraPtr(k);
        return true;
    }
    return false;
}

bool cClass::GetElementByName(const char* name, cClass** cls, void** data, void** extra, void* obj) {
    if (name == nullptr) return false;
    CurrentContext = this;
    // Expansion is tried before the search, so on a container a mere lookup by name can add an
    // element. Classes that keep the default ExpandWith get -1 and go on to the plain search.
    const int created = ExpandWith(name, obj);
    if (created != -1) {
        *cls = GetElementClass(created);
        *data = GetElementPtr(created, obj);
        return true;
    }
    return FindElementByName(name, cls, data, extra, obj);
}

cOneClassMemberStorage* cClass::GetElementStorage(const char* name) {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        cClassPrintError("class not registered: \"%s\"", GetClassName() != nullptr ? GetClassName() : "");
        return nullptr;
    }
    if (name == nullptr) return nullptr;
    const int n = GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cOneClassMemberStorage* member = MemberAt(record, CheckDirectCasting() ? GetRealMaskedPosition(k) : k);
        if (member != nullptr && std::strcmp(member->Name.ToCharPtr(), name) == 0) return member;
    }
    return nullptr;
}

// Takes a raw position, not a visible index; HasParentClass therefore maps its index first.
const char* cClass::GetElementHostClass(int position) {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) {
        cClassPrintError("class not registered: \"%s\"", GetClassName() != nullptr ? GetClassName() : "");
        return nullptr;
    }
    cOneClassMemberStorage* member = MemberAt(record, position);
    return member != nullptr ? member->HostClass : nullptr;
}

const char* cClass::GetElementHostClass(const char* name) {
    cOneClassMemberStorage* member = GetElementStorage(name);
    return member != nullptr ? member->HostClass : nullptr;
}

// Ancestry is read from the host class stored with each visible member, not from the record's
// Parents list. A base class that contributes no visible member is therefore not found.
bool cClass::HasParentClass(const char* name) {
    RegisterMembers();
    if (name == nullptr) return false;
    const int n = GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        const char* host = GetElementHostClass(GetRealMaskedPosition(k));
        if (host != nullptr && std::strcmp(host, name) == 0) return true;
    }
    return false;
}

void cClass::GetElementInfo(int index, void* obj, cOneClassMemberInfo* info) {
    *info = cOneClassMemberInfo();
    info->ParentClass = this;
    info->ParentPtr = obj;
    info->Member = GetElementCMS(index);
    // For an index without a member, the class, data and extra fields keep the defaults assigned
    // above; only the parent fields are filled.
    if (info->Member == nullptr) return;
    info->Class = GetElementClass(index);
    info->Data = GetElementPtr(index, obj);
    info->Extra = GetElementExtraPtr(index);
    // A reflected object is its own descriptor, so the registered member type is replaced by the
    // live object. When the data is null, the class becomes null too.
    if (info->Class != nullptr && info->Class->CheckDirectCasting()) info->Class = static_cast<cClass*>(info->Data);
}

void cClass::GetElementInfo(const char* name, void* obj, cOneClassMemberInfo* info) {
    *info = cOneClassMemberInfo();
    info->ParentClass = this;
    info->ParentPtr = obj;
    cOneClassStorage* record = GetClassStorage();
    RegisterMembers();
    if (record == nullptr || name == nullptr) return;
    // Searches the whole record without applying the class mask, so this overload also finds
    // members that the index-based one cannot see.
    for (int i = 0; i < record->Members.Count(); ++i) {
        cOneClassMemberStorage* member = record->Members[i];
        if (std::strcmp(member->Name.ToCharPtr(), name) != 0) continue;
        info->Member = member;
        info->Extra = member->Extra;
        if (member->IntGetter != nullptr) {
            // Separate from the cell in MemberData, so reading int properties by index leaves this
            // value alone. It lasts until the next int property is looked up by name here.
            static int cell = 0;
            cell = member->IntGetter(obj);
            info->Data = &cell;
        } else {
            info->Data = MemberData(member, obj);
        }
        info->Class = member->Class;
        if (info->Class != nullptr && info->Class->CheckDirectCasting()) info->Class = static_cast<cClass*>(info->Data);
        return;
    }
}

// ---- Registration --------------------------------------------------------------------------

namespace {

void ResetModes() {
    cClass::ReadOnlyMode = false;
    cClass::InvisibleMode = false;
    cClass::StaticMode = false;
    cClass::NoSaveMode = false;
    cClass::SimpleMode = false;
}

// Takes over memberType: it ends up in the record or is deleted. On success the modes stay set,
// because RegisterOneMember still has to read StaticMode, so each caller must finish with
// ResetModes or the modes would carry over to the next member.
cOneClassMemberStorage* NewMemberRecord(cClass* host, const char* name, cClass* memberType) {
    cOneClassStorage* record = host->GetClassStorage();
    // The first member registered for a class without a record creates that record.
    if (record == nullptr) record = COMMS_CGARB.CreateClassStorage(host->GetClassName());
    cOneClassMemberStorage* member = record != nullptr ? record->CreateMember(name) : nullptr;
    if (member == nullptr) {
        // Out of memory: the member type must not leak, and the modes apply to nothing.
        delete memberType;
        ResetModes();
        return nullptr;
    }
    member->Class = memberType;
    member->ReadOnly = cClass::ReadOnlyMode;
    member->Invisible = cClass::InvisibleMode;
    member->Simple = cClass::SimpleMode;
    member->NoSave = cClass::NoSaveMode;
    return member;
}

} // namespace

void cClass::RegisterOneMember(cClass* memberType, void* data, const char* name, void* extra, const char* hostClass,
                               bool autoMember, unsigned mask) {
    cOneClassMemberStorage* member = NewMemberRecord(this, name, memberType);
    if (member == nullptr) return;
    member->Static = StaticMode;
    // An ordinary member is stored as its distance from the host, so one registration serves every
    // instance: a host at 0x1000 with data at 0x1010 stores 16, and MemberData adds 16 to any
    // object's address. A static member exists once and keeps its address.
    if (StaticMode) member->Location = static_cast<long long>(reinterpret_cast<intptr_t>(data));
    else member->Location = data != nullptr ? static_cast<char*>(data) - reinterpret_cast<char*>(this) : 0;
    member->AutoMember = autoMember;
    member->Extra = extra;
    member->HostClass = hostClass;
    member->Mask = mask;
    // Separators and labels have no data and nothing to save.
    if (data == nullptr) member->NoSave = true;
    ResetModes();
}

namespace {

bool StaticPropertyRefused(cClass* memberType, const char* name) {
    if (!cClass::StaticMode) return false;
    const char* type = memberType != nullptr ? memberType->GetClassName() : nullptr;
    cClassPrintError("cClassMode_Static Not allowed for properties: <%s %s>", type != nullptr ? type : "",
                     name != nullptr ? name : "");
    return true;
}

} // namespace

// Nothing is put in Location: the data address comes from the getter each time, for whichever
// object is passed in.
void cClass::RegisterOneMemberProperty(cClass* memberType, void* (*get)(void*), void (*set)(void*, void*),
                                       const char* name, void* extra, const char* hostClass, unsigned mask) {
    StaticPropertyRefused(memberType, name);
    cOneClassMemberStorage* member = NewMemberRecord(this, name, memberType);
    if (member == nullptr) return;
    member->PtrGetter = get;
    member->PtrSetter = set;
    member->Extra = extra;
    member->HostClass = hostClass;
    member->Mask = mask;
    ResetModes();
}

// The getter returns a number rather than an address, so readers receive a pointer to a shared
// cell. Writing through that pointer changes only the cell; a new value reaches the object through
// the setter.
void cClass::RegisterOneMemberIntProperty(cClass* memberType, int (*get)(void*), void (*set)(void*, int),
                                          const char* name, void* extra, const char* hostClass, unsigned mask) {
    StaticPropertyRefused(memberType, name);
    cOneClassMemberStorage* member = NewMemberRecord(this, name, memberType);
    if (member == nullptr) return;
    member->IntGetter = get;
    member->IntSetter = set;
    member->Extra = extra;
    member->HostClass = hostClass;
    member->Mask = mask;
    ResetModes();
}

void cClass_RegClassBC(cClass* object, const char* category, const char* className, bool autoOnly) {
    if (object == nullptr || className == nullptr) return;
    const cStr name(className);
    if (autoOnly && std::strchr(name.ToCharPtr(), '.') != nullptr) return;
    cOneClassStorage* record = COMMS_CGARB.GetClass(name.ToCharPtr());
    if (record == nullptr) return;
    // The prototype is created once, and later registrations under the same name reuse it.
    if (record->Prototype == nullptr) {
        record->Prototype = object->new_element();
        if (record->Prototype == nullptr) return;
    }
    // Members are registered on the prototype, since their offsets are measured from the object
    // that registers them. The count check keeps a repeated registration from entering the same
    // members twice.
    if (record->Members.Count() == 0) record->Prototype->RegisterMembers();
    // The first category given to a class stays; later ones are ignored.
    if (category != nullptr && record->Category.IsEmpty()) record->Category = category;
}

namespace {

void AddNameOnce(cList<cStr>& list, const char* name) {
    if (name == nullptr) return;
    const cStr text(name);
    if (list.IndexOf(text) < 0) list.Add(text);
}

} // namespace

// Both classes need a record already, otherwise neither side is linked. Names are added once, so
// repeating the call changes nothing.
void cClass_RegBase(cClass* child, cClass* base) {
    cOneClassStorage* childRecord = child->GetClassStorage();
    cOneClassStorage* baseRecord = base->GetClassStorage();
    if (childRecord == nullptr || baseRecord == nullptr) return;
    AddNameOnce(baseRecord->Children, child->GetClassName());
    AddNameOnce(childRecord->Parents, base->GetClassName());
}

// Offsets are copied unchanged, so a parent member at 16 is looked for at 16 in the child; this
// holds only if the parent part lies at the start of the child object. HostClass is copied as
// well, which is how HasParentClass recognizes inherited members.
void cClass_RegParent(cClass* child, cClass* parent) {
    cClass_RegBase(child, parent);
    cOneClassStorage* childRecord = child->GetClassStorage();
    cOneClassStorage* parentRecord = parent->GetClassStorage();
    if (childRecord == nullptr || parentRecord == nullptr) return;
    for (int i = 0; i < parentRecord->Members.Count(); ++i) {
        const cOneClassMemberStorage* from = parentRecord->Members[i];
        // Each record gets its own member type instance instead of sharing the parent's pointer.
        cClass* type = from->Class != nullptr ? from->Class->new_element() : nullptr;
        cOneClassMemberStorage* to = childRecord->CreateMember(from->Name.ToCharPtr());
        // When memory runs out, the copy stops here; members already copied stay in the child's
        // record.
        if (to == nullptr) {
            delete type;
            return;
        }
        to->Class = type;
        to->Location = from->Location;
        to->Extra = from->Extra;
        to->IntGetter = from->IntGetter;
        to->PtrGetter = from->PtrGetter;
        to->IntSetter = from->IntSetter;
        to->PtrSetter = from->PtrSetter;
        to->HostClass = from->HostClass;
        to->Mask = from->Mask;
        to->ReadOnly = from->ReadOnly;
        to->Invisible = from->Invisible;
        to->Static = from->Static;
        to->NoSave = from->NoSave;
        to->Simple = from->Simple;
    }
}

cClass* cClass_NewMemberType(const char* name) {
    cClass_InitStandardClasses();
    cClass* prototype = cClass_GetClassFromPalette(name);
    if (prototype == nullptr) {
        cClassPrintError("Undefined class found: \"%s\"\n", name != nullptr ? name : "");
        return nullptr;
    }
    return prototype->new_element();
}

// ---- Construction, destruction and tree links ---------------------------------------------

void cClass::CallCtor(void* obj) {
    cClass_InitStandardClasses();
    if (!CheckDirectCasting() || obj == nullptr) return;
    cClass* object = static_cast<cClass*>(obj);
    // Members are built before CustomCtor runs, so the hook can rely on them and override their
    // defaults. Elements that the hook itself adds are not visited by this loop.
    const int n = object->GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cClass* cls = object->GetElementClass(k);
        void* data = object->GetElementPtr(k, obj);
        if (cls != nullptr && data != nullptr) cls->CallCtor(data);
    }
    object->CustomCtor();
}

void cClass::CallDtor(void* obj) {
    if (!CheckDirectCasting() || obj == nullptr) return;
    cClass* object = static_cast<cClass*>(obj);
    // The hook runs first, while the members are still intact. The count is taken after it, so
    // elements it removes are not destroyed again. Members are then destroyed in registration
    // order, not in reverse.
    object->CustomDtor();
    const int n = object->GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cClass* cls = object->GetElementClass(k);
        void* data = object->GetElementPtr(k, obj);
        if (cls != nullptr && data != nullptr) cls->CallDtor(data);
    }
}

cClass* cClass::new_element() {
    GetObjectGlobalID();
    return new cClass;
}

// The cached pointer is one static for every class that inherits this function, so a class with
// its own record must override it, as _cButton does; otherwise it would receive the record of
// whichever class asked first. A failed lookup is not cached and is tried again.
cOneClassStorage* cClass::GetClassStorage() {
    static cOneClassStorage* storage = nullptr;
    if (storage == nullptr) storage = COMMS_CGARB.GetClass(GetClassName());
    return storage;
}

// Passes the question up the parent chain; the nearest ancestor that overrides this decides, and a
// chain without one gives false.
bool cClass::ForceProperty() {
    return CheckDirectCasting() && Parent != nullptr ? Parent->ForceProperty() : false;
}

cStr cClass::ToString(bool* done) {
    if (done != nullptr) *done = false;
    return ToString();
}

void cClass::SetMembersParent() {
    cOneClassStorage* record = GetClassStorage();
    if (record == nullptr) return;
    // Walks the record directly, so nested objects hidden by the class mask get their parent as
    // well.
    for (int i = 0; i < record->Members.Count(); ++i) {
        cOneClassMemberStorage* member = record->Members[i];
        if (member->Class == nullptr || !member->Class->CheckDirectCasting()) continue;
        // Property records hold no address of an embedded object, so there is nothing here to
        // link.
        if (member->PtrGetter != nullptr || member->IntGetter != nullptr) continue;
        void* nested = member->Static ? reinterpret_cast<void*>(static_cast<intptr_t>(member->Location))
                                      : reinterpret_cast<char*>(this) + member->Location;
        // SetParent leads back here for the nested object, so links are renewed through all levels
        // below.
        static_cast<cClass*>(nested)->SetParent(this);
    }
}

void cClass::SetParent(cClass* parent) {
    Parent = parent;
    cOneClassStorage* record = GetClassStorage();
    // The object's own parent is already set at this point; only the nested links are skipped for
    // a class without a record or prototype.
    if (record == nullptr || record->Prototype == nullptr) return;
    SetMembersParent();
}

cClass* cClass::GetParent(int levels) {
    cClass* at = GetParent();
    // Level 1 is the direct parent, so the loop climbs levels - 1 more steps: for 3 it climbs
    // twice and gives the parent's grandparent.
    for (int i = 1; i < levels && at != nullptr; ++i) at = at->GetParent();
    return at;
}

cClass* cClass::GetRoot() {
    cClass* at = GetParent();
    if (at == nullptr) return nullptr;
    for (;;) {
        cClass* up = at->GetParent();
        // An object that is its own parent counts as the root; without that test the loop would
        // never end on it.
        if (up == nullptr || up == at) return at;
        at = up;
    }
}

// Handles the object before its elements, and counts them only after OnProcess, so elements added
// or removed by the hook are taken into account. The recursion ends at plain member types, which
// fail the first test.
void cClass::CallOnProcess(void* obj) {
    if (!CheckDirectCasting() || obj == nullptr) return;
    cClass* object = static_cast<cClass*>(obj);
    object->OnProcess();
    const int n = object->GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cClass* cls = object->GetElementClass(k);
        void* data = object->GetElementPtr(k, obj);
        if (cls != nullptr && data != nullptr) cls->CallOnProcess(data);
    }
}

void cClass::AndFlags(void* obj, unsigned char mask) {
    if (!CheckDirectCasting() || obj == nullptr) return;
    cClass* object = static_cast<cClass*>(obj);
    // Bits absent from the mask are cleared here and in every visible nested object: flags 0x07
    // with mask 0xFD become 0x05. No bit is ever set.
    object->Flags &= mask;
    const int n = object->GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cClass* cls = object->GetElementClass(k);
        void* data = object->GetElementPtr(k, obj);
        if (cls != nullptr && data != nullptr) cls->AndFlags(data, mask);
    }
}

} // namespace comms
