// The XML form of reflected objects: one sub-element per savable member, written and read by the
// member's own descriptor; whole objects written to and read from files.

#include "ClassEngine/reflection/BaseClass.h"

#include "ClassEngine/reflection/ClassPointersGarbage.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/xmlQuote.h"

#include <cstdio>
#include <cstring>

namespace {

// The object whose members `receiver` walks: the data itself, except for a descriptor of plain
// values, which can only describe itself.
BaseClass* WalkedObject(BaseClass* receiver, void* data) {
    if (data == nullptr) return nullptr;
    if (!receiver->CheckDirectCasting() && data != receiver) return receiver;
    return static_cast<BaseClass*>(data);
}

// Hands a value written at `value` to the member's setter, the integer setter first.
void ApplySetter(OneClassMemberStorage* member, void* object, void* value) {
    if (member == nullptr || value == nullptr) return;
    if (member->IntSetter != nullptr) {
        member->IntSetter(object, *static_cast<int*>(value));
    } else if (member->PtrSetter != nullptr) {
        member->PtrSetter(object, value);
    }
}

bool HasMemberRecords(BaseClass* object) {
    OneClassStorage* storage = object->GetClassStorage();
    return storage != nullptr && storage->Members.NValues > 0;
}

// Offers a loaded object with a name to the named-object table, once per load.
void LinkOnce(BaseClass* object, bool& linked) {
    if (linked) return;
    _str* name = object->GetObjectNamePointer();
    if (name == nullptr || name->GetLength() == 0) return;
    CPGARB.TryToLinkClass(object);
    linked = true;
}

// The element `GetStringField` saves into; it lives until the process ends.
xmlQuote* FieldElement() {
    static xmlQuote* element = new xmlQuote;
    return element;
}

// Keeps `BaseClass::CurrentSaveFile` on the path for the duration of a file operation.
class SaveFileScope {
public:
    explicit SaveFileScope(const char* path) { BaseClass::CurrentSaveFile = path; }
    ~SaveFileScope() { BaseClass::CurrentSaveFile = nullptr; }
    SaveFileScope(const SaveFileScope&) = delete;
    SaveFileScope& operator=(const SaveFileScope&) = delete;
};

} // namespace

void BaseClass::Save(xmlQuote& element, void* data, void* extra) {
    BaseClass* object = WalkedObject(this, data);
    if (object != nullptr) {
        object->GetClassStorage();
        object->RegisterMembers();
        CurrentContext = object;
        const int count = object->GetAmountOfElements();
        for (int k = 0; k < count; ++k) {
            OneClassMemberStorage* member = object->GetElementCMS(k);
            if (member != nullptr && member->NotSavable) continue;
            const int added = element.AddSubQuote(object->GetElementID(k), "");
            if (added < 0) {
                PrintError("Out of memory while saving class %s.\n", object->GetClassName());
                return;
            }
            xmlQuote* sub = element.GetSubQuote(added - 1);
            void* value = object->GetElementPtr(k, data);
            void* memberExtra = object->GetElementExtraPtr(k);
            if (memberExtra == nullptr) memberExtra = extra;
            if (value == nullptr) {
                sub->Assign_string("NULL");
            } else if (BaseClass* type = object->GetElementClass(k)) {
                type->Save(*sub, value, memberExtra);
            }
        }
        if (SaveInShortForm) DeleteDefaultSubFields(element, data, extra);
    }
    if (element.GetQuoteName()[0] == 0) element.SetQuoteName(GetClassName());
}

void BaseClass::DeleteDefaultSubFields(xmlQuote& element, void* data, void* extra) {
    if (!CheckDirectCasting() || extra != nullptr || data == nullptr) return;
    if (static_cast<BaseClass*>(data)->GetAmountOfElements() == 0) return;
    const bool shortForm = SaveInShortForm;
    SaveInShortForm = false;
    BaseClass* fresh = new_element();
    xmlQuote defaults;
    if (fresh != nullptr) fresh->Save(defaults, fresh, nullptr);
    SaveInShortForm = shortForm;
    if (fresh == nullptr) return;
    for (int i = 0; i < element.GetNSubQuotes();) {
        xmlQuote* sub = element.GetSubQuote(i);
        xmlQuote* standard = sub != nullptr ? defaults.GetSubQuote(sub->GetQuoteName()) : nullptr;
        if (standard != nullptr && sub->GetNSubQuotes() == 0 &&
            std::strcmp(sub->Get_string(), standard->Get_string()) == 0) {
            element.DelSubQuote(i);
        } else {
            ++i;
        }
    }
    delete fresh;
}

bool BaseClass::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    BaseClass* object = WalkedObject(this, data);
    if (object == nullptr) return true;
    object->GetClassStorage();
    object->RegisterMembers();
    CurrentContext = object;
    // Containers have no member records: looking setters up for each of their items would make
    // loading a long list quadratic for nothing.
    const bool hasRecords = HasMemberRecords(object);
    const bool direct = CheckDirectCasting();
    bool linked = false;
    for (int i = 0; i < element.GetNSubQuotes(); ++i) {
        xmlQuote* sub = element.GetSubQuote(i);
        if (sub == nullptr) continue;
        const char* name = sub->GetQuoteName();
        BaseClass* type = nullptr;
        void* value = nullptr;
        void* memberExtra = nullptr;
        if (!object->GetElementByName(name, &type, &value, &memberExtra, data)) {
            if (pager != nullptr) {
                pager->xml_print(*sub, "Unknown identifier %s of class %s.\n", name,
                                 object->GetClassName());
            }
            continue;
        }
        if (memberExtra == nullptr) memberExtra = extra;
        if (type != nullptr && value != nullptr) {
            if (direct && type->CheckDirectCasting()) {
                static_cast<BaseClass*>(value)->SetParent(object);
            }
            type->Load(*sub, value, pager, memberExtra);
            if (hasRecords) {
                OneClassMemberStorage* member = object->GetElementStorage(name);
                if (member != nullptr && member->IsProperty()) ApplySetter(member, data, value);
            }
        }
        LinkOnce(object, linked);
    }
    LinkOnce(object, linked);
    return true;
}

