/// `SurfaceModificator`: applies a per-point routine to the points of the paint mesh under the
/// pen or inside a screen selection, and `SmoothMod`, the smoothing step under the pen.
/// Stand-in until the surface modificator lands: no points are collected, so the routines
/// are applied to nothing and nothing is smoothed.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/Rct.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/ModificatorState.h"

class SurfaceModificator : public SurfaceModificatorState {
public:
    /// Applies the routine (its texel twin on faces with a per-texel store) to the points under
    /// the pen; with `undo` the touched faces are saved to the stroke's undo first.
    static void ApplyModFunfcion(fnModPoint fn, bool undo, bool simplified);
    /// The same for the points that `CreateRectPick` collected.
    static void ApplyModFunfcionInRect(fnModPoint fn, Rct r, float border, bool undo);
    /// Collects the points inside the screen rectangle or the current lasso.
    static void CreateRectPick(Rct r);
    /// Collects the faces under the pen for the current (possibly mirrored) projection into
    /// `NearFaces`.
    static void CreateVertList();

    /// The faces within `Radius` of the pick, as the last `CreateVertList` found them.
    static inline DynArray<int, 15> NearFaces;
};

class SmoothModificator {
public:
    /// One smoothing step under the pen.
    void Apply();
};

extern SmoothModificator SmoothMod;
