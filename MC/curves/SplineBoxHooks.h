/// `SplineBoxHooks`: what the curve sets ask of subsystems built after them: merging a tube into
/// a volume, subdividing a cushion, how previews are drawn, the surface under a point and the
/// folder of curve profiles. Each owner installs its entry at start-up; a null entry merges
/// nothing, leaves a cushion coarse, draws the plain preview, leaves a point where it is and
/// loads no stored profile mesh.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

struct SplineBoxHooks {
    /// `VolumeObject::MergeModelSymm(mesh, m, mode, pass, separate, negatives, object)`.
    static inline void (*MergeModelSymm)(VolumeObject& volume, comms::cMeshConatainer* mesh, const comms::cMat4& m,
                                         int mode, bool pass, bool separate, int negatives, int object) = nullptr;
    /// `VoxelSculptTool::SubdivideMesh(mesh, levels, free)`: the subdivided mesh.
    static inline comms::cMeshConatainer* (*SubdivideMesh)(comms::cMeshConatainer* mesh, int levels,
                                                           bool free) = nullptr;
    /// `VoxelSculptTool::DrawPreviewAsObj` of the voxel tool.
    static inline bool (*DrawPreviewAsObj)() = nullptr;
    /// `SetShaderDefaults(shader, lightScale)`: the standard variables of a shader.
    static inline void (*SetShaderDefaults)(int shader, float lightScale) = nullptr;
    /// `PolyMesh::PutPointOnSurface` of the scene mesh from `point` along `dir`.
    static inline comms::cVec3 (*PutPointOnSurface)(comms::cVec3 point, comms::cVec3 dir) = nullptr;
    /// Overwrites the scene mesh's surface pick with a valid pick of `point` on no face.
    static inline void (*SetSurfacePick)(comms::cVec3 point) = nullptr;
    /// The current pen shape's weight at (x, y) of its unit disc; null or false: no pen shape.
    static inline bool (*PenShapeWeight)(float x, float y, float& weight) = nullptr;
    /// The current pen shape's `RotationAmplitude` and `RotateAlongMotion`, to save, set and
    /// restore around a stamp; null without a pen shape.
    static inline float* (*PenRotationAmplitude)() = nullptr;
    static inline bool* (*PenRotateAlongMotion)() = nullptr;
    /// The current folder of the curve profile library, with its trailing separator or not.
    static inline const char* (*SplinesFolder)() = nullptr;
};
