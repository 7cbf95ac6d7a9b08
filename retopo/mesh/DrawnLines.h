/// `DrawnLines`: the curves the user draws on the reference surface in the retopology tool's
/// stroke mode, each a `OneDrawnStroke` with its sampled polyline and, once it has them, the
/// knots the polyline is rebuilt from; drawn, edited, sliced from the surface, turned into
/// faces of a `ClusteredMesh` and stored as the "DRLN" record.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cVec3.h"

class BinStream;
class ClusteredMesh;
struct AABoundBox;
namespace comms {
class cVec2;
}

/// One sample of a curve; `Dir` points into the surface (not necessarily of unit length).
struct OneDrawnPoint {
    comms::cVec3 Pos;
    comms::cVec3 Dir;
};

struct StrokeKnot {
    comms::cVec3 Pos;
    comms::cVec3 Dir;
    /// Nonzero: the curve has a corner here.
    unsigned char Corner;
};

class OneDrawnStroke : public BaseClass {
public:
    unsigned int StartVert = 0xFFFFFFFFu;
    unsigned int EndVert = 0xFFFFFFFFu;
    DynArray<OneDrawnPoint, 15> Points;
    DynArray<StrokeKnot, 15> Knots;
    /// `Points` is rebuilt from `Knots` at every `Update`, also without snapping.
    bool FollowKnots = false;
    /// A loop: its last point (and knot) repeats its first.
    bool Closed = false;
    /// New points and knots go before the first one.
    bool GrowAtStart = false;
    bool HasKnots = false;
    bool Finished = false;

    REFLECTED_CLASS(OneDrawnStroke) {}

    /// The point at the fraction t of the polyline's length; the origin looking along +z for
    /// a curve without samples.
    OneDrawnPoint GetValue(float t);
    /// The fraction of the length at the sample nearest p (0 without samples).
    float GetNeatestT(comms::cVec3 p);
    /// Turns a freehand curve of at least 6 samples into knots on the surface.
    void ToSpline(float density);
    /// Rebuilds `Points` from `Knots`, projecting them onto the surface when snap is set.
    void Update(bool snap);
    /// One smoothing pass over the knots (or, without knots, the samples).
    void Smooth();
};

class DrawnLines {
public:
    bool Idle = true;
    ClassArray<OneDrawnStroke> Strokes;
    int HoverStroke = -1;
    int HoverKnot = -1;
    int DragStroke = -1;
    int CurStroke = -1;
    int DragKnot = -1;
    bool Dragging = false;

    // The set and its record.
    void Smooth();
    /// Deletes every curve; the other members keep their values.
    void Clear();
    void Store(BinStream* stream);
    /// Replaces the curves by those of the record. Another tag or a stroke count below 1 leaves
    /// the set empty (true); a damaged record (cut short, a count beyond the bytes left) returns
    /// false and leaves the curves as they were.
    bool Restore(BinStream* stream);

    // Drawing and editing; p is the surface point under the cursor, vert a mesh vertex or -1.
    void AddPoint(comms::cVec3 p, unsigned int vert);
    void SetLastPoint(comms::cVec3 p, unsigned int vert);
    void EndStroke();
    void TryToContinueStroke(comms::cVec3 p);
    /// Joins the curve being drawn to another curve whose end lies near p; true when joined.
    bool TryToEndStroke(comms::cVec3 p);
    /// Opens a closed curve (false) or splits an open one (true) at the hovered knot.
    bool TryToBreakStroke();
    void OnDrag();
    void OnUp();
    void DelCurStroke();
    /// Draws the curves, their knots and the mesh vertices they are tied to (mesh may be null).
    void Draw(ClusteredMesh* mesh);

    // Slices and faces.
    /// Cuts the paint mesh and the visible volumes with the plane through the eye and the
    /// screen segment (pixels) and appends the cuts as finished curves.
    void AddSlice(float x1, float y1, float x2, float y2);
    /// Turns the net of curves into faces of the mesh; the curves are not changed.
    void ApplyToMesh(ClusteredMesh* mesh);

    /// The curve being drawn (the last one), or null.
    OneDrawnStroke* Last() { return Strokes.NValues > 0 ? Strokes[Strokes.NValues - 1] : nullptr; }
    /// Deletes curve i and closes the gap.
    void DeleteStroke(int i);
    /// Appends a curve owned by the set.
    void Append(OneDrawnStroke* stroke);
};

/// Whether the line through the two screen points separates the screen images of the box's
/// corners, the box grown by 1 on every side.
bool ABIntersect(AABoundBox& box, float x1, float y1, float x2, float y2);
/// Keeps only the dominant axis of p's offset from the slice start (the vertical one on a tie).
void CorrectSlice(comms::cVec2& p);
