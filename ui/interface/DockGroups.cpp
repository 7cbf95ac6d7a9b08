/*
 * Finds a window's dock header by scanning a small table for an exact name, with a substring test
 * as the fallback.
 */
#include "ui/interface/DockGroups.h"

#include <cstring>

namespace {

struct Group {
    const char* Name;
    const char* Dock;
};
constexpr Group kGroups[] = {
    {"Layers", "LAYINFO"}, {"Blending", "LAYINFO"}, {"Pen", "PENINFO"},    {"Models", "PENINFO"},
    {"Splines", "PENINFO"}, {"PenOpt", "PENINFO"},  {"STRIPS", "PENINFO"}, {"Materials", "MTLINFO"},
    {"Mask", "MTLINFO"},
};

} // namespace

const char* DockGroupOf(const char* name, const char* dockName) {
    if (name == nullptr) return dockName;
    for (const Group& g : kGroups) {
        if (std::strcmp(name, g.Name) == 0) return g.Dock;
    }
    // Matches anywhere in the name, so "TOOL_PARAM2" becomes its own header.
    if (std::strstr(name, "TOOL_PARAM") != nullptr) return name;
    return dockName;
}
