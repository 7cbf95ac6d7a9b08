// XML persistence of framework objects: member-by-member save and load, the short form that
// leaves out values equal to a fresh default object, and the file and string entry points.
#include "framework/classes/cClass.h"

#include "framework/classes/cClassPointersGarbage.h"
#include "framework/classes/cClassStorage.h"
#include "framework/classes/cErrorPager.h"
#include "framework/classes/cOneClassMemberInfo.h"
#include "framework/classes/cXml.h"
#include "framework/core/CoreHooks.h"

#include <cstring>

namespace comms {

namespace {

// A null text counts as no match, so callers may pass a class name they have not checked.
bool BeginsWith(const char* text, const char* prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Runs the setter of a member whose value already lies at `data`: an int setter gets the value, a
// pointer setter gets the address, and the int setter wins when both exist. Without a setter
// nothing happens, as the value was written in place.
void ApplySetter(const cOneClassMemberStorage* member, void* obj, void* data) {
    if (member == nullptr || data == nullptr) return;
    if (member->IntSetter != nullptr) member->IntSetter(obj, *static_cast<int*>(data));
    else if (member->PtrSetter != nullptr) member->PtrSetter(obj, data);
}

} // namespace

// Turns each element into a child of `xml`, recursing through the element's class. `GetElementID`
// names the child, and that name is what `Load` uses to find the element again.
bool cClass::Save(cXml& xml, void* obj, void* extra) {
    cClass* object = Self(obj);
    object->GetClassStorage();
    object->RegisterMembers();
    CurrentContext = object;
    if (CheckDirectCasting() && obj != nullptr) {
        const int n = object->GetAmountOfElements();
        for (int k = 0; k < n; ++k) {
            const cOneClassMemberStorage* member = object->GetElementCMS(k);
            // Members marked `NoSave` leave no child, so a child's position can be lower than its
            // member's index.
            if (member != nullptr && member->NoSave) continue;
            cXml* child = cXml::New(object->GetElementID(k));
            if (child == nullptr) break;
            void* data = object->GetElementPtr(k, obj);
            void* memberExtra = object->GetElementExtraPtr(k);
            // An element's own extra pointer takes precedence; the caller's is only the fallback.
            if (memberExtra == nullptr) memberExtra = extra;
            cClass* cls = object->GetElementClass(k);
            if (data == nullptr) {
                child->Assign_string("NULL");
            } else if (cls != nullptr) {
                // Loading recreates list items from their child elements, so a leaf dropped for
                // matching its default would lose a whole item. The flag makes `cClass_ShortForm`
                // keep such leaves.
                if (BeginsWith(cls->GetClassName(), "cClassList.")) child->KeepLeaves = true;
                cls->Save(*child, data, memberExtra);
            }
            if (!xml.AddSubQuote(child)) break;
        }
    }
    if (SaveInShortForm) DeleteDefaultSubFields(xml, obj, extra);
    if (xml.Name.IsEmpty()) xml.SetQuoteName(GetClassName());
    return true;
}

// Walks the children of `xml`, not the members, so a member without a child keeps its present
// value; the short form depends on this. Unknown names are reported and skipped, and the result is
// true even then.
bool cClass::Load(cXml& xml, void* obj, cErrorPager* pager, void* extra) {
    cClass* object = Self(obj);
    const char* className = object->GetClassName();
    // Lists and pointers are emptied first, because their children create new items that would
    // otherwise be added to the old ones.
    if (BeginsWith(className, "cClassList.") || BeginsWith(className, "cClassPtr.")) {
        CallDtor(obj);
        CallCtor(obj);
    }
    object->GetClassStorage();
    object->RegisterMembers();
    CurrentContext = object;
    for (int i = 0; i < xml.GetNSubQuotes(); ++i) {
        cXml* child = xml.GetSubQuote(i);
        if (child == nullptr) continue;
        cClass* cls = nullptr;
        void* data = nullptr;
        void* memberExtra = nullptr;
        if (!object->GetElementByName(child->GetQuoteName(), &cls, &data, &memberExtra, obj)) {
            if (pager != nullptr) {
                pager->xml_print(xml, "Unknown identifier %s of class %s.\n", child->GetQuoteName(),
                                 className != nullptr ? className : "");
            }
            continue;
        }
        if (memberExtra == nullptr) memberExtra = extra;
        if (cls == nullptr || data == nullptr) continue;
        // `data` is treated as a `cClass` only when both classes allow direct casting. The parent
        // is set before the nested load, so code run during that load can already reach it.
        if (CheckDirectCasting() && cls->CheckDirectCasting()) static_cast<cClass*>(data)->SetParent(object);
        cls->Load(*child, data, pager, memberExtra);
        ApplySetter(object->GetElementStorage(child->GetQuoteName()), obj, data);
    }
    char** name = object->GetObjectNamePointer();
    // Linking waits until the loop has ended, since the object's name may itself be one of the
    // members just loaded.
    if (name != nullptr && *name != nullptr && (*name)[0] != '\0') CPGARB.TryToLinkClass(object);
    return true;
}

// Loads one member by index from its own element `xml`, without a name lookup. It returns false
// when the member, its class or its address is missing.
bool cClass::LoadMember(cXml& xml, void* obj, int index, cErrorPager* pager, void* extra) {
    cClass* object = Self(obj);
    object->GetClassStorage();
    object->RegisterMembers();
    cOneClassMemberStorage* member = object->GetElementCMS(index);
    if (member == nullptr || member->Class == nullptr) return false;
    void* data = object->GetElementPtr(index, obj);
    if (data == nullptr) return false;
    member->Class->Load(xml, data, pager, member->Extra != nullptr ? member->Extra : extra);
    ApplySetter(member, obj, data);
    return true;
}

// Passes `value` to the member's setter and writes nothing itself; the result is true whether or
// not a setter ran.
bool cClass::LoadMemberDirect(void* value, void* obj, int index) {
    ApplySetter(Self(obj)->GetElementCMS(index), obj, value);
    return true;
}

void cOneClassMemberInfo::Save(cXml* xml) {
    if (Class != nullptr && xml != nullptr) Class->Save(*xml, Data, Extra);
}

// The setter runs after the load, so it sees the new value. A null pager is replaced by a local
// one for the length of the call.
void cOneClassMemberInfo::Load(cXml* xml, cErrorPager* pager) {
    if (Class == nullptr || xml == nullptr) return;
    cErrorPager silent;
    Class->Load(*xml, Data, pager != nullptr ? pager : &silent, Extra);
    AcceptAfterWrite();
}

void cOneClassMemberInfo::AcceptAfterWrite() {
    ApplySetter(Member, ParentPtr, Data);
}

// Compares the trees by position, so both must have the same structure. With saved A=1, B=2, C=3
// and defaults A=1, B=5, C=3, A and C go from both trees and B=2 stays. `changed` is only ever set
// to true here; the caller resets it before each pass.
void cClass_ShortForm(cXml* saved, cXml* defaults, bool* changed) {
    for (int k = 0; k < saved->GetNSubQuotes();) {
        cXml* s = saved->GetSubQuote(k);
        cXml* d = defaults->GetSubQuote(k);
        if (s == nullptr || d == nullptr) {
            ++k;
            continue;
        }
        // An element whose children all vanish here is not tested again in this pass; it becomes a
        // leaf that the next pass can remove.
        if (s->GetNSubQuotes() > 0) {
            cClass_ShortForm(s, d, changed);
            ++k;
            continue;
        }
        if (!saved->KeepLeaves && s->Text == d->Text) {
            // Deleting at the same index in both trees keeps them paired.
            saved->DelSubQuote(k);
            defaults->DelSubQuote(k);
            *changed = true;
            continue;
        }
        ++k;
    }
}

// Removes leaf children whose text equals that of a new default object. Nothing is removed when
// `extra` is given, because the default object is saved without one.
void cClass::DeleteDefaultSubFields(cXml& xml, void* obj, void* extra) {
    if (!CheckDirectCasting() || extra != nullptr || obj == nullptr) return;
    if (Self(obj)->GetAmountOfElements() == 0) return;
    cClass* defaults = new_element();
    if (defaults == nullptr) return;
    cXml reference;
    // `Save` calls this method while the flag is set, so leaving it on would create and save
    // default objects without end.
    SaveInShortForm = false;
    defaults->Save(reference, defaults, nullptr);
    SaveInShortForm = true;
    for (int k = 0; k < xml.GetNSubQuotes();) {
        cXml* child = xml.GetSubQuote(k);
        // The twin is found by name, so removing earlier children cannot upset the pairing.
        const cXml* twin = child != nullptr && child->GetNSubQuotes() == 0 ? reference.GetSubQuote(child->GetQuoteName())
                                                                            : nullptr;
        if (twin != nullptr && twin->Text == child->Text) {
            xml.DelSubQuote(k);
            continue;
        }
        ++k;
    }
    delete defaults;
}

// Saves the object in full, then, if the short form is wanted, trims it against a default object
// given the same lists and items. `text` is cleared even when the class refuses direct casting and
// the result is false.
bool cClass::WriteToText(cStr* text) {
    text->Clear();
    if (!CheckDirectCasting()) return false;
    CurrentSaveFile = "";
    cXml saved;
    Save(saved, this, nullptr);
    if (ShouldSaveInShortForm()) {
        cClass* defaults = new_element();
        cErrorPager pager(true);
        if (defaults != nullptr && defaults->Load(saved, defaults, &pager, nullptr)) {
            // The default object now has the saved object's lists and items; only the values
            // go back to their defaults.
            cClassList_CtorNoClear = true;
            cClassPtr_CtorNoClear = true;
            defaults->CallDtor(defaults);
            defaults->CallCtor(defaults);
            // The flags must not outlast this reset: while the list flag is set, `CallCtor` keeps
            // a list's items, whereas `Load` counts on it to empty the list.
            cClassList_CtorNoClear = false;
            cClassPtr_CtorNoClear = false;
            cXml reference;
            defaults->Save(reference, defaults, nullptr);
            bool changed = true;
            // Each pass can turn a parent into a removable leaf. If X holds Y and Y holds only a
            // default value, the passes remove the value, then Y, then X, and a fourth finds
            // nothing and ends the loop.
            while (changed) {
                changed = false;
                cClass_ShortForm(&saved, &reference, &changed);
            }
        }
        delete defaults;
    }
    SaveInShortForm = false;
    saved.GetXMLSource(text, 0);
    CurrentSaveFile = nullptr;
    return true;
}

// The file is written only after the whole text has been built, so a refused save does not touch
// it.
bool cClass::WriteToFile(const char* path) {
    cStr text;
    if (!WriteToText(&text)) return false;
    return cXml_WriteTextFile(path, text.ToCharPtr(), text.Length());
}

bool cClass::WriteToString(cStr* out) {
    return WriteToText(out);
}

// Parsing finishes before `Load` starts, so malformed text leaves the object unchanged. Once
// parsed, the result is true even if `Load` reported unknown names.
bool cClass::ReadFromText(const char* text, int size) {
    if (!CheckDirectCasting()) return false;
    cXml element;
    if (!element.ReadFromText(text, size)) return false;
    CurrentSaveFile = "";
    cErrorPager pager(true);
    Load(element, this, &pager, nullptr);
    CurrentSaveFile = nullptr;
    return true;
}

bool cClass::ReadFromFile(const char* path) {
    cCoreHooks::LogMessage("Loading Xml file \"%s\"...", path != nullptr ? path : "");
    cStr text;
    if (!cXml_ReadTextFile(path, &text)) return false;
    if (ReadFromText(text.ToCharPtr(), text.Length())) return true;
    // Nothing was loaded: the object keeps all its values.
    if (CheckDirectCasting()) cCoreHooks::LogMessage("Damaged or empty xml file \"%s\"", path);
    return false;
}

bool cClass::ReadFromString(const cStr& text) {
    return ReadFromText(text.ToCharPtr(), text.Length());
}

// Unlike `ReadFromFile`, writes no log messages of its own and exposes the real path in
// `CurrentSaveFile` during the load. That pointer is the caller's, so `path` must stay valid until
// the return.
bool cClass::SafeReadFromFile(const char* path) {
    if (!CheckDirectCasting()) return false;
    cXml element;
    if (!element.ReadFromFile(path)) return false;
    CurrentSaveFile = path;
    cErrorPager silent;
    Load(element, this, &silent, nullptr);
    CurrentSaveFile = nullptr;
    return true;
}

// Reloads the object from the file named in its `SourceFile` member when the first byte of
// `LoadingRules` is not zero, then does the same for each element. The class name check protects
// the later cast to `cStr`.
void cClass::LoadPostProcess(void* obj, void* extra) {
    cClass* object = Self(obj);
    cClass* sourceClass = nullptr;
    cClass* rulesClass = nullptr;
    void* source = nullptr;
    void* rules = nullptr;
    void* unused = nullptr;
    if (CheckDirectCasting() && obj != nullptr &&
        object->FindElementByName("SourceFile", &sourceClass, &source, &unused, obj) && sourceClass != nullptr &&
        source != nullptr && cStr::Compare(sourceClass->GetClassName(), "_cStr") == 0 &&
        object->FindElementByName("LoadingRules", &rulesClass, &rules, &unused, obj) && rules != nullptr &&
        *static_cast<const char*>(rules) != 0) {
        cXml element;
        if (element.ReadFromFile(static_cast<cStr*>(source)->ToCharPtr())) {
            // The reset comes only after the file has been read, so an unreadable file leaves the
            // current values in place.
            CallCtor(obj);
            cErrorPager pager(true);
            Load(element, obj, &pager, extra);
        }
    }
    // Counted after the reload, which may have changed the number of elements.
    const int n = object->GetAmountOfElements();
    for (int k = 0; k < n; ++k) {
        cClass* cls = object->GetElementClass(k);
        void* data = object->GetElementPtr(k, obj);
        if (cls != nullptr && data != nullptr) cls->LoadPostProcess(data, object->GetElementExtraPtr(k));
    }
}

// The returned text belongs to one static element that the next call clears, so copy it before
// reading another field, including through `GetIntField` or `GetFloatField`.
const char* cClass::GetStringField(const char* name) {
    static cXml field;
    field.ClearAll();
    cClass* cls = nullptr;
    void* data = nullptr;
    void* extra = nullptr;
    // Looked up without `ExpandWith`: reading a field must not add items to a list.
    if (CheckDirectCasting() && FindElementByName(name, &cls, &data, &extra, this) && cls != nullptr &&
        data != nullptr) {
        cls->Save(field, data, extra);
    }
    return field.Get_string();
}

// `fallback` is returned when the field's text does not convert to an int.
int cClass::GetIntField(const char* name, int fallback) {
    int value = 0;
    return cStr::ToInt(GetStringField(name), &value) ? value : fallback;
}

float cClass::GetFloatField(const char* name, float fallback) {
    float value = 0.0f;
    return cStr::ToFloat(GetStringField(name), &value) ? value : fallback;
}

} // namespace comms
