/// `SplineBox`: a set of linked 3D curves (the voxel tool's curve, text and spline-stroke sets):
/// shared points, the curves made of records of them, and the editing state of the box. The
/// sweep of the curves into tubes and their stored record are not built yet.
#pragma once

#include "MC/curves/SplineCurve.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <vector>

class BinStream;
class VolumeObject;

/// What `SplineBox::Pick` found: a control point, or a segment with its two ends (the nearer
/// one second).
struct CurvPickResult {
    bool Segment = false;
    int Point = -1, Point2 = -1;
};

/// A point shared by the curves: its position, its radii and the number of records of it.
struct SplinePoint {
    comms::cVec3 Pos = comms::cVec3::Zero;
    comms::cVec3 Size = comms::cVec3::Zero;
    int UseCount = 0;
};

class SplineBox {
public:
    std::vector<SplinePoint> Points;
    std::vector<SplineCurve> Curves;
    /// The right-button operation in progress (its handler started one), 0 none.
    int RmbScaling = 0;
    /// The current curve, the current control point and the far end of a grabbed segment; -1 none.
    int CurCurve = -1, CurPoint = -1, SecondPoint = -1;
    /// 0 idle, 1 a point is grabbed, 2 a branch is being extruded, 3 grabbed for deselection.
    int DragState = 0;
    /// Mouse position where the drag began, and the grabbed point's position then.
    comms::cVec2 DownMouse = comms::cVec2(0, 0);
    comms::cVec3 DragStart = comms::cVec3::Zero;
    /// The radius drag of the left button: on, the scaling so far, the mouse where it began and
    /// the screen distance from there to the current point.
    bool RadiusScaling = false;
    float AccumScaling = 0;
    comms::cVec2 ScaleMouse = comms::cVec2(0, 0);
    float ScaleRefDistance = 1;
    /// The profile new curves get, and the profile of the box.
    int DefaultProfile = 0, Profile = 0;
    /// Strokes make a single segment.
    bool SingleSegment = false;
    /// New curves are drawn as jagged lines.
    bool JaggedLine = false;
    /// Points closer than this to the curve's last point are not added.
    float MinSpacing = 0;
    /// Read and cleared by `ToBody`: each tube is rebuilt before it is merged.
    bool RebuildBeforeMerge = false;
    /// Set by `Update`, cleared by a full-detail sweep.
    bool CoarseSweep = false;

    /// The control point or segment under a screen point, skipping `exclude` (-1 searches all
    /// curves); true on a hit.
    bool Pick(CurvPickResult& result, comms::cVec2 mouse, int exclude);
    /// Adds a point of the given radius where the cursor meets the scene (on the surface normal
    /// `normal` when given) to the current curve.
    void AddScreenPoint(float radius, bool freeSpace, comms::cVec3* normal);
    /// Adds the world point `point` with radii (radius, radius, depth) to the current curve,
    /// starting a curve when none is current; nothing when it lies closer than `MinSpacing` to
    /// the curve's last point.
    void AddScreenPoint2(comms::cVec3 point, float radius, float depth, comms::cVec3 normal);
    /// Appends an empty curve of the default profile and makes it current; returns its index.
    int AddCurve();
    /// Appends a shared point used by no curve yet; returns its index.
    int AddPoint(comms::cVec3 pos, comms::cVec3 size);
    /// The right button on the current point: starts its radius drag.
    void OnRmb();
    /// Stamps the brush along the curves into the volume.
    void RunBrush(VolumeObject* volume, float spacing, float rotate, float posJitter, float rotJitter,
                  float radiusJitter, float depthJitter, bool invert);
    /// Each curve's tube becomes volume: added, or subtracted with `subtract`.
    void ToBody(VolumeObject* volume, bool subtract);
    /// Removes the last record of the current curve, and the point when no curve uses it any more.
    void DelLastPoint();
    /// Removes every record of the shared point (those curves marked changed), then the points no
    /// curve uses; out of range is ignored.
    void DelPoint(int point);
    /// The per-frame processing of the box.
    void Update();
    /// Writes the whole curve set (the record a "*.curves" file holds); nothing yet.
    void Store(BinStream* stream);
    /// Reads what `Store` wrote; true when the record was whole.
    bool Restore(BinStream* stream);
    /// Removes every curve and point.
    void Clear();
    /// The model file whose section the curves sweep; the stand-in keeps no mesh.
    void SetMesh(const char* path);

private:
    /// Drops the points that no curve uses and renumbers the records and the point indices.
    void RemoveUnusedPoints();
};
