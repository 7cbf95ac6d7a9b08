// The voxel tool's gizmo step after the stroke: the placer's reset and pivot requests, the gizmo
// change applied to the current layer and its visible child layers or, as a transpose, to the
// selected surface once per symmetry copy, and the transpose selection strokes.
#include "MC/tool/VoxelSculptTool.h"

#include "ClassEngine/containers/cList.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/sculpt/SurfaceVertexCallbacks.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <cfloat>
#include <cmath>

namespace {

using comms::cMat4;
using comms::cVec3;
using S = VoxelSculptToolState;
using SM = SurfaceModificatorState;

cMat4 Inverse(const cMat4& m) {
    cMat4 r = cMat4::Identity;
    cMat4::Invert(m, &r);
    return r;
}

// The merge object's placement: reset, or the pivot moved to its translation.
void MergePlacementRequests(VoxelSculptTool& tool) {
    if (tool.ResetRequest) {
        Volume_Undo::Drop(nullptr, nullptr);
        tool.Placer.GlobalTransform = cMat4::Identity;
        tool.ResetRequest = false;
    }
    if (tool.PivotRequest != 0) {
        Volume_Undo::Drop(nullptr, nullptr);
        const comms::cVec4 row = tool.Placer.GlobalTransform.GetRow(3);
        const float w = row.w != 1 && row.w != 0 ? row.w : 1;
        tool.Placer.Position = cVec3(row.x / w, row.y / w, row.z / w);
        tool.PivotRequest = 0;
    }
}

// The pivot of request 2 (mass centre) or 3 (box centre) of the volume's surface, voxel space;
// the origin without vertices.
cVec3 SurfaceCentre(VolumeObject& v, int request) {
    cVec3 sum = cVec3::Zero, lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    int count = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        const DynArray<MCVertex, 15>& vertices = cell->Attrib->Vertices;
        for (int i = 0; i < vertices.NValues; ++i) {
            const cVec3& p = vertices[i].Pos;
            sum += p;
            lo = cVec3(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
            hi = cVec3(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
        }
        count += vertices.NValues;
    });
    if (count == 0 || (request != 2 && request != 3)) return cVec3::Zero;
    return request == 2 ? sum * (1.0f / static_cast<float>(count)) : (lo + hi) * 0.5f;
}

// The volume's reset and pivot requests of the transform, instance and transpose modes.
void VolumeRequests(VoxelSculptTool& tool, VolumeObject& v) {
    if (tool.ResetRequest) {
        Volume_Undo::Drop(nullptr, nullptr);
        cVec3 origin = cVec3::Zero;
        v.TransformPt(origin);
        cMat4 m;
        m.ScalingAt(origin, v.Scale);
        v.SetTransform(m);
        tool.ResetRequest = false;
    }
    if (tool.PivotRequest != 0) {
        Volume_Undo::Drop(nullptr, nullptr);
        cVec3 c = SurfaceCentre(v, tool.PivotRequest);
        v.TransformPt(c);
        tool.Placer.Position = c;
        const cVec3 axes[3] = {cVec3(1, 0, 0), cVec3(0, 1, 0), cVec3(0, 0, 1)};
        for (int i = 0; i < 3; ++i) {
            tool.Placer.Axes[i] = axes[i];
            v.TransformNrm(tool.Placer.Axes[i]);
        }
        tool.PivotRequest = 0;
    }
}

// The layers of the current volume (not instances) and all their visible descendants get the
// gizmo's change since the previous frame; own volumes follow their layers.
void MoveLayers(VolumeObject& v, const cMat4& g) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    DynArray<VoxTreeBranch*, 15> layers;
    for (int i = 0; i < queue.NValues; ++i) {
        VoxTreeBranch* layer = queue[i].Layer;
        if (layer != nullptr && queue[i].Volume == &v && !layer->Instance) layers.AddOnce(layer);
    }
    for (int i = 0; i < layers.NValues; ++i) {
        VoxTreeBranch* layer = layers[i];
        for (int c = 0; c < layer->ChildObjects.NValues; ++c) {
            VoxTreeBranch* child = layer->ChildObjects[c];
            if (child != nullptr && child->Volume != nullptr && child->Volume->Visible) layers.AddOnce(child);
        }
    }
    const cMat4 change = Inverse(VoxelSculptTool::MPrev1) * g;
    for (int i = 0; i < layers.NValues; ++i) {
        VoxTreeBranch* layer = layers[i];
        if (layer->Volume == nullptr) continue;
        const cMat4 m = layer->GetMatrix() * change;
        if (!layer->Instance) layer->Volume->SetTransform(m);
        layer->SetMatrix(m);
    }
}

