/// `Enumerators`: the engine-wide registry `ENUM` of named enumerators. Classes fetch their
/// enumerators by name while registering their members; enumerators live until the registry
/// goes (for `ENUM`, when the process ends).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/StringsHash.h"

class Enumerators {
public:
    Enumerators() = default;
    /// Destroys every enumerator still listed.
    ~Enumerators();
    Enumerators(const Enumerators&) = delete;
    Enumerators& operator=(const Enumerators&) = delete;

    /// The enumerator with exactly this name, created empty when there is none (a null name is
    /// taken as ""). Null only when memory is out.
    Enumerator* Get(const char* name);
    /// A new empty enumerator under this name, without looking for an existing one (`Get` then
    /// keeps finding the first one of that name). Null when memory is out.
    Enumerator* Create(const char* name);
    /// Forgets every enumerator (they are not destroyed, and no longer carry a registry name).
    void ClearAll();

    int GetAmount() const { return m_List.NValues; }
    Enumerator* GetEnumerator(int index) const { return index >= 0 && index < m_List.NValues ? m_List[index] : nullptr; }

private:
    DynArray<Enumerator*, 15> m_List;
    StringsHash m_Names;
    // List position of the enumerator each name stands for, by the name's number.
    DynArray<int, 15> m_Positions;
};

extern Enumerators ENUM;
