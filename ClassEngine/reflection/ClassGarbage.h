/// The class registry (`CGARB`, a `ClassGarbage`): one `OneClassStorage` record per class name
/// the engine has met, and the registration functions through which classes enter it. Objects
/// are created by class name by asking a record's prototype for `new_element()`.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "ClassEngine/reflection/StringsHash.h"

class BaseClass;
class DString;

class ClassGarbage {
public:
    ClassGarbage() = default;
    /// Frees every record with its prototype and member descriptors (each shared one once).
    ~ClassGarbage();
    ClassGarbage(const ClassGarbage&) = delete;
    ClassGarbage& operator=(const ClassGarbage&) = delete;

    /// The record of `name` (taken as it is, not normalised), created empty when missing; null
    /// only for a null name or when out of memory.
    OneClassStorage* GetClass(const char* name);
    /// The record of `name`, or null when the registry has none; never creates one.
    OneClassStorage* FindClass(const char* name);
    /// Adds `name` and a new empty record for it; null when out of memory.
    OneClassStorage* CreateClassStorage(const char* name);

    /// The registry, constructed before and destroyed after every other static object, so that
    /// registration from any static object works.
    static ClassGarbage& Global();

    /// Every record in creation order; the k-th name in `Names` names the k-th record.
    DynArray<OneClassStorage*, 15> Classes;
    StringsHash Names;
};

#define CGARB (ClassGarbage::Global())

/// Writes the registry form of a class name into `out`: "struct " and "class " dropped, "<"
/// and "," turned into ".", ">" dropped.
void NormaliseClassName(const char* name, DString& out);

/// The prototype registered under the normalised `name`; null when there is none.
BaseClass* _getClassFromPalette(const char* name);

/// Registers the class of `object` under the normalised `className`: the first registration
/// makes the prototype with `object->new_element()` and lets it register its members; later
/// ones only add a missing category. With `skipTemplates`, names of template instances (those
/// containing ".") are left alone.
void reg_class_bc(BaseClass* object, const char* category, const char* className,
                  bool skipTemplates);

/// Records `derived` as a child of `base` (and `base` as its parent) once, and appends copies
/// of the base's member records to the derived class's members.
void reg_parent(BaseClass* derived, BaseClass* base);
/// Records the parent and child names only.
void reg_base(BaseClass* derived, BaseClass* base);
