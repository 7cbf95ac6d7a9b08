// One step of a stroke: the pen history, radii, centre and direction of the step, and the
// positions of the mirror copies.
#include "paint/modificator/StrokePass.h"

#include "framework/core/cMath.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/UVReference.h"

#include <algorithm>

using comms::cVec3;

namespace {

using SM = SurfaceModificator;

/// Stroke history of one mirror copy: its previous position starts the copy's rod, its pick
/// face and stroke parameter follow the copy.
void ShiftCopy(PolyMesh* mesh, int index, cVec3 pos, const cVec3& n, bool hadPick) {
    // With history, the mirrored position is moved onto the surface, starting from the real pick's
    // face; `face` is passed as a variable and read back afterwards as the copy's pick face.
    if (hadPick) {
        unsigned face = unsigned(mesh->LastPick.Face);
        pos = mesh->PutPointOnSurface(pos, n, face, nullptr, false, false, false);
        GeneralPen::PushSymmParam(index);
        SM::PrepareCubic();
        // Computed between the push and the pop, while the copy's own parameters are in place, and
        // stored after the pop. It is the point at 0.99 of the copy's last rod, as `Set` does for
        // the main pen.
        const cVec3 prevPrev = SM::EnableCubEq ? SM::PrevPos - SM::GetCubicDV(cVec3::Zero, 0.99f) : SM::PrevPos;
        GeneralPen::PopSymmParam(index);
        SM::PrevPrevPosS[index] = prevPrev;
        SM::PickFaceID[index] = int(face);
        SM::PrevStartUS[index] = SM::StartUS[index];
    } else {
        SM::PrevPrevPosS[index] = SM::PrevPosS[index];
    }
    SM::PrevNS[index] = n;
    // The shift runs from oldest to newest; writing `CurrPosS` first would lose the previous
    // position.
    SM::PrevPosS[index] = SM::CurrPosS[index];
    SM::CurrPosS[index] = pos;
    SM::CenterPosS[index] = (SM::PrevPosS[index] + SM::CurrPosS[index]) * 0.5f;
}

} // namespace

// Both members are static, so constructing any modificator object clears the pick and mesh shared
// by all of them.
SurfaceModificator::SurfaceModificator() {
    Pick = nullptr;
    M = nullptr;
}

void SurfaceModificator::Set(PolyMesh* mesh, float r) {
    TMaster.SharpShape = GeneralPen::CurrentShape <= 5;
    TMaster.SelectionActive = GeneralPen::SelectionMode != 0;
    // The old pressure is saved before the reset because texel weights blend from it to the new
    // one along the rod.
    BrushExtraPressurePrev = BrushExtraPressure;
    BrushExtraPressure = 1;
    // A pen smaller than one texel keeps the minimum radius and loses pressure instead: radius 0.5
    // with a minimum of 2 paints at radius 2 and pressure 0.25.
    if (r < BrushMinRadius) {
        BrushExtraPressure = r / BrushMinRadius;
        r = BrushMinRadius;
    }
    // The radius never drops below half of the previous step's in one step.
    const float R = std::max(r, 0.5f * PrevR);
    PenShapeFrameState* shape = GeneralPen::CurrentShapePtr;
    const auto* basic = dynamic_cast<const BasicPenShape*>(shape);
    const bool spacing = basic != nullptr && basic->UseSpacing;
    if (spacing) shape->DrawBySpots = false;
    comms::cMath::Randomize(unsigned(StartRandom));
    SkipAction = false;

    // Off the mesh, the cleared pick makes the next hit start a fresh history, so no rod spans the
    // gap.
    if (mesh == nullptr || !mesh->LastPick.Hit) {
        Pick = nullptr;
        return;
    }
    MeshPick& pick = mesh->LastPick;
    if (pick.InUV) InitUVRef(pick.UV[0], pick.UV[1], 0);
    M = mesh;

    const cVec3 P = pick.Pos;
    // A move below 0.05 in screen space collapses the step to zero length at the new point and
    // returns before the direction, gathering radius or mirror copies are updated.
    if (cVec3::Distance(GetWorldToScreenSpace(P), GetWorldToScreenSpace(PrevPos)) < 0.05f) {
        CurrPos = PrevPos = P;
        Radius = PrevR = R;
        return;
    }
    // Read before `Pick` is set below; it separates a continued stroke from its first step.
    const bool hadPick = Pick != nullptr;
    if (hadPick) {
        // Rebuilds the previous step's rod, so it must run before the positions and radii shift.
        PrepareCubic();
        if (EnableCubEq) {
            // Starting from zero, `GetCubicDV` returns the negated displacement, so this is the
            // point at 0.99 of the old rod. From there to its end is the end direction, which
            // `PrepareCubic` rescales, letting the next curve join without a kink.
            PrevPrevPos = PrevPos - GetCubicDV(cVec3::Zero, 0.99f);
            PrevPrevR = GetCubicR(0.99f, false);
        } else {
            PrevPrevPos = PrevPos;
            PrevPrevR = PrevR;
        }
        PrevPos = CurrPos;
        PrevR = Radius;
    } else {
        PrevPos = PrevPrevPos = P;
        PrevR = R;
        PrevPrevR = -1;
    }
    CurrPos = P;
    Pick = &pick;

    const int mode = GeneralPen::PenPressureType;
    // Modes up to 2 stamp spots if the shape asks for it, except with spacing, which also cleared
    // the shape's flag above.
    SetPoints = mode == 3 || (mode <= 2 && shape != nullptr && shape->DrawBySpots && !spacing);
    const float d = cVec3::Distance(PrevPos, CurrPos);
    // Measured from `CenterPos`, the middle of the step, so half its length is added: radii 10 and
    // 8 with a step of 6 give 13 + 3 = 16.
    InfRadius = SetPoints ? R : std::max(R, PrevR) * 1.3f + 0.5f * d;
    Radius = R;
    CenterPos = SetPoints ? CurrPos : (PrevPos + CurrPos) * 0.5f;
    PrevStartU = StartU;
    PrevN = LastNormal;
    // A step of zero length keeps the last direction and avoids dividing by 0.
    if (d > 0) MovDir = (CurrPos - PrevPos) * (1 / d);

    if (GeneralPen::SymmetryType == -1) {
        // The topological copy is copy 1: the pick carried onto the counterpart face.
        using H = ModificatorHooks;
        if (H::SymmCreateFromPick == nullptr || H::SymmTransformPt == nullptr || H::SymmTransformVec == nullptr ||
            !H::SymmCreateFromPick())
            return;
        ShiftCopy(mesh, 1, H::SymmTransformPt(P), H::SymmTransformVec(P, LastNormal), hadPick);
        return;
    }
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return;
    // Each mask bit opens one axis: mask 5 yields copies 1, 4 and 5. The unmirrored combination is
    // skipped because the code above has already handled it.
    for (int i = 0; i <= (mask & 1); ++i)
        for (int j = 0; j <= ((mask >> 1) & 1); ++j)
            for (int k = 0; k <= ((mask >> 2) & 1); ++k) {
                if (i + j + k == 0) continue;
                const cVec3 f(i ? -1.f : 1.f, j ? -1.f : 1.f, k ? -1.f : 1.f);
                cVec3 pos = P;
                GeneralPen::TransformSymm(pos, f);
                const cVec3 n(LastNormal.x * f.x, LastNormal.y * f.y, LastNormal.z * f.z);
                ShiftCopy(mesh, i + 2 * j + 4 * k, pos, n, hadPick);
            }
}
