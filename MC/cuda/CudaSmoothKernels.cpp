// The smoothing kernels: one grid point averaged with its six neighbours at distance 1 or 2,
// read from the source batch through the textures and the cell hash.
#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

namespace {

// The density of the neighbour of grid point g at local offset (dx, dy, dz); false when the
// cell holding it is not in the batch.
bool Neighbour(const GridPoint& g, const HostCellRecord& own, int dx, int dy, int dz, float& out) {
    const int x = g.x + dx, y = g.y + dy, z = g.z + dz;
    if (x >= 0 && x <= 8 && y >= 0 && y <= 8 && z >= 0 && z <= 8) {
        out = Density(g.Cell, x, y, z);
        return true;
    }
    const int vx = 8 * own.x + x, vy = 8 * own.y + y, vz = 8 * own.z + z;
    const std::uint32_t e = HashEntry(vx, vy, vz);
    if (e == 0) return false;
    out = Density(int(e) - 1, vx & 7, vy & 7, vz & 7);
    return true;
}

// The smoothed density of the thread's grid point, or false when it is not to be written.
bool Smoothed(const ThreadIndex& t, const HostCellRecord* dest, int k, float degree, float addValue, float mod,
              GridPoint& g, std::uint16_t& out) {
    g = PointOf(t, dest[t.bx]);
    const float r = (g.P - cuConst.spCenter).Length();
    if (r >= cuConst.spRadius) return false;
    const float c = Density(g.Cell, g.x, g.y, g.z);
    float sum = 0;
    const int steps[6][3] = {{k, 0, 0}, {-k, 0, 0}, {0, k, 0}, {0, -k, 0}, {0, 0, k}, {0, 0, -k}};
    for (const auto& s : steps) {
        float n;
        if (!Neighbour(g, dest[t.bx], s[0], s[1], s[2], n)) return false;
        sum += n;
    }
    const float m = std::min(mod * (1 - r / cuConst.spRadius), 1.f);
    const float w = degree * m * m * MaterialMaskFactor(g.P);
    const float c1 = c * (1 - w) + w * sum / (addValue + 6);
    out = StoredDensity(std::min(32768 + 1.001f * (c1 - 32768), 65535.f));
    return true;
}

void Plain(const ThreadIndex& t, HostCellRecord* dest, int k, float degree, float addValue, float mod) {
    GridPoint g{};
    std::uint16_t v;
    if (Smoothed(t, dest, k, degree, addValue, mod, g, v)) dest[g.Cell].Samples[g.Word() - 8] = v;
}

void OneWay(const ThreadIndex& t, HostCellRecord* dest, int k, float degree, float addValue, float mod, int mode) {
    GridPoint g{};
    std::uint16_t v;
    if (!Smoothed(t, dest, k, degree, addValue, mod, g, v)) return;
    std::uint16_t& o = dest[g.Cell].Samples[g.Word() - 8];
    o = mode > 0 ? std::max(o, v) : std::min(o, v);
}

} // namespace

void kSmoothKernel(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod) {
    Plain(t, dest, 1, degree, addValue, mod);
}

void kSmoothKernel2X(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod) {
    Plain(t, dest, 2, degree, addValue, mod);
}

void kSmoothKernelAM(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod, int mode) {
    OneWay(t, dest, 1, degree, addValue, mod, mode);
}

void kSmoothKernelAM2X(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod, int mode) {
    OneWay(t, dest, 2, degree, addValue, mod, mode);
}
