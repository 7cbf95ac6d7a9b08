// The preview renderer's pixels: the first triangle wins in shading mode, the nearest in depth
// mode, where the reference bowl q = -Scale (c^2 + a^2) clips and fogs the model.
#include "paint/brush/MPRender.h"

#include "framework/core/PackedColors.h"

#include <algorithm>
#include <cmath>

void MPRender::OnPoint(int x, int y, float z, float u, float v) {
    if (x < 0 || y < 0 || x >= W || y >= H || Color == nullptr || Depth == nullptr) return;
    const size_t at = size_t(x) + size_t(y) * size_t(W);
    const float w0 = 1 - u - v;
    const auto interp = [&](int k) { return w0 * Corner[0][k] + u * Corner[1][k] + v * Corner[2][k]; };
    if (Shaded) {
        if (Color[at] != 0 && Color[at] != kFree) return;
        comms::cVec3 n(interp(0) * Scale, 1, interp(2) * Scale);
        n.Normalize();
        const unsigned g = static_cast<unsigned>(std::min(255.f, std::fabs(comms::cVec3::Dot(n, LightDir)) * 255));
        Color[at] = ModDWORD2X(g * 0x010101u + 0xFF000000u, BaseColor);
        Depth[at] = z;
        return;
    }
    if (!(Depth[at] > z)) return;
    const float a = interp(0), c = interp(2);
    const float q = -Scale * (c * c + a * a), h = interp(1);
    if (Clip && q < h) return;
    unsigned colour = BaseColor;
    if (FogDepth > 0 && !NoFog && q > h) {
        const float k = std::exp(-std::min(10.f, (q - h) / FogDepth));
        unsigned out = colour & 0xFF000000u;
        for (int s = 0; s < 24; s += 8) out |= unsigned(float((colour >> s) & 0xFF) * k) << s;
        colour = out;
    }
    Depth[at] = z;
    Color[at] = colour;
}
