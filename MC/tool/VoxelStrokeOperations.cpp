// One frame of a stroke in the density modes of the voxel tool: which edit of the sculpt engine
// runs with which points, directions, radii and factors, and the merge mode's frame.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/tool/RawMeshMerge.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

using S = VoxelSculptToolState;
using SM = SurfaceModificatorState;
using Points = DynArray<PenPoint, 15>;

// The factor of each end of a segment edit: the pen depth times the point's pressure.
float Depth(const PenPoint& p, float scale = 1) { return scale * PenFrameState::DeepDegree * p.Pressure; }

// The smoothing modes use the pen depth as their strength, at most full strength.
void SmoothWithPenDepth() { PenFrameState::SmoothDegree = std::min(PenFrameState::DeepDegree, 1.0f); }

// Neither a selection shape is being drawn nor is the stroke step skipped.
bool DrawsStroke() { return PenFrameState::SelectionMode == 0; }
bool DrawsUnskippedStroke() { return DrawsStroke() && !SM::SkipAction; }

// The grow of the extrusion and airbrush modes: one call along the trajectory from its start,
// or the frame's points pairwise with `scale` on the depth.
void GrowAlong(VolumeObject& v, const Points& points, const VoxelStrokeContext& c, bool trajectory, float scale,
               bool useTemp) {
    const float dd = PenFrameState::DeepDegree;
    if (trajectory) {
        comms::cVec3 start = c.CurrPos;
        if (VoxelFrameStepHooks::TrajectoryStart != nullptr) VoxelFrameStepHooks::TrajectoryStart(start);
        v.GrowSurfaceSymm(start, -c.Normal, dd, c.CurrPos, -c.Normal, dd, c.PenRadius, c.PenRadius, c.Invert, true,
                          useTemp);
        return;
    }
    for (int k = 1; k < points.NValues; ++k) {
        const PenPoint& a = points[k];
        const PenPoint& b = points[k - 1];
        v.GrowSurfaceSymm(a.Pos, -a.N, Depth(a, scale), b.Pos, -b.N, Depth(b, scale), a.R, b.R, c.Invert, true, useTemp);
    }
}

// The two capsule ends of the sphere and copy modes, lifted along their normals by the
// extrusion option with the previous pressure.
void SphereEnds(const VoxelStrokeContext& c, comms::cVec3& a, comms::cVec3& b) {
    const float e1 = c.PrevPressure * c.PrevRadius * S::SphereExtrusion;
    const float e2 = c.PrevPressure * c.Radius * S::SphereExtrusion;
    a = c.PrevPos + c.PrevNormal * e1;
    b = c.CurrPos + c.Normal * e2;
}

} // namespace

void VoxelSculptTool::RunStrokeOperation(int mode, const Points& points, const VoxelStrokeContext& context) {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    if (!RunVoxelStroke(*v, mode, points, context)) RunSurfaceStroke(*v, mode, points, context);
}