bool BaseClass::LoadMember(xmlQuote& element, void* data, int index, ErrorPager* pager,
                           void* extra) {
    BaseClass* object = WalkedObject(this, data);
    if (object == nullptr) return true;
    BaseClass* type = object->GetElementClass(index);
    void* value = object->GetElementPtr(index, data);
    void* memberExtra = object->GetElementExtraPtr(index);
    if (memberExtra == nullptr) memberExtra = extra;
    if (type == nullptr || value == nullptr) return true;
    type->Load(element, value, pager, memberExtra);
    OneClassMemberStorage* member = object->GetElementCMS(index);
    if (member != nullptr && member->IsProperty()) ApplySetter(member, data, value);
    return true;
}

bool BaseClass::LoadMemberDirect(void* value, void*, int index) {
    ApplySetter(GetElementCMS(index), this, value);
    return true;
}

bool BaseClass::WriteToFile(const char* fileName) {
    if (!CheckDirectCasting()) return false;
    SaveFileScope scope(fileName);
    xmlQuote element;
    SaveInShortForm = ShouldSaveInShortForm();
    Save(element, this, nullptr);
    SaveInShortForm = false;
    return element.WriteToFile(fileName);
}

bool BaseClass::ReadFromFile(const char* fileName) {
    if (!CheckDirectCasting()) return false;
    SaveFileScope scope(fileName);
    xmlQuote element;
    // The whole text is parsed before anything is loaded: a damaged file changes nothing.
    if (!element.ReadFromFile(fileName)) return false;
    ErrorPager pager(false);
    Load(element, this, &pager, nullptr);
    return true;
}

bool BaseClass::SafeReadFromFile(const char* fileName) { return BaseClass::ReadFromFile(fileName); }

void BaseClass::LoadPostProcess(void* data, void* extra) {
    if (!CheckDirectCasting() || data == nullptr) return;
    BaseClass* object = static_cast<BaseClass*>(data);
    BaseClass* sourceType = nullptr;
    void* source = nullptr;
    void* rules = nullptr;
    if (object->FindElementByName("SourceFile", &sourceType, &source, nullptr, data) &&
        sourceType != nullptr && source != nullptr &&
        std::strcmp(sourceType->GetClassName(), "_str") == 0 &&
        object->FindElementByName("LoadingRules", nullptr, &rules, nullptr, data) &&
        rules != nullptr && *static_cast<unsigned char*>(rules) != 0) {
        // The reset empties the member that names the file.
        DString path(static_cast<_str*>(static_cast<BaseClass*>(source))->GetText());
        xmlQuote element;
        if (element.ReadFromFile(path.GetText())) {
            reset_class(data);
            ErrorPager pager(false);
            Load(element, data, &pager, extra);
        }
    }
    const int count = object->GetAmountOfElements();
    for (int k = 0; k < count; ++k) {
        BaseClass* type = object->GetElementClass(k);
        void* value = object->GetElementPtr(k, data);
        if (type == nullptr || value == nullptr || value == data) continue;
        void* memberExtra = object->GetElementExtraPtr(k);
        // A reflected member runs its own hook; a value member its descriptor's.
        BaseClass* hook = type->CheckDirectCasting() ? static_cast<BaseClass*>(value) : type;
        hook->LoadPostProcess(value, memberExtra);
    }
}

const char* BaseClass::GetStringField(const char* name) {
    xmlQuote* element = FieldElement();
    if (element == nullptr) return "";
    element->ClearAll();
    if (!CheckDirectCasting()) return "";
    BaseClass* type = nullptr;
    void* value = nullptr;
    void* extra = nullptr;
    if (!FindElementByName(name, &type, &value, &extra, this) || type == nullptr ||
        value == nullptr) {
        return "";
    }
    type->Save(*element, value, extra);
    return element->Get_string();
}

float BaseClass::GetFloatField(const char* name, float fallback) {
    float value = 0;
    return std::sscanf(GetStringField(name), "%f", &value) == 1 ? value : fallback;
}

int BaseClass::GetIntField(const char* name, int fallback) {
    int value = 0;
    return std::sscanf(GetStringField(name), "%d", &value) == 1 ? value : fallback;
}

// --- OneClassMemberInfo -------------------------------------------------------------------

void OneClassMemberInfo::Save(xmlQuote* element) {
    if (Class == nullptr || element == nullptr) return;
    Class->Save(*element, Data, Extra);
}

void OneClassMemberInfo::Load(xmlQuote* element, ErrorPager* pager) {
    if (Class == nullptr || element == nullptr) return;
    ErrorPager quiet(false);
    Class->Load(*element, Data, pager != nullptr ? pager : &quiet, Extra);
    AcceptAfterWrite();
}
