/// `comms::cEnums`: the registry of named enumerations, and the small holders that enumeration
/// callbacks of the class explorer fill (`cEnumeratorContext`, `cEnumeratorOutput`,
/// `cEnumeratorOutputStream`).
#pragma once

#include "framework/classes/cEnum.h"

namespace comms {

class cClass;

class cEnums {
public:
    /// A new empty enumeration, filed under the name when it is not null (no check for an
    /// existing one); null when memory is out.
    static cEnum* Create(const char* name);
    /// The enumeration filed under the name, created when missing (and always for null).
    static cEnum* Get(const char* name);
    /// Forgets every enumeration; the enumerations themselves are not destroyed.
    static void ClearAll();

    static inline cList<cEnum*> s_Enums;
    static inline cList<cStrHash::NameIndex> s_Reg;
};

/// The object being edited (from `cClass::CurrentContext`) and the item index asked for.
class cEnumeratorContext {
public:
    explicit cEnumeratorContext(int index);

    cClass* Context;
    int Index;
};

class cEnumeratorOutput {
public:
    cEnumeratorOutput() { Init(); }
    ~cEnumeratorOutput() { Free(); }
    cEnumeratorOutput(const cEnumeratorOutput&) = delete;
    cEnumeratorOutput& operator=(const cEnumeratorOutput&) = delete;

    void Init();
    /// Releases the texts the holder owns, then `Init`.
    void Free();

    int Count;
    char* Name;
    int Value;
    char* Category;
    bool OwnsName;
    bool OwnsCategory;
};

class cEnumeratorOutputStream {
public:
    struct Item {
        cStr Name;
        int Value = 0;
        cStr Extra;
    };

    cEnumeratorOutputStream() = default;
    ~cEnumeratorOutputStream();
    cEnumeratorOutputStream(const cEnumeratorOutputStream&) = delete;
    cEnumeratorOutputStream& operator=(const cEnumeratorOutputStream&) = delete;

    /// Rewrites the item under the cursor (unless it already holds that name and value) or
    /// appends one; the cursor advances either way.
    void add(const char* name, unsigned value, const char* extra);
    /// Sort order of items: 0 when the first is named "NULL", else case-insensitive by name.
    static int StringCompare(const void* a, const void* b);

    cList<Item*> Items;
    unsigned Marker = 0xBAADF00Du;
    int Cursor = 0;
};

} // namespace comms
