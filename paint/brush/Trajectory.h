/// `TrajectoryPoint`, one point of a stroke step, and `TrajectoryMaster`, which turns one step
/// of pen movement into evenly spaced stroke points and answers how strongly the stroke covers
/// a point of space; its one instance is `TMaster`. Positions and vectors are in world space
/// for paint strokes and in the current volume's space for voxel strokes. `Create`, `Clear`
/// and `ApplySymm` run on the main thread; the queries only read and may run in parallel.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

class BasicPenShape;
struct AABoundBox;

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

/// Result of `GetPlaneW`.
struct tmPlaneParam {
    comms::cVec3 Point = comms::cVec3::Zero;
    comms::cVec3 Normal = comms::cVec3::Zero;
    float Coverage = 0;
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

    /// Builds the points of the current stroke step (from `SurfaceModificatorState::PrevPos` to
    /// `CurrPos`), spaced `Step` radii apart unless the shape has its own spacing; the phase
    /// carries over in `SurfaceModificatorState::StartSp`. `InSurface`: a paint pass (no volume
    /// transform); `Publish`: copy them into `Points`; `ForceEnd`: one point at the end of a
    /// step that made none.
    void Create(bool InSurface, bool Publish, float Step, bool ForceEnd);
    /// Empties both point lists, keeping their storage, and clears `PointsCreated`.
    void Clear();
    /// True when p lies within the radius of some point of `Points`.
    bool PointIn(const comms::cVec3& p) const;
    /// True when some point's sphere reaches within the box's half diagonal of its centre.
    bool IntersectsWith(const AABoundBox& box) const;
    /// Mirrors `Points` by `SurfaceModificatorState::SymmMul` about `GeneralPen::SymmCenter`.
    void ApplySymm();

    // Stroke queries for one point p of space (see TrajectoryQueries.cpp). In-out arguments
    // start from the caller's values; an empty trajectory leaves them as they are.
    float GetDispScalar(const comms::cVec3& p, float s) const;
    comms::cVec3 GetDisp(const comms::cVec3& p, comms::cVec3 v) const;
    comms::cVec3 GetDispA(const comms::cVec3& p) const;
    comms::cVec3 GetDispVoxA(const comms::cVec3& p) const;
    float GetDispScalarSharp(const comms::cVec3& p) const;
    comms::cVec3 GetDispSharp(const comms::cVec3& p) const;
    comms::cVec3 GetDispSharpVox(const comms::cVec3& p) const;
    comms::cVec3 GetDispSharp2(const comms::cVec3& p, comms::cVec3 v) const;
    void GetPlane(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) const;
    void GetPlaneW(const comms::cVec3& p, tmPlaneParam& out, comms::cVec3& n) const;
    void GetClay(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) const;
    void GetClayTube(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) const;
    void GetClayClaw(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) const;
    void GetClayMud(const comms::cVec3& p, comms::cVec4& plane, comms::cVec3& n, float c) const;
    /// Additive paint channels (colour, material) of the points.
    void GetA(const comms::cVec3& p, comms::cVec4& color, comms::cVec4& material) const;
    /// The paint channels of the stroke: points, or segments with a sharp-shape tool.
    void Get(const comms::cVec3& p, comms::cVec4& color, comms::cVec4& material) const;
};

extern TrajectoryMaster TMaster;
/// The stroke colour latched for `KeepColorAlongStroke`; alpha 0 means not latched yet.
extern comms::cVec4 fcolor0;
/// Pattern thumbnails drawn in this frame; the application frame resets it to 0.
extern int ntot;
