/*
 * Projects the eight corners of a box to the screen, turns their extremes into a whole-pixel
 * rectangle, and builds an overlap test and a per-cell rectangle cache on that. Both GetABRct
 * forms end in ProjectedRect, differing only in whether a matrix is applied before the screen
 * hook. The hook is shared static state, so results change with the view behind it.
 */
#include "MC/picking/ScreenRects.h"

#include "MC/volume/VolumeCell.h"

#include <algorithm>
#include <cmath>

namespace {

Rct ProjectedRect(const AABoundBox& box, const comms::cMat4* m) {
    float lo[2] = {10000, 10000}, hi[2] = {-10000, -10000};
    for (int c = 0; c < 8; ++c) {
        comms::cVec3 p((c & 1) ? box.Max.x : box.Min.x, (c & 2) ? box.Max.y : box.Min.y, (c & 4) ? box.Max.z : box.Min.z);
        if (m != nullptr) p.TransformCoordinate(*m);
        if (PickingHooks::WorldToScreenSpace != nullptr) PickingHooks::WorldToScreenSpace(p);
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    // The extra 2 makes up for both floors: x from 10.3 to 20.8 gives left 10 and width
    // floor(12.5) = 12, so the right edge 22 still covers 20.8.
    return Rct{std::floor(lo[0]), std::floor(lo[1]), std::floor(hi[0] - lo[0] + 2), std::floor(hi[1] - lo[1] + 2)};
}

} // namespace

Rct GetABRct(const AABoundBox& box, bool) { return ProjectedRect(box, nullptr); }

Rct GetABRct(const AABoundBox& box, const comms::cMat4& m) { return ProjectedRect(box, &m); }

bool ABInRct(const Rct& r, const AABoundBox& box, float) {
    if (!(box.Min.x <= box.Max.x && box.Min.y <= box.Max.y && box.Min.z <= box.Max.z)) return false;
    const Rct b = GetABRct(box, false);
    // A width of -30 at x = 100 becomes the span 70 to 100; edges that merely touch count as
    // overlap.
    const float left = std::min(r.x, r.x + r.width), right = std::max(r.x, r.x + r.width);
    const float top = std::min(r.y, r.y + r.height), bottom = std::max(r.y, r.y + r.height);
    return b.x <= right && b.x + b.width >= left && b.y <= bottom && b.y + b.height >= top;
}

void UpdateCellRect(VolumeCell& cell, int stamp) {
    // The cell keeps 16 bits of the stamp, so stamps 65536 apart compare equal.
    const unsigned short s = static_cast<unsigned short>(stamp);
    if (cell.Stamp == s || cell.Attrib == nullptr) return;
    cell.Stamp = s;
    short* r = cell.Attrib->Rect;
    const AABoundBox& box = cell.Attrib->Box;
    if (box.Max.x - box.Min.x > 0) {
        const Rct p = GetABRct(box, false);
        r[0] = static_cast<short>(std::floor(p.x));
        r[1] = static_cast<short>(std::floor(p.y));
        r[2] = static_cast<short>(std::floor(p.width + 2));
        r[3] = static_cast<short>(std::floor(p.height + 2));
    } else {
        r[0] = r[1] = r[2] = r[3] = 0;
    }
}
