// Small helpers of the texel store: the normal-circle limit, triangle parameters, frame
// orthogonalisation and the wrapping float-image sampler.
#include "paint/texels/ModelPointsScope.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRadius = 126;
constexpr int kRadiusSq = kRadius * kRadius;

} // namespace

// The vector from the centre (128, 128) keeps its direction and is shortened to length 126. The
// casts truncate toward zero, which pulls the result inward: (255, 128) has a = 127 and becomes
// (254, 128).
void clampnm(int& p, int& q) {
    const int a = p - 128, b = q - 128;
    const int sq = a * a + b * b;
    if (sq > kRadiusSq) {
        const double len = std::sqrt(double(sq));
        p = int(double(a * kRadius) / len) + 128;
        q = int(double(b * kRadius) / len) + 128;
    }
}

void clampnm(float& p, float& q) {
    const float a = p - 128, b = q - 128;
    const float sq = a * a + b * b;
    if (sq > float(kRadiusSq)) {
        const float s = float(kRadius) / std::sqrt(sq);
        p = a * s + 128;
        q = b * s + 128;
    }
}

// s and t weigh b and c, leaving 1 - s - t for a. z is zero inside the triangle and otherwise the
// size of the most negative weight: s = -0.25, t = 0.5 gives 0.25. A zero-area triangle keeps s =
// t = 0 and so reports corner a.
comms::cVec3 getuv(comms::cVec2 p, comms::cVec2 a, comms::cVec2 b, comms::cVec2 c) {
    const float e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - a.x, e2y = c.y - a.y;
    const float det = e1x * e2y - e2x * e1y;
    const float dx = p.x - a.x, dy = p.y - a.y;
    float s = 0, t = 0;
    if (det != 0) {
        s = (dx * e2y - dy * e2x) / det;
        t = (dy * e1x - dx * e1y) / det;
    }
    const float m = std::min({s, t, 1 - s - t});
    return comms::cVec3(s, t, m > 0 ? -0.0f : -m);
}

// n must have unit length; v is not renormalised afterwards.
void GrammShmidt(comms::cVec3& v, comms::cVec3 n) { v -= n * comms::cVec3::Dot(v, n); }

float GetInterpFloat(const float* values, int w, int h, float u, float v) {
    if (values == nullptr || w < 1 || h < 1) return 0;
    const float fu = u * float(w), fv = v * float(h);
    // The weights are taken from these unwrapped floors, so they stay within 0..1 for negative
    // coordinates too.
    const int i = int(std::floor(fu)), j = int(std::floor(fv));
    const int x0 = lim(i, w), y0 = lim(j, h), x1 = lim(x0 + 1, w), y1 = lim(y0 + 1, h);
    const float fx = fu - float(i), fy = fv - float(j);
    const float c00 = values[x0 + w * y0], c10 = values[x1 + w * y0];
    const float c01 = values[x0 + w * y1], c11 = values[x1 + w * y1];
    return c00 + (c10 - c00) * fx + (c01 - c00) * fy + (c00 + c11 - c10 - c01) * fx * fy;
}
