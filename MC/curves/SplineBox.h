/// `SplineBox`: a set of linked 3D curves (the voxel tool's curve, text and spline-stroke sets):
/// shared points, the curves made of records of them, the editing state of the box and its
/// stored record (the "*.curves" files), the edits of points and branches, symmetry, and the
/// sweep of the curves into tubes merged into a volume.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "MC/curves/SplineCurve.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <string>
#include <vector>

class BinStream;
class VolumeObject;
namespace comms {
class cMat4;
}

/// What `SplineBox::Pick` found: a control point, or a segment with its two ends (the nearer
/// one second).
struct CurvPickResult {
    bool Segment = false;
    int Point = -1, Point2 = -1;
};

/// A point shared by the curves: its position, its radii, the number of records of it and its
/// valid byte (1 for every point made, carried through the stored record).
struct SplineBoxPoint {
    comms::cVec3 Pos = comms::cVec3::Zero;
    comms::cVec3 Size = comms::cVec3::Zero;
    int UseCount = 0;
    unsigned char Valid = 1;
};

/// Where `SplineBox::CheckInsertPossibility` would insert a point, and with which radius.
struct SplineInsertInfo {
    comms::cVec3 Pos = comms::cVec3::Zero;
    /// The first radius of `Size`, the radii interpolated between the segment's two points.
    float Radius = 0;
    comms::cVec3 Size = comms::cVec3::Zero;
    /// The curve, and the record after which the new one goes.
    int Curve = -1, At = -1;
    /// The global parameter of the point on the curve's path, and its distance from the pick ray.
    float Param = 0, Distance = 0;
    /// The new record: no up or tangent, angles and scale interpolated.
    SplinePointAtrib Atrib;
};

/// A branch of the curve network that moves as one piece: the shared points that move, the
/// grabbed one and the one that stays fixed. A reflected class that registers no members.
class DepLink : public BaseClass {
public:
    REFLECTION_NAME(DepLink)
    REFLECTION_STORAGE(DepLink)
    float Weight = 0;
    int AnchorPoint = -1, StartPoint = -1;
    std::vector<int> BranchPoints;
};

/// The path of a profile mesh named in a stored set: its file name in the curve profile library
/// (`SplineBoxHooks::SplinesFolder`), never a path of the set's choosing; empty without a library
/// or a usable file name.
std::string StoredProfilePath(const std::string& name);
/// The world point under the screen position at the depth of `point` (on the plane through it
/// facing the camera); `point` itself when the ray does not meet that plane.
comms::cVec3 GetScreenPointPos(comms::cVec3 point, float x, float y);
/// Clears the visited marks that a branch walk and a branch transform leave on the points.
void ClearSpTempFields();
/// Replaces a world point by its mirror image in the symmetry plane; false, unchanged, when no
/// symmetry is on, and false when the point lies on the plane.
bool MirrorPoint(comms::cVec3& point);

class SplineBox {
public:
    /// The magic words of the three versions of the stored record; `Store` writes version 3.
    static constexpr unsigned kMagicV1 = 0xC00D0001, kMagicV2 = 0xC00D0002, kMagicV3 = 0xC00D0003;
    /// Names in the stored record are at most this long, their terminating zero included.
    static constexpr unsigned kMaxStoredName = 512;
    /// The most shared points a set holds: records name them in 16 bits.
    static constexpr size_t kMaxPoints = 65536;

    /// The points the curves share; records name them by index.
    std::vector<SplineBoxPoint> SharedPoints;
    std::vector<SplineCurve> Curves;
    /// The right-button operation in progress (its handler started one), 0 none.
    int RmbScaling = 0;
    /// The current curve, the current control point and the far end of a grabbed segment; -1 none.
    int CurrCurve = -1, CurrPoint = -1, SecondPoint = -1;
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
    /// Build the tubes at reduced density: set by `Update`, cleared by `ToBody` and the export
    /// before they rebuild at full density.
    bool CoarseSweep = false;
    /// A profile mesh laid along a curve is flipped.
    bool FlipSpline = false;
    /// The profile mesh file new curves get; empty for none.
    std::string MeshName;

