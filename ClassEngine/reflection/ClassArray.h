/// `ClassArray<T>`: the owning, reflected list of objects of class T or of classes derived from
/// it, also usable directly as a `DynArray` of element pointers. The engine saves every element
/// under its class name and recreates it by that name on loading; the array deletes what it
/// holds when an element is removed, the array is reset or destroyed. `ClonesArray<T>` is the
/// same list whose "add..." menu offers T itself instead of T's registered children.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/BinRecordNesting.h"
#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <typeinfo>

/// Builds a container's class name ("ClassArray." or "ClassPtr." and the name a default T
/// reports) into `buffer` on the first call; later calls return the buffer as it is.
template <class T>
const char* ContainerClassName(char* buffer, int size, const char* prefix) {
    if (buffer[0] != 0) return buffer;
    T* temporary = new (std::nothrow) T;
    if (temporary == nullptr) return prefix;
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s%s", prefix,
                  temporary->GetClassName());
    delete temporary;
    return buffer;
}

/// The prototype registered under `className`, when its class is T or derived from T: a list
/// of T must never hold an object its owner cannot use as a T. Null otherwise. Names come from
/// files, so a name that no class has leaves no record behind.
template <class T>
BaseClass* ElementPrototype(const char* className) {
    OneClassStorage* record = CGARB.FindClass(className);
    if (record == nullptr || record->Prototype == nullptr) return nullptr;
    return dynamic_cast<T*>(record->Prototype) != nullptr ? record->Prototype : nullptr;
}

/// Tells that some elements of the container `containerName` were left out of a copy.
void ReportUncopiable(const char* containerName);

/// A new default object of exactly the class of `element`, for a copy; null when out of memory
/// or when the class cannot make one (it would report the name and the new_element of a base
/// class, and the copy would lose the element's own part).
template <class T>
T* NewCopyTarget(T* element) {
    BaseClass* made = element->new_element();
    if (made == nullptr) return nullptr;
    if (typeid(*made) != typeid(*element)) {
        delete made;
        return nullptr;
    }
    return static_cast<T*>(made);
}

template <class T>
class ClassArray : public BaseClass, public DynArray<T*, 15> {
public:
    using Slots = DynArray<T*, 15>;

    ClassArray() = default;
    ~ClassArray() override { DeleteElements(); }

    /// Empties the array at `data`, deleting its elements.
    void reset_class(void* data) override;
    /// "ClassArray." followed by the class name T reports.
    const char* GetClassName() override {
        static char name[256];
        return ContainerClassName<T>(name, sizeof(name), "ClassArray.");
    }
    /// The number of slots, empty ones included.
    int GetAmountOfElements() override { return this->NValues; }
    /// The class name of element `index`, "NULL" for an empty slot.
    const char* GetElementID(int index) override {
        T* element = (*this)[index];
        return element != nullptr ? element->GetClassName() : "NULL";
    }
    /// An element serves as its own type descriptor.
    BaseClass* GetElementClass(int index) override { return (*this)[index]; }
    /// Element `index` of the array at `data`.
    void* GetElementPtr(int index, void* data) override;
    /// Deletes element `index` and closes the gap; false outside the array.
    bool DelElement(int index) override;
    bool CheckDirectCasting() override { return true; }
    /// Appends to the array at `data` a new object of the class registered as `className`, when
    /// that class is T or derived from it; its position, or -1 (nothing changes).
    int ExpandWith(const char* className, void* data) override;
    int GetExpansionRules() override { return 2; }
    /// The class name T reports.
    const char* GetExpansionBaseClass() override { return BaseElement().GetClassName(); }
    /// Moves element `index` by `step` places (negative: toward the front), both ends clamped;
    /// false when nothing can move, true (and nothing changes) for a step of 0.
    bool MoveElement(int index, char step) override;
    /// Appends to the array at `destData` new copies of the elements of the array at `srcData`,
    /// each of its element's own class; elements whose class cannot make its own kind of object
    /// are left out, with one report.
    bool FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData, void* destExtra,
                  CopyContext* context) override;
    /// Writes the count and, per slot, the element's class name and its record; an empty slot
    /// is written as an empty name without a record, an array nested too deeply as empty.
    void SaveBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary,
                 Enumerator* exclusions) override;
    /// Appends the elements of a record written by `SaveBin`. A count larger than the bytes
    /// left, a class name that cannot be created here, or an array nested too deeply, is
    /// reported as damage and ends the reading; the elements it added are removed again.
    void LoadBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary) override;
    BaseClass* new_element() override { return NewReflected<ClassArray<T>>(this); }
    OneClassStorage* GetClassStorage() override {
        static OneClassStorage* storage = nullptr;
        if (storage == nullptr) storage = CGARB.GetClass(GetClassName());
        return storage;
    }

    /// Takes `element` in (null makes an empty slot) with the array as its parent; returns its
    /// position. When no memory can be had the element is deleted and -1 comes back: the array
    /// owns what it is given either way.
    int Add(T* element);

