/// `RefImageFlags`: the Visible flags of the three reference images (X, Y and Z) of the sketch
/// mode, which the voxel tool shows among its options; the reference images read theirs here.
#pragma once

struct RefImageFlags {
    static inline bool Visible[3] = {false, false, false};
};
