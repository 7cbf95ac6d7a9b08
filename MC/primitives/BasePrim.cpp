#include "MC/primitives/BasePrim.h"

#include <cstring>

void BasePrim::GetName(comms::cStr& out) {
    out = "prm_";
    const char* name = GetClassName();
    out.Append(name, 0, int(std::strlen(name)));
}

void BasePrim::CopyInfoTo(BasePrim* other) {
    if (other == nullptr) return;
    other->GeneralIndex = GeneralIndex;
    other->BaseIndex = BaseIndex;
    other->SubIndex = SubIndex;
    other->CurIndex = CurIndex;
}

void CreatePrimList(DynArray<BasePrim*, 16>&) {}
