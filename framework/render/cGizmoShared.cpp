/*
 * Turns screen-space input into world-space quantities for the gizmos, and keeps the one record of
 * which gizmo a middle press repeats. The measuring and picking helpers read the current viewer in
 * cRender::s_Viewer without a null test, so a caller must make sure that one is set. The drag
 * helper changes the gizmo's own mode and button through pointers and gives the capture back.
 */
#include "framework/render/cGizmoShared.h"

#include "framework/core/cStr.h"
#include "framework/platform/cInput.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

namespace comms {

cRepeatManipulator g_RepeatManipulator;

// Shifts the projected centre sideways and projects it back at the same screen depth, so the
// result follows the zoom and the centre's distance from the eye.
float cGizmoShared::WorldLength(const cVec3& center, float pixels) {
    const cViewer* v = cRender::s_Viewer;
    cVec3 s = center;
    s.TransformCoordinate(v->WorldToScreen);
    s.x += pixels;
    s.TransformCoordinate(v->ScreenToWorld);
    return cVec3::Distance(s, center);
}

cVec3 cGizmoShared::ToViewer(const cVec3& point) {
    const cViewer* v = cRender::s_Viewer;
    if (v->Ortho) return -v->Forward;
    const cVec3 d = v->Pos - point;
    // An eye exactly on the point yields the zero vector instead of a division by zero.
    return d.Length() > 0 ? d / d.Length() : d;
}

cSeg cGizmoShared::PickRay() { return cRender::s_Viewer->GetPickRay(*cInput::GetMousePosition()); }

cColor cGizmoShared::AxisColor(int axis, bool highlighted) {
    if (highlighted) return cColor::Yellow;
    return cColor(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, 1);
}

void cGizmoShared::DrawLabel(const cVec3& point, const char* text) {
    static cDeviceIds ids;
    static int font = -1;
    if (ids.NeedLookup()) font = cRender::GetFontID("Calibri 11");
    cStr s = cColor::Yellow.ToString();
    s.AppendFormat("%s", text);
    cRender::DrawString(font, s.ToCharPtr(), point, 5);
}

cVec3 cGizmoShared::LineToRay(const cSeg& line, const cSeg& ray) {
    cVec3 p1, p2;
    cSeg::ClosestPoints(cSeg::SecondStart, line, ray, p1, p2);
    return p1;
}

bool cGizmoShared::RayPlane(const cSeg& ray, const cVec3& n, const cVec3& through, cVec3* hit) {
    const float along = cVec3::Dot(n, ray.direction);
    // On failure *hit stays untouched; cMoveTool::OnMouseMove relies on this by loading a default
    // first.
    if (along == 0) return false;
    const float t = cVec3::Dot(n, through - ray.start) / along;
    *hit = ray.start + ray.direction * t;
    return true;
}

void cGizmoShared::SetParent(const cMat4& parent, cMat4* stored, cMat4* inverse) {
    *stored = parent;
    if (!cMat4::Invert(parent, inverse)) *inverse = cMat4::Identity;
}

bool cGizmoShared::EndDrag(int code, int* dragButton, int* mode) {
    // Releasing another button leaves the drag running.
    if (code != *dragButton) return false;
    *mode = 0;
    cWidgets::ReleaseCapture();
    *dragButton = -1;
    return true;
}

} // namespace comms