private:
    static T& BaseElement() {
        static T element;
        return element;
    }
    static ClassArray* At(void* data) {
        return static_cast<ClassArray*>(static_cast<BaseClass*>(data));
    }
    void DeleteElements();
};

/// A `ClassArray` whose "add..." menu offers the element class itself.
template <class T>
class ClonesArray : public ClassArray<T> {
public:
    ~ClonesArray() override = default;
    int GetExpansionRules() override { return 1; }
};

template <class T>
void ClassArray<T>::DeleteElements() {
    // The slot is emptied before its element goes, so that an element's destructor never
    // finds itself still listed.
    for (int i = 0; i < this->NValues; ++i) {
        T* element = (*this)[i];
        (*this)[i] = nullptr;
        delete element;
    }
    Slots::Clear();
}

template <class T>
void ClassArray<T>::reset_class(void* data) {
    if (data == nullptr) return;
    BaseClass* target = static_cast<BaseClass*>(data);
    // A prototype may be asked to empty an array of another element type of the same name:
    // that array empties itself.
    if (target != this) {
        target->reset_class(target);
        return;
    }
    DeleteElements();
}

template <class T>
void* ClassArray<T>::GetElementPtr(int index, void* data) {
    BaseClass* target = static_cast<BaseClass*>(data);
    if (target != nullptr && target != this) return target->GetElementPtr(index, target);
    return (*this)[index];
}

template <class T>
bool ClassArray<T>::DelElement(int index) {
    if (index < 0 || index >= this->NValues) return false;
    T* element = (*this)[index];
    Slots::Del(index, 1);
    delete element;
    return true;
}

template <class T>
int ClassArray<T>::Add(T* element) {
    if (element != nullptr) element->SetParent(this);
    const int position = Slots::Add(element);
    if (position < 0) delete element;
    return position;
}

template <class T>
int ClassArray<T>::ExpandWith(const char* className, void* data) {
    if (className == nullptr || data == nullptr) return -1;
    BaseClass* target = static_cast<BaseClass*>(data);
    if (target != this) return target->ExpandWith(className, target);
    BaseClass* prototype = ElementPrototype<T>(className);
    if (prototype == nullptr) return -1;
    T* element = dynamic_cast<T*>(prototype->new_element());
    if (element == nullptr) return -1;
    element->SetParent(this);
    if (Slots::Add(element) < 0) {
        delete element;
        return -1;
    }
    element->SetParent(this);
    return this->NValues - 1;
}

template <class T>
bool ClassArray<T>::MoveElement(int index, char step) {
    const int delta = static_cast<signed char>(step);
    if (delta == 0) return true;
    const int count = this->NValues;
    if (count == 0) return false;
    auto clamp = [count](long long position) {
        return static_cast<int>(position < 0 ? 0 : position >= count ? count - 1 : position);
    };
    const int source = clamp(index);
    const int target = clamp(static_cast<long long>(index) + delta);
    if (source == target) return false;
    T** slots = this->Values;
    T* moved = slots[source];
    if (source < target) {
        std::memmove(slots + source, slots + source + 1, sizeof(T*) * (target - source));
    } else {
        std::memmove(slots + target + 1, slots + target, sizeof(T*) * (source - target));
    }
    slots[target] = moved;
    return true;
}

