/// `Enumerator`: a named table of texts with 32-bit values (the vocabulary of an index member):
/// static entries numbered in the order `Add` met them, then the entries of an optional source.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/CompactStringsHash.h"

class ProcEnumerator;

class Enumerator {
public:
    Enumerator() = default;
    virtual ~Enumerator() = default;
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;

    /// Gives `name` the value, appending it as a new static entry (without category) when the
    /// table does not hold it yet. A null name changes nothing.
    void Add(const char* name, unsigned value);
    /// The same with the number of static entries before the call as the value.
    void Add(const char* name);
    /// Removes every static entry with its category; the source and the name stay.
    void Clear();

    /// The category text of an entry, null for none and for an index outside the entries.
    virtual const char* GetCategory(int index);

    /// Static entries plus the source's entries.
    int GetAmount() const;
    /// The name of an entry; "" outside the entries.
    const char* GetStr(int index) const;
    /// The value of an entry; -1 (0xFFFFFFFF) outside the entries.
    unsigned GetVal(int index) const;
    /// The value named by the text: the source's answer when it knows the name, else the static
    /// entry's; -1 (0xFFFFFFFF) when neither has it.
    unsigned FindVal(const char* name) const;
    /// The name of the value: the source's answer when it has a name for it, else the first
    /// static entry with this value; "" when none.
    const char* FindStr(unsigned value) const;

    /// Number of static entries.
    int GetStaticAmount() const { return m_Values.NValues; }
    /// Position of the static entry with this name, or -1.
    int FindStatic(const char* name) const { return m_Names.find(name); }
    const CompactStringsHash& GetNames() const { return m_Names; }

    ProcEnumerator* GetSource() const { return m_Source; }
    /// Attaches a source of further entries (the caller keeps ownership), or detaches with null.
    void SetSource(ProcEnumerator* source) { m_Source = source; }

    /// The registry's copy of the name; null for an enumerator made outside the registry.
    const char* GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name; }

private:
    CompactStringsHash m_Names;
    DynArray<unsigned, 15> m_Values;
    ProcEnumerator* m_Source = nullptr;
    CompactStringsHash m_CategoryNames;
    DynArray<int, 15> m_CategoryIndices;
    const char* m_Name = nullptr;
};
