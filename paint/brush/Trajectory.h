/// `TrajectoryPoint`, one point of a stroke step, and `TrajectoryMaster`, the points of the
/// current step, with its one instance `TMaster`. Positions and vectors are in world space for
/// paint strokes and in the current volume's space for voxel strokes.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

class BasicPenShape;

struct TrajectoryPoint {
    float R2 = 0;             // R squared
    float R = 0;              // radius
    float Pressure = 0;
    float SpotPos = 0;        // place along the stroke in spacing units
    float StrokeLen = 0;      // distance along the stroke in radii
    float DepthFactor = 1;
    float OpacityFactor = 1;
    float Taper = 0;          // relative radius change per unit of stroke length, -0.1 .. 0.1
    float Order = 0;          // sample of the step that made the point / 10000
    comms::cVec4 Color = comms::cVec4(0, 0, 0, 1);
    comms::cVec3 Pos = comms::cVec3::Zero;
    comms::cVec3 N = comms::cVec3::Zero;     // unit surface normal
    comms::cVec3 PenX = comms::cVec3::Zero;  // in-plane axes of the rotated pen
    comms::cVec3 PenY = comms::cVec3::Zero;
    comms::cVec3 Dir = comms::cVec3::Zero;   // unit stroke direction
    comms::cVec3 Side = comms::cVec3::Zero;  // across the stroke
    BasicPenShape* Shape = nullptr;          // not owned
};

class TrajectoryMaster {
public:
    /// Aspect of the current strip shape, 1 without one.
    float Aspect = 1;
    /// The points the last step built.
    comms::cList<TrajectoryPoint> NewPoints;
    /// The points the stroke queries and the voxel and surface edits read.
    comms::cList<TrajectoryPoint> Points;
    bool SelectionActive = false;
    bool PointsCreated = false;
    bool SharpShape = false;

    /// Empties both point lists, keeping their storage, and clears `PointsCreated`.
    void Clear();
    /// True when p lies within the radius of some point of `Points`.
    bool PointIn(const comms::cVec3& p) const;
};

extern TrajectoryMaster TMaster;
