#include "ClassEngine/reflection/BaseClass.h"

#include "ClassEngine/reflection/ClassExpParams.h"
#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/xmlQuote.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr unsigned kAllMembers = 0xFFFFFFFF;
constexpr int kRealPositionBase = 0x1000000;

// Integer property values are handed out through these slots: one for positional access,
// one for access by name. Each holds the value until the next such call.
int ElementIntSlot = 0;
int InfoIntSlot = 0;

bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

OneClassMemberStorage* RecordAt(OneClassStorage* storage, int real) {
    if (storage == nullptr || real < 0 || real >= storage->Members.NValues) return nullptr;
    return storage->Members[real];
}

void ClearModes() {
    BaseClass::ReadOnlyMode = false;
    BaseClass::InvisibleMode = false;
    BaseClass::NoSaveMode = false;
    BaseClass::StaticMode = false;
}

// The value of a member in `data`, with `slot` receiving an integer property's value.
void* MemberValue(OneClassMemberStorage* member, void* data, int& slot) {
    if (member->IntGetter != nullptr) {
        if (data == nullptr) return nullptr;
        slot = member->IntGetter(data);
        return &slot;
    }
    if (member->PtrGetter != nullptr) return data != nullptr ? member->PtrGetter(data) : nullptr;
    if (!member->Static && data == nullptr) return nullptr;
    return member->ValueAddress(data);
}

} // namespace

// --- OneClassMemberInfo -------------------------------------------------------------------

const char* OneClassMemberInfo::Name() const { return Storage != nullptr ? Storage->Name : nullptr; }
bool OneClassMemberInfo::IsReadOnly() const { return Storage != nullptr && Storage->ReadOnly; }
bool OneClassMemberInfo::IsInvisible() const { return Storage != nullptr && Storage->Invisible; }
bool OneClassMemberInfo::IsStatic() const { return Storage != nullptr && Storage->Static; }
bool OneClassMemberInfo::IsNotSavable() const { return Storage != nullptr && Storage->NotSavable; }
unsigned OneClassMemberInfo::GetMask() const { return Storage != nullptr ? Storage->Mask : 0; }
bool OneClassMemberInfo::IsDirectCasting() const {
    return Class != nullptr && Class->CheckDirectCasting();
}

void OneClassMemberInfo::AcceptAfterWrite() {
    if (Storage == nullptr || Data == nullptr) return;
    if (Storage->IntSetter != nullptr) {
        Storage->IntSetter(ParentPtr, *static_cast<int*>(Data));
    } else if (Storage->PtrSetter != nullptr) {
        Storage->PtrSetter(ParentPtr, Data);
    }
}

// --- Trivial defaults ---------------------------------------------------------------------

BaseClass::~BaseClass() = default;
const char* BaseClass::GetClassName() { return "BaseClass"; }
void BaseClass::RegisterMembers() {}
const char* BaseClass::GetThisElementView(const char*) { return nullptr; }
bool BaseClass::DelElement(int) { return false; }
bool BaseClass::CheckDirectCasting() { return false; }
int BaseClass::ExpandWith(const char*, void*) { return -1; }
int BaseClass::GetExpansionRules() { return 0; }
const char* BaseClass::GetExpansionBaseClass() { return nullptr; }
bool BaseClass::ForceSimplification() { return false; }
bool BaseClass::MoveElement(int, char) { return false; }
bool BaseClass::AskParentForUsingExpansionClass(const char*, const char*) { return true; }
void* BaseClass::GetSource() { return nullptr; }
void BaseClass::EvaluateFunction() {}
bool BaseClass::CheckIfFunction() { return false; }
void BaseClass::call(void*, void*) { EvaluateFunction(); }
int BaseClass::GetSectionStatus() { return 0; }
void BaseClass::SetSectionStatus(int) {}
unsigned BaseClass::GetClassMask() { return kAllMembers; }
_str* BaseClass::GetObjectNamePointer() { return nullptr; }
bool BaseClass::CheckIfObjectIsGlobal() { return false; }
unsigned BaseClass::GetObjectGlobalID() { return 0xFFFFFFFF; }
void BaseClass::SetObjectGlobalID(unsigned) {}
BaseClass* BaseClass::GetParent() { return Parent; }
void BaseClass::SimplySetParent(BaseClass* parent) { Parent = parent; }
bool BaseClass::CheckCompartabilityWith(const char*, int) { return true; }
bool BaseClass::ShouldSaveInShortForm() { return false; }
void BaseClass::ProcessInEditor(BaseClass*) {}
bool BaseClass::OnChangeMember(BaseClass*, void*, void*, const char*) { return false; }
void BaseClass::SetEnumName(const char*) {}
int BaseClass::GetElementLevel(const char*) { return 0; }
void BaseClass::OnCreateControl(const char*, BaseWidget*) {}
bool BaseClass::CanBeDragged(const char*) { return false; }
bool BaseClass::CanAcceptDrag(const char*) { return false; }
bool BaseClass::OnStartDrag(const char*) { return false; }
bool BaseClass::OnEndDrag(const char*) { return false; }
bool BaseClass::OnAcceptDrag(BaseClass*, const char*, const char*, const iRct&) { return false; }

