// The depth buffer of the visible surface: drawing the faces through the paint mesh's hook,
// keeping the nearest depth per pixel and weighing points by their distance to it.
#include "paint/brush/ZChecker.h"

#include "framework/render/IRenderSystem.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenScreenHelpers.h"

#include <cmath>

void ZChecker::CreateZBuffer(Rct r) {
    Clear();
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // A rectangle far beyond any screen is not a selection: no buffer rather than a huge one.
    if (w <= 0 || h <= 0 || (long long)w * h > kMaxPixels || !(std::fabs(r.x) < 1e9f && std::fabs(r.y) < 1e9f)) return;
    X0 = static_cast<int>(r.x);
    Y0 = static_cast<int>(r.y);
    W = w;
    H = h;
    Data.assign(size_t(W) * size_t(H), kEmpty);
    if (PenHooks::RasterizeVisibleSurface) PenHooks::RasterizeVisibleSurface(*this, r);
}

void ZChecker::OnPoint(int x, int y, float z, float, float) {
    if (Data.empty() || x < X0 || y < Y0 || x - X0 >= W || y - Y0 >= H) return;
    float& d = Data[size_t(x - X0) + size_t(y - Y0) * size_t(W)];
    if (double(d) + 0.00001 >= double(z)) d = z;
}

float ZChecker::CheckPoint(comms::cVec3 p) const {
    if (Data.empty()) return 1;
    const comms::cVec3 s = GetScreenDepth(p);
    if (s.z < 0) return 0;
    const float e = std::fabs(GetDist(s.x, s.y) - s.z) / kTolerance;
    return e > 1 ? 0.f : 1 - e * e;
}

void ZChecker::DrawTriangle(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    Rasterize(GetScreenDepth(a), GetScreenDepth(b), GetScreenDepth(c));
}

comms::cVec3 GetScreenDepth(const comms::cVec3& p) {
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    float v[4];
    for (int c = 0; c < 4; ++c) v[c] = p.x * m(0, c) + p.y * m(1, c) + p.z * m(2, c) + m(3, c);
    // A point on the camera plane has no screen position; it is sent far off the screen.
    const float w = std::fabs(v[3]) > 1e-20f ? v[3] : 1e-20f;
    float x = v[0] / w, y = v[1] / w;
    ProjectionToScreenSpace(x, y);
    return comms::cVec3(x, y, v[3]);
}
