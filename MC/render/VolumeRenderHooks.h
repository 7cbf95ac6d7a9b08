/// `VolumeRenderHooks`: what the volume render pass and the room's overlay ask of subsystems
/// built after them (the paint mesh's shader defaults, drawing and box drawing, the retopology
/// mesh). Each owner installs its entries at start-up; a null entry is skipped (no paint mesh,
/// no retopology mesh).
#pragma once

#include "framework/core/cVec3.h"

struct AABoundBox;

struct VolumeRenderHooks {
    /// `SetShaderDefaults(shader, lightScale)`: the standard variables and samplers of a shader.
    static inline void (*SetShaderDefaults)(int shader, float lightScale) = nullptr;
    /// `PMS.Render()` with the mesh's shadow mode value (0 normal, 1 casting, 2 receiving).
    static inline void (*DrawPaintMesh)(int shadowMode) = nullptr;
    /// Calls `visit` with every vertex of the paint mesh (stored position times its scale).
    static inline void (*PaintMeshPoints)(void (*visit)(const comms::cVec3& p, void* context), void* context) = nullptr;
    /// `DrawAABB(box)` and `DrawAABB2(box, colour)`: the twelve edges of a box in the batched
    /// lines, in the paint mesh's box colour, respectively in `colour`.
    static inline void (*DrawAABB)(AABoundBox& box) = nullptr;
    static inline void (*DrawAABB2)(AABoundBox& box, unsigned colour) = nullptr;
    /// `UV_map_Tool::DrawMesh` of the retopology tool.
    static inline void (*DrawRetopoMesh)() = nullptr;
};
