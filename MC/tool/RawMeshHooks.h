/// `RawMeshHooks`: what the voxel tool's raw mesh preview and its commands ask of subsystems
/// built after the tool (the voxelizer's projected areas, the paint mesh's shader defaults, the
/// curve tools' picture outline, the subdivision through the paint mesh). Each owner installs its
/// entry at start-up; a null entry means the service is absent: zero areas, no shader defaults,
/// no mesh from a picture, no subdivided mesh.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {
class cImage;
class cMeshConatainer;
} // namespace comms

struct RawMeshHooks {
    /// `CalcMeshProjSquare(mesh)`: the mesh's areas projected on the three axis planes.
    static inline comms::cVec3 (*CalcMeshProjSquare)(const comms::cMeshConatainer& mesh) = nullptr;
    /// `SetShaderDefaults(shader, lightScale)`: the standard variables and samplers of a shader.
    static inline void (*SetShaderDefaults)(int shader, float lightScale) = nullptr;
    /// `ConvertPicToPolygones(image, mesh, thickness, rescale)`: the picture's silhouette as a
    /// closed polygon mesh `thickness` units thick, appended to `mesh`.
    static inline void (*ConvertPicToPolygones)(comms::cImage& image, comms::cMeshConatainer& mesh, float thickness,
                                                bool rescale) = nullptr;
    /// The mesh read into a paint mesh, given `levels` Catmull-Clark levels there (none for 0 or
    /// less) and read back: a new container (owned by the caller) with positions, normals and
    /// polygons, no texture coordinates, the source's surface and object names.
    static inline comms::cMeshConatainer* (*SubdivideRawMesh)(comms::cMeshConatainer& mesh, int levels) = nullptr;
};

/// The mesh's areas projected on the three axis planes; zero without a mesh or a measure.
inline comms::cVec3 RawMeshProjSquare(const comms::cMeshConatainer* mesh) {
    return mesh != nullptr && RawMeshHooks::CalcMeshProjSquare != nullptr ? RawMeshHooks::CalcMeshProjSquare(*mesh)
                                                                          : comms::cVec3::Zero;
}
