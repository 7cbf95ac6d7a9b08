// The voxel tool's mouse pick: the pick ray under the cursor against every visible volume,
// dragging on the plane of the drag start, plane modes, the start of strokes drawn on a plane,
// and the fallback to the tool's support surface.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <cfloat>
#include <cmath>

bool vo_DragEnabled = false;
comms::cVec3 vo_StartDragPoint = comms::cVec3::Zero;
comms::cVec3 vo_FirstPick = comms::cVec3::Zero;
comms::cVec3 vo_FirstDir = comms::cVec3::Zero;
comms::cSeg seg1;

namespace {

// Voxel tool modes the pick looks at.
constexpr int kSphere = 8, kBranch = 9, kRaspFile = 10, kVxPlane = 11, kPick = 15, kMove = 17, kSpStroke = 33,
              kMuscle = 36, kFollow = 42, kPlane = 43, kPlane2 = 44;
constexpr int kKeyH = 72, kKeyLButton = 1;

using H = VoxelPickHooks;

template <class T>
T Read(const T* p, T otherwise) { return p != nullptr ? *p : otherwise; }
template <class T>
void Write(T* p, const T& v) {
    if (p != nullptr) *p = v;
}

int Mode() { return LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0; }
bool Active() { return H::ToolActive != nullptr && H::ToolActive(); }
bool Extension() { return H::ExtensionCurrent != nullptr && H::ExtensionCurrent(); }
bool CtrlInverts(int mode) {
    const bool invert = H::InvertAtoolAction != nullptr && mode >= 0 && mode < 256 && H::InvertAtoolAction[mode] != 0;
    return _CTRL() == invert;
}

comms::cVec3 ViewDir(const comms::cVec3& rayDir) {
    const comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : rayDir;
}

// Whether the tool draws strokes on a plane; `planeFlag` asks the other modes for the tool's
// draw-on-plane switch besides the selection mode.
bool DrawsOnPlane(int mode, bool planeFlag) {
    if (Extension()) return H::ExtensionDrawOnPlane != nullptr && H::ExtensionDrawOnPlane();
    const bool onPlane = Read(H::DrawOnPlane, false);
    if (mode == kBranch || mode == kRaspFile) return true;
    if (mode >= kSpStroke && mode <= kMuscle) return onPlane;
    return PenSelectionState::SelectionMode != 0 && (!planeFlag || onPlane);
}

bool PaintMeshHasPick() { return Read(H::Picked, false) && Read(H::PickedFace, -1) >= 0; }

void SetPaintPick(const comms::cVec3* point, bool picked) {
    if (point != nullptr) Write(H::PickPoint, *point);
    Write(H::Picked, picked);
    Write(H::PickedFace, -1);
}

// The point dragged on the plane through the drag start facing the viewer; false for a ray
// parallel to it.
bool DragPoint(const comms::cSeg& ray, const comms::cVec3& view, int mode, comms::cVec3& point) {
    const float along = comms::cVec3::Dot(ray.direction, view);
    if (along == 0) return false;
    point = ray.start + ray.direction * (comms::cVec3::Dot(vo_StartDragPoint - ray.start, view) / along);
    if (!CtrlInverts(mode)) {
        // Along the pen normal through the drag start, as far as the drag went.
        const comms::cVec3 n = SurfaceModificatorState::LastNormal;
        const comms::cVec3 drag = point - vo_StartDragPoint;
        const float side = comms::cVec3::Dot(drag, n) < 0 ? -1.0f : 1.0f;
        point = vo_StartDragPoint + n * (side * drag.Length());
    }
    return true;
}

// After a voxel hit with the tool active: plane modes, the drag start and the stroke start.
void ToolHit(comms::cVec3& point, int mode, VolumeObject* hit, const comms::cVec3& view) {
    if (mode == kVxPlane || mode == kPlane || mode == kPlane2) {
        const VolumeObject* frame = CurVObj != nullptr ? CurVObj : hit;
        if (frame != nullptr) {
            const float* d = frame->PlaneOffsets;
            const float offset = d[1] + (d[2] - d[1]) * SurfaceModificatorState::Pressure;
            const comms::cVec3 n = SurfaceModificatorState::LastNormal;
            point -= n * (comms::cVec3::Dot(n, point) + offset);
        }
    }
    vo_DragEnabled = true;
    vo_StartDragPoint = point;
    const bool onPlane = DrawsOnPlane(mode, true);
    if (!_NAVY() && onPlane && Widgets::rPressed && !Widgets::lPressed) {
        const int rmb = Read(H::WhatToDoWithRMB, 0);
        switch (rmb) {
        case 0: vo_FirstDir = view; break;
        case 2: vo_FirstDir = -SurfaceModificatorState::LastNormal; break;
        case 3: vo_FirstDir = CurVObj != nullptr ? CurVObj->GetInterpNormalSmThrough(point, 1) : vo_FirstDir; break;
        default: break;
        }
        if (rmb >= 0 && rmb <= 3) vo_FirstPick = point + vo_FirstDir * Read(H::AutoMoveForward, 0.0f);
    }
    if (!onPlane && !_KEY(kKeyLButton)) vo_FirstPick = point;
    if (H::ProcessTablet != nullptr) H::ProcessTablet();
    if (H::ProcessPressure != nullptr) H::ProcessPressure();
}

} // namespace

