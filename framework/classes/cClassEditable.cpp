#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"
#include "framework/classes/cXml.h"

#include <cstring>

namespace comms {

namespace {

constexpr unsigned kLeaves = 1, kNodes = 2, kAddSlot = 4, kAll = 7;
constexpr const char* kAddText = "add...";

bool Both(unsigned flags) { return (flags & kLeaves) != 0 && (flags & kNodes) != 0; }

bool Selected(bool node, unsigned flags) { return node ? (flags & kNodes) != 0 : (flags & kLeaves) != 0; }

} // namespace

bool cClass::CheckIfElementIsNode(int element, void* obj) {
    cClass* self = Self(obj);
    if (element < 0 || element >= self->GetAmountOfElements()) return false;
    cClass* cls = self->GetElementClass(element);
    void* data = self->GetElementPtr(element, obj);
    return cls != nullptr && data != nullptr && cls->GetAmountOfEditableElements(data, kAll) > 0;
}

bool cClass::IsNodeElement(int k, void* obj) {
    cClass* self = Self(obj);
    bool node = CheckIfElementIsNode(k, obj);
    cClass* cls = self->GetElementClass(k);
    if (cls != nullptr && cls->CheckDirectCasting()) {
        void* data = self->GetElementPtr(k, obj);
        if (data != nullptr && static_cast<cClass*>(data)->ForceProperty()) node = false;
    }
    if (CheckDirectCasting() && obj != nullptr) {
        cClass* object = static_cast<cClass*>(obj);
        if (object->ForceProperty()) node = false;
        else if (object->GetParent() == nullptr) node = true;
    }
    return node;
}

int cClass::GetAmountOfEditableElements(void* obj, unsigned flags) {
    cClass* self = Self(obj);
    if (CheckDirectCasting() && obj != nullptr && self->ForceProperty() && (flags & kLeaves) != 0) flags |= kAddSlot;
    const int n = self->GetAmountOfElements();
    int count = 0;
    if (Both(flags)) {
        count = n;
    } else {
        for (int k = 0; k < n; ++k) count += Selected(IsNodeElement(k, obj), flags) ? 1 : 0;
    }
    const int rules = self->GetExpansionRules();
    if ((rules & 8) != 0 && count != 0) return count;
    return count + (rules != 0 && (flags & kAddSlot) != 0 ? 1 : 0);
}

int cClass::GetIndexOfEditableElement(int index, void* obj, unsigned flags) {
    cClass* self = Self(obj);
    const int n = self->GetAmountOfElements();
    if (index < 0) return -1;
    if (Both(flags)) return index < n ? index : -1;
    int seen = 0;
    for (int k = 0; k < n; ++k) {
        if (!Selected(IsNodeElement(k, obj), flags)) continue;
        if (seen++ == index) return k;
    }
    return -1;
}

cClass* cClass::GetEditableElementClass(int index, void* obj, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element == -1 ? nullptr : Self(obj)->GetElementClass(element);
}

void* cClass::GetEditableElementData(int index, void* obj, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element == -1 ? nullptr : Self(obj)->GetElementPtr(element, obj);
}

void* cClass::GetEditableElementExtra(int index, void* obj, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element == -1 ? nullptr : Self(obj)->GetElementExtraPtr(element);
}

bool cClass::CheckIfEditableElementIsNode(int index, void* obj, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element != -1 && CheckIfElementIsNode(element, obj);
}

const char* cClass::GetEditableElementName(int index, void* obj, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element == -1 ? kAddText : Self(obj)->GetElementID(element);
}

const char* cClass::GetEditableElementView(int index, void* obj, const char* data, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element == -1 ? kAddText : Self(obj)->GetElementView(element, data);
}

cOneClassMemberStorage* cClass::EditableRecord(int index, void* obj, unsigned flags) {
    const int element = GetIndexOfEditableElement(index, obj, flags);
    return element == -1 ? nullptr : Self(obj)->GetElementCMS(element);
}

bool cClass::CheckIfElementReadOnly(int index, void* obj, unsigned flags) {
    const cOneClassMemberStorage* member = EditableRecord(index, obj, flags);
    return member != nullptr && member->ReadOnly;
}

bool cClass::CheckIfElementSimple(int index, void* obj, unsigned flags) {
    const cOneClassMemberStorage* member = EditableRecord(index, obj, flags);
    return member != nullptr && member->Simple;
}

bool cClass::CheckIfElementInvisible(int index, void* obj, unsigned flags) {
    const cOneClassMemberStorage* member = EditableRecord(index, obj, flags);
    return member != nullptr && member->Invisible;
}

bool cClass::GetEditableElementExpansionList(cClassExpParams& params, int index, void* obj, unsigned flags,
                                             cClass* parent, const char* member) {
    const int rules = GetExpansionRules();
    if (CheckDirectCasting()) CurrentContext = static_cast<cClass*>(obj);
    const int mapped = GetIndexOfEditableElement(index, obj, flags);
    if ((rules & 8) == 0 && !(mapped == -1 && (rules & 3) != 0)) return false;
    const char* base = (CheckDirectCasting() && obj != nullptr ? Self(obj) : this)->GetExpansionBaseClass();
    if (base == nullptr) return false;
    cOneClassStorage* baseRecord = COMMS_CGARB.GetClass(base);
    if (baseRecord == nullptr) return false;
    const auto allowed = [&](const char* name) {
        return parent == nullptr || member == nullptr || parent->AskParentForUsingExpansionClass(member, name);
    };
    const int before = params.ClassNames.Count();
    if ((rules & 1) != 0 && allowed(base)) {
        params.ClassNames.Add(base);
        if (!baseRecord->Category.IsEmpty()) {
            params.ClassCategory.Add(params.Categories.Add(baseRecord->Category.ToCharPtr()));
        } else {
            params.ClassCategory.Add(-1);
        }
    }
    if ((rules & 2) != 0) {
        for (int c = 0; c < baseRecord->Children.Count(); ++c) {
            const char* name = baseRecord->Children[c].ToCharPtr();
            if (std::strcmp(name, base) == 0 || !allowed(name)) continue;
            params.ClassNames.Add(name);
            const cOneClassStorage* record = COMMS_CGARB.GetClass(name);
            if (record == nullptr || record->Category.IsEmpty()) {
                params.ClassCategory.Add(-1);
                continue;
            }
            int at = -1;
            for (int i = 0; i < params.Categories.Count(); ++i) {
                if (std::strcmp(params.Categories[i], record->Category.ToCharPtr()) == 0) at = i;
            }
            if (at == -1) at = params.Categories.Add(record->Category.ToCharPtr());
            params.ClassCategory.Add(at);
        }
    }
    // One category alone is no choice worth showing.
    if (params.Categories.Count() < 2) params.Categories.Free();
    return params.ClassNames.Count() > before;
}

bool cClass::GetClassPresentationMask(cStr& out, void* obj, void* extra, const char* name, unsigned) {
    if (name != nullptr && std::strcmp(name, "value") == 0) {
        cXml xml;
        Save(xml, obj, extra);
        out = xml.Get_string();
    }
    return false;
}

bool cClass::ContainsMember(cClass* target) { return cClass_ContainsMember(this, this, target); }

bool cClass_ContainsMember(cClass* cls, void* obj, cClass* target) {
    if (cls == nullptr) return false;
    if (cls->CheckDirectCasting()) {
        if (obj == nullptr) obj = cls;
        else cls = static_cast<cClass*>(obj);
    }
    const int n = cls->GetAmountOfEditableElements(obj, kAll);
    if (n <= 0 || !cls->CheckDirectCasting()) return false;
    for (int k = 0; k < n; ++k) {
        void* data = cls->GetEditableElementData(k, obj, kAll);
        if (data == target) return true;
        if (!cls->CheckIfElementInvisible(k, obj, kAll) &&
            cClass_ContainsMember(cls->GetEditableElementClass(k, obj, kAll), data, target)) {
            return true;
        }
    }
    return false;
}

} // namespace comms
