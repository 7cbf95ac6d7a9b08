// The planar and cubic fractal fields, their generation and their samplers.
#include "paint/tools/Fractal3D.h"

#include "MC/surface/MarchingCubesTables.h"
#include "framework/core/cMath.h"
#include "paint/modificator/PenAreaGeometry.h"

#include <algorithm>
#include <cmath>

// Holds zeros until GeneratePlanarFractal runs, which the first GetFractalVal call triggers if
// nothing did so earlier. Reads through GetfMap wrap round the edges, while writes through SetfMap
// outside the field are dropped.
float fMap[512 * 512];
bool FGenerated = false;
Fractal3D F3D;

const int a2iFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

namespace {

// One draw of the generator as a whole number 0..32768.
int Quantised() { return int(std::floor(comms::cMath::Rand01() * 32768 + 0 + 0.5)); }

int WrapN(int i, int n) {
    // The remainder takes the sign of i, so -1 with n = 64 gives -1 and is moved up to 63.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

} // namespace

// The mask wraps because 512 is a power of two; an int of -1 converted to unsigned lands on 511.
float GetfMap(unsigned int x, unsigned int y) { return fMap[(y & 511u) * 512u + (x & 511u)]; }

void SetfMap(int x, int y, float v) {
    if (x < 0 || x > 511 || y < 0 || y > 511) return;
    fMap[y * 512 + x] = v;
}

// The draw 0..32768 is scaled to 0..2a and shifted down by a. For a = 8192, draws of 0, 16384 and
// 32768 give -8192, 0 and 8192.
int GetRand(int a) { return ((Quantised() * a) >> 14) - a; }

void GeneratePlanarFractal(int shift) {
    const auto f = [](int x, int y) { return GetfMap(unsigned(x), unsigned(y)); };
    // Shift 4 gives a step of 32, a lattice of 16 by 16 random seeds. The clamp keeps the step at
    // 1 or more; a step of 0 would never advance the loops.
    int step = 512 >> std::clamp(shift, 0, 9);
    for (int x = 0; x < 512; x += step)
        for (int y = 0; y < 512; y += step) SetfMap(x, y, float(GetRand(8192)));
    double amplitude = 8192;
    while (step > 1) {
        const int h = step / 2;
        // The displacement shrinks with each halving of the step: 3686, 1658, 746, 335 and 151 for
        // shift 4.
        amplitude *= 0.45;
        const int d = int(amplitude);
        for (int x0 = 0; x0 < 512; x0 += step)
            for (int y0 = 0; y0 < 512; y0 += step) {
                // In the last row and column x1 or y1 is 512: reads wrap to 0, which makes the
                // field tile, and writes there are dropped because the first cells have already
                // set those midpoints. Elsewhere the neighbouring cell draws a shared midpoint
                // again, and the later value stays.
                const int x1 = x0 + step, y1 = y0 + step, xm = x0 + h, ym = y0 + h;
                SetfMap(xm, y0, float(GetRand(d)) + (f(x0, y0) + f(x1, y0)) * 0.5f);
                SetfMap(xm, y1, float(GetRand(d)) + (f(x0, y1) + f(x1, y1)) * 0.5f);
                SetfMap(x0, ym, float(GetRand(d)) + (f(x0, y0) + f(x0, y1)) * 0.5f);
                SetfMap(x1, ym, float(GetRand(d)) + (f(x1, y0) + f(x1, y1)) * 0.5f);
                // Must come after the four edge midpoints, since it averages them rather than the
                // corners.
                SetfMap(xm, ym, float(GetRand(d)) + 0.25f * (f(xm, y0) + f(xm, y1) + f(x0, ym) + f(x1, ym)));
            }
        step = h;
    }
    // The limits are cut to whole numbers, so normalised values can slightly overshoot 0..1.
    int lo = 100000, hi = -100000;
    for (const float v : fMap) {
        lo = std::min(lo, int(v));
        hi = std::max(hi, int(v));
    }
    // A flat field (one value everywhere) has no range to stretch; it becomes 0.
    const float span = hi > lo ? float(hi - lo) : 1.f;
    for (float& v : fMap) v = (v - float(lo)) / span;
    // Smooths in place, so the left and upper neighbours are usually already smoothed while the
    // others are not; changing the loop order changes the field.
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y)
            SetfMap(x, y, float(double(f(x, y) + (f(x + 1, y) + f(x - 1, y) + f(x, y + 1) + f(x, y - 1))) * 0.2));
    FGenerated = true;
}

float GetFractalVal(float u, float v) {
    if (!FGenerated) GeneratePlanarFractal(4);
    // Infinity and NaN have no valid conversion to an integer index, so they read element (0, 0).
    if (!std::isfinite(u) || !std::isfinite(v)) return GetfMap(0, 0);
    // Keeps the fraction, so -0.25 reads at 384. For a tiny negative input the fraction can round
    // to 1 and the index to 512, which GetfMap wraps to 0.
    const float a = 512 * (u - std::floor(u)), b = 512 * (v - std::floor(v));
    const int i = int(std::floor(a)), j = int(std::floor(b));
    const float fx = a - float(i), fy = b - float(j);
    const float f00 = GetfMap(unsigned(i), unsigned(j)), f10 = GetfMap(unsigned(i + 1) & 511u, unsigned(j));
    const float f01 = GetfMap(unsigned(i), unsigned(j + 1) & 511u);
    const float f11 = GetfMap(unsigned(i + 1) & 511u, unsigned(j + 1) & 511u);
    return f00 + (f10 - f00) * fx + (f01 - f00) * fy + (f11 + f00 - f10 - f01) * fx * fy;
}

