// The densities of one cell: a quarter of the distance to the nearest crossing along each scan
// axis (positive inside), joined into one signed-distance estimate per sample, then combined
// with the cell's densities by the merge mode.
#include "MC/picking/MeshMerger.h"

#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kMissing = -1e9f;      // the sample's line has no crossings
constexpr float kFar = -10;            // values at or below this are not counted
constexpr int kCorner = 16384;         // blend weight of a kept corner

struct Crossing {
    float d;
    int code;
};

// The hard code of the opposite direction: ends the line beyond its last real crossing.
int Opposite(int code) { return (code & 1) != 0 ? VR_HARD_LEAVE : VR_HARD_ENTER; }

// `getdd`: the distance ramp of a crossing, positive on its inner side.
float Ramp(float a, int code) {
    switch (code) {
    case VR_LEAVE: return -a;
    case VR_ENTER: return a;
    case VR_HARD_LEAVE: return -100 * a;
    case VR_HARD_ENTER: return 100 * a;
    default: return 0;
    }
}

// Nine values along one scan line from depth d0 on.
void LineValues(const VRLine* line, int d0, float* out) {
    if (line == nullptr || line->Count == 0) {
        std::fill(out, out + 9, kMissing);
        return;
    }
    const VRCrossing* c = line->First;
    const int count = line->Count;
    auto real = [c](int i) { return Crossing{c[i].Depth, c[i].Dir}; };
    const float start = float(d0);
    int found = 0;
    while (found < count && c[found].Depth < start) ++found;
    Crossing prev, next;
    int at;  // index of `next`, count once it is the closing virtual crossing
    if (found == count) {
        prev = real(count - 1);
        next = Crossing{start + 128, Opposite(prev.code)};
        at = count;
    } else {
        next = real(found);
        prev = found == 0 ? Crossing{start - 128, Opposite(next.code)} : real(found - 1);
        at = found;
    }
    for (int s = 0; s < 9; ++s) {
        const float t = start + float(s);
        while (next.d <= t) {
            prev = next;
            if (at + 1 < count) next = real(++at);
            else {
                at = count;
                next = Crossing{start + 128, Opposite(prev.code)};
            }
        }
        const float dp = Ramp(t - prev.d, prev.code) * 0.25f, dn = Ramp(t - next.d, next.code) * 0.25f;
        out[s] = (prev.code & 1) != 0 ? std::min(dp, dn) : std::max(dp, dn);
    }
}

// One density from the three scans' values of a sample.
unsigned short Estimate(const float* v) {
    float k[3];
    int n = 0;
    for (int s = 0; s < 3; ++s) {
        if (v[s] > kFar) k[n++] = v[s];
    }
    // Largest magnitude first; equal ones keep their order.
    auto order = [](float& a, float& b) {
        if (std::fabs(b) > std::fabs(a)) std::swap(a, b);
    };
    if (n > 1) order(k[0], k[1]);
    if (n > 2) {
        order(k[1], k[2]);
        order(k[0], k[1]);
    }
    float K;
    if (n == 3) {
        const float r = std::sqrt(k[0] * k[0] * k[1] * k[1] + k[1] * k[1] * k[2] * k[2] + k[2] * k[2] * k[0] * k[0]);
        K = r > 0 ? k[0] * k[1] * k[2] / r : 0;
    } else if (n == 2) {
        const float r = std::sqrt(k[0] * k[0] + k[1] * k[1]);
        K = r > 0 ? k[0] * k[1] / r : 0;
    } else {
        K = n == 1 ? k[0] : -10000;
    }
    const float estimate = n == 0 ? -10000.0f : std::copysign(std::fabs(K), k[0]);
    const float d = static_cast<float>((double(estimate) + 0.5) * 65535.0);
    if (d < 0) return 0;
    if (d > 65535) return 65535;
    return static_cast<unsigned short>(d);
}

int Combine(int mode, int o, int n) {
    switch (mode) {
    case MM_ADD: return std::max(o, n);
    case MM_INTERSECT: return std::min(o, n);
    case MM_ADD_TWICE: return std::min(o + 2 * n, 65535);
    default: return std::min(o, std::max(0, 65535 - n));
    }
}

