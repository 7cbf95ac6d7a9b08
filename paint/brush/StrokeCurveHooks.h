/// `StrokeCurveHooks`: what the stroke trajectory asks the surface modificator and the paint
/// mesh, built after the pen, about the current stroke step. Their owners install the entries
/// at start-up. A null entry gives the straight step from `SurfaceModificatorState` (previous
/// to current position and radius), the view's axes as the pen frame, and no snapping.
#pragma once

#include "framework/core/cVec3.h"

struct StrokeCurveHooks {
    /// `SurfaceModificator::PrepareCubic`: rebuilds the curve of the step.
    static inline void (*PrepareCubic)() = nullptr;
    /// `SurfaceModificator::GetCubicR`: the radius at t (with clamp, within 1e-10 and the
    /// modificator's largest radius).
    static inline float (*GetCubicR)(float t, bool clamp) = nullptr;
    /// `SurfaceModificator::GetCubicDV`: v minus the displacement of the step's curve at t.
    static inline comms::cVec3 (*GetCubicDV)(comms::cVec3 v, float t) = nullptr;
    /// `SurfaceModificator::GetRodeDir`: the unit direction of the step's curve at t.
    static inline comms::cVec3 (*GetRodeDir)(float t) = nullptr;
    /// `SurfaceModificator::GetTNB`: the pen's in-plane axes a, c (rotated with `rotate`) and
    /// the normal b.
    static inline void (*GetTNB)(comms::cVec3& a, comms::cVec3& b, comms::cVec3& c, bool rotate) = nullptr;
    /// `PolyMesh::PutPointOnSurface` along a direction: true and the point moved on a hit.
    static inline bool (*PutPointOnSurface)(comms::cVec3& point, const comms::cVec3& direction) = nullptr;
};
