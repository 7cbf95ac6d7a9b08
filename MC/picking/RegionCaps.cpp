// Closing a re-voxelized region of cells: the caps on the faces toward the cells that keep their
// densities, the neighbourhood test, and the rasterization of the queued triangles.
#include "MC/picking/MeshChangeRegion.h"

#include "MC/picking/MeshMerger.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/volume/VolumeObject.h"

namespace {

// Face neighbours -x, +x, -y, +y, -z, +z and the four corners of each face.
constexpr int cdx[6] = {-1, 1, 0, 0, 0, 0};
constexpr int cdy[6] = {0, 0, -1, 1, 0, 0};
constexpr int cdz[6] = {0, 0, 0, 0, -1, 1};
constexpr int cuf[24] = {0, 3, 7, 4, 1, 5, 6, 2, 0, 4, 5, 1, 3, 2, 6, 7, 0, 1, 2, 3, 4, 7, 6, 5};

// Marching squares: a triangle count, then three triangles of three codes 16 A + B (the corner
// A when A = B, else the iso point on side A-B). Corners 0 p, 1 p + u, 2 p + v, 3 p + u + v.
constexpr int tritbl[16][10] = {
    {0},
    {1, 0x00, 0x01, 0x02},
    {1, 0x01, 0x11, 0x13},
    {2, 0x00, 0x11, 0x02, 0x11, 0x13, 0x02},
    {1, 0x02, 0x23, 0x22},
    {2, 0x00, 0x01, 0x22, 0x22, 0x01, 0x23},
    {2, 0x01, 0x11, 0x13, 0x02, 0x23, 0x22},
    {3, 0x00, 0x11, 0x13, 0x00, 0x13, 0x23, 0x00, 0x23, 0x22},
    {1, 0x13, 0x33, 0x23},
    {2, 0x00, 0x01, 0x02, 0x13, 0x33, 0x23},
    {2, 0x01, 0x11, 0x33, 0x01, 0x33, 0x23},
    {3, 0x00, 0x11, 0x02, 0x02, 0x11, 0x23, 0x23, 0x11, 0x33},
    {2, 0x02, 0x13, 0x22, 0x22, 0x13, 0x33},
    {3, 0x00, 0x01, 0x22, 0x22, 0x01, 0x13, 0x22, 0x13, 0x33},
    {3, 0x22, 0x02, 0x33, 0x33, 0x02, 0x01, 0x01, 0x11, 0x33},
    {2, 0x00, 0x11, 0x22, 0x22, 0x11, 0x33},
};

} // namespace

bool NeighbourhoodHas(const VolumeObject& v, const tri_DWORD& c, unsigned char bits) {
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const VolumeCell* n = v.FindCell(c.x + dx, c.y + dy, c.z + dz);
                if (n != nullptr && (n->GetFlags() & bits)) return true;
            }
    return false;
}

void AddRegionCap(VolumeObject& v, MeshMerger& m, const tri_DWORD& c, int face, VOCellCash& cache) {
    int corner[4][3];
    for (int k = 0; k < 4; ++k) {
        const int* o = a2fVertexOffset[cuf[4 * face + k]];
        corner[k][0] = (c.x + o[0]) * v.CellSize;
        corner[k][1] = (c.y + o[1]) * v.CellSize;
        corner[k][2] = (c.z + o[2]) * v.CellSize;
    }
    int u[3], w[3];
    for (int a = 0; a < 3; ++a) {
        u[a] = (corner[1][a] - corner[0][a]) / 8;
        w[a] = (corner[3][a] - corner[0][a]) / 8;
    }
    const unsigned code = face % 2 == 0 ? 256u : 255u;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            comms::cVec3 pt[4];
            float d[4];
            int mcCase = 0;
            for (int n = 0; n < 4; ++n) {
                const int su = (n & 1) ? 1 : 0, sv = (n & 2) ? 1 : 0;
                int g[3];
                for (int a = 0; a < 3; ++a) g[a] = corner[0][a] + (i + sv) * w[a] + (j + su) * u[a];
                pt[n] = comms::cVec3(static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2]));
                d[n] = v.GetPreciseValue(g[0], g[1], g[2], &cache);
                if (d[n] >= kSurfaceDensity) mcCase |= 1 << n;
            }
            const int* row = tritbl[mcCase];
            for (int t = 0; t < row[0]; ++t) {
                comms::cVec3 tri[3];
                for (int k = 0; k < 3; ++k) {
                    const int codeAB = row[1 + 3 * t + k], A = codeAB >> 4, B = codeAB & 15;
                    tri[k] = A == B ? pt[A]
                                    : pt[A] * ((32767.5f - d[B]) / (d[A] - d[B])) + pt[B] * ((d[A] - 32767.5f) / (d[A] - d[B]));
                }
                m.AddPostponedTriangle2(tri[0], tri[1], tri[2], code);
            }
        }
}


tri_DWORD FaceNeighbour(const tri_DWORD& c, int face) { return tri_DWORD{c.x + cdx[face], c.y + cdy[face], c.z + cdz[face]}; }

void RasterizeQueued(MeshMerger& m, int cells) {
    const int lineEntries = 80 * cells + 100;
    for (VRLines* lines : {&m.Rastr.LinesZ, &m.Rastr.LinesX, &m.Rastr.LinesY}) {
        if (lines->Heads == nullptr) lines->NBuckets = lineEntries;
    }
    m.ApplyPostponed();
}

void QueueCellTriangles(MeshMerger& m, const VolumeCellAttrib& a) {
    for (int t = 0; t * 3 + 2 < a.Indices.NValues; ++t) {
        const int ia = a.Indices[3 * t], ib = a.Indices[3 * t + 1], ic = a.Indices[3 * t + 2];
        if (ia >= a.Vertices.NValues || ib >= a.Vertices.NValues || ic >= a.Vertices.NValues) continue;
        // In their own winding, which faces outward like the merger expects: the caps' fixed
        // directions must agree with it, or a scan line through a cap reads as unbalanced and
        // the solid along it is dropped.
        m.AddPostponedTriangle(a.Vertices[ia].Pos, a.Vertices[ib].Pos, a.Vertices[ic].Pos);
    }
}
