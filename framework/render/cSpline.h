/// `comms::cSpline`, the reflected Bezier spline object that the class explorer creates and edits:
/// nodes placed by a transform, drawn as a dotted curve with node handles while the transform
/// shows a manipulator, re-centred or resampled by its buttons. The curve geometry (segments,
/// lengths, places) is `comms::cSplineGeometry`, refilled from the nodes by `FillCache`.
#pragma once

#include "framework/classes/cClassList.h"
#include "framework/classes/cTransform.h"
#include "framework/core/cSplineGeometry.h"
#include "framework/render/cSpline_Node.h"
#include "framework/render/cWidget.h"

namespace comms {

/// A neighbour index of point `i` among `n`: `i` inside the range; before the start n - 2 when
/// closed, else 0; past the end 1 when closed, else n - 1. A closed wrap that would leave the
/// range (fewer than three points) falls back to the open rule; 0 when n is 0 or less.
int ReIndex(int i, int n, bool closed);

class cSpline : public cClass, public cWidget {
public:
    cTransform Transform;
    cClassList<cSpline_Node> Nodes;
    bool Closed = false;
    int SetUniformSampledNodeCount = 0;
    /// The spline's id on widget layer 0; -1 when it is not placed.
    int WidgetID = -1;
    /// The segment cache and bounds, built from `Nodes` by `FillCache`.
    cSplineGeometry Geometry;

    void CustomCtor() override;
    void CustomDtor() override;
    /// "Spline", or "<one-based index>. Spline" inside a list of splines.
    cStr ToString() override;
    /// Places or removes the spline on the widget layer, keeps the node gizmos and gives them the
    /// current matrix.
    void OnProcess() override;
    /// Draws the node handles and the curve as red dots about one unit apart.
    void OnRender() override;

    /// Scale, then rotation, then translation of the transform, for row vectors.
    cMat4 GetMatrix() const;
    /// Gives the matrix and its inverse (the identity when it has none) to every node gizmo.
    void UpdateParent();
    /// Copies the nodes into the geometry and rebuilds its segments and bounds.
    void FillCache();
    /// Replaces the nodes by a smooth spline through the `n` points (none for null or n <= 0).
    void SetFromPoints(const cVec3* points, int n);
    /// Bakes the transform into the nodes and moves the translation to the centre of the
    /// transformed end points; world positions stay.
    void CenterTransform();
    /// After a Yes to the confirmation, resamples the curve with `SetUniformSampledNodeCount`
    /// (at least 3) nodes evenly spaced by length; nothing with fewer than two nodes.
    void SetUniformSampled();

    COMMS_CLASS(cSpline) { RegisterMemberTable(); }

private:
    void RegisterMemberTable();
};

} // namespace comms
