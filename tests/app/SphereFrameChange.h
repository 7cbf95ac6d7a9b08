/// Where two read-back frames of the program differ over a sphere of the scene: the changed share
/// of its on-screen disc in each quarter around its centre, and of a ring around its outline, for
/// checks that a drawing covers the sphere and stays on it.
#pragma once

#include "MC/picking/ScreenRects.h"
#include "framework/core/cVec3.h"

#include <cmath>
#include <vector>

struct SphereFrameChange {
    double quarters[4] = {0, 0, 0, 0};  // the disc without its middle third (the pick point is drawn there)
    double around = 0;                  // the ring from 1.2 to 2 radii
};

/// Frames of w x h pixels row by row from the top; the sphere at `centre` of `radius` in scene
/// units, `right` the view's right axis. All zero when the frames do not match the size or the
/// disc is under 10 pixels across.
inline SphereFrameChange ChangeOverSphere(const std::vector<unsigned long>& before,
                                          const std::vector<unsigned long>& after, int w, int h,
                                          const comms::cVec3& centre, float radius, const comms::cVec3& right) {
    comms::cVec3 c = centre, edge = centre + right * radius;
    PickingHooks::WorldToScreenSpace(c);
    PickingHooks::WorldToScreenSpace(edge);
    const float r = std::hypot(edge.x - c.x, edge.y - c.y);
    SphereFrameChange out;
    if (before.size() != size_t(w) * size_t(h) || after.size() != before.size() || r < 5) return out;
    double changed[5] = {0, 0, 0, 0, 0}, area[5] = {0, 0, 0, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = float(x) - c.x, dy = float(y) - c.y, d = std::hypot(dx, dy);
            int part = 4;
            if (d >= r / 3 && d <= 0.9f * r) {
                part = (dx < 0 ? 1 : 0) + (dy < 0 ? 2 : 0);
            } else if (d < 1.2f * r || d > 2 * r) {
                continue;
            }
            area[part] += 1;
            const size_t at = size_t(y) * size_t(w) + size_t(x);
            if (before[at] != after[at]) changed[part] += 1;
        }
    for (int k = 0; k < 4; ++k) out.quarters[k] = area[k] > 0 ? changed[k] / area[k] : 0.0;
    out.around = area[4] > 0 ? changed[4] / area[4] : 0.0;
    return out;
}
