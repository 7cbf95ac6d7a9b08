/*
 * Turns the primitive list into a flat sequence of separators and buttons in a single pass. Each
 * row's size is found by counting ahead when the previous row is full, which relies on primitives
 * of one category standing next to each other in the list.
 */
#include "MC/tool/PrimGallery.h"

#include "MC/primitives/BasePrim.h"

#include <algorithm>
#include <cstring>

namespace {

bool Shown(BasePrim* p) { return p != nullptr && p->SubIndex == 0; }

// The shown primitives from index `from` on that share its category.
int RowCandidates(DynArray<BasePrim*, 16>& list, int from) {
    // The entry at `from` must not be null; the caller passes only shown ones.
    const char* category = list[from]->GetCategory();
    int count = 0;
    for (int i = from; i < list.NValues; ++i) {
        if (Shown(list[i]) && std::strcmp(list[i]->GetCategory(), category) == 0) ++count;
    }
    return count;
}

} // namespace

std::vector<PrimGalleryEntry> PrimGalleryRows(DynArray<BasePrim*, 16>& list) {
    std::vector<PrimGalleryEntry> rows;
    const char* previous = nullptr;
    int left = 0;  // buttons still to come in the open row
    for (int i = 0; i < list.NValues; ++i) {
        BasePrim* p = list[i];
        if (!Shown(p)) continue;
        const char* category = p->GetCategory();
        if (previous == nullptr || std::strcmp(previous, category) != 0) rows.push_back({false, category});
        previous = category;
        if (left == 0) {
            // Five primitives of one category give rows of 3 and 2. The count includes the current
            // primitive, so it is at least 1.
            left = std::min(RowCandidates(list, i), 3);
            rows.push_back({false, std::to_string(left)});
        }
        comms::cStr name;
        p->GetName(name);
        rows.push_back({true, name.ToCharPtr()});
        --left;
    }
    return rows;
}
