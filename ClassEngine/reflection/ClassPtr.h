/// `ClassPtr<T>`: the owning, reflected holder of at most one object of class T or of a class
/// derived from it. The engine saves the held object under its class name, recreates it by
/// that name on loading and shows it as properties of the owner. The holder deletes the object
/// when it is replaced, reset or destroyed.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"

template <class T>
class ClassPtr : public BaseClass {
public:
    ClassPtr() = default;
    ~ClassPtr() override { DeleteHeld(); }

    /// Deletes the object held by the holder at `data`.
    void reset_class(void* data) override;
    /// "ClassPtr." followed by the class name T reports.
    const char* GetClassName() override {
        static char name[256];
        return ContainerClassName<T>(name, sizeof(name), "ClassPtr.");
    }
    int GetAmountOfElements() override { return ptr != nullptr ? 1 : 0; }
    const char* GetElementID(int) override { return ptr != nullptr ? ptr->GetClassName() : "NULL"; }
    BaseClass* GetElementClass(int) override { return ptr; }
    void* GetElementPtr(int, void*) override { return ptr; }
    /// Deletes the held object, if any; always true.
    bool DelElement(int) override {
        DeleteHeld();
        return true;
    }
    bool CheckDirectCasting() override { return true; }
    /// Deletes the object held at `data`, then holds a new object of the class registered as
    /// `className` when that class is T or derived from it: 0, or -1 with the holder empty.
    int ExpandWith(const char* className, void* data) override;
    int GetExpansionRules() override { return 14; }
    /// Null while an object is held, else the class name T reports.
    const char* GetExpansionBaseClass() override;
    /// The held object is shown as properties of the owner.
    bool ForceProperty() override { return true; }
    bool MoveElement(int, char) override { return false; }
    /// Gives the holder at `destData` a new copy of the held object, of its own class (an empty
    /// source copies nothing; an object whose class cannot make its own kind is not copied, with
    /// a report, and the destination keeps what it held).
    bool FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData, void* destExtra,
                  CopyContext* context) override;
    /// A presence byte (0 empty, 1 held), then the object's class name and its record; a holder
    /// nested too deeply is written empty (`BinRecordNesting`).
    void SaveBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary,
                 Enumerator* exclusions) override;
    /// Reads a record written by `SaveBin`; a class name that cannot be created here, or a
    /// holder nested too deeply, is reported as damage: the holder stays empty and nothing after
    /// it is read.
    void LoadBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary) override;
    BaseClass* new_element() override { return NewReflected<ClassPtr<T>>(this); }
    OneClassStorage* GetClassStorage() override {
        static OneClassStorage* storage = nullptr;
        if (storage == nullptr) storage = CGARB.GetClass(GetClassName());
        return storage;
    }

    /// The held object. Code that stores into it directly deletes what was held before and makes
    /// the holder the new object's parent.
    T* ptr = nullptr;

private:
    void DeleteHeld() {
        T* held = ptr;
        ptr = nullptr;
        delete held;
    }
};

template <class T>
void ClassPtr<T>::reset_class(void* data) {
    if (data == nullptr) return;
    BaseClass* target = static_cast<BaseClass*>(data);
    if (target != this) {
        target->reset_class(target);
        return;
    }
    DeleteHeld();
}

template <class T>
int ClassPtr<T>::ExpandWith(const char* className, void* data) {
    if (data == nullptr) return -1;
    BaseClass* target = static_cast<BaseClass*>(data);
    if (target != this) return target->ExpandWith(className, target);
    DeleteHeld();
    if (className == nullptr) return -1;
    BaseClass* prototype = ElementPrototype<T>(className);
    if (prototype == nullptr) return -1;
    ptr = dynamic_cast<T*>(prototype->new_element());
    if (ptr == nullptr) return -1;
    ptr->SetParent(this);
    return 0;
}

template <class T>
const char* ClassPtr<T>::GetExpansionBaseClass() {
    if (ptr != nullptr) return nullptr;
    static T element;
    return element.GetClassName();
}

template <class T>
bool ClassPtr<T>::FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData, void*,
                           CopyContext* context) {
    ClassPtr* source = dynamic_cast<ClassPtr*>(static_cast<BaseClass*>(srcData));
    if (source == nullptr) source = this;
    if (source->ptr == nullptr) return true;
    ClassPtr* target =
        dynamic_cast<ClassPtr*>(destData != nullptr ? static_cast<BaseClass*>(destData) : dest);
    if (target == nullptr || target == source) return true;
    T* copy = NewCopyTarget(source->ptr);
    if (copy == nullptr) {
        ReportUncopiable(GetClassName());
        return true;
    }
    copy->SetParent(target);
    target->DeleteHeld();
    target->ptr = copy;
    source->ptr->FullCopy(source->ptr, srcExtra, copy, copy, srcExtra, context);
    return true;
}

template <class T>
void ClassPtr<T>::SaveBin(void*, void* extra, BinStream* stream, Enumerator* dictionary,
                          Enumerator* exclusions) {
    if (stream == nullptr) return;
    BinRecordNesting level(false, true);
    if (ptr != nullptr && level.TooDeep()) level.Flag();
    if (ptr == nullptr || level.TooDeep()) {
        stream->WriteBYTE(0);
    } else {
        stream->WriteBYTE(1);
        _str::SaveText(ptr->GetClassName(), stream, dictionary);
        ptr->SaveBin(ptr, extra, stream, dictionary, exclusions);
    }
    if (level.Outermost() && level.Flagged()) ReportCutBinRecord(GetClassName());
}

template <class T>
void ClassPtr<T>::LoadBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary) {
    if (stream == nullptr) return;
    if (data == nullptr) data = this;
    BinRecordNesting level(true, true);
    if (stream->ReadBYTE() == 0) {
        reset_class(data);
        return;
    }
    DString className;
    _str::LoadText(className, stream, dictionary);
    if (level.TooDeep()) {
        PrintError("Damaged record: %s nested deeper than %d arrays and pointers.\n", GetClassName(),
                   BinRecordNesting::kMaxDepth);
        level.Flag();
    } else if (ExpandWith(className.GetText(), data) < 0) {
        // Records carry no length: the unknown object's bytes would be read as what follows.
        PrintError("Unknown identifier %s of class %s.\n", className.GetText(), GetClassName());
        level.Flag();
    } else {
        BaseClass* held = static_cast<BaseClass*>(static_cast<BaseClass*>(data)->GetElementPtr(0, data));
        if (held != nullptr) held->LoadBin(held, extra, stream, dictionary);
    }
    if (level.Outermost() && level.Flagged()) reset_class(data);
}
