/// `NavyAcceptor`: a receiver of the navigation icons' 2D drags (a texture placement, the 2D
/// grid, a picture) in place of the camera; every operation does nothing unless overridden.
#pragma once

class NavyAcceptor {
public:
    virtual ~NavyAcceptor() = default;
    /// Turns by `angle` radians about the screen point (cx, cy).
    virtual void tex_rotate(float, float, float) {}
    /// Moves by a screen offset in pixels.
    virtual void tex_translate(float, float) {}
    /// Scales by (sx, sy) about the screen point (cx, cy).
    virtual void tex_scale(float, float, float, float) {}
    /// Back to the starting placement.
    virtual void tex_reset() {}
};
