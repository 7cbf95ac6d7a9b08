/*
 * Static names, values and category numbers lie side by side under one shared index, and an
 * optional source continues the numbering after them. Lookups by index try the static entries
 * first and pass the source the index less the static count: with 3 static entries, index 5 is the
 * source's entry 2. Lookups by name or value go the other way round, so the source's answer hides
 * a static one.
 */
#include "ClassEngine/reflection/Enumerator.h"

#include "ClassEngine/reflection/ProcEnumerator.h"

namespace {
// Also the mark for "not found": a source entry holding this very value counts as missing in
// `FindVal`, which then asks the static entries.
constexpr unsigned kNoValue = 0xFFFFFFFFu;
}

void Enumerator::Add(const char* name, unsigned value) {
    if (name == nullptr) return;
    const int found = m_Names.find(name);
    if (found >= 0) {
        // A known name keeps its index and its category; only the value changes.
        m_Values[found] = value;
        return;
    }
    // Room first, so that the name, the value and the category always share one number.
    const int count = m_Values.NValues;
    if (!m_Values.Check(count + 1) || !m_CategoryIndices.Check(count + 1)) return;
    if (m_Names.add(name) < 0) return;
    m_Values.Add(value);
    m_CategoryIndices.Add(-1);
}

// Adding a known name again gives it the present count, not its own index: with A=0 and B=1,
// `Add("A")` makes A 2.
void Enumerator::Add(const char* name) { Add(name, static_cast<unsigned>(m_Values.NValues)); }

void Enumerator::Clear() {
    m_Names.clear();
    m_Values.Clear();
    m_CategoryNames.clear();
    m_CategoryIndices.Clear();
}

const char* Enumerator::GetCategory(int index) {
    const int count = m_Values.NValues;
    if (index < 0) return nullptr;
    if (index < count) return m_CategoryNames.get(m_CategoryIndices[index]);
    return m_Source != nullptr && index - count < m_Source->GetAmount() ? m_Source->GetCategory(index - count) : nullptr;
}

int Enumerator::GetAmount() const { return m_Values.NValues + (m_Source != nullptr ? m_Source->GetAmount() : 0); }

const char* Enumerator::GetStr(int index) const {
    const int count = m_Values.NValues;
    if (index < 0) return "";
    if (index < count) {
        const char* name = m_Names.get(index);
        return name != nullptr ? name : "";
    }
    return m_Source != nullptr ? m_Source->GetIndexedString(index - count) : "";
}

unsigned Enumerator::GetVal(int index) const {
    const int count = m_Values.NValues;
    if (index < 0) return kNoValue;
    if (index < count) return m_Values[index];
    return m_Source != nullptr ? m_Source->GetIndexedValue(index - count) : kNoValue;
}

unsigned Enumerator::FindVal(const char* name) const {
    if (name == nullptr) return kNoValue;
    if (m_Source != nullptr) {
        const unsigned value = m_Source->GetValue(name);
        if (value != kNoValue) return value;
    }
    const int index = m_Names.find(name);
    return index >= 0 ? m_Values[index] : kNoValue;
}

const char* Enumerator::FindStr(unsigned value) const {
    if (m_Source != nullptr) {
        const char* name = m_Source->GetValue(value);
        // The sources answer "" rather than null when they have no such value; the static
        // entries must still be asked then.
        if (name != nullptr && name[0] != 0) return name;
    }
    for (int i = 0; i < m_Values.NValues; ++i) {
        if (m_Values[i] == value) {
            const char* name = m_Names.get(i);
            return name != nullptr ? name : "";
        }
    }
    return "";
}
