/// `SplineBox`: a set of linked 3D curves (the voxel tool's curve, text and spline-stroke sets).
/// The curve editing itself is not built yet: a box holds no curves, and its stored record is
/// empty.
#pragma once

#include "framework/core/cVec2.h"

class BinStream;

/// What `SplineBox::Pick` found: a control point, or a segment with its two ends (the nearer
/// one second).
struct CurvPickResult {
    bool Segment = false;
    int Point = -1, Point2 = -1;
};

class SplineBox {
public:
    /// The right-button operation in progress (its handler started one), 0 none.
    int RmbScaling = 0;
    /// The current curve, the current control point and the far end of a grabbed segment; -1 none.
    int CurCurve = -1, CurPoint = -1, SecondPoint = -1;
    /// 0 idle, 1 a point is grabbed, 2 a branch is being extruded, 3 grabbed for deselection.
    int DragState = 0;
    /// Mouse position where the drag began.
    comms::cVec2 DownMouse = comms::cVec2(0, 0);
    /// New curves are drawn as jagged lines.
    bool JaggedLine = false;

    /// The control point or segment under a screen point, skipping `exclude` (-1 searches all
    /// curves); true on a hit.
    bool Pick(CurvPickResult& result, comms::cVec2 mouse, int exclude);
    /// Writes the whole curve set (the record a "*.curves" file holds); nothing while a box
    /// holds no curves.
    void Store(BinStream* stream);
    /// Reads what `Store` wrote; true when the record was whole.
    bool Restore(BinStream* stream);
    /// Removes every curve and point.
    void Clear();
    /// The model file whose section the curves sweep; the stand-in keeps no mesh.
    void SetMesh(const char* path);
};
