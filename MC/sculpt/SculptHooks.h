/// `SculptHooks`: what the sculpt operations ask of subsystems built after them (the stroke
/// trajectory of the brush engine, the voxel tool's extension, the device code). Each owner installs its entries
/// at start-up; a null entry means the service is absent: no trajectory to mirror, no extension.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/cMat4.h"

class VolumeObject;

struct SculptHooks {
    /// The stroke trajectory's points during symmetry copies: `SaveTrajectory` keeps them aside,
    /// `MirrorTrajectory` replaces them by the kept ones transformed by m (positions as points,
    /// directions by the 3 x 3 part), `RestoreTrajectory` puts the kept ones back.
    static inline void (*SaveTrajectory)() = nullptr;
    static inline void (*MirrorTrajectory)(const comms::cMat4& m) = nullptr;
    static inline void (*RestoreTrajectory)() = nullptr;
    /// The active voxel-tool extension's `DrawOnPlane` answer: 1 or 0, -1 with no extension active.
    static inline int (*ExtensionDrawOnPlane)() = nullptr;
    /// The two ends of the voxel tool's axis handle (world points); null: no axis, no axial copies.
    static inline void (*AxialAxis)(comms::cVec3& start, comms::cVec3& end) = nullptr;
    /// The voxel tool's 128 fixed sample offsets of the occlusion estimate (null: every sample
    /// reads the centre).
    static inline const comms::cVec3* RandPoss = nullptr;
    /// A spline of the current mode's spline set lies under the mouse (`SplineBox::Pick` at
    /// `Widgets::MouseX`, `Widgets::MouseY`) in the curves and text modes (null: none).
    static inline bool (*SplineUnderMouse)() = nullptr;
    /// The device twins of the shape edits (type 0 the shape, 1 extrusion) and of the smoothing
    /// dab, installed by the device program when a device answers; true when the device did the
    /// whole edit, false to leave it to the processor path.
    static inline bool (*DeviceShape)(VolumeObject& v, float (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box,
                                      int subtract, bool add, int type) = nullptr;
    static inline bool (*DeviceSmoothing)(VolumeObject& v, comms::cVec3 pos, float radius, float extra, int mode) = nullptr;
};
