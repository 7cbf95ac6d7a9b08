/// `GuideDrawingHooks`: the room's guide drawing, built above the voxel tool, as the tool's curve
/// helpers and profile import reach it. The render room installs both at start-up; a null entry
/// draws nothing.
#pragma once

#include "framework/core/cVec3.h"

struct GuideDrawingHooks {
    /// `DrawPlane(onlyDirtyRect, centre, normal, size)`: a square plane of half-size `size`
    /// facing `normal`, or with `onlyDirtyRect` only the dirty screen area widened over it.
    static inline void (*DrawPlane)(bool onlyDirtyRect, comms::cVec3 centre, comms::cVec3 normal, float size) = nullptr;
    /// `DrawTempCurvMesh`: the preview of the curve profile being imported; the import adds it
    /// to the extra post-render drawers while its dialog is up.
    static inline void (*DrawTempCurvMesh)() = nullptr;
};
