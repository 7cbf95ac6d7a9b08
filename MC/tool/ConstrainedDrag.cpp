// The voxel tool's constrained drag: the world displacement that carries a point from one screen
// point to another, on the plane facing the camera, on an axis plane (two axis keys held) or
// along an axis (one key held).
#include "MC/tool/VoxelSculptTool.h"

#include "framework/platform/KeyState.h"
#include "framework/render/cGizmoShared.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"

namespace {

// The hit of the pick ray through the screen point with the plane through pos of normal n; false
// when the ray runs parallel to it.
bool Hit(const comms::cVec2& screen, const comms::cVec3& pos, const comms::cVec3& n, comms::cVec3& out) {
    return comms::cGizmoShared::RayPlane(m_IRS.GetPickRay(screen), n, pos, &out);
}

bool PlaneStep(const comms::cVec3& pos, const comms::cVec2& from, const comms::cVec2& to, const comms::cVec3& n,
               comms::cVec3& step) {
    comms::cVec3 a, b;
    if (!Hit(from, pos, n, a) || !Hit(to, pos, n, b)) return false;
    step = b - a;
    return true;
}

}  // namespace

comms::cVec3 VoxelSculptTool::Move(comms::cVec3 pos, comms::cVec2 from, comms::cVec2 to) {
    const comms::cVec3 zero(0, 0, 0);
    const comms::cViewer* viewer = GetViewer();
    if (viewer == nullptr) return zero;
    const comms::cVec3 v = viewer->Forward;
    const int c = (_KEY(88) ? 1 : 0) + (_KEY(89) ? 2 : 0) + (_KEY(90) ? 4 : 0);
    comms::cVec3 step = zero;
    if (c == 1 || c == 2 || c == 4) {
        const comms::cVec3 axis = c == 1 ? comms::cVec3(1, 0, 0) : c == 2 ? comms::cVec3(0, 1, 0) : comms::cVec3(0, 0, 1);
        comms::cVec3 side = comms::cVec3::Cross(v, axis);
        if (side.LengthSq() == 0) return zero;
        side.Normalize2();
        comms::cVec3 n = comms::cVec3::Cross(side, axis);
        n.Normalize2();
        if (comms::cVec3::Dot(v, n) == 0 || !PlaneStep(pos, from, to, n, step)) return zero;
        return axis * comms::cVec3::Dot(step, axis);
    }
    comms::cVec3 n = v;
    if (c == 3) n = comms::cVec3(0, 0, 1);
    if (c == 5) n = comms::cVec3(0, 1, 0);
    if (c == 6) n = comms::cVec3(1, 0, 0);
    if (comms::cVec3::Dot(v, n) == 0 || !PlaneStep(pos, from, to, n, step)) return zero;
    return step;
}
