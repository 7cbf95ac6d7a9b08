// One frame of a stroke in the surface modes of the voxel tool, and of the smoothing mode on a
// volume in surface mode: the edits of the extracted surface and what they are given.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

namespace {

using SM = SurfaceModificatorState;

struct Distortion {
    int Mode;
    int Kind;
    bool OnlyWhenMoved;
};

// The modes that distort the surface under the pen, with the kind each one asks for.
constexpr Distortion kDistortions[] = {
    {40, 0, true},  {45, 8, true},  {47, 10, false}, {48, 1, false}, {49, 2, false},
    {50, 3, false}, {52, 5, true},  {53, 6, true},   {54, 7, true},
};

const Distortion* FindDistortion(int mode) {
    for (const Distortion& d : kDistortions) {
        if (d.Mode == mode) return &d;
    }
    return nullptr;
}

} // namespace

bool VoxelSculptTool::RunSurfaceStroke(VolumeObject& v, int mode, const DynArray<PenPoint, 15>& points,
                                       const VoxelStrokeContext& c) {
    const bool plain = !c.Invert;
    const float dd = PenFrameState::DeepDegree;
    const comms::cVec3 none = comms::cVec3::Zero;
    if (const Distortion* d = FindDistortion(mode)) {
        if (c.Moved || !d->OnlyWhenMoved) v.ApplySurfaceDistortionSymm(c.CurrPos, c.PenRadius, 1.0f, d->Kind);
        return true;
    }
    switch (mode) {
        case 1: {
            // The surface is smoothed with a flat round pen, whatever the pen's shape and depth;
            // the frame step puts the pen values back.
            PenFrameState::DeepDegree = 0;
            SM::IgnoreBackFaces = false;
            if (VoxelFrameStepHooks::FirstRadialShape != nullptr)
                PenFrameState::CurrentShapePtr = VoxelFrameStepHooks::FirstRadialShape();
            v.SetSurfPlaneSymm(c.CurrPos, c.Radius, 0, none, PenFrameState::SmoothDegree);
            return true;
        }
        case 41:
            if (c.Moved) v.ShrinkSurfaceSymm(c.CurrPos, c.PenRadius, c.PrevPos, c.PenRadius, 1.0f);
            return true;
        case 42:
            if (c.Moved) v.MoveSurfaceSymm(c.PrevPos, c.PenRadius, (c.CurrPos - c.PrevPos) * (dd * 0.5f), true);
            return true;
        case 43:
            if (!c.Moved) return true;
            vo_FlSm = FlattenSoftness;
            v.SetSurfPlaneSymm(c.CurrPos, c.Radius, 0, none, 0);
            return true;
        case 44:
            if (!c.Moved) return true;
            vo_SigDisp = 0;
            vo_FlSm = FlattenSoftness2;
            if (plain) {
                v.SetSurfPlaneSymm(c.CurrPos - c.Normal * (0.1f * dd), c.Radius, 0, none, 0);
            } else {
                vo_SigDisp = static_cast<float>(0.2 * static_cast<double>(dd) * static_cast<double>(SM::Pressure));
                v.SetSurfPlaneSymm(c.CurrPos - c.Normal * (0.2f * dd), c.Radius, 0, none, 0);
            }
            return true;
        case 46:
            v.FillSign = plain ? 1 : -1;
            v.SetSurfPlaneSymm(c.CurrPos, c.Radius, 0, none, PenFrameState::SmoothDegree);
            v.FillSign = 0;
            return true;
        case 51:
            for (int k = 1; k < points.NValues; ++k)
                v.MarkFreezeInSurfModeSymm(points[k].Pos, points[k].R, c.Invert, 2 * dd, AsAirbrush);
            return true;
        default:
            return false;
    }
}