// Which side of the symmetry plane each copy of the transposed selection lies on.
void TransposeSides() {
    TrNorm.SetCount(0);
    const int mask = PenFrameState::SymmetryMask & 7;
    if (mask == 0) {
        TrNorm.Add(cVec3::Zero);
        return;
    }
    const int bit = mask & 4 ? 2 : (mask & 2 ? 1 : 0);
    cVec3 axis = bit == 0 ? cVec3(1, 0, 0) : (bit == 1 ? cVec3(0, 1, 0) : cVec3(0, 0, 1));
    if (cVec3::Dot(S::TRN_Center - PenFrameState::SymmCenter, axis) < 0) axis = -axis;
    TrNorm.Add(axis);
    TrNorm.Add(-axis);
}

// Moves the selected surface by a (volume space), once per symmetry copy, from the positions
// the move started from.
void Transpose(VolumeObject& v, const cMat4& a) {
    comms::cList<cMat4> mirrors;
    CollectSymmTransform(mirrors);
    TrMat.SetCount(0);
    for (int i = 0; i < mirrors.Count(); ++i) TrMat.Add(mirrors[i] * a * mirrors[i]);
    TransposeSides();
    PickedPool* pool = GetPickPool(v);
    if (pool == nullptr) return;
    DynArray<int, 15> cells;
    GetPickTable(v, cells);
    for (int i = 0; i + 3 < cells.NValues; i += 4) {
        VolumeCell* cell = v.GetCell(cells[i], cells[i + 1], cells[i + 2], false, true, false);
        if (cell == nullptr || cell->Attrib == nullptr) continue;
        VolumeCellAttrib& mesh = *cell->Attrib;
        if (mesh.Vertices.NValues > 0 && mesh.VertBackup.NValues == 0) mesh.Vertices.CopyArrayTo(mesh.VertBackup);
    }
    // The device keeps no copy of the selection here: with the device path asked for, no
    // vertex moves.
    if (!S::DeviceStrokes()) {
        pool->Apply(GetSurfTransp, &v);
        pool->CalcNormals();
    }
    S::TRN_Changed = true;
    pool->Upload(&v);
}

// A stroke of the custom or object transpose selection at the pick point (world space).
void TransposeSelection(VoxelSculptTool& tool, VolumeObject& v, int mode) {
    PickedPool* pool = GetPickPool(v);
    if (pool == nullptr || VoxelPickHooks::PickPoint == nullptr) return;
    if (v.PendingSurfChanges) {
        v.ClearSegSelection(*pool, false);
        tool.ApplySurfChanges(false);
        v.UpdateMesh(false);
        v.PendingSurfChanges = false;
    }
    const int before = pool->Links.NValues;
    const cVec3 pick = *VoxelPickHooks::PickPoint;
    const bool subtract = _CTRL() != S::InvertAtoolAction[mode];
    if (S::TRN_MODE == 4) {
        S::CurrPos = v.CreateSegSelectionSymm(pick, pick + SM::LastNormal * 0.2f, cVec3(1, 1, 1), *pool, S::CurrLsp, 4,
                                              subtract ? 1 : 0);
        S::TRN_Center = S::CurrPos;
    } else if (_SHIFT()) {
        cVec3 centre = pick;
        float radius = SM::Radius;
        v.TransformPtInv(centre);
        v.TransformScalarInv(radius);
        pool->SmoothSelectionSymm(centre, radius, PenFrameState::SmoothDegree * SM::Pressure, &v);
    } else {
        cVec3 b = S::TransposePt1;
        S::TransposePt1 = pick;
        if (b == pick) b = pick + SM::LastNormal * 0.2f;
        const int flags = (subtract ? 1 : 0) + (S::AsAirbrush ? 2 : 0);
        S::CurrPos = v.CreateSegSelectionSymm(pick, b, cVec3(1, 1, 1), *pool, S::CurrLsp, 3, flags);
        S::TRN_Center = S::CurrPos;
    }
    if (before == 0) tool.SHandler.SetEnds(pick, SM::LastNormal, 40);
}

} // namespace

void VoxelSculptTool::TransformPostStep(int mode) {
    const cMat4 g = mode == 21 || mode == 22 ? Placer.PlacerTransform : SHandler.LiveTM;
    if (mode == 30) {
        if (TransformMode >= 1) MergePlacementRequests(*this);
        return;
    }
    if (mode != 16 && mode != 21 && mode != 22) return;
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    VolumeRequests(*this, *v);
    const bool gizmoActive = IgnoreRectSelection();
    const cMat4 a = v->Transform * g * v->InvTransform;
    const bool apply = Placer.DragStarted || (a != MPrev && gizmoActive);
    if (Placer.DragStarted) Volume_Undo::Drop(nullptr, nullptr);
    if (apply) {
        MPrev = a;
        if (mode == 16) {
            Transpose(*v, a);
        } else {
            MoveLayers(*v, g);
        }
    }
    const bool selecting = (TRN_MODE == 3 || TRN_MODE == 4) && PenFrameState::SelectionMode == 0 && !_NAVY() &&
                           Widgets::lPressed && !gizmoActive;
    if (selecting) TransposeSelection(*this, *v, mode);
}
