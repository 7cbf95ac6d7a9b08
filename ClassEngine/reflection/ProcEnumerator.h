/// Run-time sources of enumerator entries: `SimpleProcEnumerator` asks a callback per entry,
/// `RefreshableEnumerator` keeps a list its callback refills only when its data changed.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class BaseClass;

/// Answers about the entries after an enumerator's static ones; this base has none.
class ProcEnumerator {
public:
    virtual ~ProcEnumerator() = default;
    /// The value of the entry with this name; -1 (0xFFFFFFFF) when there is none.
    virtual unsigned GetValue(const char* name) { (void)name; return 0; }
    /// The name of the first entry with this value; "" when there is none.
    virtual const char* GetValue(unsigned value) { (void)value; return ""; }
    virtual int GetAmount() { return 0; }
    virtual const char* GetIndexedString(int index) { (void)index; return ""; }
    virtual unsigned GetIndexedValue(int index) { (void)index; return 0; }
    /// The category text of the entry, null for none.
    virtual const char* GetCategory(int index) { (void)index; return nullptr; }
};

/// What a simple callback is asked about: the object being worked on (the engine's current
/// context when the question is made) and the entry index.
struct EnumeratorContext {
    explicit EnumeratorContext(int index);
    BaseClass* Context;
    int Index;
};

/// One entry as a callback describes it. Texts marked as owned were made with new[] and are
/// deleted by `Free`.
struct EnumeratorOutput {
    EnumeratorOutput() { Init(); }
    ~EnumeratorOutput() { Free(); }
    EnumeratorOutput(const EnumeratorOutput&) = delete;
    EnumeratorOutput& operator=(const EnumeratorOutput&) = delete;

    void Init();
    void Free();

    unsigned Amount;
    const char* Name;
    unsigned Value;
    const char* Category;
    bool NameOwned;
    bool CategoryOwned;
};

/// A source whose callback fills one output per call: the entry of the context's index, true
/// when that entry exists, and the number of entries in `Amount`.
class SimpleProcEnumerator : public ProcEnumerator {
public:
    using Callback = bool (*)(EnumeratorContext* context, EnumeratorOutput* output);

    explicit SimpleProcEnumerator(Callback callback) : m_Callback(callback) {}

    unsigned GetValue(const char* name) override;
    const char* GetValue(unsigned value) override;
    int GetAmount() override;
    const char* GetIndexedString(int index) override;
    unsigned GetIndexedValue(int index) override;
    const char* GetCategory(int index) override;

private:
    // Asks for entry `index` into `m_Last`, whose texts stay valid until the next question.
    bool Ask(int index);

    Callback m_Callback;
    EnumeratorOutput m_Last;
};

/// The object a refresh callback describes: the engine's current context at the refresh.
struct RefreshableEnumeratorContext {
    RefreshableEnumeratorContext();
    BaseClass* Context;
};

/// The cached entries of a refreshable source. A refresh rewrites only the entries that changed.
class EnumeratorOutputStream {
public:
    /// Refills the stream through `add` and returns the stamp of the data it describes; when that
    /// equals the stamp it was given the data did not change and it adds nothing.
    using Callback = unsigned (*)(RefreshableEnumeratorContext* context, EnumeratorOutputStream* stream,
                                  unsigned stamp);

    struct Entry {
        char* Name;
        unsigned Value;
        char* Category;
    };

    explicit EnumeratorOutputStream(Callback callback) : m_Callback(callback) {}
    ~EnumeratorOutputStream();
    EnumeratorOutputStream(const EnumeratorOutputStream&) = delete;
    EnumeratorOutputStream& operator=(const EnumeratorOutputStream&) = delete;

    /// Makes the next entry of the current content (copies of the texts; a null category is
    /// allowed). An entry kept from an earlier refresh with the same name and value stays.
    void add(const char* name, unsigned value, const char* category);
    /// Sorts the entries of the current content by name without regard to letter case; entries
    /// named "NULL" come first.
    void sortByString();

    const Entry& GetEntry(int index) const { return m_Entries[index]; }
    unsigned GetStamp() const { return m_Stamp; }

    /// The stamp before the first refresh.
    static constexpr unsigned kInitialStamp = 0xBAADF00D;

private:
    friend class RefreshableEnumerator;

    Callback m_Callback;
    DynArray<Entry, 15> m_Entries;
    unsigned m_Stamp = kInitialStamp;
    int m_Used = 0;
};

/// A source over an `EnumeratorOutputStream`; every question refreshes it first.
class RefreshableEnumerator : public ProcEnumerator {
public:
    explicit RefreshableEnumerator(EnumeratorOutputStream::Callback callback) : m_Stream(callback) {}

    unsigned GetValue(const char* name) override;
    const char* GetValue(unsigned value) override;
    int GetAmount() override;
    const char* GetIndexedString(int index) override;
    unsigned GetIndexedValue(int index) override;
    const char* GetCategory(int index) override;

    /// Asks the callback for fresh content; when it answers the stamp it was given, the content
    /// stays as it was.
    void RefreshStream();
    EnumeratorOutputStream& GetStream() { return m_Stream; }

private:
    // Refreshes and gives the entry at the index, null outside the current content.
    const EnumeratorOutputStream::Entry* EntryAt(int index);

    EnumeratorOutputStream m_Stream;
};
