/// `comms::cClassList<T>`: an owning list of framework objects of class T or of classes
/// registered as derived from it. It is itself reflected: its elements are its items, so the XML
/// form writes each item under its class name and loading recreates items by class name.
#pragma once

#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"

#include <cstring>
#include <new>

namespace comms {

/// True when `name` is `base` or a class registered (through any number of steps) as derived
/// from it.
bool cClass_IsRegisteredAs(const char* name, const char* base);

template <class T>
class cClassList : public cClass {
public:
    cClassList() = default;
    ~cClassList() override {
        DestroyItems();
        CallDtor(this);
    }

    const char* GetClassName() override;
    bool CheckDirectCasting() override { return true; }
    cClass* new_element() override { return new cClassList; }
    cOneClassStorage* GetClassStorage() override {
        static cOneClassStorage* storage = nullptr;
        if (storage == nullptr) storage = COMMS_CGARB.GetClass(GetClassName());
        return storage;
    }

    /// Destroys every item and empties the list; while `cClassList_CtorNoClear` is set, keeps
    /// the items and resets each one instead.
    void CallCtor(void* data) override;
    int GetAmountOfElements() override { return List.Count(); }
    /// The item's class name, "NULL" for an empty slot, null outside the list.
    const char* GetElementID(int index) override;
    cClass* GetElementClass(int index) override { return InRange(index) ? List[index] : nullptr; }
    void* GetElementPtr(int index, void* data) override;
    /// Destroys and removes `count` items from `start`; false, with nothing changed, unless the
    /// whole range lies inside the list.
    bool RemoveAt(int start, int count) override;
    /// Appends a new item of the named class; -1 when the class is not registered as T or as
    /// derived from T.
    int ExpandWith(const char* className, void* data) override;
    int GetExpansionRules() override { return 2; }
    int IndexOf(const void* item) override;
    const char* GetExpansionBaseClass() override;
    /// Swaps the items at `index` and `index + step`; true for a step of 0, false when either
    /// position is outside the list.
    bool MoveElement(int index, char step) override;
    /// Replaces the destination's items by copies of the source's (empty slots skipped).
    bool FullCopy(void* src, void* srcExtra, cClass* destClass, void* dest, void* destExtra,
                  cClassCopyContext* context) override;

    int Count() const { return List.Count(); }
    T* operator[](int index) const { return List[index]; }

    cList<T*> List;

private:
    bool InRange(int index) const { return index >= 0 && index < List.Count(); }
    void DestroyItems() {
        for (int i = 0; i < List.Count(); ++i) delete List[i];
        List.Free();
    }
    // Takes a new item made from `source` as one of T, or deletes it.
    int Adopt(cClass* item);
};

template <class T>
const char* cClassList<T>::GetClassName() {
    static cStr name;
    if (name.IsEmpty()) {
        T* temporary = new (std::nothrow) T;
        name = "cClassList.";
        if (temporary != nullptr) {
            const char* itemName = temporary->GetClassName();
            name.Append(itemName, 0, itemName != nullptr ? static_cast<int>(std::strlen(itemName)) : 0);
            delete temporary;
        }
    }
    return name.ToCharPtr();
}

template <class T>
const char* cClassList<T>::GetExpansionBaseClass() {
    // Lives for the whole run, as the registry's prototypes do.
    static T* base = new (std::nothrow) T;
    return base != nullptr ? base->GetClassName() : nullptr;
}

template <class T>
void cClassList<T>::CallCtor(void* data) {
    cClassList* list = static_cast<cClassList*>(data);
    if (cClassList_CtorNoClear) {
        for (int i = 0; i < list->List.Count(); ++i) {
            if (list->List[i] != nullptr) list->List[i]->CallCtor(list->List[i]);
        }
        return;
    }
    list->DestroyItems();
}

template <class T>
const char* cClassList<T>::GetElementID(int index) {
    if (!InRange(index)) return nullptr;
    return List[index] != nullptr ? List[index]->GetClassName() : "NULL";
}

template <class T>
void* cClassList<T>::GetElementPtr(int index, void* data) {
    cClassList* list = static_cast<cClassList*>(data);
    CurrentContext = list;
    return index >= 0 && index < list->List.Count() ? list->List[index] : nullptr;
}

template <class T>
bool cClassList<T>::RemoveAt(int start, int count) {
    if (start < 0 || count < 0 || start > List.Count() - count) return false;
    for (int i = start; i < start + count; ++i) delete List[i];
    List.RemoveAt(start, count);
    return true;
}

template <class T>
int cClassList<T>::Adopt(cClass* item) {
    T* typed = dynamic_cast<T*>(item);
    if (typed == nullptr) {
        delete item;
        return -1;
    }
    typed->SetParent(this);
    const int at = List.Add(typed);
    if (at < 0) delete typed;
    return at;
}

template <class T>
int cClassList<T>::ExpandWith(const char* className, void* data) {
    if (!cClass_IsRegisteredAs(className, GetExpansionBaseClass())) return -1;
    cClass* prototype = cClass_GetClassFromPalette(className);
    cClass* item = prototype != nullptr ? prototype->new_element() : nullptr;
    if (item == nullptr) return -1;
    return static_cast<cClassList*>(data)->Adopt(item);
}

template <class T>
int cClassList<T>::IndexOf(const void* item) {
    for (int i = 0; i < List.Count(); ++i) {
        if (List[i] == item) return i;
    }
    return -1;
}

template <class T>
bool cClassList<T>::MoveElement(int index, char step) {
    if (step == 0) return true;
    const int other = index + static_cast<signed char>(step);
    if (!InRange(index) || !InRange(other)) return false;
    T* kept = List[index];
    List[index] = List[other];
    List[other] = kept;
    return true;
}

template <class T>
bool cClassList<T>::FullCopy(void* src, void* srcExtra, cClass*, void* dest, void* destExtra,
                             cClassCopyContext* context) {
    if (src == dest) return true;
    cClassList* from = static_cast<cClassList*>(src);
    cClassList* to = static_cast<cClassList*>(dest);
    to->DestroyItems();
    for (int i = 0; i < from->List.Count(); ++i) {
        T* source = from->List[i];
        if (source == nullptr) continue;
        const int at = to->Adopt(source->new_element());
        if (at < 0) continue;
        cClass* copy = to->List[at];
        source->FullCopy(source, srcExtra, copy, copy, destExtra, context);
    }
    return true;
}

} // namespace comms
