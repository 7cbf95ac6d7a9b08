// The grid scan: cells keyed by their coordinates, walked along a line cell by cell.
#include "tools/geometry/OcScan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kDedupLimit = 30;

int Clamp(int v, int n) { return std::min(std::max(v, 0), n - 1); }

} // namespace

void OcScan::Clear() {
    m_Cells.reset();
    m_Valid = false;
    m_N = 0;
    m_CellSize = 0;
}

void OcScan::Create(AABoundBox& box, int n) {
    Clear();
    m_N = std::max(n, 1);
    const comms::cVec3 extent = box.Max - box.Min;
    const float side = 1.05f * std::max(extent.x, std::max(extent.y, extent.z));
    const comms::cVec3 centre = (box.Min + box.Max) * 0.5f;
    m_CellSize = side / float(m_N);
    m_Origin = centre - comms::cVec3(side, side, side) * 0.5f;
    m_Valid = std::isfinite(m_CellSize) && m_CellSize > 0 && std::isfinite(m_Origin.x) &&
              std::isfinite(m_Origin.y) && std::isfinite(m_Origin.z);
}

bool OcScan::CellOf(const comms::cVec3& p, int& x, int& y, int& z) const {
    const float fx = std::floor((p.x - m_Origin.x) / m_CellSize);
    const float fy = std::floor((p.y - m_Origin.y) / m_CellSize);
    const float fz = std::floor((p.z - m_Origin.z) / m_CellSize);
    if (!(fx >= 0 && fy >= 0 && fz >= 0 && fx < m_N && fy < m_N && fz < m_N)) return false;
    x = int(fx);
    y = int(fy);
    z = int(fz);
    return true;
}

void OcScan::AddAABB(AABoundBox& box, int index) {
    if (!m_Valid) return;
    const auto lo = [&](float v, float o) { return Clamp(int(std::floor((v - o) / m_CellSize)), m_N); };
    const int x0 = lo(box.Min.x, m_Origin.x), x1 = lo(box.Max.x, m_Origin.x);
    const int y0 = lo(box.Min.y, m_Origin.y), y1 = lo(box.Max.y, m_Origin.y);
    const int z0 = lo(box.Min.z, m_Origin.z), z1 = lo(box.Max.z, m_Origin.z);
    for (int z = z0; z <= z1; ++z)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) m_Cells.add(tri_DWORD{x, y, z}, index);
}

void OcScan::Scan(comms::cVec3 origin, comms::cVec3 direction, float back, float ahead, DynArray<int, 15>& out,
                  int max) {
    out.NValues = 0;
    if (!m_Valid || max <= 0) return;
    const float length = back + ahead;
    if (!(length > 0)) return;
    // Only the part of the line inside the grid is walked, in steps of a third of a cell.
    const comms::cVec3 start = origin - direction * back;
    float t0 = 0, t1 = length;
    const float side = m_CellSize * float(m_N);
    const float o[3] = {start.x, start.y, start.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {m_Origin.x, m_Origin.y, m_Origin.z};
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0) {
            if (o[a] < lo[a] || o[a] > lo[a] + side) return;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a], tb = (lo[a] + side - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1)) return;
    const float step = m_CellSize / 3.0f;
    const long long steps = (long long)((t1 - t0) / step) + 1;
    int px = std::numeric_limits<int>::min(), py = 0, pz = 0;
    for (long long s = 0; s <= steps; ++s) {
        const float t = std::min(t0 + float(s) * step, t1);
        int x, y, z;
        if (!CellOf(start + direction * t, x, y, z) || (x == px && y == py && z == pz)) continue;
        px = x;
        py = y;
        pz = z;
        hash_context ctx;
        m_Cells.start_scan(tri_DWORD{x, y, z}, ctx);
        while (const int* index = m_Cells.next(ctx)) {
            if (out.NValues <= kDedupLimit && out.find(*index) >= 0) continue;
            out.Add(*index);
            if (out.NValues >= max) return;
        }
    }
}
