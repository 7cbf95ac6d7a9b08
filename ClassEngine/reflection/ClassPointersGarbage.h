/// The named-object table `CPGARB` (a `ClassPointersGarbage`): hands out the global identifiers
/// of named objects, counts the references held through them, and keeps references made by name
/// waiting until an object of the expected class and name is created or loaded.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/DString.h"

class BaseClass;
class _str;

/// The record of one named object, or of one that a reference by name expects.
class ClassPointerRecord {
public:
    unsigned ID = 0xFFFFFFFF;
    int RefCount = 0;
    /// Null while the record waits for its object, or after the object was deleted.
    BaseClass* Object = nullptr;
    BaseClass* Root = nullptr;
    /// The reference that created a waiting record; the table re-points the identifier it holds.
    BaseClass* WaitingRef = nullptr;
    _str* NamePtr = nullptr;
    DString ExpectedName;
    DString ExpectedClass;
    /// On its branch's free list: stale identifiers must not count references through it.
    bool Free = false;
};

class ClassPointersGarbage {
public:
    using RecordList = DynArray<ClassPointerRecord*, 15>;

    ClassPointersGarbage() = default;
    ~ClassPointersGarbage();
    ClassPointersGarbage(const ClassPointersGarbage&) = delete;
    ClassPointersGarbage& operator=(const ClassPointersGarbage&) = delete;

    /// Enters a named object and gives it its identifier, which is returned; an object without
    /// a name member, or no memory, gives 0xFFFFFFFF.
    unsigned AddClass(BaseClass* object);
    /// Detaches the object from its record; the record is reused once no reference holds it.
    void DeleteClass(BaseClass* object);
    /// Counts one reference more or less through the record `id`; unknown ids are ignored.
    void AddRef(unsigned id);
    void DelRef(unsigned id);
    /// The identifier standing for the object of that class and name as seen from `referrer`:
    /// an existing object's (counted), or a waiting record's that the object will take when it
    /// appears. 0xFFFFFFFF when no memory is left.
    unsigned AddRef(const char* className, const char* objectName, BaseClass* referrer);
    /// Binds a completed named object to the records waiting for its class and name; -1.
    int TryToLinkClass(BaseClass* object);
    /// Position of the object's record in its branch list, or -1.
    int FindClass(BaseClass* object);
    /// The record of an identifier; null when there is none.
    ClassPointerRecord* GetRecord(unsigned id);

    /// The branch (0-255) of a class name: the bytes (signed) weighted by their positions from
    /// 1, summed, low 8 bits. Null and "" give 0.
    static int GetBranch(const char* name);
    /// The record list of the branch of `name`.
    RecordList* GetCPointer(const char* name) { return &Branches[GetBranch(name)]; }

    /// The table, made on first use and kept for the whole run (objects that outlive the other
    /// statics may still leave it).
    static ClassPointersGarbage& Global();

    RecordList Branches[256];
    RecordList FreeRecords[256];

private:
    // A record for branch `branch`: a free one, or a new one appended. Null when memory is out.
    ClassPointerRecord* TakeRecord(int branch);
    void Release(ClassPointerRecord* record);
};

#define CPGARB (ClassPointersGarbage::Global())

/// Reads and replaces the identifier a referrer holds (references of type `_str_ref`).
unsigned HeldReference(BaseClass* referrer);
void SetHeldReference(BaseClass* referrer, unsigned id);
