/// `IsOneOf`: whether a mode is in a listed set, for the per-mode rules of the voxel tool.
#pragma once

#include <initializer_list>

inline bool IsOneOf(int mode, std::initializer_list<int> modes) {
    for (int m : modes) {
        if (m == mode) return true;
    }
    return false;
}
