/// Helpers both skins draw with: a rectangle's edges by their meaning (cRect's `top` field is the
/// lower edge, `bottom` the upper one) and an edit text cut at its selection.
#pragma once

#include "framework/core/cStr.h"
#include "framework/render/cRect.h"

#include <algorithm>

namespace comms {

struct SkinEdges {
    float L, B, R, T;
    explicit SkinEdges(const cRect& r) : L(r.left), B(r.top), R(r.right), T(r.bottom) {}
    float MidY() const { return (B + T) / 2; }
    float Height() const { return T - B; }
    cVec2 Centre() const { return cVec2((L + R) / 2, (B + T) / 2); }
};

/// The text before the selection, the selected characters and the rest; a selection reaching
/// outside the text is cut to it.
inline void SplitSelection(const cStr& text, int selStart, int selLength, cStr* before, cStr* selected, cStr* after) {
    const int length = text.Length();
    const int start = std::clamp(selStart, 0, length);
    const int count = std::clamp(selLength, 0, length - start);
    before->Copy(text.ToCharPtr(), 0, start);
    selected->Copy(text.ToCharPtr(), start, count);
    after->Copy(text.ToCharPtr(), start + count, length - start - count);
}

} // namespace comms
