// Grabbing the cloth with the mouse: the pick of the cloth under the cursor, the start of a drag
// and the weighted vertices it holds.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/ClothSim.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

using comms::cVec3;

bool VoxelSculptToolState::PickCloth(cVec3& position, cVec3& normal, comms::cMeshConatainer* mesh) {
    if (mesh == nullptr || IRS == nullptr) return false;
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    const cVec3 dir = ray.direction;
    const comms::cList<cVec3>& p = mesh->Positions;
    const int records = mesh->Raw.Count(), vertices = p.Count();
    bool hit = false;
    float best = 0;
    cVec3 bestPoint, bestNormal;
    for (int at = 0; at < records;) {
        const int corners = mesh->Raw[at][0];
        if (corners < 0 || corners >= records - at) break;  // a record running past the list ends the walk
        // Splits the polygon into a fan around its first corner: a quad gives corners 0, 1, 2 and
        // then 0, 2, 3. Records with fewer than three corners give no triangle.
        for (int j = 2; j < corners; ++j) {
            const int ia = mesh->Raw[at + 1][0], ib = mesh->Raw[at + j][0], ic = mesh->Raw[at + 1 + j][0];
            if (ia < 0 || ib < 0 || ic < 0 || ia >= vertices || ib >= vertices || ic >= vertices) continue;
            const cVec3 &a = p[ia], &b = p[ib], &c = p[ic];
            float u = 0, v = 0, t = 0;
            if (!comms::cMath::RayTri(ray.start, dir, a, b, c, u, v, t, false)) continue;
            // Strictly inside: a ray through an edge belongs to neither triangle.
            if (!(u > 0 && v > 0 && u + v < 1)) continue;
            const cVec3 point = a + (b - a) * u + (c - a) * v;
            // All hits lie on one ray, so their projections on its direction sort them by
            // distance. On a tie the earlier triangle stays.
            const float depth = cVec3::Dot(point, dir);
            if (hit && depth >= best) continue;
            hit = true;
            best = depth;
            bestPoint = point;
            bestNormal = cVec3::Cross(b - a, c - a);
        }
        at += corners + 1;
    }
    // On a miss the caller's position and normal are left untouched.
    if (!hit) return false;
    // Only the winning triangle's normal is normalised, and a zero one is left as it is to avoid
    // dividing by zero.
    const float sq = bestNormal.LengthSq();
    if (sq > 0) bestNormal *= FastInvSqrt(sq);
    position = bestPoint;
    normal = bestNormal;
    return true;
}

void VoxelSculptToolState::CollectClothVerts(cVec3 center, float radius, comms::cList<ClothDraggedVert>& list,
                                             comms::cMeshConatainer* mesh) {
    if (mesh == nullptr) return;
    for (int i = 0; i < mesh->Positions.Count(); ++i) {
        const float d = (mesh->Positions[i] - center).Length();
        // The strict test also means that a zero radius collects nothing, so d / radius below
        // cannot divide by zero.
        if (!(d < radius)) continue;
        const float w = SculptPenHooks::ShapeWeight != nullptr ? SculptPenHooks::ShapeWeight(d / radius, 0) : 1.f;
        // The weight is stored as a 16-bit fraction: 0.5 becomes 32767. Drag divides by 65536, so
        // a full weight follows the cursor by just under the whole distance.
        list.Add(ClothDraggedVert{i, static_cast<int>(w * 65535)});
    }
}

void VoxelSculptToolState::OnStartDragCloth() {
    const bool picked = VoxelPickHooks::Picked != nullptr && *VoxelPickHooks::Picked;
    if (!picked || VoxelPickHooks::PickPoint == nullptr || mccs.ClothMesh == nullptr) return;
    mccs.Dragging = true;
    // Emptied first because CollectClothVerts only appends; vertices of the last drag would
    // otherwise move too.
    mccs.DraggedVerts.SetCount(0);
    // Centre of the collection, and the point from which Drag measures its first displacement.
    mccs.DragPoint = *VoxelPickHooks::PickPoint;
    CollectClothVerts(mccs.DragPoint, PenFrameState::PenRadius, mccs.DraggedVerts, mccs.ClothMesh);
}
