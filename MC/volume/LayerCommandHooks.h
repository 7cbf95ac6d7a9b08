/// `LayerCommandHooks`: what the layer commands of the layer menu ask of subsystems built after
/// the layer tree (the voxel tool's model choice, the sculpt code's spheres, cavity filling, the
/// quad remeshers and their wizard, point-cloud readers, the curve profile's file). Each owner
/// installs its entries at start-up; a command whose service is null reports it as not available
/// in the log and changes nothing.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

/// A reader of a point file: the next point (false at the end) and the progress, 0 to 100.
class PointCloudReader {
public:
    virtual ~PointCloudReader() = default;
    virtual bool Next(comms::cVec3& point) = 0;
    virtual int Progress() = 0;
};

struct LayerCommandHooks {
    /// `VoxelSculptTool::SEL_MESH`: the model choice of the merge mode.
    static inline void (*ChooseMergeModel)() = nullptr;
    /// `BasicCloud::GetReaderFromDialog`: asks for a point file; null when none (owned by the caller).
    static inline PointCloudReader* (*GetCloudReaderFromDialog)() = nullptr;
    /// `VolumeObject::CreateSphere` with both flags false.
    static inline void (*CreateSphere)(VolumeObject& volume, const comms::cVec3& centre, float radius) = nullptr;
    /// `VolumeObject::CloseInnerHoles`.
    static inline void (*CloseInnerHoles)(VolumeObject& volume) = nullptr;
    /// The voxel frame update (`TestMCubes`).
    static inline void (*FrameUpdate)() = nullptr;
    /// The cluster quad remesher `MakeQuads` (millions of triangles, normal smoothing window).
    static inline void (*MakeQuads)(float intermediateMillions, int smoothingWindow) = nullptr;
    /// `CloseHolesInMesh(mesh, true)`: closes the open borders of a model.
    static inline void (*CloseHolesInMesh)(comms::cMeshConatainer& mesh) = nullptr;
    /// The edge-loop wizard's parameter dialog ("EgeLoopQuadParams"); true on OK.
    static inline bool (*EdgeLoopQuadParams)() = nullptr;
    /// `QuadWizard1`: the first step of the quad-remeshing wizard.
    static inline void (*QuadWizard1)() = nullptr;
    /// Saves the volume's surface through m as "zvox_spl_%08X.obj" of `stamp` in the current
    /// folder of the spline profiles and adds it there; false when nothing was saved.
    static inline bool (*SaveCurveProfile)(VolumeObject& volume, const comms::cMat4& m, unsigned int stamp) = nullptr;
    /// `VoxelSculptTool::UseCUDA`, turned off while a point cloud is imported.
    static inline bool* UseCUDA = nullptr;
    /// `QuadAfterAction`: what the quad wizard does with its result (-1 nothing).
    static inline int* QuadAfterAction = nullptr;
    /// The options the menu reads: `PenInterface::AllowPtex` and
    /// `AppOptions::EdgeLoopFriendlyQuadrangulation` (null: Ptex allowed, the cluster remesher
    /// used and its check box not shown).
    static inline bool* AllowPtex = nullptr;
    static inline bool* EdgeLoopFriendlyQuadrangulation = nullptr;
};
