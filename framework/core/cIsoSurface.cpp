/*
 * Prepares a grid of cells over a box, samples a scalar field at its points and finds where the
 * zero surface cuts the cell edges. `Init` has to succeed first, as it links points, edges and
 * cells by index; `Sample` then fills in the values that `Crosses`, `Case` and `EdgeVertex` read.
 * The sign bit of a value decides its side of the surface. The metaball field supplied here reads
 * its balls from a global pointer.
 */
#include "framework/core/cIsoSurface.h"

#include "framework/core/CoreHooks.h"

#include <climits>
#include <cmath>

namespace comms {

// The list must stay valid during `EdgeVertex` as well as `Sample` when the metaball field is
// used, since both call the field.
const cList<cIsoSurface_Metaball>* cIsoSurface_MetaballsFPU = nullptr;

float cIsoSurface_FieldFPU(const cVec3& p) {
    // Starting at -1 puts the surface of a lone ball at its radius: with radius 2 the sum is 0 at
    // distance 2 and -0.75 at distance 4.
    float sum = -1.0f;
    if (cIsoSurface_MetaballsFPU == nullptr) return sum;
    const cList<cIsoSurface_Metaball>& balls = *cIsoSurface_MetaballsFPU;
    for (int i = 0; i < balls.Count(); ++i) {
        const float r = balls[i].radius;
        sum += r * r / cVec3::DistanceSq(balls[i].center, p);
    }
    return sum;
}

namespace {

// The two corners of each cell edge.
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 3}, {2, 3}, {0, 2}, {4, 5}, {5, 7},
                                     {6, 7}, {4, 6}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};

} // namespace

bool cIsoSurfaceGrid::Init(const cVec3& minimum, const cVec3& maximum, int nx, int ny, int nz) {
    Free();
    if (nx < 1 || ny < 1 || nz < 1) {
        cCoreHooks::LogMessage("cIsoSurface: bad grid size %d x %d x %d", nx, ny, nz);
        return false;
    }
    // The 1LL widens the products to 64 bits, so a grid of 2000 cells a side, with about 8 billion
    // points, fails the size check instead of wrapping.
    const long long px = nx + 1LL, py = ny + 1LL, pz = nz + 1LL;
    const long long points = px * py * pz;
    // Edges along x come first, then those along y, then those along z; each block is indexed
    // by the edge's lower point in its own row-major layout.
    const long long base[3] = {0, nx * py * pz, nx * py * pz + px * ny * pz};
    const long long edges = base[2] + px * py * nz;
    const long long cells = static_cast<long long>(nx) * ny * nz;
    // The range checks come before the casts to int. Cells need none, being fewer than points.
    if (points > INT_MAX || edges > INT_MAX || !m_Points.SetCount(static_cast<int>(points)) ||
        !m_Edges.SetCount(static_cast<int>(edges)) || !m_Cells.SetCount(static_cast<int>(cells))) {
        Free();
        cCoreHooks::LogMessage("cIsoSurface: not enough memory for a grid of %d x %d x %d cells", nx, ny, nz);
        return false;
    }
    m_Min = minimum;
    m_Max = maximum;
    m_nx = nx;
    m_ny = ny;
    m_nz = nz;
    const cVec3 extent = maximum - minimum;

    const auto pointIndex = [&](int i, int j, int k) { return static_cast<int>((k * py + j) * px + i); };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                Point& p = m_Points[pointIndex(i, j, k)];
                p.Pos = minimum + cVec3(float(i) / nx * extent.x, float(j) / ny * extent.y, float(k) / nz * extent.z);
                p.Value = 0;
            }

    // The edge along `axis` from point (i, j, k).
    const auto edgeIndex = [&](int axis, int i, int j, int k) {
        // A row holds one edge fewer than points along the edge's own axis. A single cell has 4
        // edges per axis, so the blocks start at 0, 4 and 8.
        const long long w = axis == 0 ? nx : px, h = axis == 1 ? ny : py;
        return static_cast<int>(base[axis] + (k * h + j) * w + i);
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k <= nz - (axis == 2); ++k)
            for (int j = 0; j <= ny - (axis == 1); ++j)
                for (int i = 0; i <= nx - (axis == 0); ++i) {
                    Edge& e = m_Edges[edgeIndex(axis, i, j, k)];
                    e.Points[0] = pointIndex(i, j, k);
                    e.Points[1] = pointIndex(i + (axis == 0), j + (axis == 1), k + (axis == 2));
                    e.Vertex = -1;
                }

    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                Cell& c = m_Cells[(k * ny + j) * nx + i];
                for (int corner = 0; corner < 8; ++corner)
                    c.Corners[corner] = pointIndex(i + (corner & 1), j + ((corner >> 1) & 1), k + ((corner >> 2) & 1));
                for (int e = 0; e < 12; ++e) {
                    // The first corner in the table is the edge's lower end. Edge 5 joins corners
                    // 5 and 7, so it starts at (i + 1, j, k + 1) and runs along y, as (7 ^ 5) >> 1
                    // is 1.
                    const int a = kEdgeCorners[e][0];
                    const int axis = (kEdgeCorners[e][1] ^ a) >> 1; // corner bit 1, 2 or 4 -> axis 0, 1, 2
                    c.Edges[e] = edgeIndex(axis, i + (a & 1), j + ((a >> 1) & 1), k + ((a >> 2) & 1));
                }
            }

    // An eighth of a cell along each axis, the offsets `EdgeVertex` uses to estimate the normal.
    m_Steps[0] = cVec3(extent.x / (8.0f * nx), 0, 0);
    m_Steps[1] = cVec3(0, extent.y / (8.0f * ny), 0);
    m_Steps[2] = cVec3(0, 0, extent.z / (8.0f * nz));
    return true;
}

