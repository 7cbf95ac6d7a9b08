// Drawing of the clip's skeleton through the renderer: bones, box and joint names.
#include "framework/scene/cAnim.h"

#include "framework/core/cColor.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cRender.h"

namespace comms {

namespace {

struct FontIds : cDeviceIds {
    int Font = -1;
};

/// Lines from each joint's parent to the joint, the box when one is given and the names when
/// asked; position(j) is where joint j stands, for the first `count` joints.
template <class Position>
void DrawSkeleton(const cList<struct cAnim::Hierarchy>& hierarchy, int count, Position position, const cBounds* box,
                  bool names, FontIds& ids) {
    if (ids.NeedLookup()) ids.Font = cRender::GetFontID("Calibri 11");
    if (count > hierarchy.Count()) count = hierarchy.Count();
    for (int j = 0; j < count; j++) {
        const int parent = hierarchy[j].Parent;
        if (parent >= 0 && parent < count) cRender::DrawLine(position(parent), position(j), cColor::White);
    }
    if (box) cRender::DrawBounds(*box, cColor::Green);
    if (!names) return;
    // Names stand at the points the current world matrix gives them, drawn without it.
    const cMat4 world = cRender::GetWorldMatrix();
    cRender::SetWorldMatrix(cMat4::Identity);
    for (int j = 0; j < count; j++) {
        cVec3 p = position(j);
        p.TransformCoordinate(world);
        cRender::DrawString(ids.Font, hierarchy[j].Name.m_Str, p, cRender::AlignCenterX | cRender::AlignCenterY,
                            &cColor::Blue);
    }
    cRender::SetWorldMatrix(world);
}

} // namespace

void cAnim::DrawJoints(bool names, bool bounds) const {
    static FontIds ids;
    if (CurJoints.Count() == 0) return;
    const auto position = [this](int j) { return cVec3(CurJoints[j].m3, CurJoints[j].m7, CurJoints[j].m11); };
    DrawSkeleton(Hierarchy, CurJoints.Count(), position, bounds ? &CurBounds : nullptr, names, ids);
}

void cAnim::DrawFrame(int frame, bool names, bool bounds) const {
    static FontIds ids;
    if (Frames.Count() == 0) return;
    const int i = frame < 0 ? 0 : frame >= Frames.Count() ? Frames.Count() - 1 : frame;
    const cList<Key>& keys = Frames[i];
    const cBounds box = FrameBox(i);
    DrawSkeleton(Hierarchy, keys.Count(), [&keys](int j) { return keys[j].Position; }, bounds ? &box : nullptr, names,
                 ids);
}

} // namespace comms
