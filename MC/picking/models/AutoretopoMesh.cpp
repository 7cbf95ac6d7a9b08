/*
 * Turns a model file into a voxel layer scaled for quad remeshing. The loaded mesh's projected
 * area fixes one uniform scale, the scaled model is merged into a new layer with an identity
 * transform, and that layer's volume becomes current before the wizard hook is called.
 */
#include "MC/picking/models/AutoretopoMesh.h"

#include "MC/picking/models/ModelMerge.h"
#include "MC/surface/QuadWizard.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"

#include <cmath>
#include <memory>

void AutoretopoMesh(const char* path) {
    if (path == nullptr) return;
    // Read first: a file that cannot be read must not cost the user the paint mesh.
    std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(path));
    if (mesh == nullptr) return;
    PMS.Clear(false);
    using C = LayerCommandHooks;
    if (C::CloseHolesInMesh != nullptr) C::CloseHolesInMesh(*mesh);
    else comms::cLog::Warning("Closing the holes of a model is not available");
    // Both hooks are tested before a layer is added, so a missing wizard leaves no new layer
    // behind, though the paint mesh is already empty by then.
    if (C::EdgeLoopQuadParams == nullptr || C::QuadWizard1 == nullptr) {
        comms::cLog::Warning("The quad wizard is not available");
        return;
    }
    if (!C::EdgeLoopQuadParams()) return;
    const comms::cVec3 areas = CalcMeshProjSquare(*mesh);
    const float e = 2 * (areas.x + areas.y + areas.z);
    // The negated comparison also turns away a NaN area, which would otherwise reach the division
    // and the square root.
    if (!(e > 0)) return;
    // Area grows with the square of the scale, hence the root: with 20 for IntermediateKFaces and
    // e = 50, 20000 / 50 = 400 and s = 20.
    const float s = std::sqrt(1000 * VxQPR2.IntermediateKFaces / e);
    const comms::cStr name = comms::cStr(path).GetFileName();
    VoxTreeBranch* layer = RootVTree.Add(name.ToCharPtr(), false, &comms::cMat4::Identity);
    if (layer == nullptr || layer->Volume == nullptr) return;
    VolumeObject& v = *layer->Volume;
    v.SetTransform(comms::cMat4::Identity);
    CurVObj = &v;
    v.MergeModel(mesh.get(), comms::cMat4().Scaling(s), false, false, false, 0, -1);
    v.UpdateMesh(false);
    PMS.Scale = s;
    C::QuadWizard1();
}
