/// `TopoSymmTool`: the topological symmetry's face correspondence and the layer transfer across
/// it. Until the tool itself is built it holds no correspondence, and its transfer only logs
/// that it is not available yet.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class TopoSymmTool {
public:
    /// Matched face pairs: element i of `Order1` (the red side) is the counterpart of element i
    /// of `Order2` (the blue side). Empty while no symmetry is set up.
    static inline DynArray<int, 15> Order1, Order2;

    /// Carries the current layer across the symmetry: side 0 takes the red faces as sources,
    /// side 1 the blue ones; `flag` is not used; with `oneWay` false the halves are exchanged.
    static void Operate(int side, int flag, bool oneWay);
    /// Mirrors the current layer: `Operate(0, 1, false)`.
    static void FlipLayer();
};