// Corners (x + 2y + 4z, 1 the high side) of the cell that touch a neighbour kept by the
// surface-mode write-back.
unsigned KeptCorners(VolumeObject& v, const tri_DWORD& at) {
    unsigned corners = 0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0 && dz == 0) continue;
                const VolumeCell* nb = v.FindCell(at.x + dx, at.y + dy, at.z + dz);
                if (nb == nullptr || !(nb->GetFlags() & VCF_SEGMENT)) continue;
                for (int corner = 0; corner < 8; ++corner) {
                    const int side[3] = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
                    const int d[3] = {dx, dy, dz};
                    bool touches = true;
                    for (int a = 0; a < 3; ++a) touches = touches && (d[a] == 0 || d[a] == (side[a] ? 1 : -1));
                    if (touches) corners |= 1u << corner;
                }
            }
    return corners;
}

// Weight (0 .. 16384) of the old density at sample (i, j, k): trilinear over the corner values
// in integer steps of sixths, as the sample positions are clamped to 0 .. 6.
int KeptWeight(unsigned corners, int i, int j, int k) {
    int c[8];
    for (int n = 0; n < 8; ++n) c[n] = (corners >> n) & 1u ? kCorner : 0;
    auto s = [](int q) { return std::min(std::max(q - 1, 0), 6); };
    const int si = s(i), sj = s(j), sk = s(k);
    const int bottom = c[0] + (si * (c[1] - c[0]) + sj * (c[2] - c[0]) + si * sj * (c[3] - c[1] - c[2] + c[0]) / 6) / 6;
    const int top = c[4] + (si * (c[5] - c[4]) + sj * (c[6] - c[4]) + si * sj * (c[7] - c[5] - c[6] + c[4]) / 6) / 6;
    return bottom + (top - bottom) * sk / 6;
}

} // namespace

void MeshMerger::CellDensities(const tri_DWORD& at, unsigned short* out) const {
    const int x0 = 8 * at.x, y0 = 8 * at.y, z0 = 8 * at.z;
    float values[kCellSamples][3];
    float line[9];
    for (int b = 0; b < 9; ++b)
        for (int a = 0; a < 9; ++a) {
            LineValues(Rastr.ArrayZ.Find(x0 + a, y0 + b), z0, line);  // a = i, b = j
            for (int k = 0; k < 9; ++k) values[CellSampleIndex(a, b, k)][0] = line[k];
            LineValues(Rastr.ArrayY.Find(x0 + a, z0 + b), y0, line);  // a = i, b = k
            for (int j = 0; j < 9; ++j) values[CellSampleIndex(a, j, b)][1] = line[j];
            LineValues(Rastr.ArrayX.Find(z0 + a, y0 + b), x0, line);  // a = k, b = j
            for (int i = 0; i < 9; ++i) values[CellSampleIndex(i, b, a)][2] = line[i];
        }
    for (int n = 0; n < kCellSamples; ++n) out[n] = Estimate(values[n]);
}

bool MeshMerger::HandleCell(VolumeCell* cell, const tri_DWORD& at) {
    if (cell == nullptr || (cell->GetFlags() & VCF_SEGMENT)) return false;
    unsigned short computed[kCellSamples];
    CellDensities(at, computed);
    const unsigned short m = *std::max_element(computed, computed + kCellSamples);
    if (m == 0) {
        if (Mode != MM_INTERSECT || (cell->Vox == nullptr && cell->Uniform == 0)) return false;
        cell->Explicit(3, true);
        if (cell->Vox == nullptr) return false;
        std::fill(cell->Vox, cell->Vox + kCellSamples, 0);
        cell->Compact(true, true);
        return true;
    }
    const unsigned corners = Mode == MM_ADD ? KeptCorners(*Target, at) : 0;
    cell->Explicit(3, true);
    unsigned short* vox = cell->Vox;
    if (vox == nullptr) return false;  // out of memory: the cell stays as it was
    bool changed = false;
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) {
                const int at9 = CellSampleIndex(i, j, k);
                const int o = vox[at9], n = computed[at9];
                int result;
                if (corners != 0) {
                    const int y = KeptWeight(corners, i, j, k);
                    result = ((kCorner - y) * n + y * o) / kCorner;
                } else {
                    result = Combine(Mode, o, n);
                }
                if (result != o) {
                    vox[at9] = static_cast<unsigned short>(result);
                    changed = true;
                }
            }
    cell->Compact(true, true);
    return changed;
}
