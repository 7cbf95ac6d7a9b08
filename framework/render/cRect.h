/// `comms::cRect`, the screen rectangle of the render layer, the widgets and the viewer: left,
/// top, right, bottom in drawing-area pixels (origin bottom-left, y up, so `top` is the lower
/// edge and `bottom` the upper one). Empty when left exceeds right or top exceeds bottom.
/// Also the anchor operations of the window layouts: resizing about one of nine anchor points,
/// aligning anchor points, fitting with the aspect kept and docking to an area's anchor.
#pragma once

#include "framework/core/cVec2.h"

namespace comms {

class cRect {
public:
    float left, top, right, bottom;

    /// Anchor codes: the low two bits pick the column (0 left, 1 centre, 2 right), 0, 4 or 8
    /// the row (upper, middle, lower). 3, 7, negative codes and codes above 10 are no anchor.
    enum Anchor {
        TopLeft = 0, TopCenter = 1, TopRight = 2,
        MiddleLeft = 4, Center = 5, MiddleRight = 6,
        BottomLeft = 8, BottomCenter = 9, BottomRight = 10
    };
    static bool IsAnchor(int anchor) { return anchor >= 0 && anchor <= 10 && (anchor & 3) != 3; }

    /// Leaves the edges unset, as for a plain float.
    cRect() = default;
    constexpr cRect(float Left, float Top, float Right, float Bottom)
        : left(Left), top(Top), right(Right), bottom(Bottom) {}

    float GetWidth() const { return right - left; }
    float GetHeight() const { return bottom - top; }
    bool IsEmpty() const { return left > right || top > bottom; }
    bool operator==(const cRect& r) const {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const cRect& r) const { return !(*this == r); }

    /// Sets the width keeping the anchor's column (left edge, centre or right edge) in place;
    /// nothing for a code that is no anchor.
    void SetWidth(int anchor, float width);
    /// Sets the height keeping the anchor's row (upper edge, centre or lower edge) in place;
    /// nothing for a code that is no anchor.
    void SetHeight(int anchor, float height);
    /// The anchor's point; (0, 0) for a code that is no anchor.
    cVec2 GetPoint(int anchor) const;
    /// Moves the rectangle, size kept, so that its anchor point is (x, y).
    void AlignPoint(int anchor, float x, float y);
    /// Moves the rectangle, size kept, onto the same anchor point of `other`.
    void AlignPoint(int anchor, const cRect& other);
    /// The anchor of this area that `box` docks to; `region` gets the docking region of that
    /// anchor, `offset` the box's anchor point minus the area's (either may be null).
    int GetDockingAlign(const cRect& box, cRect* region, cVec2* offset) const;
    int GetDockingAlign(const cVec2& point, cRect* region, cVec2* offset) const;
    /// Where the box's anchor point may lie in this area while `anchor` stays its docking
    /// choice; depends only on the box's size. This rectangle for a code that is no anchor.
    cRect GetDockingRegion(const cRect& box, int anchor) const;
    cRect GetDockingRegion(const cVec2& point, int anchor) const;
    /// The largest rectangle of the source's proportions inside the target, centred in it;
    /// `Zero` when the source has no positive width or height.
    static cRect Inscribe(const cRect& source, const cRect& target);

    /// Moves all four edges.
    void Offset(float dx, float dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    /// Grows to hold the other rectangle; an empty one adds nothing.
    void Union(const cRect& r) {
        if (r.IsEmpty()) return;
        if (r.left < left) left = r.left;
        if (r.top < top) top = r.top;
        if (r.right > right) right = r.right;
        if (r.bottom > bottom) bottom = r.bottom;
    }

    static const cRect Empty, Zero, Unit;
};

inline constexpr cRect cRect::Empty(1e30f, 1e30f, -1e30f, -1e30f);
inline constexpr cRect cRect::Zero(0, 0, 0, 0);
inline constexpr cRect cRect::Unit(0, 0, 1, 1);

} // namespace comms
