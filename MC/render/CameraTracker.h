/// `CameraTracker`: a smooth camera path through camera keys (position, forward and up vector)
/// for frame sequences; with fewer than two keys, a closed orbit of the current view about the
/// vertical axis. Fill the key lists, call `SetupSplines` once, then `PlaceCamera` per frame.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cTSpline.h"
#include "framework/core/cVec3.h"

#include <vector>

class CameraTracker {
public:
    /// One cubic Bezier segment of the position path, ending at parameter `TEnd`.
    struct Segment {
        comms::cVec3 P0, P1, P2, P3;
        float TEnd = 0;
    };

    comms::cSplineTCB<comms::cVec3> UpSpline;
    comms::cSplineTCB<comms::cVec3> ForwardSpline;
    std::vector<Segment> PathSegments;
    DynArray<comms::cVec3, 15> Positions;
    DynArray<comms::cVec3, 15> Forwards;
    DynArray<comms::cVec3, 15> Ups;

    /// Builds the splines and segments from the key lists (a generated orbit when there are fewer
    /// than two keys, always closed); false when fewer than two keys remain or all positions
    /// coincide.
    bool SetupSplines(bool closed);
    /// The path position at parameter t (0 first key, 1 last or closing key).
    comms::cVec3 PositionAt(float t) const;
    /// Places the viewer at parameter t: position, then orientation from the splines.
    void PlaceCamera(float t) const;
};
