// The grid scan: building the hashed cells of element boxes and the cell walk along a ray.
#include "tools/geometry/OcScan.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace {

constexpr int kDuplicateTestLimit = 30;

// floor(v) as an int, clamped to the grid 0 .. n - 1; NaN goes to 0.
int ClampedCell(float v, float n) {
    const float f = std::floor(v);
    if (!(f >= 0)) return 0;
    if (!(f < n)) return static_cast<int>(n) - 1;
    return static_cast<int>(f);
}

// floor(v) as an int for a walk that may start outside the grid; false when v is not a number
// an int can hold.
bool CellCoordinate(float v, int& out) {
    const float f = std::floor(v);
    if (!(f >= -1e9f && f <= 1e9f)) return false;
    out = static_cast<int>(f);
    return true;
}

float OutsideUnit(float v) { return std::max(-v, v - 1); }

// Candidate exit face with crossing coordinates u, w on the other two axes: accepted when both
// lie within -best .. best + 1 (upper bound strict), tightening best.
bool Accept(float u, float w, float& best) {
    if (!(u >= -best && u < best + 1 && w >= -best && w < best + 1)) return false;
    best = std::min(best, std::max(OutsideUnit(u), OutsideUnit(w)));
    return true;
}

// True when a walk in this cell can never reach the grid again: outside on an axis and not
// heading back towards it.
bool LeftForGood(const int c[3], const float d[3], int n) {
    for (int a = 0; a < 3; ++a) {
        if ((c[a] < 0 && d[a] <= 0) || (c[a] >= n && d[a] >= 0)) return true;
    }
    return false;
}

bool InsideGrid(const int c[3], int n) { return c[0] >= 0 && c[1] >= 0 && c[2] >= 0 && c[0] < n && c[1] < n && c[2] < n; }

} // namespace

void OcScan::Clear() {
    delete Cells;
    Cells = nullptr;
}

bool OcScan::Valid() const { return Cells != nullptr && CellSize >= -FLT_MAX && CellSize <= FLT_MAX; }

void OcScan::Create(AABoundBox& box, int n) {
    Clear();
    Cells = new (std::nothrow) CellMap;
    Bounds = box;
    const float extent = std::max({box.Max.x - box.Min.x, box.Max.y - box.Min.y, box.Max.z - box.Min.z});
    const float side = static_cast<float>(static_cast<double>(extent) * 1.05);
    const float half = side * 0.5f;
    const comms::cVec3 centre = (box.Min + box.Max) * 0.5f;
    Bounds.Min = centre - comms::cVec3(half, half, half);
    Bounds.Max = centre + comms::cVec3(half, half, half);
    CellsPerSide = static_cast<float>(n);
    CellSize = side / CellsPerSide;
}

void OcScan::AddAABB(AABoundBox& box, int value) {
    if (!Valid() || !(CellsPerSide >= 1)) return;
    const float inv = 1.0f / CellSize;
    const comms::cVec3 lo = (box.Min - Bounds.Min) * inv, hi = (box.Max - Bounds.Min) * inv;
    const int x0 = ClampedCell(lo.x, CellsPerSide), x1 = ClampedCell(hi.x, CellsPerSide);
    const int y0 = ClampedCell(lo.y, CellsPerSide), y1 = ClampedCell(hi.y, CellsPerSide);
    const int z0 = ClampedCell(lo.z, CellsPerSide), z1 = ClampedCell(hi.z, CellsPerSide);
    for (int z = z0; z <= z1; ++z)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Cells->add_quick(tri_DWORD{x, y, z}, value);
}

void OcScan::Scan(comms::cVec3 origin, comms::cVec3 direction, float back, float length, DynArray<int, 15>& out,
                  int maxCount) {
    if (Cells == nullptr || Cells->Blocks.NValues == 0) return;
    out.NValues = 0;
    const comms::cVec3 s = origin - direction * back;
    const comms::cVec3 g = (s - Bounds.Min) / CellSize;
    int c[3];
    if (!CellCoordinate(g.x, c[0]) || !CellCoordinate(g.y, c[1]) || !CellCoordinate(g.z, c[2])) return;
    float f[3] = {g.x - static_cast<float>(c[0]), g.y - static_cast<float>(c[1]), g.z - static_cast<float>(c[2])};
    const float d[3] = {direction.x, direction.y, direction.z};
    const int n = static_cast<int>(CellsPerSide);
    const float reach = back + length;
    int offset[3] = {0, 0, 0};  // cells moved from the start cell
    for (;;) {
        if (InsideGrid(c, n)) {  // cells outside hold no entries
            hash_context ctx;
            Cells->start_scan(tri_DWORD{c[0], c[1], c[2]}, ctx);
            while (const int* value = Cells->next(ctx)) {
                if (out.NValues >= 1 && out.NValues <= kDuplicateTestLimit && out.find(*value) >= 0) continue;
                if (out.NValues < maxCount) out.Add(*value);
            }
        }
        // The exit face: each candidate crossing is tested in a fixed order, later ones winning
        // only when they cross no further outside their face.
        int axis = -1, sign = 0;
        float best = 1;
        for (int a = 0; a < 3; ++a) {
            const int u = a == 0 ? 1 : 0, w = a == 2 ? 1 : 2;  // the other two axes, in order
            if (d[a] < 0 && Accept(f[u] - f[a] * d[u] / d[a], f[w] - f[a] * d[w] / d[a], best)) axis = a, sign = -1;
            if (d[a] > 0 &&
                Accept(f[u] + d[u] * (1 - f[a]) / d[a], f[w] + d[w] * (1 - f[a]) / d[a], best))
                axis = a, sign = 1;
        }
        if (axis < 0) return;
        offset[axis] += sign;
        const float ox = static_cast<float>(offset[0]), oy = static_cast<float>(offset[1]), oz = static_cast<float>(offset[2]);
        if (std::sqrt(ox * ox + oy * oy + oz * oz) * CellSize > reach) return;
        c[axis] += sign;
        f[axis] -= static_cast<float>(sign);
        if (LeftForGood(c, d, n)) return;
    }
}
