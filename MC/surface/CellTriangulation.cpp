#include "MC/surface/CellTriangulation.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/volume/VolumeObject.h"

#include <bitset>

namespace {

constexpr int kEdges = 3 * kCellSamples;  // 2187 lattice edges of a block

// A face edge lies in a face of the block: a coordinate off its own axis is 0, or any is 8.
bool OnBlockFace(const int lo[3], int axis) {
    for (int a = 0; a < 3; ++a) {
        if (a != axis && lo[a] == 0) return true;
        if (lo[a] == 8) return true;
    }
    return false;
}

} // namespace

void TriangulateBlock(const unsigned short* block, int cx, int cy, int cz, VolumeObject* normals,
                      std::vector<MCVertex>& vertices, std::vector<unsigned short>& indices) {
    vertices.clear();
    indices.clear();
    const int cell[3] = {cx, cy, cz};
    bool mirrored[3];
    int orientation = 1;
    for (int a = 0; a < 3; ++a) {
        mirrored[a] = cell[a] < 0;
        if (mirrored[a]) orientation = -orientation;
    }
    std::bitset<kEdges> made;
    unsigned short number[kEdges];
    int corner[8][3];      // block coordinates of the cube's corners
    unsigned short value[8];
    for (int z = 0; z < 8; ++z) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int walk[3] = {x, y, z};
                int caseIndex = 0;
                for (int n = 0; n < 8; ++n) {
                    for (int a = 0; a < 3; ++a) {
                        const int t = walk[a] + a2fVertexOffset[n][a];
                        corner[n][a] = mirrored[a] ? 8 - t : t;
                    }
                    value[n] = block[CellSampleIndex(corner[n][0], corner[n][1], corner[n][2])];
                    if (value[n] < kSurfaceDensity) caseIndex |= 1 << n;
                }
                const int mask = aiCubeEdgeFlags[caseIndex];
                if (mask == 0) continue;
                unsigned short edgeVertex[12] = {};
                for (int e = 0; e < 12; ++e) {
                    if (!(mask & (1 << e))) continue;
                    const int c1 = a2iEdgeConnection[e][0], c2 = a2iEdgeConnection[e][1];
                    int lo[3], axis = 0;
                    for (int a = 0; a < 3; ++a) {
                        lo[a] = corner[c1][a] < corner[c2][a] ? corner[c1][a] : corner[c2][a];
                        if (corner[c1][a] != corner[c2][a]) axis = a;
                    }
                    const int edge = BlockEdgeNumber(lo[0], lo[1], lo[2], axis);
                    if (made[edge]) {
                        edgeVertex[e] = number[edge];
                        continue;
                    }
                    // Linear interpolation to 32767.5: a vertex never falls on a corner.
                    const float d1 = float(int(value[c1]) - 32768) + 0.5f, d2 = float(int(value[c2]) - 32768) + 0.5f;
                    MCVertex v{};
                    for (int a = 0; a < 3; ++a) {
                        const float p1 = float(a2fVertexOffset[c1][a]), p2 = float(a2fVertexOffset[c2][a]);
                        float u = float(walk[a]) + (p1 * d2 - p2 * d1) / (d2 - d1);
                        if (mirrored[a]) u = 8 - u;
                        v.Pos[a] = u + 8.0f * float(cell[a]);
                    }
                    if (normals != nullptr) v.N = normals->GetInterpEdgeNormal(v.Pos, false);
                    SetEdgeKey(v, OnBlockFace(lo, axis) ? static_cast<short>(edge) : short(-1));
                    number[edge] = static_cast<unsigned short>(vertices.size());
                    made[edge] = true;
                    edgeVertex[e] = number[edge];
                    vertices.push_back(v);
                }
                const int* row = a2iTriangleConnectionTable[caseIndex];
                int count = 0;
                while (count < 16 && row[count] >= 0) ++count;
                if (orientation > 0) {
                    for (int i = 0; i < count; ++i) indices.push_back(edgeVertex[row[i]]);
                } else {
                    // The mirror flipped the winding; the reversed row restores it.
                    for (int i = count - 1; i >= 0; --i) indices.push_back(edgeVertex[row[i]]);
                }
            }
        }
    }
}
