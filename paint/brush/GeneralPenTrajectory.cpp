// The points of a stroke step as the voxel sculpt tool takes them, from a trajectory of their own.
#include "paint/brush/GeneralPen.h"

#include "paint/brush/Trajectory.h"

void GeneralPen::ConstructTrajectory(DynArray<PenPoint, 15>& out, bool inSurface) {
    TrajectoryMaster local;
    local.Create(inSurface, true, 0.33f, true);
    for (int i = 0; i < local.NewPoints.Count(); ++i) {
        const TrajectoryPoint& q = local.NewPoints[i];
        PenPoint p;
        p.Pos = q.Pos;
        p.N = q.N;
        p.R = q.R;
        p.Pressure = q.Pressure;
        out.Add(p);
    }
}