void cIsoSurfaceGrid::Sample(Field field) {
    for (int i = 0; i < m_Points.Count(); ++i) m_Points[i].Value = field(m_Points[i].Pos);
}

// Uses the same sign test as `Case`, so both agree on which edges are cut, even for -0, which
// counts as negative.
bool cIsoSurfaceGrid::Crosses(const Edge& e) const {
    return std::signbit(m_Points[e.Points[0]].Value) != std::signbit(m_Points[e.Points[1]].Value);
}

void cIsoSurfaceGrid::EdgeVertex(const Edge& e, Field field, cVec3& pos, cVec3& normal) const {
    const Point& p0 = m_Points[e.Points[0]];
    const Point& p1 = m_Points[e.Points[1]];
    const float s0 = p0.Value, s1 = p1.Value;
    float t;
    if (std::isinf(s0) && std::isfinite(s1)) {
        // An infinite value (a metaball centre on the point) puts the crossing at the other end,
        // where plain interpolation would give infinity over infinity.
        t = 1;
    } else {
        // Linear interpolation to zero: values -0.5 and 1.5 give t = 0.25.
        t = s0 / (s0 - s1);
        // Two zeros of opposite sign, or values that are not numbers: take the middle.
        if (!(t >= 0 && t <= 1)) t = 0.5f;
    }
    pos = p0.Pos + (p1.Pos - p0.Pos) * t;
    const float f = field(pos);
    // Each difference is the value here minus the value a step further on, so the normal points to
    // where the field falls, which is outwards for metaballs.
    normal = cVec3(f - field(pos + m_Steps[0]), f - field(pos + m_Steps[1]), f - field(pos + m_Steps[2]));
    const float length = normal.Length();
    // In a flat field the normal stays zero rather than being divided by zero.
    if (length > 0) normal /= length;
}

// Bit k is set when corner k is negative: corners 0 and 1 alone give 3. With 0 or 255 all corners
// are on one side and no edge is cut.
int cIsoSurfaceGrid::Case(const Cell& c) const {
    int index = 0;
    for (int k = 0; k < 8; ++k)
        if (std::signbit(m_Points[c.Corners[k]].Value)) index |= 1 << k;
    return index;
}

void cIsoSurfaceGrid::ReportNoMemory() {
    cCoreHooks::LogMessage("cIsoSurface: not enough memory for the surface");
}

// `Init` calls this at the start and when memory runs out, so a failed grid is left empty instead
// of half built.
void cIsoSurfaceGrid::Free() {
    m_Points.Free();
    m_Edges.Free();
    m_Cells.Free();
    m_nx = m_ny = m_nz = 0;
}

} // namespace comms
