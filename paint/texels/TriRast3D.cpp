/*
 * Fills one FrameCell per rasterised point inside the W by H grid, renormalising only the
 * interpolated normal.
 */
#include "paint/texels/TriRast3D.h"

void TriRast3D::OnPoint(int x, int y, float, float s, float t) {
    if (Out == nullptr || x < 0 || y < 0 || x >= W || y >= H) return;
    FrameCell& c = Out[x + y * W];
    c.Pos = Pos.At(s, t);
    c.N = Normal.At(s, t);
    c.N.Normalize();
    c.T = Tangent.At(s, t);
    c.B = Binormal.At(s, t);
    c.Tag = Tag;
}
