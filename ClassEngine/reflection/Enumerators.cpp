#include "ClassEngine/reflection/Enumerators.h"

#include <new>

// Destroyed after every static object without a priority, which may still look names up.
Enumerators ENUM __attribute__((init_priority(101)));

Enumerators::~Enumerators() {
    for (int i = 0; i < m_List.NValues; ++i) delete m_List[i];
}

Enumerator* Enumerators::Get(const char* name) {
    if (name == nullptr) name = "";
    const int number = m_Names.find(name);
    if (number >= 0) return m_List[m_Positions[number]];
    return Create(name);
}

Enumerator* Enumerators::Create(const char* name) {
    if (name == nullptr) name = "";
    Enumerator* created = new (std::nothrow) Enumerator;
    if (created == nullptr || !m_List.Check(m_List.NValues + 1) || !m_Positions.Check(m_Names.count() + 1)) {
        delete created;
        return nullptr;
    }
    const int number = m_Names.add(name);
    if (number < 0) {
        delete created;
        return nullptr;
    }
    // A second enumerator of a known name gets no number of its own.
    if (number == m_Positions.NValues) m_Positions.Add(m_List.NValues);
    m_List.Add(created);
    created->SetName(m_Names.get(number));
    return created;
}

void Enumerators::ClearAll() {
    // The names are the dictionary's copies, which go now.
    for (int i = 0; i < m_List.NValues; ++i) m_List[i]->SetName(nullptr);
    m_List.Clear();
    m_Positions.Clear();
    m_Names.clear();
}