bool VolumeObject::Pick(comms::cVec3& p) {
    const int mode = Mode();
    const bool active = Active();
    const bool select = _KEY(kKeyH) || (_KEY(kKeyLButton) && mode == kPick);
    // The screen position is the paint mesh's cursor, counted from the bottom as the cursor
    // position is: turned to window pixels first, as the paint mesh's own pick ray is.
    comms::cSeg ray = IRS->GetPickRay(CursorToWindow(comms::cVec2(p.x, p.y)));
    comms::cVec3 dir = ray.direction;
    dir.Normalize2();
    const comms::cVec3 view = ViewDir(dir);
    const float limit = PaintMeshHasPick() ? comms::cVec3::Dot(Read(H::PickPoint, comms::cVec3::Zero), view) : FLT_MAX;
    seg1.SetFromRay(ray.start, dir, comms::cMath::Epsilon);
    ray = seg1;
    bool drag = false;
    if (Extension()) drag = H::ExtensionAllowDrag != nullptr && H::ExtensionAllowDrag(ray.start);
    else if (mode == kMove) drag = !_SHIFT();

    comms::cVec3 point = p;
    if (active && drag && Widgets::lPressed && !_NAVY()) {
        SetPaintPick(nullptr, false);
        if (!vo_DragEnabled) return false;
        if (!DragPoint(ray, view, mode, point)) return false;
        SetPaintPick(&point, true);
        p = point;
    } else {
        if (!(mode == kSphere && Read(H::ContinueFromFirstPoint, false) && Widgets::lPressed && active)) {
            VolumeObject* hit = nullptr;
            point = ray.start;
            if (OcScanRayAll(point, dir, 100000, false, limit, &hit, false)) {
                if (select && hit != nullptr) {
                    VoxTreeBranch* branch = Read(H::LastPickBranch, static_cast<VoxTreeBranch*>(nullptr));
                    for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
                        if (VORenderQueue::LastVisTree[e].Layer != branch || branch == nullptr) continue;
                        SetCur(branch);
                        ++RenderStamp;
                        break;
                    }
                    Write(H::LastPickBranch, static_cast<VoxTreeBranch*>(nullptr));
                }
                SetPaintPick(nullptr, true);
                Write(H::PickMissed, false);
                if (active) ToolHit(point, mode, hit, view);
                Write(H::PickPoint, point);
                if (active && (mode == kSphere || mode == kFollow)) vo_FirstPick = point;
                p = point;
            }
        }
    }

    // Whatever happened: the hidden state of the current volume and the mirrored layers.
    BaseClass::InvisibleMode = true;
    for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
        VORenderQueue& entry = VORenderQueue::LastVisTree[e];
        if (entry.Layer == nullptr) continue;
        if (entry.Volume == CurVObj && entry.Layer->Visible) BaseClass::InvisibleMode = false;
        entry.Layer->Mirrored = CheckInv(entry.M);
    }

    if (!active) return false;
    comms::cVec3 support, normal;
    if ((mode == kSphere || mode == kFollow) && !Read(H::Picked, false) && H::PickSS != nullptr && H::PickSS(support, normal)) {
        Write(H::PickPoint, support);
        Write(H::Picked, true);
        p = support;
        return true;
    }
    const bool busy = H::PickBusy != nullptr && H::PickBusy();
    if (DrawsOnPlane(mode, false) && !_SHIFT() && Read(H::WhatToDoWithRMB, 0) != 4 && !_NAVY() && !busy &&
        H::PickSS != nullptr && H::PickSS(support, normal)) {
        p = support;
        Write(H::PickPoint, support);
        Write(H::Picked, true);
        SurfaceModificatorState::LastNormal = -normal;
        Write(H::PrevN, -normal);
        vo_LastLocalNormal = -normal;
        if (H::HasStrokeBasePoints != nullptr && H::HasStrokeBasePoints()) vo_FirstDir = -normal;
        return true;
    }
    return false;
}