// The components read the pairs xz, xy and yz; the offsets keep them from sampling the same spot
// when coordinates are equal.
comms::cVec3 GetFractalVal3D(comms::cVec3 p) {
    return comms::cVec3(GetFractalVal(p.x, p.z) - 0.5f,
                        GetFractalVal(float(double(p.x) + 0.3987), float(double(p.y) + 0.2341)) - 0.5f,
                        GetFractalVal(float(double(p.y) + 0.7987), float(double(p.z) + 0.4341)) - 0.5f);
}

float GetPointToLineDist(comms::cVec3 a, comms::cVec3 b, comms::cVec3 p) {
    float t = 0;
    return GetPointToLineDist3D(p, a, b, t);
}

void Fractal3D::SetSize(int n) {
    N = M = std::max(n, 1);
    CreateEmptyFractal();
}

void Fractal3D::CreateEmptyFractal() {
    // The old field is released first, so references obtained from Cell become invalid.
    delete[] data;
    data = new float[size_t(N) * size_t(N) * size_t(N)]();
}

float& Fractal3D::Cell(int i, int j, int k) const {
    // The first index runs fastest: with N = 64, Cell(-1, 0, 1) is element 63 + 4096 = 4159. The
    // field must have been allocated.
    return data[size_t(WrapN(i, N)) + size_t(N) * (size_t(WrapN(j, N)) + size_t(N) * size_t(WrapN(k, N)))];
}

void Fractal3D::Create3DFractal() {
    CreateEmptyFractal();
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            for (int z = 0; z < N; ++z) Cell(x, y, z) = float(Quantised()) / 32768.f;
    const auto term = [](double amplitude) { return float((Quantised() / 32768.0 - 0.5) * amplitude); };
    // For N = 64 the steps are 8, 4 and 2 with amplitudes 1, 0.5 and 0.25. Below N = 16 no
    // refinement runs and the field stays plain random values.
    int c = N / 8;
    double amplitude = 2.0;
    while (c > 1) {
        amplitude *= 0.5;
        const int h = c / 2;
        for (int x0 = 0; x0 < N; x0 += c)
            for (int y0 = 0; y0 < N; y0 += c)
                for (int z0 = 0; z0 < N; z0 += c) {
                    const auto corner = [&](int i) -> float& {
                        const int* o = a2fVertexOffset[i];
                        return Cell(x0 + c * o[0], y0 + c * o[1], z0 + c * o[2]);
                    };
                    for (const auto& e : a2iEdgeConnection) {
                        const int* a = a2fVertexOffset[e[0]];
                        const int* b = a2fVertexOffset[e[1]];
                        const float t = term(amplitude);
                        // The two corner offsets add up to twice the midpoint in units of c, hence
                        // the factor h = c / 2. Cell wraps positions past the far side.
                        Cell(x0 + h * (a[0] + b[0]), y0 + h * (a[1] + b[1]), z0 + h * (a[2] + b[2])) =
                            t + (corner(e[0]) + corner(e[1])) * 0.5f;
                    }
                    for (const auto& q : a2iFaces) {
                        int s[3] = {0, 0, 0};
                        for (const int k : q)
                            for (int axis = 0; axis < 3; ++axis) s[axis] += a2fVertexOffset[k][axis];
                        const float t = term(amplitude);
                        // Four offsets are summed here, so the halved product gives h across the
                        // face and, for a far face, h * 4 / 2 = c along its fixed axis. The
                        // average uses the original corners, not the new edge midpoints.
                        Cell(x0 + h * s[0] / 2, y0 + h * s[1] / 2, z0 + h * s[2] / 2) =
                            t + 0.25f * (((corner(q[0]) + corner(q[1])) + corner(q[2])) + corner(q[3]));
                    }
                    const float t = term(amplitude);
                    float sum = 0;
                    for (int i = 0; i < 8; ++i) sum += corner(i);
                    Cell(x0 + h, y0 + h, z0 + h) = t + 0.125f * sum;
                }
        c = h;
    }
}

float Fractal3D::GetF3DFL(float x, float y, float z) const {
    if (data == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return 0;
    const auto split = [this](float v, int& i) {
        // A fraction that rounds up to 1 gives the index M, which Cell wraps to 0 as long as M
        // equals N.
        const float t = (v - std::floor(v)) * float(M);
        i = int(std::floor(t));
        return t - float(i);
    };
    int i = 0, j = 0, k = 0;
    const float fx = split(x, i), fy = split(y, j), fz = split(z, k);
    const auto layer = [&](int kk) {
        const float c00 = Cell(i, j, kk), c10 = Cell(i + 1, j, kk), c01 = Cell(i, j + 1, kk), c11 = Cell(i + 1, j + 1, kk);
        return c00 + (c10 - c00) * fx + (c01 - c00) * fy + (c11 + c00 - c10 - c01) * fx * fy;
    };
    // Blends two bilinear layers along z; past the last layer k + 1 wraps to the first, so the
    // samples join without a seam.
    const float ck = layer(k), ck1 = layer(k + 1);
    return (ck1 - ck) * fz + ck;
}

float Fractal3D::GetF3DFL4(float x, float y, float z) const {
    const double dx = x, dy = y, dz = z;
    const auto s = [this](double a, double b, double c) { return double(GetF3DFL(float(a), float(b), float(c))); };
    // Subtracting 0.5 centres the finer octaves so they add detail around the first. Their factors
    // are not whole numbers, so the sum does not repeat with period 1 as GetF3DFL does. An empty
    // field gives -0.4375.
    return float(s(dx, dy, dz) + 0.5 * (s(2.213 * dx, 2.134 * dy, 1.97 * dz) - 0.5) +
                 0.25 * (s(4.213 * dx, 4.134 * dy, 3.97 * dz) - 0.5) + 0.125 * (s(8.213 * dx, 8.134 * dy, 7.97 * dz) - 0.5));
}
