/*
 * Answers questions about named values (amount, name, value, category) from callbacks, in two
 * ways. SimpleProcEnumerator calls its callback for one index at a time and keeps just the last
 * answer in m_Last. RefreshableEnumerator keeps a whole list in a stream and lets the callback
 * refill it before a query is answered, using a stamp to tell whether the list changed. Strings
 * handed out belong to that stored state, so a caller should use or copy them before asking again.
 */
#include "ClassEngine/reflection/ProcEnumerator.h"

#include "ClassEngine/reflection/BaseClass.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Returned for "not found"; an entry that really has this value cannot be told apart from a miss.
constexpr unsigned kNoValue = 0xFFFFFFFFu;

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// A heap copy made with new[]; null for a null text or when memory is out.
char* CopyText(const char* text) {
    // Copies come from new[] and must go back through delete[], unlike those of
    // OneClassStorage::CopyText.
    if (text == nullptr) return nullptr;
    const size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy != nullptr) std::memcpy(copy, text, length + 1);
    return copy;
}

// Null and the empty string count as equal.
bool SameText(const char* a, const char* b) { return std::strcmp(TextOrEmpty(a), TextOrEmpty(b)) == 0; }

bool IsNullEntry(const EnumeratorOutputStream::Entry& entry) {
    return entry.Name != nullptr && std::strcmp(entry.Name, "NULL") == 0;
}

} // namespace

// The current context is captured at construction, which is why a new object is built for each
// callback call.
EnumeratorContext::EnumeratorContext(int index) : Context(BaseClass::CurrentContext), Index(index) {}

RefreshableEnumeratorContext::RefreshableEnumeratorContext() : Context(BaseClass::CurrentContext) {}

// Resets the fields without releasing anything; Free is the one to call when strings may be held.
void EnumeratorOutput::Init() {
    Amount = 0;
    Name = nullptr;
    Value = 0;
    Category = nullptr;
    NameOwned = false;
    CategoryOwned = false;
}

void EnumeratorOutput::Free() {
    // The flags say who owns the strings: a flagged one must come from new[], an unflagged one is
    // left alone. The Init that follows clears both, so a second Free does no harm.
    if (NameOwned) delete[] Name;
    if (CategoryOwned) delete[] Category;
    Init();
}

bool SimpleProcEnumerator::Ask(int index) {
    // Releases the previous answer's owned strings and zeroes the fields, so nothing stale shows
    // if the callback sets only some of them. Pointers returned earlier from owned strings end
    // here.
    m_Last.Free();
    EnumeratorContext context(index);
    return m_Callback(&context, &m_Last);
}

int SimpleProcEnumerator::GetAmount() {
    if (m_Callback == nullptr) return 0;
    // The result is ignored because Amount alone matters; it stays 0 if the callback doesn't set
    // it.
    Ask(0);
    return static_cast<int>(m_Last.Amount);
}

const char* SimpleProcEnumerator::GetIndexedString(int index) {
    if (m_Callback == nullptr || !Ask(index)) return "";
    return TextOrEmpty(m_Last.Name);
}

unsigned SimpleProcEnumerator::GetIndexedValue(int index) {
    if (m_Callback == nullptr || !Ask(index)) return kNoValue;
    return m_Last.Value;
}

const char* SimpleProcEnumerator::GetCategory(int index) {
    if (m_Callback == nullptr || !Ask(index)) return nullptr;
    return m_Last.Category;
}

unsigned SimpleProcEnumerator::GetValue(const char* name) {
    if (m_Callback == nullptr || name == nullptr) return kNoValue;
    // The search relies on the callback returning false past its last index; nothing else ends the
    // loop on a miss. With duplicate names the first one wins.
    for (int index = 0; Ask(index); ++index) {
        if (m_Last.Name != nullptr && std::strcmp(m_Last.Name, name) == 0) return m_Last.Value;
    }
    return kNoValue;
}

const char* SimpleProcEnumerator::GetValue(unsigned value) {
    if (m_Callback == nullptr) return "";
    for (int index = 0; Ask(index); ++index) {
        if (m_Last.Value == value) return TextOrEmpty(m_Last.Name);
    }
    return "";
}

EnumeratorOutputStream::~EnumeratorOutputStream() {
    // Goes up to NValues rather than m_Used, since spare slots beyond the used part still own
    // strings.
    for (int i = 0; i < m_Entries.NValues; ++i) {
        delete[] m_Entries[i].Name;
        delete[] m_Entries[i].Category;
    }
}

