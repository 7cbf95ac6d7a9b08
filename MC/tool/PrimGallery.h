/// The rows of the primitives mode's gallery: a separator per category, a row separator ("1"
/// to "3") opening a row of that many buttons, and one button per primitive that the gallery
/// shows (sub-index 0), in list order.
#pragma once

#include "ClassEngine/containers/DynArray.h"

#include <string>
#include <vector>

class BasePrim;

struct PrimGalleryEntry {
    bool Button;       // else a separator
    std::string Name;  // the primitive's name, or the separator's
};

std::vector<PrimGalleryEntry> PrimGalleryRows(DynArray<BasePrim*, 16>& list);
