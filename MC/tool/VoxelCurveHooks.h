/// `VoxelCurveHooks`: what the voxel tool's curve and text modes ask of subsystems built after
/// it: the scene mesh's surface under a point, the text tool's outline mesh, the pen's library of
/// curve profiles and the object open dialog. Each owner installs its entry at start-up; a null
/// entry leaves the point where it is, makes no text outline, and keeps no profile.
#pragma once

#include "framework/core/cVec3.h"

#include <string>

struct VoxelCurveHooks {
    /// `PolyMesh::PutPointOnSurface(point, SurfaceModificator::LastNormal, face, none, false,
    /// false, last)` on the scene mesh `PMS`: the point dropped onto the scene surface.
    static inline comms::cVec3 (*PutPointOnSurface)(comms::cVec3 point, bool last) = nullptr;
    /// The text tool's step with its 3D outline requested: `TextTool::Create3DText` set,
    /// `TextTool::Text3DThickness` = `thickness`, `TextTool::Process()` on `m_TextTool`, then
    /// `Create3DText` cleared. True when the text tool took the request (the flag was cleared by it).
    static inline bool (*ProcessText3D)(float thickness) = nullptr;
    /// The current folder of the curve profile library (`ItemsFolder::GetCurrFolder` on
    /// `GeneralPen::SplFolder`) and its `ModelsFolder::AddItem`.
    static inline const char* (*SplinesFolder)() = nullptr;
    static inline void (*AddSplineItem)(const char* path) = nullptr;
    /// `PenInterface::LoadObjectDialog`: the object open dialog; true with the chosen path.
    static inline bool (*LoadObjectDialog)(std::string& path) = nullptr;
};
