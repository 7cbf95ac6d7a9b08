#include "framework/render/cRect.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

// Column 0, 1, 2 (left, centre, right) and row 0, 1, 2 (upper, middle, lower) of an anchor.
int Column(int anchor) { return anchor & 3; }
int Row(int anchor) { return anchor >> 2; }

// The smallest of three distances; a tie goes to the later one.
int Nearest(float d0, float d1, float d2) {
    int best = 0;
    float bestDist = d0;
    if (d1 <= bestDist) { best = 1; bestDist = d1; }
    if (d2 <= bestDist) best = 2;
    return best;
}

// The interval of one axis where the box's anchor may lie: `lo`, `hi` are the area's edges,
// `a4` a quarter of the area's extent, `b4` a quarter of the box's (at most `a4`).
void DockingSpan(int slot, float lo, float hi, float a4, float b4, float* from, float* to) {
    const float c = (lo + hi) * 0.5f;
    switch (slot) {
    case 0: *from = lo; *to = lo + a4 - b4; break;
    case 1: *from = c - a4 + b4; *to = c + a4 - b4; break;
    default: *from = hi - a4 + b4; *to = hi; break;
    }
}

} // namespace

void cRect::SetWidth(int anchor, float width) {
    if (!IsAnchor(anchor)) return;
    switch (Column(anchor)) {
    case 0: right = left + width; break;
    case 1: {
        const float c = (left + right) * 0.5f;
        left = c - width * 0.5f;
        right = c + width * 0.5f;
        break;
    }
    default: left = right - width; break;
    }
}

void cRect::SetHeight(int anchor, float height) {
    if (!IsAnchor(anchor)) return;
    // `bottom` is the upper edge and `top` the lower one (y grows upward).
    switch (Row(anchor)) {
    case 0: top = bottom - height; break;
    case 1: {
        const float c = (top + bottom) * 0.5f;
        top = c - height * 0.5f;
        bottom = c + height * 0.5f;
        break;
    }
    default: bottom = top + height; break;
    }
}

cVec2 cRect::GetPoint(int anchor) const {
    if (!IsAnchor(anchor)) return cVec2::Zero;
    const float xs[3] = {left, (left + right) * 0.5f, right};
    const float ys[3] = {bottom, (top + bottom) * 0.5f, top};
    return cVec2(xs[Column(anchor)], ys[Row(anchor)]);
}

void cRect::AlignPoint(int anchor, float x, float y) {
    if (!IsAnchor(anchor)) return;
    const cVec2 p = GetPoint(anchor);
    Offset(x - p.x, y - p.y);
}

void cRect::AlignPoint(int anchor, const cRect& other) {
    if (!IsAnchor(anchor)) return;
    const cVec2 p = other.GetPoint(anchor);
    AlignPoint(anchor, p.x, p.y);
}

int cRect::GetDockingAlign(const cRect& box, cRect* region, cVec2* offset) const {
    const int row = Nearest(bottom - box.bottom,
                            std::fabs((top + bottom) * 0.5f - (box.top + box.bottom) * 0.5f),
                            box.top - top);
    const int column = Nearest(box.left - left,
                               std::fabs((left + right) * 0.5f - (box.left + box.right) * 0.5f),
                               right - box.right);
    const int code = row * 4 + column;
    if (region) *region = GetDockingRegion(box, code);
    if (offset) *offset = box.GetPoint(code) - GetPoint(code);
    return code;
}

int cRect::GetDockingAlign(const cVec2& point, cRect* region, cVec2* offset) const {
    return GetDockingAlign(cRect(point.x, point.y, point.x, point.y), region, offset);
}

cRect cRect::GetDockingRegion(const cRect& box, int anchor) const {
    if (!IsAnchor(anchor)) return *this;
    const float w4 = GetWidth() * 0.25f, h4 = GetHeight() * 0.25f;
    const float bw4 = std::min(box.GetWidth() * 0.25f, w4);
    const float bh4 = std::min(box.GetHeight() * 0.25f, h4);
    cRect r;
    DockingSpan(Column(anchor), left, right, w4, bw4, &r.left, &r.right);
    // Rows count from the upper edge: slot 0 of the lower-to-upper span is the lower row.
    DockingSpan(2 - Row(anchor), top, bottom, h4, bh4, &r.top, &r.bottom);
    return r;
}

cRect cRect::GetDockingRegion(const cVec2& point, int anchor) const {
    return GetDockingRegion(cRect(point.x, point.y, point.x, point.y), anchor);
}

cRect cRect::Inscribe(const cRect& source, const cRect& target) {
    const float sw = source.GetWidth(), sh = source.GetHeight();
    if (!(sw > 0) || !(sh > 0)) return Zero;
    const float s = std::min(target.GetWidth() / sw, target.GetHeight() / sh);
    const float mx = (target.GetWidth() - sw * s) * 0.5f;
    const float my = (target.GetHeight() - sh * s) * 0.5f;
    return cRect(target.left + mx, target.top + my, target.right - mx, target.bottom - my);
}

} // namespace comms
