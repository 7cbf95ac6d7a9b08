/// What the surface modificator asks of subsystems built above it: the UV view's mapping of
/// screen points to texture coordinates, the point-list option and the topological symmetry's
/// point mapping. Their owners install them at start-up; a null entry means no UV view, the
/// option's box pick and no topological copy of the pen.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

struct ModificatorHooks {
    /// `SToUV`: a window point of the UV view to texture coordinates.
    static inline comms::cVec2 (*SToUV)(float x, float y) = nullptr;
    /// `AppOptions::PickVertMode`: not 0 gathers the points by walking face neighbours.
    static inline int* PickVertMode = nullptr;
    /// `SymmTransform::CreateFromPick` on the transform the pen's topological copy uses: false
    /// when the face under the cursor has no counterpart.
    static inline bool (*SymmCreateFromPick)() = nullptr;
    /// That transform's `TransformPt` and `TransformVec`: a point, and a direction at a point,
    /// carried onto the counterpart face.
    static inline comms::cVec3 (*SymmTransformPt)(const comms::cVec3& p) = nullptr;
    static inline comms::cVec3 (*SymmTransformVec)(const comms::cVec3& p, const comms::cVec3& v) = nullptr;
};