BaseClass* BaseClass::new_element() {
    BaseClass* object = new (std::nothrow) BaseClass;
    if (object != nullptr) object->GetObjectGlobalID();
    return object;
}

OneClassStorage* BaseClass::GetClassStorage() {
    static OneClassStorage* storage = nullptr;
    if (storage == nullptr) storage = CGARB.GetClass(GetClassName());
    return storage;
}

// --- Reset --------------------------------------------------------------------------------

void BaseClass::reset_class(void* data) {
    if (!CheckDirectCasting() || data == nullptr) return;
    BaseClass* object = static_cast<BaseClass*>(data);
    const int count = object->GetAmountOfElements();
    for (int i = 0; i < count; ++i) {
        BaseClass* type = object->GetElementClass(i);
        void* value = object->GetElementPtr(i, data);
        if (type != nullptr && value != nullptr) type->reset_class(value);
    }
}

// --- Registration -------------------------------------------------------------------------

OneClassMemberStorage* BaseClass::AddMemberRecord(BaseClass* descriptor, const char* name,
                                                  void* extra, const char* hostClassName,
                                                  unsigned mask) {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) storage = CGARB.GetClass(GetClassName());
    OneClassMemberStorage* member = storage != nullptr ? storage->CreateMember(name) : nullptr;
    if (member == nullptr) return nullptr;
    member->Class = descriptor;
    member->Extra = extra;
    member->HostClassName = hostClassName;
    member->Mask = mask;
    member->ReadOnly = ReadOnlyMode;
    member->Invisible = InvisibleMode;
    member->NotSavable = NoSaveMode;
    return member;
}

OneClassMemberStorage* BaseClass::RegisterOneMember(BaseClass* descriptor, void* address,
                                                    const char* name, void* extra,
                                                    const char* hostClassName, unsigned mask,
                                                    bool autoMember) {
    OneClassMemberStorage* member = AddMemberRecord(descriptor, name, extra, hostClassName, mask);
    if (member != nullptr) {
        member->Static = StaticMode;
        member->Offset = StaticMode ? reinterpret_cast<std::intptr_t>(address)
                                    : static_cast<char*>(address) - reinterpret_cast<char*>(this);
        member->AutoMember = autoMember;
    }
    ClearModes();
    return member;
}

OneClassMemberStorage* BaseClass::RegisterOneMemberProperty(BaseClass* descriptor,
                                                            PtrGetterFn getter,
                                                            PtrSetterFn setter, const char* name,
                                                            void* extra,
                                                            const char* hostClassName,
                                                            unsigned mask) {
    if (StaticMode) {
        PrintError("STATIC Not allowed for properties: <%s %s>",
                   descriptor != nullptr ? descriptor->GetClassName() : "", name);
    }
    OneClassMemberStorage* member = AddMemberRecord(descriptor, name, extra, hostClassName, mask);
    if (member != nullptr) {
        member->PtrGetter = getter;
        member->PtrSetter = setter;
    }
    ClearModes();
    return member;
}

