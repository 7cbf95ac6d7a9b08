/*
 * Edits a curve's points from the drag, turn and scale amounts of a navigation control. Where
 * needed, the handlers first convert window amounts into the curve's own units, then pass them to
 * the tool's Move, Rotate or Scale. Nothing is remembered between calls, so an amount is a step
 * from where the points stand now.
 */
#include "tools/curves/CurveNavy.h"

#include "framework/core/cMat3.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/ScreenProjection.h"
#include "tools/curves/CurveTool.h"

using comms::cVec3;

namespace {

// A window pixel of the texture view in UV-layout texels.
comms::cVec2 ToLayout(float x, float y) {
    comms::cVec2 uv = ModificatorHooks::SToUV != nullptr ? ModificatorHooks::SToUV(x, y) : comms::cVec2(x, y);
    const int rt = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : 0;
    if (rt >= 0 && rt < PMS.RenderTargets.NValues && PMS.RenderTargets[rt] != nullptr)
        uv = comms::cVec2(uv.x * float(PMS.RenderTargets[rt]->rtSizeX), uv.y * float(PMS.RenderTargets[rt]->rtSizeY));
    return uv;
}

} // namespace

void CurveNavy::tex_translate(float dx, float dy) {
    CurveTool& c = *Tool;
    if (!c.OnModel) {
        // Mapping both the window origin and the drag end, then subtracting, cancels any constant
        // offset of the view and leaves a pure displacement in texels.
        const comms::cVec2 a = ToLayout(0, 0), b = ToLayout(-dx, -dy);
        c.Move(cVec3(b.x - a.x, b.y - a.y, 0));
        return;
    }
    const comms::cViewer* viewer = GetViewer();
    if (viewer == nullptr) return;
    const cVec3 C = c.GetCenter();
    const cVec3 c0 = GetWorldToScreenSpace(C), c1 = GetWorldToScreenSpace(C + viewer->Right);
    // k is the number of window pixels that one world unit covers at the curve's centre: with k =
    // 50, a drag of 100 pixels moves the points 2 units.
    const float k = comms::cVec2(c1.x - c0.x, c1.y - c0.y).Length();
    if (!(k > 0)) return;
    c.Move(-(viewer->Right * dx + viewer->Up * dy) / k);
}

void CurveNavy::tex_rotate(float, float, float angle) {
    CurveTool& c = *Tool;
    if (c.Points.Count() == 0) return;
    const comms::cViewer* viewer = GetViewer();
    const cVec3 axis = c.OnModel && viewer != nullptr ? viewer->Forward : cVec3::AxisZ;
    const cVec3 centre = c.GetCenter();
    const cVec3 p0 = c.Points[0];
    comms::cMat3 turn;
    turn.Rotation(axis, angle * 32);
    const cVec3 p1 = centre + (p0 - centre) * turn;
    if (!(p1 == p0)) c.Rotate(p0, p1 - p0);
}

void CurveNavy::tex_scale(float, float, float sx, float) { Tool->Scale(sx); }
