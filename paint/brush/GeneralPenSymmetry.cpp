// The symmetry copy switch: the stroke state of the surface modificator and the render matrix
// are swapped to those of one symmetry copy and back.
#include "paint/brush/GeneralPen.h"

#include "paint/brush/PenHooks.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"

#include <utility>

namespace {

using SM = SurfaceModificatorState;

// One set of saved values: symmetry passes run one after the other and never nest.
comms::cVec3 vtmp[12];
// Holds StartU, PrevStartU, PrevPressure and PrevPrevPressure, in that order.
float ftmp[4];
int dtmp = 0;
comms::cMat4 WVP_TM = comms::cMat4::Identity;

comms::cVec3 ToolPickPoint() {
    return comms::cVec3(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]);
}

void SetToolPickPoint(const comms::cVec3& p) {
    BasicTool::Pick.Point[0] = p.x, BasicTool::Pick.Point[1] = p.y, BasicTool::Pick.Point[2] = p.z;
}

comms::cVec3* MeshPickPoint() { return PenHooks::MeshPickPoint != nullptr ? PenHooks::MeshPickPoint() : nullptr; }

int* PickFace() { return PenHooks::PickFace != nullptr ? PenHooks::PickFace() : nullptr; }

comms::cVec3 Mul(const comms::cVec3& a, const comms::cVec3& b) { return comms::cVec3(a.x * b.x, a.y * b.y, a.z * b.z); }

} // namespace

// Saves the live stroke state, then loads the slot of copy flags into it. Outside the topological
// case, bits 0, 1 and 2 of flags mirror x, y and z. Each call needs a PopSymmParam with the same
// flags before the next push, because the saved set is overwritten.
void GeneralPen::PushSymmParam(int flags) {
    comms::cVec3* meshPick = MeshPickPoint();
    // PopSymmParam reads these back by index, so the order must match there.
    const comms::cVec3 saved[12] = {meshPick != nullptr ? *meshPick : comms::cVec3::Zero,
                                    ToolPickPoint(), SM::PrevPos, SM::PrevPrevPos, SM::CurrPos, SM::CenterPos,
                                    SM::LastNormal, SM::ViewDir, SM::UpDir, SM::RightDir, SM::PrevN, SM::MovDir};
    for (int i = 0; i < 12; ++i) vtmp[i] = saved[i];
    ftmp[0] = SM::StartU, ftmp[1] = SM::PrevStartU, ftmp[2] = SM::PrevPressure, ftmp[3] = SM::PrevPrevPressure;
    if (int* face = PickFace()) {
        dtmp = *face;
        *face = SM::PickFaceID[flags];
    }
    WVP_TM = *IRS->GetWorldViewProjTM();

    // Mesh pick, tool pick and CurrPos get the same point, so code reading any of them works on
    // this copy.
    const comms::cVec3 current = SM::CurrPosS[flags];
    if (meshPick != nullptr) *meshPick = current;
    SetToolPickPoint(current);
    SM::CurrPos = current;
    SM::PrevPos = SM::PrevPosS[flags];
    SM::PrevPrevPos = SM::PrevPrevPosS[flags];
    SM::PrevN = SM::PrevNS[flags];
    SM::CenterPos = SM::CenterPosS[flags];
    SM::StartU = SM::StartUS[flags];
    SM::PrevStartU = SM::PrevStartUS[flags];

    // When the rotation can't be made, the positions are already swapped but the directions and
    // the matrix are still the plain ones; PopSymmParam is needed all the same.
    if (flags == 1 && SymmetryType == -1) {
        // Topological copy: a rotation built from the picked face.
        if (PenHooks::SymmCreateFromPick == nullptr || PenHooks::SymmGetRotation == nullptr ||
            !PenHooks::SymmCreateFromPick())
            return;
        const comms::cMat3 r = PenHooks::SymmGetRotation(current);
        SM::ViewDir = SM::ViewDir * r;
        SM::UpDir = SM::UpDir * r;
        SM::RightDir = SM::RightDir * r;
        SM::LastNormal = SM::LastNormal * r;
        IRS->SetWorldViewProjTM(comms::cMat4(r) * WVP_TM);
        return;
    }
    // Flags 5 gives (-1, 1, -1).
    const comms::cVec3 s((flags & 1) ? -1.f : 1.f, (flags & 2) ? -1.f : 1.f, (flags & 4) ? -1.f : 1.f);
    SM::SymmMul = s;
    SM::ViewDir = Mul(SM::ViewDir, s);
    SM::UpDir = Mul(SM::UpDir, s);
    SM::RightDir = Mul(SM::RightDir, s);
    SM::LastNormal = Mul(SM::LastNormal, s);
    SM::MovDir = Mul(SM::MovDir, s);
    const comms::cVec3 c = SymmCenter;
    // The last row, c - s * c, keeps SymmCenter in place: with c.x = 10 and s.x = -1 it is 20, so
    // x = 3 goes to 17. An unmirrored axis gets 0.
    const comms::cMat4 mirror(s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, c.x - s.x * c.x, c.y - s.y * c.y, c.z - s.z * c.z, 1);
    IRS->SetWorldViewProjTM(mirror * WVP_TM);
}

void GeneralPen::PopSymmParam(int flags) {
    // The pass's final StartU goes into the slot, where the next push with these flags finds it.
    std::swap(SM::StartU, SM::StartUS[flags]);
    if (comms::cVec3* meshPick = MeshPickPoint()) *meshPick = vtmp[0];
    SetToolPickPoint(vtmp[1]);
    SM::PrevPos = vtmp[2];
    SM::PrevPrevPos = vtmp[3];
    SM::CurrPos = vtmp[4];
    SM::CenterPos = vtmp[5];
    SM::LastNormal = vtmp[6];
    SM::ViewDir = vtmp[7];
    SM::UpDir = vtmp[8];
    SM::RightDir = vtmp[9];
    SM::PrevN = vtmp[10];
    SM::MovDir = vtmp[11];
    SM::SymmMul = comms::cVec3(1, 1, 1);
    // PushSymmParam leaves the live pressures alone; they are restored so that changes during the
    // pass don't reach the next one.
    SM::PrevPressure = ftmp[2];
    SM::PrevPrevPressure = ftmp[3];
    if (int* face = PickFace()) *face = dtmp;
    IRS->SetWorldViewProjTM(WVP_TM);
}