OneClassMemberStorage* BaseClass::RegisterOneMemberIntProperty(BaseClass* descriptor,
                                                               IntGetterFn getter,
                                                               IntSetterFn setter,
                                                               const char* name, void* extra,
                                                               const char* hostClassName,
                                                               unsigned mask) {
    // The record of a property without pointer accessors, which then takes the integer ones.
    OneClassMemberStorage* member =
        RegisterOneMemberProperty(descriptor, nullptr, nullptr, name, extra, hostClassName, mask);
    if (member != nullptr) {
        member->IntGetter = getter;
        member->IntSetter = setter;
    }
    return member;
}

bool BaseClass::BeginMemberRegistration(bool& once) {
    if (once) return false;
    once = true;
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) return false;
    if (CheckDirectCasting()) SetMembersParent(this, storage);
    return storage->Members.NValues == 0;
}

void BaseClass::SetMembersParent(BaseClass* object, OneClassStorage* storage) {
    if (object == nullptr || storage == nullptr) return;
    for (int i = 0; i < storage->Members.NValues; ++i) {
        OneClassMemberStorage* member = storage->Members[i];
        if (member == nullptr || member->Class == nullptr || member->IsProperty() ||
            !member->Class->CheckDirectCasting()) {
            continue;
        }
        BaseClass* nested = static_cast<BaseClass*>(member->ValueAddress(object));
        // A static member of the object's own class would otherwise re-parent forever.
        if (nested != object) nested->SetParent(object);
    }
}

// --- Masks and element access -------------------------------------------------------------

int BaseClass::GetRealMaskedPosition(int index) {
    if (index > 0xFFFFFF) return index - kRealPositionBase;
    const unsigned mask = GetClassMask();
    if (mask == kAllMembers) return index;
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) return 0;
    int seen = 0;
    for (int real = 0; real < storage->Members.NValues; ++real) {
        if ((storage->Members[real]->Mask & mask) == 0) continue;
        if (seen == index) return real;
        ++seen;
    }
    return 0;
}

int BaseClass::GetAmountOfElements() {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) {
        PrintError("Undefined class found: \"%s\"\n", GetClassName());
        return 0;
    }
    RegisterMembers();
    const unsigned mask = GetClassMask();
    if (mask == kAllMembers) return storage->Members.NValues;
    int visible = 0;
    for (int real = 0; real < storage->Members.NValues; ++real) {
        if ((storage->Members[real]->Mask & mask) != 0) ++visible;
    }
    return visible;
}

OneClassMemberStorage* BaseClass::GetElementCMS(int index) {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr || storage->Members.NValues == 0) return nullptr;
    return RecordAt(storage, GetRealMaskedPosition(index));
}

const char* BaseClass::GetElementID(int index) {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) {
        PrintError("Undefined class found: \"%s\"\n", GetClassName());
        return "";
    }
    OneClassMemberStorage* member = RecordAt(storage, GetRealMaskedPosition(index));
    return member != nullptr ? member->Name : "";
}

BaseClass* BaseClass::GetElementClass(int index) {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) {
        PrintError("Undefined class found: \"%s\"\n", GetClassName());
        return nullptr;
    }
    OneClassMemberStorage* member = RecordAt(storage, GetRealMaskedPosition(index));
    return member != nullptr ? member->Class : nullptr;
}

void* BaseClass::GetElementPtr(int index, void* data) {
    if (CheckDirectCasting()) CurrentContext = static_cast<BaseClass*>(data);
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) {
        PrintError("Undefined class found: \"%s\"\n", GetClassName());
        return nullptr;
    }
    OneClassMemberStorage* member = RecordAt(storage, GetRealMaskedPosition(index));
    return member != nullptr ? MemberValue(member, data, ElementIntSlot) : nullptr;
}

void* BaseClass::GetElementExtraPtr(int index) {
    OneClassMemberStorage* member = RecordAt(GetClassStorage(), GetRealMaskedPosition(index));
    return member != nullptr ? member->Extra : nullptr;
}

