/// `comms::cClassPointersGarbage` (the global `CPGARB`): the table of named framework objects.
/// An object that bears a name gets a global identifier (branch << 24 | position); a reference
/// by class and object name may be registered before the object exists and is linked to it
/// when such an object is loaded.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

namespace comms {

class cClass;

class cClassPointersGarbage {
public:
    struct Record {
        unsigned ID = 0xFFFFFFFFu;
        int RefCount = 0;
        cClass* Object = nullptr;
        cClass* Root = nullptr;
        cClass* Referrer = nullptr;
        char** NamePointer = nullptr;
        cStr WantedName;
        cStr ClassName;
    };

    static constexpr int kBranches = 256;

    cClassPointersGarbage() = default;
    ~cClassPointersGarbage();
    cClassPointersGarbage(const cClassPointersGarbage&) = delete;
    cClassPointersGarbage& operator=(const cClassPointersGarbage&) = delete;

    /// 0 for a null or empty name, else the low 8 bits of the sum of byte times 1-based position.
    static int GetBranch(const char* className);
    cList<Record*>* GetCPointer(const char* className) { return &m_Lists[GetBranch(className)]; }
    /// Gives a named object its identifier; -1 (and the object's identifier -1) without a name.
    unsigned AddClass(cClass* object);
    /// Adds a reference; -1 is ignored.
    void AddRef(unsigned id);
    /// The identifier of the named object of that class (preferring a global one or one under
    /// the referrer's root), or of an unresolved record waiting for it.
    unsigned AddRef(const char* className, const char* objectName, cClass* referrer);
    /// Drops a reference; an unresolved record without references becomes free.
    void DelRef(unsigned id);
    /// The position of the object's record in its branch, or -1.
    int FindClass(cClass* object);
    /// Unlinks the object from its record.
    void DeleteClass(cClass* object);
    /// Links a just-loaded named object to the first unresolved reference waiting for it.
    void TryToLinkClass(cClass* object);

    /// The record of an identifier, or null when it names none.
    Record* Get(unsigned id);

private:
    Record* TakeRecord(int branch);
    void Release(int branch, Record* record);

    // Branches 0-255, then the free records of each branch.
    cList<Record*> m_Lists[2 * kBranches];
};

extern cClassPointersGarbage CPGARB;

} // namespace comms
