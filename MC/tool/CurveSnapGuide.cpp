/*
 * Draws the symmetry plane guide from the current pen state and the active tool's transform.
 */
#include "MC/tool/CurveSnapGuide.h"

#include "MC/tool/GuideDrawingHooks.h"
#include "framework/core/cMat4.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenFrameState.h"

void DrawCurveSnapPlane(comms::cVec3 p) {
    const int mask = PenFrameState::SymmetryMask;
    if (mask == 0 || GuideDrawingHooks::DrawPlane == nullptr) return;
    comms::cVec3 normal = comms::cVec3::AxisX;
    // Later tests override earlier ones: mask 3 gives Y, mask 5 gives Z, and mask 1 keeps X.
    if (mask & 2) normal = comms::cVec3::AxisY;
    if (mask & 4) normal = comms::cVec3::AxisZ;
    normal.TransformNormal(BasicTool::ActiveTool()->GetTransformForVisualGuides());
    GuideDrawingHooks::DrawPlane(false, p, normal, 1.3f * PenFrameState::PenRadius);
}