const char* BaseClass::GetElementHostClass(int realIndex) {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) {
        PrintError("class not registered: \"%s\"", GetClassName());
        return nullptr;
    }
    OneClassMemberStorage* member = RecordAt(storage, realIndex);
    return member != nullptr ? member->HostClassName : nullptr;
}

const char* BaseClass::GetElementHostClass(const char* name) {
    const int count = GetAmountOfElements();
    for (int i = 0; i < count; ++i) {
        if (!SameText(GetElementID(i), name)) continue;
        OneClassMemberStorage* member = GetElementCMS(i);
        return member != nullptr ? member->HostClassName : nullptr;
    }
    return nullptr;
}

bool BaseClass::HasParentClass(const char* name) {
    RegisterMembers();
    const int count = GetAmountOfElements();
    for (int r = 0; r < count; ++r) {
        if (SameText(GetElementHostClass(r), name)) return true;
    }
    return false;
}

const char* BaseClass::GetElementView(int index, const char* text) {
    if (CheckDirectCasting() && index < GetAmountOfElements()) {
        BaseClass* type = GetElementClass(index);
        if (type != nullptr && type->CheckDirectCasting()) {
            BaseClass* member = static_cast<BaseClass*>(GetElementPtr(index, this));
            const char* view = member != nullptr ? member->GetThisElementView(text) : nullptr;
            if (view != nullptr) return view;
        }
    }
    return GetElementID(index);
}

bool BaseClass::FindElementByName(const char* name, BaseClass** elementClass, void** value,
                                  void** extra, void* data) {
    if (name == nullptr) return false;
    CurrentContext = this;
    const int count = GetAmountOfElements();
    for (int i = 0; i < count; ++i) {
        if (!SameText(GetElementID(i), name)) continue;
        if (elementClass != nullptr) *elementClass = GetElementClass(i);
        if (value != nullptr) *value = GetElementPtr(i, data);
        if (extra != nullptr) *extra = GetElementExtraPtr(i);
        return true;
    }
    return false;
}

bool BaseClass::GetElementByName(const char* name, BaseClass** elementClass, void** value,
                                 void** extra, void* data) {
    if (name == nullptr) return false;
    CurrentContext = this;
    const int created = ExpandWith(name, data);
    if (created != -1) {
        if (elementClass != nullptr) *elementClass = GetElementClass(created);
        if (value != nullptr) *value = GetElementPtr(created, data);
        return true;
    }
    return FindElementByName(name, elementClass, value, extra, data);
}

OneClassMemberStorage* BaseClass::GetElementStorage(const char* name) {
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr) {
        PrintError("class not registered: \"%s\"", GetClassName());
        return nullptr;
    }
    const int count = GetAmountOfElements();
    for (int i = 0; i < count; ++i) {
        if (!SameText(GetElementID(i), name)) continue;
        return RecordAt(storage, CheckDirectCasting() ? GetRealMaskedPosition(i) : i);
    }
    return nullptr;
}

OneClassMemberInfo BaseClass::GetElementInfo(const char* name, void* data) {
    OneClassMemberInfo info;
    info.ParentClass = this;
    info.ParentPtr = data;
    OneClassStorage* storage = GetClassStorage();
    if (storage == nullptr || name == nullptr) return info;
    for (int real = 0; real < storage->Members.NValues; ++real) {
        OneClassMemberStorage* member = storage->Members[real];
        if (!SameText(member->Name, name)) continue;
        info.Storage = member;
        info.Extra = member->Extra;
        info.Data = MemberValue(member, data, InfoIntSlot);
        info.Class = member->Class;
        if (info.Class != nullptr && info.Class->CheckDirectCasting()) {
            info.Class = static_cast<BaseClass*>(info.Data);
        }
        break;
    }
    return info;
}

OneClassMemberInfo BaseClass::GetElementInfo(int index, void* data) {
    OneClassMemberInfo info;
    info.ParentClass = this;
    info.ParentPtr = data;
    info.Storage = RecordAt(GetClassStorage(), GetRealMaskedPosition(index));
    info.Class = GetElementClass(index);
    info.Data = GetElementPtr(index, data);
    info.Extra = GetElementExtraPtr(index);
    if (info.Class != nullptr && info.Class->CheckDirectCasting()) {
        info.Class = static_cast<BaseClass*>(info.Data);
    }
    return info;
}