void EnumeratorOutputStream::add(const char* name, unsigned value, const char* category) {
    // During a refill, slots from the previous list are reused in order. A slot whose name and
    // value already match keeps its strings, sparing the allocations.
    if (m_Used < m_Entries.NValues) {
        Entry& entry = m_Entries[m_Used];
        if (entry.Value != value || !SameText(entry.Name, name)) {
            delete[] entry.Name;
            delete[] entry.Category;
            entry.Value = value;
            entry.Name = CopyText(name);
            entry.Category = CopyText(category);
        }
        ++m_Used;
        return;
    }
    // Reached when m_Used equals NValues, so the appended entry lands exactly at index m_Used.
    const Entry entry = {CopyText(name), value, CopyText(category)};
    if (m_Entries.Add(entry) < 0) {
        delete[] entry.Name;
        delete[] entry.Category;
        return;
    }
    ++m_Used;
}

void EnumeratorOutputStream::sortByString() {
    // Entries named "NULL" (a "none" choice) are kept ahead of the others, so the order is a
    // proper ordering whatever names the entries have.
    std::stable_sort(m_Entries.Values, m_Entries.Values + m_Used, [](const Entry& a, const Entry& b) {
        const bool aNull = IsNullEntry(a), bNull = IsNullEntry(b);
        // Two "NULL" entries yield false both ways, so they count as equal, as a strict ordering
        // requires.
        if (aNull || bNull) return aNull && !bNull;
        // Case is ignored, so "apple" and "Apple" tie and the stable sort keeps them in the order
        // added.
        return strcasecmp(TextOrEmpty(a.Name), TextOrEmpty(b.Name)) < 0;
    });
}

void RefreshableEnumerator::RefreshStream() {
    EnumeratorOutputStream& s = m_Stream;
    if (s.m_Callback == nullptr) return;
    const int used = s.m_Used;
    // Rewinding makes add() overwrite from slot 0 while the old entries stay in place.
    s.m_Used = 0;
    RefreshableEnumeratorContext context;
    const unsigned stamp = s.m_Callback(&context, &s, s.m_Stamp);
    // An unchanged stamp means the old list still holds, so its count is restored. With 5 entries
    // and stamp 7, a callback that returns 7 without adding leaves 5; one that adds 3 and returns
    // 8 leaves 3 used and 2 spare slots.
    if (stamp == s.m_Stamp) s.m_Used = used;
    s.m_Stamp = stamp;
}

const EnumeratorOutputStream::Entry* RefreshableEnumerator::EntryAt(int index) {
    RefreshStream();
    // Checked against m_Used after the refresh, so an index that was valid for a longer list gives
    // null instead of a leftover slot.
    if (index < 0 || index >= m_Stream.m_Used) return nullptr;
    return &m_Stream.m_Entries[index];
}

int RefreshableEnumerator::GetAmount() {
    RefreshStream();
    return m_Stream.m_Used;
}

const char* RefreshableEnumerator::GetIndexedString(int index) {
    const EnumeratorOutputStream::Entry* entry = EntryAt(index);
    return entry != nullptr ? TextOrEmpty(entry->Name) : "";
}

unsigned RefreshableEnumerator::GetIndexedValue(int index) {
    const EnumeratorOutputStream::Entry* entry = EntryAt(index);
    return entry != nullptr ? entry->Value : kNoValue;
}

const char* RefreshableEnumerator::GetCategory(int index) {
    const EnumeratorOutputStream::Entry* entry = EntryAt(index);
    return entry != nullptr ? entry->Category : nullptr;
}

unsigned RefreshableEnumerator::GetValue(const char* name) {
    RefreshStream();
    if (name == nullptr) return kNoValue;
    // Stops at m_Used, so leftovers of a longer earlier list are never matched.
    for (int i = 0; i < m_Stream.m_Used; ++i) {
        const EnumeratorOutputStream::Entry& entry = m_Stream.m_Entries[i];
        if (entry.Name != nullptr && std::strcmp(entry.Name, name) == 0) return entry.Value;
    }
    return kNoValue;
}

const char* RefreshableEnumerator::GetValue(unsigned value) {
    RefreshStream();
    for (int i = 0; i < m_Stream.m_Used; ++i) {
        // When several entries share the value, the first in the current, possibly sorted, order
        // supplies the name.
        if (m_Stream.m_Entries[i].Value == value) return TextOrEmpty(m_Stream.m_Entries[i].Name);
    }
    return "";
}
