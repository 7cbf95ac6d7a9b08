// The voxel-room helpers of the stroke edits: the device test of a dab, the pen simplicity test,
// and the capsule copy that carries the stroke positions of the cubic path into the copy.
#include "MC/sculpt/StrokeEdits.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

// Modes 5 to 7 need a radius from 10 to below 64 with neither strip nor spacing; the others need
// only a radius below 64. Radius 8 thus passes in mode 4 but not in mode 5. A missing hook counts
// as off.
bool VolumeObject::CheckIfUseCUDA(float radius) {
    const int mode = VoxelSculptToolState::CurrentMode;
    if (mode >= 5 && mode <= 7) {
        const bool strip = SculptPenHooks::StripChosen != nullptr && SculptPenHooks::StripChosen();
        const bool spacing = SculptPenHooks::ShapeUsesSpacing != nullptr && SculptPenHooks::ShapeUsesSpacing();
        if (radius < 10 || strip || spacing) return false;
    }
    return radius < 64;
}

// A pen is simple when its falloff is at most 0.15 and its weight never rises over ten samples
// from 0 to about 0.9. Equal neighbours pass, and a first weight above 1 fails. With no hooks the
// answer is true.
bool EstimateSimplicityOfPen() {
    const float falloff = SculptPenHooks::Falloff != nullptr ? SculptPenHooks::Falloff() : 0;
    if (double(falloff) > 0.15) return false;
    float prev = 1, x = 0;
    for (int k = 0; k < 10; ++k) {
        const float w = SculptPenHooks::ShapeWeight != nullptr ? SculptPenHooks::ShapeWeight(x, 0) : 1;
        if (w > prev) return false;
        prev = w;
        x = float(double(x) + 0.1);
    }
    return true;
}

void DrawSpSeg(const comms::cMat4& m) {
    VolumeObject* vo = LastUsedVO;
    if (vo == nullptr) return;
    comms::cVec3 p1 = vo_SpPos1, p2 = vo_SpPos2;
    p1.TransformCoordinate(m);
    p2.TransformCoordinate(m);
    using SM = SurfaceModificatorState;
    // The shared stroke positions are saved here because they are converted in place to the
    // volume's space, which must happen before the cubic preparation and the capsule. Restoring
    // them afterwards keeps the next copy from converting them twice.
    const comms::cVec3 curr = SM::CurrPos, prev = SM::PrevPos, prevPrev = SM::PrevPrevPos;
    vo->TransformPtInv(SM::CurrPos);
    vo->TransformPtInv(SM::PrevPos);
    vo->TransformPtInv(SM::PrevPrevPos);
    if (FrameStepHooks::PrepareCubic != nullptr) FrameStepHooks::PrepareCubic();
    vo->CreateSphereSegment(p1, p2, vo_SpR1, vo_SpR2, vo_Sub, false);
    SM::CurrPos = curr;
    SM::PrevPos = prev;
    SM::PrevPrevPos = prevPrev;
}
