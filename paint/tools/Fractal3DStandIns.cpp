// The least form of the shared fractal table until the paint tools' fractal services land: a
// lattice of smoothed pseudo-random values, fixed for the run, read with the four-octave sum.
#include "paint/tools/Fractal3D.h"

#include <cmath>

namespace {

// Wraps i into 0..n-1.
int Wrap(int i, int n) {
    const int r = i % n;
    return r < 0 ? r + n : r;
}

} // namespace

void Fractal3D::SetSize(int n) {
    Size = n > 0 ? n : 0;
    Values.assign(size_t(Size) * size_t(Size) * size_t(Size), 0.5f);
    Filled = false;
}

void Fractal3D::Create3DFractal() {
    if (Size == 0) return;
    // A private generator: the table must not move the program's shared random sequence.
    unsigned seed = 0x2545F491u;
    std::vector<float> raw(Values.size());
    for (float& v : raw) {
        seed = seed * 1664525u + 1013904223u;
        v = float(seed >> 8) / float(1u << 24);
    }
    const int n = Size;
    const auto at = [n](int x, int y, int z) { return (size_t(Wrap(z, n)) * n + size_t(Wrap(y, n))) * n + size_t(Wrap(x, n)); };
    // One box blur over the 27 neighbours keeps the lookup smooth; stretching the result back
    // to about 0..1 keeps the patterns' contrast.
    float lo = 1, hi = 0;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float s = 0;
                for (int dz = -1; dz <= 1; ++dz)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) s += raw[at(x + dx, y + dy, z + dz)];
                const float v = s / 27;
                Values[at(x, y, z)] = v;
                lo = std::fmin(lo, v);
                hi = std::fmax(hi, v);
            }
    const float span = hi > lo ? hi - lo : 1;
    for (float& v : Values) v = (v - lo) / span;
    Filled = true;
}

bool Fractal3D::Ready() { return Filled; }

float Fractal3D::Get(float x, float y, float z) {
    if (!Filled || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0.5f;
    const int n = Size;
    const float fx = (x - std::floor(x)) * n, fy = (y - std::floor(y)) * n, fz = (z - std::floor(z)) * n;
    const int x0 = int(fx), y0 = int(fy), z0 = int(fz);
    const float ax = fx - x0, ay = fy - y0, az = fz - z0;
    const auto v = [&](int dx, int dy, int dz) {
        return Values[(size_t(Wrap(z0 + dz, n)) * n + size_t(Wrap(y0 + dy, n))) * n + size_t(Wrap(x0 + dx, n))];
    };
    const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float c00 = lerp(v(0, 0, 0), v(1, 0, 0), ax), c10 = lerp(v(0, 1, 0), v(1, 1, 0), ax);
    const float c01 = lerp(v(0, 0, 1), v(1, 0, 1), ax), c11 = lerp(v(0, 1, 1), v(1, 1, 1), ax);
    return lerp(lerp(c00, c10, ay), lerp(c01, c11, ay), az);
}

float Fractal3D::GetF3DFL4(float x, float y, float z) {
    return Get(x, y, z) + 0.5f * (Get(2.213f * x, 2.134f * y, 1.97f * z) - 0.5f) +
           0.25f * (Get(4.213f * x, 4.134f * y, 3.97f * z) - 0.5f) +
           0.125f * (Get(8.213f * x, 8.134f * y, 7.97f * z) - 0.5f);
}

comms::cVec3 GetFractalVal3D(comms::cVec3 p) {
    return comms::cVec3(Fractal3D::Get(p.x, p.y, 0.31f) - 0.5f, Fractal3D::Get(p.y, p.z, 0.57f) - 0.5f,
                        Fractal3D::Get(p.z, p.x, 0.83f) - 0.5f);
}
