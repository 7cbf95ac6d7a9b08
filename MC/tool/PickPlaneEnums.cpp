// The choice lists of the pick-plane settings, in the order of their values.
#include "MC/tool/PickPlaneEnums.h"

#include "ClassEngine/reflection/Enumerators.h"

#include <initializer_list>

namespace {

void Fill(const char* name, std::initializer_list<const char*> entries) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* entry : entries) e->Add(entry);
}

} // namespace

void FillPickPlaneEnums() {
    Fill("POLYBASEPOINTS", {"PlaneBased", "TriangleBased", "QuadBased"});
    Fill("WhatToDoWithRMB", {"PickPlanePoint", "PickOnlyPlanePoint", "PickPointAndDir", "PickPointAndDirLocal", "Navigate"});
}
