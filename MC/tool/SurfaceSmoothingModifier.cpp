/*
 * Flattens the shared pen state, then applies one of three symmetric edits to the current volume,
 * chosen by mode. The pen fields stay overwritten on return, even when mode 16 leaves early.
 */
#include "MC/tool/SurfaceSmoothingModifier.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

void SmoothSurfaceUnderPen(int mode, const VoxelStrokeContext& context) {
    using SM = SurfaceModificatorState;
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    PenFrameState::DeepDegree = 0;
    if (VoxelFrameStepHooks::FirstRadialShape != nullptr)
        PenFrameState::CurrentShapePtr = VoxelFrameStepHooks::FirstRadialShape();
    const float strength = PenFrameState::SmoothDegree;
    if (mode == 16) {
        if (v->PickPool == nullptr || VoxelPickHooks::PickPoint == nullptr) return;
        // A copy, because the conversion to volume space below works in place and must not move
        // the shared pick point.
        comms::cVec3 centre = *VoxelPickHooks::PickPoint;
        float radius = SM::Radius;
        v->TransformPtInv(centre);
        v->TransformScalarInv(radius);
        // Pressure scales the strength in this mode only: 0.5 at pressure 0.5 gives 0.25.
        v->PickPool->SmoothSelectionSymm(centre, radius, strength * SM::Pressure, v);
    } else if (mode == 51) {
        v->SmoothFreezeInSurfModeSymm(context.CurrPos, context.Radius, strength);
    } else {
        SM::IgnoreBackFaces = false;
        v->SetSurfPlaneSymm(context.CurrPos, context.Radius, 0, comms::cVec3::Zero, strength);
    }
}
