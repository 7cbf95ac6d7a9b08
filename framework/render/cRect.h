/// `comms::cRect`, the screen rectangle of the render layer, the widgets and the viewer: left,
/// top, right, bottom in drawing-area pixels (origin bottom-left, y up, so `top` is the lower
/// edge). Empty when left exceeds right or top exceeds bottom.
#pragma once

namespace comms {

class cRect {
public:
    float left, top, right, bottom;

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

    /// Anchor 0 keeps the bottom edge: top = bottom - height. Any other anchor keeps the top.
    void SetHeight(int anchor, float height) {
        if (anchor == 0) top = bottom - height;
        else bottom = top + height;
    }
    /// Anchor 0 keeps the left edge: right = left + width. Any other anchor keeps the right.
    void SetWidth(int anchor, float width) {
        if (anchor == 0) right = left + width;
        else left = right - width;
    }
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

    static const cRect Empty, Zero;
};

inline constexpr cRect cRect::Empty(1e30f, 1e30f, -1e30f, -1e30f);
inline constexpr cRect cRect::Zero(0, 0, 0, 0);

} // namespace comms
