// The selection weights of the pen: plain (0..1 across a soft border) and signed (a distance in
// pixels, for the voxel operations that shape their own profile), with their far-plane limits.
#include "paint/brush/SelectionWeights.h"

#include "paint/brush/GeneralPen.h"

#include <algorithm>
#include <cmath>

bool AllowRoundingInCurveBuffer = true;

namespace {

constexpr float kFarOutside = -100000;

// Rounds an inside distance e of a shape of half-size c to the parabola that tops at c / 2.
float Rounded(float e, float c) { return (c * c - (c - e) * (c - e)) * 0.5f / c; }

// The ellipse's inside distance in the scale of its larger radius; false for a non-positive radius.
bool EllipseInside(float x, float y, float& e, float& c) {
    const float rx = GeneralPen::RadiusX, ry = GeneralPen::RadiusY;
    c = std::max(rx, ry);
    if (!(c > 0 && rx > 0 && ry > 0)) return false;
    const float u = (x - GeneralPen::Center[0]) * c / rx, v = (y - GeneralPen::Center[1]) * c / ry;
    e = c - std::sqrt(u * u + v * v);
    return true;
}

bool CurveMode(int mode) { return mode == 2 || mode == 3 || mode == 5; }

// A distance beyond the border as a weight: 1 inside for no border.
float BorderWeight(float d, float border) { return border > 0 ? std::min(1.f, d / border) : (d > 0 ? 1.f : 0.f); }

} // namespace

float PointWeightInRct(const Rct& r, comms::cVec2 p, float border) {
    const float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    if (!(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)) return 0;
    if (!(border > 0)) return 1;
    const float d = std::min({p.x - x0, x1 - p.x, p.y - y0, y1 - p.y});
    return std::min(1.f, d / border);
}

float PointWeightInRctSigned(const Rct& r, comms::cVec2 p) {
    const float x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const float y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    const float d = std::min({100000000.f, p.x - x0, x1 - p.x, p.y - y0, y1 - p.y});
    if (!(d > 0) || !AllowRoundingInCurveBuffer) return d;
    const float f = std::min(std::fabs(r.width), std::fabs(r.height)) / 2;
    return f > 0 ? Rounded(d, f) : d;
}

float GeneralPen::GetSelWeight(float x, float y) {
    const int mode = SelectionMode;
    if (mode == 0) return 1;
    if (mode == 1) return PointWeightInRct(RectSelection, comms::cVec2(x, y), BorderWidth);
    if (mode == 4) {
        float e, c;
        if (!EllipseInside(x, y, e, c)) return 0;
        return BorderWidth > 0 ? std::min(1.f, std::max(0.f, e / BorderWidth)) : (e > 0 ? 1.f : 0.f);
    }
    if (CurveMode(mode)) return BorderWeight(CurvBuff.GetDist(x, y), BorderWidth);
    return 0;
}

float GeneralPen::GetSelWeightZ(float x, float y, float z) {
    if (!EnableFarPlane) return GetSelWeight(x, y);
    const float F = BasicFarPlane, B = BorderWidth;
    if (z > F + B) return 0;
    const float w = GetSelWeight(x, y);
    if (w <= 0) return 0;
    return std::min(w, std::clamp((F - z) / B + 0.5f, 0.f, 1.f));
}

float GeneralPen::GetSelWeightSigned(float x, float y) {
    const int mode = SelectionMode;
    if (mode == 0) return 1;
    if (mode == 1) return PointWeightInRctSigned(RectSelection, comms::cVec2(x, y));
    if (mode == 4) {
        float e, c;
        if (!EllipseInside(x, y, e, c)) return kFarOutside;
        return e > 0 && AllowRoundingInCurveBuffer ? Rounded(e, c) : e;
    }
    if (CurveMode(mode)) return CurvBuff.GetDist(x, y);
    return kFarOutside;
}

float GeneralPen::GetSelWeightSignedZ(float x, float y, float z, float scale) {
    const float w = GetSelWeightSigned(x, y);
    return EnableFarPlane ? std::min(w, (BasicFarPlane - z) / scale) : w;
}

float GetMaxSelWeight() {
    const int mode = GeneralPen::SelectionMode;
    if (mode == 0) return 1;
    if (mode == 1)
        return std::min(std::fabs(GeneralPen::RectSelection.width), std::fabs(GeneralPen::RectSelection.height)) / 2;
    if (mode == 4) return std::min(GeneralPen::RadiusX, GeneralPen::RadiusY);
    if (CurveMode(mode)) {
        float m = 0;
        for (float v : GeneralPen::CurvBuff.Data) m = std::max(m, v);
        return 2 * m;
    }
    return kFarOutside;
}