template <class T>
bool ClassArray<T>::FullCopy(void* srcData, void* srcExtra, BaseClass*, void* destData, void*,
                             CopyContext* context) {
    ClassArray* source = dynamic_cast<ClassArray*>(static_cast<BaseClass*>(srcData));
    ClassArray* target = dynamic_cast<ClassArray*>(static_cast<BaseClass*>(destData));
    if (source == nullptr || target == nullptr || source == target) return true;
    bool refused = false;
    for (int i = 0; i < source->NValues; ++i) {
        T* element = (*source)[i];
        if (element == nullptr) continue;
        T* copy = NewCopyTarget(element);
        if (copy == nullptr) {
            refused = true;
            continue;
        }
        if (target->Add(copy) < 0) continue;
        element->FullCopy(element, srcExtra, copy, copy, srcExtra, context);
    }
    if (refused) ReportUncopiable(GetClassName());
    return true;
}

template <class T>
void ClassArray<T>::SaveBin(void*, void* extra, BinStream* stream, Enumerator* dictionary,
                            Enumerator* exclusions) {
    if (stream == nullptr) return;
    BinRecordNesting level(false, true);
    if (this->NValues > 0 && level.TooDeep()) level.Flag();
    const int count = level.TooDeep() ? 0 : this->NValues;
    stream->WriteDWORD(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        T* element = (*this)[i];
        if (element == nullptr) {
            _str::SaveText("", stream, nullptr);
            continue;
        }
        _str::SaveText(element->GetClassName(), stream, dictionary);
        element->SaveBin(element, extra, stream, dictionary, exclusions);
    }
    if (level.Outermost() && level.Flagged()) ReportCutBinRecord(GetClassName());
}

template <class T>
void ClassArray<T>::LoadBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary) {
    if (stream == nullptr) return;
    if (data == nullptr) data = this;
    BinRecordNesting level(true, true);
    const int count = static_cast<int>(stream->ReadDWORD());
    if (count <= 0) return;
    BaseClass* target = static_cast<BaseClass*>(data);
    const int before = target->GetAmountOfElements();
    if (level.TooDeep()) {
        PrintError("Damaged record: %s nested deeper than %d arrays and pointers.\n", GetClassName(),
                   BinRecordNesting::kMaxDepth);
        level.Flag();
    } else if (count > stream->BytesLeft()) {
        // Every entry takes at least the byte of its class name.
        PrintError("Damaged record: %d elements of %s announced, %lld bytes left.\n", count,
                   GetClassName(), stream->BytesLeft());
        level.Flag();
    }
    DString className;
    for (int i = 0; i < count && !level.Flagged(); ++i) {
        _str::LoadText(className, stream, dictionary);
        if (className.GetLength() == 0) {
            if (ClassArray* list = dynamic_cast<ClassArray*>(target)) list->Add(nullptr);
            continue;
        }
        const int position = ExpandWith(className.GetText(), data);
        if (position < 0) {
            // Records carry no length: what follows cannot be told apart from the next entry.
            PrintError("Unknown identifier %s of class %s.\n", className.GetText(),
                       GetClassName());
            level.Flag();
            break;
        }
        BaseClass* element = static_cast<BaseClass*>(target->GetElementPtr(position, data));
        if (element != nullptr) element->LoadBin(element, extra, stream, dictionary);
    }
    // A damaged record loads nothing: the elements it added go again.
    if (level.Outermost() && level.Flagged()) {
        for (int i = target->GetAmountOfElements() - 1; i >= before; --i) target->DelElement(i);
    }
}
