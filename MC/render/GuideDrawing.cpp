/*
 * Draws helper geometry over the scene through the immediate batches, oriented by the current
 * viewer. The square and the measuring line are queued and flushed within their own call, after
 * the depth test is set. The base-point function also edits: it moves the dragged point of `PBG`
 * before drawing, so the picture shows the new position. Where a viewer or a hook is absent, fixed
 * axes or neutral values stand in.
 */
#include "MC/render/GuideDrawing.h"

#include "MC/picking/ScreenRects.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/FaceReference.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cVec2.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/WidgetHooks.h"

#include <cmath>

namespace {

constexpr unsigned PbpColor[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00};

// Takes the point by value because the hook rewrites it in place; without a hook the world
// position comes back unchanged.
comms::cVec3 Projected(comms::cVec3 p) {
    if (PickingHooks::WorldToScreenSpace != nullptr) PickingHooks::WorldToScreenSpace(p);
    return p;
}

float ScreenDistance(const comms::cVec3& a, const comms::cVec3& b) {
    const comms::cVec3 pa = Projected(a), pb = Projected(b);
    return std::hypot(pa.x - pb.x, pa.y - pb.y);
}

// A zero vector is returned as it is, so no division by a zero length takes place.
comms::cVec3 Normalized(comms::cVec3 v) {
    if (v.Length() > 0) v.Normalize();
    return v;
}

} // namespace

void DrawPlane(bool onlyDirtyRect, comms::cVec3 centre, comms::cVec3 normal, float size) {
    normal = Normalized(normal);
    rsEnableZ(true);
    const comms::cViewer* viewer = GetViewer();
    const comms::cVec3 r = viewer != nullptr ? viewer->Right : comms::cVec3::AxisX;
    const comms::cVec3 f = viewer != nullptr ? viewer->Forward : comms::cVec3::AxisZ;
    // `a` and `b` span the plane: `a` is perpendicular to the normal and the viewer's right, `b`
    // to `a` and the normal, so the square turns with the camera.
    const comms::cVec3 a = Normalized(comms::cVec3::Cross(normal, r));
    const comms::cVec3 b = Normalized(comms::cVec3::Cross(a, normal));
    const comms::cVec3 nudge = f * 0.01f;
    const comms::cVec3 k1 = centre + (a + b) * size + nudge, k2 = centre + (a - b) * size + nudge;
    const comms::cVec3 k3 = centre - (a + b) * size + nudge, k4 = centre - (a - b) * size + nudge;
    if (onlyDirtyRect) {
        for (const comms::cVec3& k : {k1, k2, k3, k4}) VolumeObject::DirtRect.Union(RctP(Projected(k)));
        return;
    }
    rsRestoreShader();
    comms::rsQuad(k1, k2, k3, k4, comms::cRect(0, 0, 1, 1), 0x40FF0000);
    comms::rsLine(k1, k2, 0x80FFFF00);
    comms::rsLine(k2, k3, 0x80FFFF00);
    comms::rsLine(k3, k4, 0x80FFFF00);
    rsFlush(true, true, true, true);
}

void VolumeObject::DrawPickPlane(bool onlyDirtyRect) {
    if (!PlaneMode() || _SHIFT()) return;
    const comms::cVec3 pick = VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : comms::cVec3::Zero;
    DrawPlane(onlyDirtyRect, pick, vo_FirstDir, PenFrameState::PenRadius * 1.5f);
}

void RenderPickBasePoint() {
    PBG.CreatePolynome();
    if (!PBG.UseSurface && !PBG.Editing) return;
    int h = PBG.GetHighlightIndex();
    const bool held = _KEY(2);
    const int dragged = PBG.DraggedPoint;
    // The bounds are tested because the list may have become shorter than the remembered index. On
    // release the drag ends, yet `h` keeps the point highlighted for this last frame.
    if (dragged >= 0 && dragged < PBG.BasePoints.NValues) {
        if (held) {
            if (VoxelPickHooks::PickPoint != nullptr) PBG.BasePoints[dragged] = *VoxelPickHooks::PickPoint;
            PBG.Changed = true;
        } else {
            PBG.DraggedPoint = -1;
        }
        h = dragged;
    }
    if ((PBG.DraggedPoint >= 0 && held) || PBG.Editing) {
        // Fits the surface again, since a base point may have moved after the first call above.
        PBG.CreatePolynome();
        rsEnableZ(false);
        // Two passes: faint green without the depth test shows through the scene, then stronger
        // red covers the parts that pass it.
        PBG.DrawSurf(1.1f, 35, 0x3000FF00);
        rsEnableZ(true);
        PBG.DrawSurf(1.1f, 35, 0x80FF0000);
    }
    for (int k = 0; k < PBG.BasePoints.NValues; ++k)
        DrawCoolScreenSphere(PBG.BasePoints[k], 6, k == h ? 0xFFFFFFFF : PbpColor[k % 6]);
}

void DrawMeasLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned lineColour, unsigned tickColour,
                  bool depthTest) {
    rsEnableZ(depthTest);
    comms::rsLine(p1, p2, lineColour);
    rsFlush(true, true, true, true);
    const float scale = WidgetMemberHooks::MeasureScale != nullptr ? *WidgetMemberHooks::MeasureScale : 1.0f;
    const float r = comms::cVec3::Distance(p1, p2);
    float A = r * scale;
    // The line itself is already drawn; only the ticks are skipped. Leaving here also keeps `r`
    // from being a zero divisor below.
    if (!(A > 0) || !(scale > 0)) return;
    const comms::cVec3 d = (p2 - p1) / r;
    float F = 1;
    // `F` is the tick step in measure units and `A` the line's length in steps. A length of 0.05
    // becomes 0.5 steps of 0.1, then 5 steps of 0.01, as long as the current step covers more than
    // 60 pixels.
    while (A < 1) {
        if (ScreenDistance(p1, p1 + d * (F / scale)) <= 60) break;
        A *= 10;
        F /= 10;
    }
    // Long lines get coarser steps: 250 units become 2.5 steps of 100, which gives ticks at 100
    // and 200.
    while (A > 10) {
        A /= 10;
        F *= 10;
    }
    const int ticks = static_cast<int>(std::floor(A));
    const comms::cViewer* viewer = GetViewer();
    const comms::cVec3 up = viewer != nullptr ? viewer->Up : comms::cVec3::AxisY;
    const comms::cVec3 forward = viewer != nullptr ? viewer->Forward : comms::cVec3::AxisZ;
    // `L` is a tenth of a step in world units and `s` its size on screen, so `half` is the world
    // length that covers 4 pixels near `p1`.
    const double L = 0.1 * F / scale;
    const float s = ScreenDistance(p1, p1 + up * static_cast<float>(L));
    const float half = s > 0 ? static_cast<float>(4 * L / s) : 0.0f;
    const comms::cVec3 t = Normalized(comms::cVec3::Cross(d, forward)) * half;
    for (int k = 1; k <= ticks; ++k) {
        const comms::cVec3 m = p1 + d * (F * static_cast<float>(k) / scale);
        comms::rsLine(m - t, m + t, tickColour);
    }
    rsFlush(true, true, true, true);
}
