/// The pen state that the tool framework reads and writes: the selection outline (points,
/// rectangle, ellipse, mode), the tool-panel choice, the shift constraint and the last click
/// position. The pen class derives
/// from `PenSelectionState`, so `GeneralPen::SelPoints` and the other names reach this storage.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"

class BinStream;

/// One point of a selection outline.
struct OneSelPoint {
    OneSelPoint();
    float x, y;        // viewer pixels
    float sx, sy, sz;  // a point on the model in world space
    bool OnSurface;    // glued to the model: x, y follow sx, sy, sz every frame
    bool Sharp;
    bool BSpline;
    bool LastPoint;    // the last point of a contour: no line joins it to the next one
};

struct PenSelectionState {
    /// 0 none, 1 rectangle, 2 polygon, 3 lasso, 4 ellipse, 5 spline; other values act as 0.
    static inline int SelectionMode = 0;
    static DynArray<OneSelPoint, 15> SelPoints;
    static inline bool HaveRectSelection = false;
    static inline Rct RectSelection = {0, 0, 0, 0};
    static inline float Center[2] = {0, 0};
    static inline float RadiusX = 0, RadiusY = 0;
    static inline float BasicFarPlane = 30, FarPlaneLimit = 30;
    static inline bool BSpilnes = false;
    /// The tool-panel position of the active tool.
    static inline int PenOpType = 0;
    /// 0 draws the full paint mesh, otherwise a low-polygon view (1 with its flag set).
    static inline int ViewLoPoly = 0;
    /// 1 on, -1 off, 0 undecided.
    static inline int ShiftConstraintMode = 0;
    /// The last left press in viewer pixels, y counted from the bottom.
    static inline float LastClickPos[2] = {0, 0};

    /// The control points as outline text (XML of a `SplineGrabber`, no terminating zero).
    static void StoreSelPts(BinStream& stream);
    /// Replaces the control points by those of an outline text read to the stream's end; a
    /// text that cannot be parsed gives no points.
    static void RestoreSelPts(BinStream& stream);
};