// --- Parents ------------------------------------------------------------------------------

void BaseClass::SetParent(BaseClass* parent) {
    Parent = parent;
    OneClassStorage* storage = GetClassStorage();
    if (storage != nullptr && storage->Prototype != nullptr) SetMembersParent(this, storage);
}

BaseClass* BaseClass::GetRoot() {
    BaseClass* ancestor = GetParent();
    if (ancestor == nullptr) return nullptr;
    for (BaseClass* up = ancestor->GetParent(); up != nullptr && up != ancestor;
         up = ancestor->GetParent()) {
        ancestor = up;
    }
    return ancestor;
}

// --- Editable elements --------------------------------------------------------------------

bool BaseClass::ForceProperty() {
    if (!CheckDirectCasting()) return false;
    BaseClass* parent = GetParent();
    return parent != nullptr && parent != this && parent->ForceProperty();
}

bool BaseClass::IsEditableNode(BaseClass* lister, int index, void* data) {
    bool node = lister->CheckIfElementIsNode(index, data);
    BaseClass* type = lister->GetElementClass(index);
    if (type != nullptr && type->CheckDirectCasting()) {
        BaseClass* member = static_cast<BaseClass*>(lister->GetElementPtr(index, data));
        if (member != nullptr && member->ForceProperty()) node = false;
    }
    if (CheckDirectCasting() && data != nullptr) {
        BaseClass* object = static_cast<BaseClass*>(data);
        if (object->ForceProperty()) {
            node = false;
        } else if (object->GetParent() == nullptr) {
            node = true;
        }
    }
    return node;
}

bool BaseClass::IsSelectedEditable(BaseClass* lister, int index, void* data, unsigned flags) {
    const bool node = IsEditableNode(lister, index, data);
    return node ? (flags & 2) != 0 : (flags & 1) != 0;
}

bool BaseClass::CheckIfElementIsNode(int index, void* data) {
    if (index < 0 || index >= GetAmountOfElements()) return false;
    BaseClass* type = GetElementClass(index);
    void* value = GetElementPtr(index, data);
    return type != nullptr && value != nullptr && type->GetAmountOfEditableElements(value, 7) != 0;
}

int BaseClass::GetAmountOfEditableElements(void* data, unsigned flags) {
    const bool direct = CheckDirectCasting();
    BaseClass* lister = direct && data != nullptr ? static_cast<BaseClass*>(data) : this;
    if (direct && data != nullptr && lister->ForceProperty() && (flags & 1) != 0) flags |= 4;
    int count = 0;
    if ((flags & 3) == 3) {
        count = lister->GetAmountOfElements();
    } else {
        const int elements = lister->GetAmountOfElements();
        for (int i = 0; i < elements; ++i) {
            if (IsSelectedEditable(lister, i, data, flags)) ++count;
        }
    }
    const int rules = lister->GetExpansionRules();
    if ((rules & 8) != 0 && count != 0) return count;
    return rules != 0 && (flags & 4) != 0 ? count + 1 : count;
}

int BaseClass::GetIndexOfEditableElement(int index, void* data, unsigned flags) {
    const int elements = GetAmountOfElements();
    if ((flags & 3) == 3) return index >= 0 && index < elements ? index : -1;
    int seen = 0;
    for (int i = 0; i < elements; ++i) {
        if (!IsSelectedEditable(this, i, data, flags)) continue;
        if (seen == index) return i;
        ++seen;
    }
    return -1;
}

BaseClass* BaseClass::GetEditableElementClass(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    return position == -1 ? nullptr : GetElementClass(position);
}

void* BaseClass::GetEditableElementData(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    return position == -1 ? nullptr : GetElementPtr(position, data);
}

void* BaseClass::GetEditableElementExtra(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    return position == -1 ? nullptr : GetElementExtraPtr(position);
}

