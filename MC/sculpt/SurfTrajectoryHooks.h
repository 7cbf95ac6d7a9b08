/// `SurfTrajectoryHooks`: the stroke trajectory's queries that the surface-mode callbacks and
/// pools ask (the brush engine, built after the sculpt operations, installs them). A null entry
/// is the empty trajectory: targets and planes stay as given, displacements are zero, and no
/// box is touched.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/cVec4.h"

struct SurfTrajectoryHooks {
    using PlaneQuery = void (*)(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c);
    /// `TrajectoryMaster::GetPlane`, `GetClay`, `GetClayTube`, `GetClayMud`, `GetClayClaw`.
    static inline void (*GetPlane)(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) = nullptr;
    static inline void (*GetClay)(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) = nullptr;
    static inline void (*GetClayTube)(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) = nullptr;
    static inline void (*GetClayMud)(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) = nullptr;
    static inline void (*GetClayClaw)(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) = nullptr;
    static inline comms::cVec3 (*GetDispA)(const comms::cVec3& p) = nullptr;
    static inline comms::cVec3 (*GetDisp)(const comms::cVec3& p, comms::cVec3 v) = nullptr;
    static inline comms::cVec3 (*GetDispSharp)(const comms::cVec3& p) = nullptr;
    static inline comms::cVec3 (*GetDispSharp2)(const comms::cVec3& p, comms::cVec3 v) = nullptr;
    static inline float (*GetDispScalar)(const comms::cVec3& p, float s) = nullptr;
    static inline float (*GetDispScalarSharp)(const comms::cVec3& p) = nullptr;
    /// `TrajectoryMaster::IntersectsWith`: whether the stroke reaches the box.
    static inline bool (*IntersectsWith)(const AABoundBox& box) = nullptr;
    /// Writes n into the normal of every point of the stroke.
    static inline void (*SetNormals)(const comms::cVec3& n) = nullptr;
};
