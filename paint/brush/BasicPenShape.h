/// `BasicPenShape`: the base of the pen shapes (alphas) and strips the pen draws with.
/// Stand-in until the pen shapes land: a shape with the frame-step members and no profile.
#pragma once

#include "ui/tools/PenFrameState.h"

class BasicPenShape : public PenShapeFrameState {
public:
    /// Leaves the shape; the pen calls it before another shape or preset is chosen.
    virtual void DeActivate() {}
};