    /// The control point or segment under a screen point, skipping `exclude` (-1 searches all
    /// curves); true on a hit.
    bool Pick(CurvPickResult& result, comms::cVec2 mouse, int exclude);
    /// Adds a point of the given radius where the cursor meets the scene (on the surface normal
    /// `normal` when given) to the current curve.
    void AddScreenPoint(float radius, bool freeSpace, comms::cVec3* normal);
    /// Adds the world point `point` with radii (radius, radius, depth) to the current curve,
    /// starting a curve when none is current; nothing when it lies closer than `MinSpacing` to
    /// the curve's last point. The record keeps `normal` as its up direction and the curve
    /// becomes one whose points carry their own frames.
    void AddScreenPoint2(comms::cVec3 point, float radius, float depth, comms::cVec3 normal);
    /// Appends an empty curve of the default profile and makes it current; returns its index.
    int AddCurve();
    /// Appends a shared point used by no curve yet; returns its index, or -1 when the set holds
    /// the most points a record can name (65,536).
    int AddPoint(comms::cVec3 pos, comms::cVec3 size);
    /// The right button on the current point: starts its radius drag.
    void OnRmb();
    /// Stamps the current pen along every curve into the volume: `spacing` stamps per unit of
    /// thin length (0 none), turning along the path when `alongMotion` is above 0, with the
    /// jitters of position, rotation, radius and depth; `subtract` carves.
    void RunBrush(VolumeObject* volume, float spacing, float alongMotion, float posJitter, float rotJitter,
                  float radiusJitter, float depthJitter, bool subtract);
    /// Each curve's tube becomes volume: added, or subtracted with `subtract`.
    void ToBody(VolumeObject* volume, bool subtract);
    /// Removes the last record of the current curve, and the point when no curve uses it any more.
    void DelLastPoint();
    /// Removes every record of the shared point (those curves marked changed), then the points no
    /// curve uses; out of range is ignored.
    void DelPoint(int point);
    /// The per-frame step: the radius drag, then the coarse rebuild of the changed curves; the
    /// volume's redraw rectangle is widened by the old and new tubes and the points.
    void Update();
    /// The radius drag of the right button, once a frame.
    void Process();
    /// Writes the whole curve set (the record a "*.curves" file holds), in version 3.
    void Store(BinStream* stream);
    /// Reads a record of version 1, 2 or 3 and replaces the set by it. An unknown magic, a record
    /// cut short, a name longer than `kMaxStoredName` or an index outside the stored points
    /// leaves the set as it was and answers false.
    bool Restore(BinStream* stream);
    /// Removes every curve and point.
    void Clear();
    /// Makes `path` the profile mesh of new curves ("" for null); the current curve loses its
    /// profile mesh, is marked changed and, with a path, takes that mesh (null when it does not load).
    void SetMesh(const char* path);
    /// Marks every curve changed.
    void Invalidate();
    /// Deletes the curve (out of range is ignored), then the points no curve uses.
    void DelCurve(int curve);
    /// Appends a record of the shared point to the curve, with its own up direction when `up`
    /// is given; the point that is already last, or an index out of range, is refused (-1).
    /// Returns the record's index.
    int AddPointToCurve(int curve, int point, comms::cVec3* up);
    /// Moves the shared point and marks changed the curves using it; with `skipIfUnmoved` a
    /// position equal to the old one changes and marks nothing. Out of range is ignored.
    void SetPointPos(int point, comms::cVec3 pos, bool skipIfUnmoved);
    /// Moves every shared point of the curve by the matrix (row vectors), each once.
    void TransformCurve(int curve, const comms::cMat4& m);
    /// The records of the shared point in the curve (all with -1): with `reset` their angles back
    /// to zero, else `angle` added to their twist. Marks the curve changed; a curve out of range
    /// is ignored.
    void RotateSpline(int curve, int point, float angle, bool reset);
    /// Likewise for their scale: with `reset` back to (1, 1, 1), else multiplied by `factor`.
    void ScaleSpline(int curve, int point, float factor, bool reset);
    /// The record of `CurrPoint` in `CurrCurve`; null when either is not set or no record matches.
    SplinePointAtrib* GetCurrAtrib();
    /// With symmetry on and snapping chosen, projects p onto the symmetry plane when it lies on
    /// it or on its far side (the side facing away from the points); true when it projected.
    bool SnapPointToSymmPlane(comms::cVec3& p);
    /// Adds the mirrored copy of every curve that is not symmetric yet; nothing without symmetry.
    void ApplySymm();
    /// Appends to `list` the neighbours of the shared point along every curve (duplicates kept).
    void EnumLinks(int point, std::vector<int>& list);
    /// Walks the network from `point` away from `anchor`, adding what it reaches to the link.
    void ProcessDepLink(DepLink& link, int anchor, int point);
    /// The lighter of the two branches on either side of a point with exactly two neighbours;
    /// null otherwise. The caller owns it.
    DepLink* FindDependencies(int point);
    /// Moves the link's branch as one piece from the hand position `from` to `to`, pivoting on
    /// its anchor; the steps run as twist, rotate, move, scale, each when its flag is set.
    void TransformWholeBranch(DepLink* link, comms::cVec3 from, comms::cVec3 to, bool move, bool rotate, bool scale,
                              bool twist);
    /// The point of the curves' paths nearest to the pick ray under the mouse; true when it lies
    /// within the curve's radius there (under point picking, with nothing picked).
    bool CheckInsertPossibility(SplineInsertInfo& info, bool onlyCurrent);
    /// Where a click would add the next point: the surface under the mouse, else the mouse at the
    /// depth of the current (or last) point, snapped to the symmetry plane.
    comms::cVec3 GetNextFreePickPoint();
    /// Draws the tubes of every symmetry copy faintly through the sculpt, then lit (the current
    /// curve brighter), and with `withPoints` the shared points, the one under the mouse larger.
    void Render(bool withPoints);
    /// Draws the tubes of every symmetry copy once with the given shader.
    void Render2(int shader);
    /// The first record of the shared point, curve by curve: its scale's second component times
    /// the point's second radius; 0 when no record uses it.
    float GetRadius(int point) const;
    /// Drops the points that no curve uses and renumbers the records and the point indices.
    void RemoveUnusedPoints();

private:
    /// Calls `f` on the curve's records of the shared point (all with -1) and marks the curve
    /// changed; a curve out of range is ignored.
    template <class F> void ForRecords(int curve, int point, F f) {
        if (curve < 0 || static_cast<size_t>(curve) >= Curves.size()) return;
        SplineCurve& c = Curves[static_cast<size_t>(curve)];
        for (SplinePointAtrib& r : c.Refs)
            if (point == -1 || r.Index == point) f(r);
        c.Changed = true;
    }
    /// Attaches the shared point to the curve as a click does: at the front when the current
    /// point is the current curve's first, in a new branch curve when it lies inside it.
    void AttachPoint(int curve, int point, comms::cVec3* normal);
    /// Marks changed every curve that has a record of a point set in the visited marks.
    void MarkCurvesOfVisited();
};
