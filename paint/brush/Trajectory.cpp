#include "paint/brush/Trajectory.h"

TrajectoryMaster TMaster;

void TrajectoryMaster::Clear() {
    Points.SetCount(0);
    NewPoints.SetCount(0);
    PointsCreated = false;
}

bool TrajectoryMaster::PointIn(const comms::cVec3& p) const {
    for (int i = 0; i < Points.Count(); ++i)
        if (Points[i].R2 > comms::cVec3::DistanceSq(p, Points[i].Pos)) return true;
    return false;
}
