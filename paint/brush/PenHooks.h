/// `PenHooks`: what the pen asks of subsystems built after it (the paint mesh's pick, source
/// polygons and render targets, the per-point routines' material sampling, the topological
/// symmetry of the paint tools, the colour picker, the presets and options, the material
/// navigation, the texture-preview window). Each owner installs its entries at start-up; a null
/// entry means the service is absent: no pick record, no picker to tell, no presets, white
/// messages, no cursor in the texture preview.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cMat3.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <vector>

class ZChecker;

struct PenHooks {
    /// The paint mesh's picked point; null without a paint mesh.
    static inline comms::cVec3* (*MeshPickPoint)() = nullptr;
    /// The face index of the surface modificator's pick record; null while it has none.
    static inline int* (*PickFace)() = nullptr;
    /// The pen is over the paint mesh (its pick-valid flag).
    static inline bool (*MeshPickValid)() = nullptr;
    /// `SymmTransform::CreateFromPick`: false when the topological transform cannot be built.
    static inline bool (*SymmCreateFromPick)() = nullptr;
    /// `SymmTransform::GetRotation` at a point: rows are the images of the x, y and z axes.
    static inline comms::cMat3 (*SymmGetRotation)(const comms::cVec3& point) = nullptr;
    /// `ColorPickStruct::SetColor`: shows the colour in the picker's slot.
    static inline void (*ColorPickSetColor)(int index, const comms::cVec3& rgb) = nullptr;
    /// `PresetsManager::LoadPresets`.
    static inline void (*LoadPresets)(const char* file, bool flag) = nullptr;
    /// `AppOptions::MessagesColor`.
    static inline unsigned (*MessagesColor)() = nullptr;
    /// The navigation target is the material transform, a navigation mode is engaged and the
    /// left button is down.
    static inline bool (*MaterialNavigated)() = nullptr;
    /// The action value of the navigation preset selected in the options; -1 with none.
    static inline int (*NaviPresetAction)() = nullptr;
    /// Draws the depth of the paint mesh's visible faces that reach the rectangle into the
    /// buffer (`ZChecker::CreateZBuffer`); null without a paint mesh: the buffer stays empty.
    static inline void (*RasterizeVisibleSurface)(ZChecker& buffer, const Rct& r) = nullptr;
    /// The corners of the picked face's source polygon in scene units, in ring order without
    /// the closing repeat; false (ring emptied) without a valid pick or a source polygon.
    static inline bool (*PickedSourcePolygon)(std::vector<comms::cVec3>& ring) = nullptr;
    /// The pen's texture coordinates in the texture-preview window; false without a pick there.
    static inline bool (*PenTexCoords)(comms::cVec2& uv) = nullptr;
    /// `GlobalRTX`, `GlobalRTY`: the size in texels of the render target the pen paints on;
    /// false when there is none.
    static inline bool (*RenderTargetSize)(float& width, float& height) = nullptr;
    /// `UVToS`: texture coordinates to window pixels of the texture-preview window, in place.
    static inline void (*UVToS)(comms::cVec3& p) = nullptr;
    /// The depth amount times the factor of the material's depth image at a scene point with
    /// that normal, as the per-point routines sample it; the amount itself without a depth image.
    static inline float (*MaterialDepthAt)(float amount, const comms::cVec3& point, const comms::cVec3& normal) = nullptr;
};
