/// `Rasterizator` turns a triangle in pixel coordinates, with a depth per corner, into one
/// `OnPoint` call per covered pixel; a subclass overrides `OnPoint` and may read `border`,
/// which is true for the first and last pixel of a run and for the corner pixels.
#pragma once

#include "framework/core/cVec3.h"

class Rasterizator {
public:
    /// True while `OnPoint` reports a run's end pixel or a corner pixel.
    bool border = false;
    /// Widens every run by this many pixels on both sides.
    float margin = 0.0f;

    Rasterizator() = default;
    virtual ~Rasterizator() = default;

    virtual void OnPoint(int x, int y, float z) { (void)x; (void)y; (void)z; }
    /// Rows along y, the three corner pixels, then rows along x so thin triangles are covered;
    /// a pixel may be reported more than once.
    void Rasterize(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
    /// Only the rows along y.
    void RasterizeFast(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
    /// One pass of rows along y; with `swap` the two coordinates of every `OnPoint` are exchanged.
    void RasterizeInt(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c, bool swap);
};
