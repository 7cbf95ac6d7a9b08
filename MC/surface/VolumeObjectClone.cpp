// The selected part of a volume as a mesh: split off into a detached volume, meshed, extracted
// and optionally centred.
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"

#include <algorithm>
#include <memory>

// Splits the selected cells off into a detached volume, has their surface built there and exports
// it into a container the caller must delete. Null is returned when nothing was split off. An
// empty mesh becomes null only when a centre is asked for; without centreOut it is returned as it
// is.
comms::cMeshConatainer* VolumeObject::CreateClone(comms::cVec3* centreOut, bool eraseOld) {
    std::unique_ptr<VolumeObject> part(SplitInTwo(false, eraseOld));
    AssignVO(this);
    if (!part) return nullptr;
    auto* mesh = new comms::cMeshConatainer;
    ForEachCell(*part, [&](const tri_DWORD& key, const VolumeCell*) { part->MarkDirtyCell(key.x, key.y, key.z, false); });
    part->UpdateMesh(true);
    part->ToRawMesh(false, true, mesh, comms::cMat4::Identity, false, 0);
    part.reset();
    if (centreOut == nullptr) return mesh;
    if (mesh->Positions.Count() == 0) {
        delete mesh;
        return nullptr;
    }
    comms::cVec3 lo = mesh->Positions[0], hi = lo;
    for (int i = 1; i < mesh->Positions.Count(); ++i) {
        const comms::cVec3& p = mesh->Positions[i];
        lo = comms::cVec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = comms::cVec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    *centreOut = (lo + hi) * 0.5f;
    // Positions become relative to the middle of the bounding box: x from 2 to 6 gives centre 4
    // and -2 to 2.
    for (int i = 0; i < mesh->Positions.Count(); ++i) mesh->Positions[i] -= *centreOut;
    return mesh;
}