const char* BaseClass::GetEditableElementName(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    return position == -1 ? "add..." : GetElementID(position);
}

const char* BaseClass::GetEditableElementView(int index, void* data, const char* text,
                                              unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    return position == -1 ? "add..." : GetElementView(position, text);
}

bool BaseClass::CheckIfEditableElementIsNode(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    return position != -1 && CheckIfElementIsNode(position, data);
}

bool BaseClass::CheckIfElementReadOnly(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    if (position == -1) return false;
    OneClassMemberStorage* member = RecordAt(GetClassStorage(), GetRealMaskedPosition(position));
    return member != nullptr && member->ReadOnly;
}

bool BaseClass::CheckIfElementInvisible(int index, void* data, unsigned flags) {
    const int position = GetIndexOfEditableElement(index, data, flags);
    if (position == -1) return false;
    OneClassMemberStorage* member = RecordAt(GetClassStorage(), GetRealMaskedPosition(position));
    return member != nullptr && member->Invisible;
}

bool BaseClass::GetEditableElementExpansionList(ClassExpParams& list, int index, void* data,
                                                unsigned flags, BaseClass* asker,
                                                const char* memberName) {
    const int rules = GetExpansionRules();
    const bool direct = CheckDirectCasting();
    if (direct) CurrentContext = static_cast<BaseClass*>(data);
    if ((rules & 8) == 0) {
        if (GetIndexOfEditableElement(index, data, flags) != -1) return false;
        if ((rules & 3) == 0) return false;
    }
    BaseClass* owner = direct && data != nullptr ? static_cast<BaseClass*>(data) : this;
    const char* baseName = owner->GetExpansionBaseClass();
    if (baseName == nullptr) return false;
    OneClassStorage* base = CGARB.GetClass(baseName);
    if (base == nullptr) return false;
    const bool askable = asker != nullptr && memberName != nullptr;
    const int before = list.ExpList.NValues;
    if ((rules & 1) != 0 &&
        (!askable || asker->AskParentForUsingExpansionClass(memberName, baseName))) {
        list.AddClass(const_cast<char*>(baseName), base->Category);
    }
    if ((rules & 2) != 0) {
        for (int i = 0; i < base->Children.NValues; ++i) {
            char* child = base->Children[i];
            if (SameText(child, baseName)) continue;
            if (askable && !asker->AskParentForUsingExpansionClass(memberName, child)) continue;
            OneClassStorage* record = CGARB.GetClass(child);
            list.AddClass(child, record != nullptr ? record->Category : nullptr);
        }
    }
    if (list.Categories.NValues < 2) {
        // A single category groups nothing: the menu lists the classes plainly.
        list.Categories.Clear();
        for (int i = 0; i < list.CategoryIndex.NValues; ++i) list.CategoryIndex[i] = -1;
    }
    return list.ExpList.NValues > before;
}

void BaseClass::GetElementMessageAndHintInEditor(DString& message, DString& hint,
                                                 BaseClass* host, const char* memberName) {
    message.Clear();
    hint.Clear();
    if (host == nullptr || !host->CheckDirectCasting() || memberName == nullptr) return;
    host->GetClassStorage();
    host->GetAmountOfElements();
    // A text that begins with "@" is an ID the text tables do not know.
    auto lookUp = [&](DString& out, const char* kind) {
        char id[512];
        std::snprintf(id, sizeof(id), "@%s::%s::%s", kind, host->GetClassName(), memberName);
        const char* text = GetTextByID(id);
        if (text == nullptr || text[0] == '@') {
            std::snprintf(id, sizeof(id), "@%s::%s", kind, memberName);
            text = GetTextByID(id);
        }
        if (text != nullptr && text[0] != '@') out.Assign(text);
    };
    lookUp(message, "ID");
    lookUp(hint, "HINT");
}

int BaseClass::GetClassPresentationMask(_str& out, void* data, void* extra, const char* field,
                                        unsigned) {
    if (field == nullptr) return 0;
    if (std::strcmp(field, "value") == 0) {
        xmlQuote element;
        Save(element, data, extra);
        out.Assign(element.Get_string());
    }
    return 0;
}
