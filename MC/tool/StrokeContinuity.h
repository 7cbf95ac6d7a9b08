/// `StrokeContinuity`: joins the point lists of consecutive frames of one stroke, so that every
/// frame's list starts where the previous one ended and pairwise operations leave no gap.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ui/tools/PenPoint.h"

using PenPointList = DynArray<PenPoint, 15>;

class StrokeContinuity {
public:
    /// Puts the previous frame's last point in front of `points` while the stroke goes on, keeps
    /// the new last point, and ends the stroke when the button is up. An empty list keeps the
    /// kept point. False only when the list could not grow (it is then left as it was).
    bool Join(PenPointList& points, bool buttonHeld);
    /// A point of the stroke in progress is kept for the next frame.
    bool Filled() const { return filled; }

private:
    PenPoint last;
    bool filled = false;
};

/// Whether the pen counts as moving this frame, from the mouse position of the previous frame.
class PenMotion {
public:
    /// True when (x, y) differs from the previous frame's position (the first call takes it), the
    /// pressure type is 4, 5 or 6, or `moveBasedGrowth` is off; then remembers (x, y).
    bool Moved(int x, int y, int pressureType, bool moveBasedGrowth);

private:
    int px = 0, py = 0;
    bool started = false;
};
