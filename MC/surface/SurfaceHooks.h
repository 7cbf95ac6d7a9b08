/// `SurfaceHooks`: what the surface update asks of subsystems built after it (the voxel tool's
/// settings and mode, the cell octree and screen rectangles of the picking code, the device
/// triangulation, the camera). Each owner installs its entries; a null entry makes the update do
/// the least: tool inactive, no device, no octree, no projection.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/Rct.h"

class VolumeObject;
struct VolumeCell;
struct OutTrangles;

struct SurfaceHooks {
    // Voxel tool.

    /// `VoxelSculptTool::UseCUDA`: the device path takes updates of up to 2047 cells.
    static inline bool* UseCUDA = nullptr;
    /// `VoxelSculptTool::CurrentMode`, -1 without a tool.
    static inline int (*CurrentMode)() = nullptr;
    /// Whether the voxel tool is the active tool.
    static inline bool (*ToolActive)() = nullptr;
    /// Every condition of incremental redraw that lives outside the surface code (tools, keys,
    /// navigation, back buffer, repeat setting); false without an installer.
    static inline bool (*IncrementalAllowed)() = nullptr;
    /// Sum of the render settings that force a full redraw when they change.
    static inline float (*SettingsHash)() = nullptr;
    /// Called by the update while mesh cells wait: `VolumeObject::ApplyMeshChange(false)` when
    /// the user asks for pending surface edits to be applied first (F8 held, left button up).
    static inline void (*ApplyPendingSurface)(VolumeObject& volume) = nullptr;

    /// `VolumeObject::TotalSmooth(passes)` of the sculpt engine; the reduced export smooths its
    /// coarse copy with it (no smoothing without an installer).
    static inline void (*TotalSmooth)(VolumeObject& volume, int passes) = nullptr;

    // Device triangulation of staged host cells (upload, classify, triangulate).

    /// Runs marching cubes on the `count` staged host records; null result when nothing came back.
    static inline OutTrangles* (*TriangulateBatch)(int count) = nullptr;

    // Picking: the cell octree and the screen rectangles.

    static inline void (*AddDirtyCell)(VolumeObject& volume, const tri_DWORD& key, const AABoundBox& box) = nullptr;
    static inline void (*UpdateOcTree)(VolumeObject& volume) = nullptr;
    /// Whether level 0 of the volume's octree holds nodes.
    static inline bool (*OcTreeHasNodes)(VolumeObject& volume) = nullptr;
    /// `VolumeCell::UpdateRect(stamp)`.
    static inline void (*UpdateCellRect)(VolumeCell& cell, int stamp) = nullptr;

    /// Receives the volume's box in voxel units (the bounding box of the global paint mesh).
    static inline void (*SetActiveBox)(const AABoundBox& box) = nullptr;

    // Camera and redraw.

    /// Draws the background into the area of the back buffer (`RenderBackground`).
    static inline void (*DrawBackground)(const Rct& area, float offset) = nullptr;
    /// Shader of the marching-cubes render meshes (`GlobalMCubesShaders`), -1 until the render room sets it.
    static inline int MCubesShader = -1;
    /// Time in milliseconds.
    static inline double (*TimeMs)() = nullptr;
};
