/// What picking, the ray queries and the sub-surface builder reach above the paint mesh: the
/// surface modificator's stroke backup and UV mode, the UV window, snapping and layer panel of
/// the main interface, and the debug drawing of the voxel render room. Their owners install them
/// at start-up; a null entry answers "no backup", "off", or does nothing.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

struct PaintPickHooks {
    // Surface modificator.
    /// The position (stored units) the vertex had before the stroke in progress, from
    /// `SurfaceModificator::Backup`; false when the stroke has not moved it.
    static inline bool (*StrokeBackupPos)(unsigned vertex, comms::cVec3& pos) = nullptr;
    /// `SurfaceModificator::FullUVPaintMode`.
    static inline bool* FullUVPaintMode = nullptr;

    // Main interface and options.
    /// `CalcPV_UV`: texture coordinates of a UV-window point relative to `BaseUVX`, `BaseUVY`.
    static inline comms::cVec2 (*CalcPV_UV)(float x, float y) = nullptr;
    static inline float* BaseUVX = nullptr;
    static inline float* BaseUVY = nullptr;
    /// `AppOptions::Snap3DGrid` and `SnapToGrid3D`.
    static inline bool* Snap3DGrid = nullptr;
    static inline void (*SnapToGrid3D)(comms::cVec3& point) = nullptr;
    static inline void (*ProcessRChange)() = nullptr;
    /// `PenInterface::SelectCurrentLayer`.
    static inline void (*SelectCurrentLayer)(int id) = nullptr;

    // Debug drawing of the voxel render room, while the debug switch is on (a developer's
    // switch: nothing in the program turns it on).
    static inline bool ShowDbgAB = false;
    static inline void (*AddDbgAABB2)(const AABoundBox& box, unsigned colour) = nullptr;
    static inline void (*AddDbgLine)(comms::cVec3 a, comms::cVec3 b, unsigned colourA, unsigned colourB) = nullptr;
};
