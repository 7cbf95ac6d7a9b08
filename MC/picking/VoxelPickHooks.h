/// `VoxelPickHooks`: the state and services of subsystems built after the picking code that the
/// octree picks and the mouse pick use: the voxel tool's settings and last pick, the paint mesh's
/// pick state, the surface modificator's previous normal, the support-surface pick and the
/// tablet. Each owner points the entries at its own storage (or installs its function) at
/// start-up; a null entry is not written, reads as its default and does nothing.
#pragma once

#include "framework/core/cSeg.h"
#include "framework/core/cVec3.h"

class VoxTreeBranch;

struct VoxelPickHooks {
    /// `VoxelSculptTool::LastPickBranch`: the layer of the nearest hit of the last pick.
    static inline VoxTreeBranch** LastPickBranch = nullptr;
    /// `VoxelSculptTool::LastPickObjID`: the identifier of the volume hit last.
    static inline unsigned int* LastPickObjID = nullptr;
    /// `VoxelSculptTool::NormalsSampling`: the normal radius as a share of the pen radius (1).
    static inline float* NormalsSampling = nullptr;
    /// `SurfaceModificator::PrevN`: the pen normal before the last update.
    static inline comms::cVec3* PrevN = nullptr;

    // The voxel tool.

    /// The voxel tool is the active tool.
    static inline bool (*ToolActive)() = nullptr;
    /// `VoxelSculptTool::ContinueFromFirstPoint`, `mDrawOnPlane` (false), `WhatToDoWithRMB` (0),
    /// `AutoMoveForward` (0) and `InvertAtoolAction` (one byte per mode; all 0).
    static inline bool* ContinueFromFirstPoint = nullptr;
    static inline bool* DrawOnPlane = nullptr;
    static inline int* WhatToDoWithRMB = nullptr;
    static inline float* AutoMoveForward = nullptr;
    static inline const unsigned char* InvertAtoolAction = nullptr;
    /// The current voxel extension: present, `AllowDrag(point)`, `DrawOnPlane()`.
    static inline bool (*ExtensionCurrent)() = nullptr;
    static inline bool (*ExtensionAllowDrag)(const comms::cVec3& point) = nullptr;
    static inline bool (*ExtensionDrawOnPlane)() = nullptr;
    /// Another pick is running: the global pick acceptor, picking stage or pending selection.
    static inline bool (*PickBusy)() = nullptr;
    /// Base points of a polygon stroke exist.
    static inline bool (*HasStrokeBasePoints)() = nullptr;

    // The paint mesh's pick state.

    static inline comms::cVec3* PickPoint = nullptr;
    static inline bool* Picked = nullptr;
    static inline int* PickedFace = nullptr;
    static inline bool* PickMissed = nullptr;

    // Sculpt engine and pen.

    /// `PickSS`: the voxel tool's support surface under the cursor; false when there is none.
    static inline bool (*PickSS)(comms::cVec3& point, comms::cVec3& normal) = nullptr;
    /// `ProcessTablet`, `ProcessPressure`.
    static inline void (*ProcessTablet)() = nullptr;
    static inline void (*ProcessPressure)() = nullptr;
};

/// The mouse pick's drag state and the start of a stroke drawn on a plane: read by the voxel
/// tool's strokes, written by `VolumeObject::Pick`.
extern bool vo_DragEnabled;
extern comms::cVec3 vo_StartDragPoint;
extern comms::cVec3 vo_FirstPick;
extern comms::cVec3 vo_FirstDir;
/// The ray of the last mouse pick, kept for other tools.
extern comms::cSeg seg1;

/// The pen normal of the last pick in the current volume's voxel space.
extern comms::cVec3 vo_LastLocalNormal;