bool VoxelSculptTool::RunVoxelStroke(VolumeObject& v, int mode, const Points& points, const VoxelStrokeContext& c) {
    const bool subtract = c.Invert;
    const bool plain = !subtract;
    const int n = points.NValues;
    switch (mode) {
        case 0:  // grow; the carried-over first point was grown in the previous frame
            if (!c.Moved) return true;
            SmoothWithPenDepth();
            for (int k = 1; k < n; ++k)
                v.PerformSmoothingSymm(points[k].Pos, points[k].R, points[k].Pressure * (plain ? -GrowPower : ThawPower), 0);
            return true;
        case 1:
            if (v.SurfMode) return false;
            if (VoxelExtension::Current != nullptr && VoxelExtension::Current->PresentInSurfaceTools()) return true;
            EnsureFinishedPVB();
            v.PerformSmoothingSymm(c.CurrPos, c.Radius, 0, 0);
            return true;
        case 2:
            SmoothWithPenDepth();
            v.PerformSmoothingSymm(c.CurrPos, c.Radius, 0, plain ? 1 : -1);
            return true;
        case 3:  // clay: the segments, then every point smoothed, the carried-over one included
            if (n < 2) return true;
            for (int k = 1; k < n; ++k) {
                const PenPoint& a = points[k - 1];
                const PenPoint& b = points[k];
                v.GrowSurfaceSymm(a.Pos, -a.N, Depth(a), b.Pos, -b.N, Depth(b), a.R, b.R, subtract, false, false);
            }
            for (int k = 0; k < n; ++k) v.PerformSmoothingSymm(points[k].Pos, points[k].R, 0, 0);
            return true;
        case 4:
        case 9:
            if (!DrawsUnskippedStroke()) return true;
            for (int k = 1; k < n; ++k) {
                const PenPoint& a = points[k];
                const PenPoint& b = points[k - 1];
                v.CreateSegmentSymm(a.Pos, -a.N, Depth(a), b.Pos, -b.N, Depth(b), a.R, b.R, 0, subtract, DoubleSided,
                                    false);
            }
            return true;
        case 5:
        case 6: {
            if (!c.Moved) return true;
            const bool trajectory = m_VoxelSculptTool.SupportStrokeAirbrush();
            // The alpha grow's point loop alone runs without the limitation; the build keeps it
            // as it finds it.
            const bool unlimited = mode == 5 && !trajectory;
            if (unlimited) gpv_Limitation = false;
            GrowAlong(v, points, c, trajectory, 0.1f, true);
            if (unlimited) gpv_Limitation = true;
            return true;
        }
        case 7:
            GrowAlong(v, points, c, m_VoxelSculptTool.SupportStrokeExtrusion(), 1.0f, false);
            return true;
        case 8: {
            if (!DrawsStroke()) return true;
            comms::cVec3 a, b;
            SphereEnds(c, a, b);
            v.CreateSphereSegmentSymm(a, b, c.PrevRadius, c.Radius, subtract ? 1 : 0, false);
            return true;
        }
        case 10: {
            if (!DrawsUnskippedStroke()) return true;
            const comms::cVec3 d = -vo_FirstDir;
            const comms::cVec3 o = d * (plain ? 2.0f : -2.0f);
            for (int k = 1; k < n; ++k) {
                const PenPoint& a = points[k];
                const PenPoint& b = points[k - 1];
                v.CreateSegmentSymm(a.Pos + o, d, Depth(a), b.Pos + o, d, Depth(b), a.R, b.R, 0, plain, false, true);
            }
            return true;
        }
        case 11:
            if (!c.Moved) return true;
            v.ApplyPlaneSymm(c.CurrPos, -c.Normal, c.PenRadius, 0);
            if (SoftScrape) {
                const bool accurate = AccurateSmoothing;
                AccurateSmoothing = true;
                v.PerformSmoothingSymm(c.CurrPos, c.PenRadius, 0, 0);
                AccurateSmoothing = accurate;
            }
            return true;
        case 12:
            if (!c.Moved) return true;
            v.PerformPinchVoxSymm(c.CurrPos, c.Radius, c.Normal, c.CurrPos, c.Radius, c.Normal,
                                  (plain ? -PinchPower : PinchPower) * SM::Pressure, comms::cVec3::Zero);
            return true;
        case 13:
            if (!c.Moved) return true;
            v.PerformPinchVoxSymm(c.CurrPos, c.Radius, c.Normal, c.CurrPos, c.Radius, c.Normal, 0,
                                  (c.PrevPos - c.CurrPos) * (FollowDegree * SM::Pressure));
            return true;
        case 17: {
            if (v.SurfMode) return false;
            comms::cVec3 s = vo_StartDragPoint;
            v.TransformPtInv(s);
            v.MoveSurfaceSymm(s, c.PenRadius, c.CurrPos - s, false);
            return true;
        }
        case 18:
            if (!DrawsStroke()) return true;
            v.TransferSphereSegmentSymm(plain, c.PrevPos + c.PrevNormal * (c.PrevRadius * (1 - c.PrevPressure)),
                                        c.CurrPos + c.Normal * (c.Radius * (1 - c.Pressure)), c.PrevRadius, c.Radius);
            return true;
        case 19:
            v.HideInRadiusSymm(c.CurrPos, c.PenRadius, plain);
            DropHideMode = true;
            return true;
        case 20: {
            if (!DrawsStroke()) return true;
            comms::cVec3 a, b;
            SphereEnds(c, a, b);
            v.CopySphereSegmentSymm(a, b, c.PrevRadius, c.Radius, subtract);
            return true;
        }
        case 30:
            if (TransformMode == 0 && CurrRawMesh != nullptr) MergeCurrRawMesh(v, !subtract ? 0 : (_SHIFT() ? 2 : 1));
            return true;
        default:
            return false;
    }
}
