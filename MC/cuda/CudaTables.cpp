/*
 * Turns the standard marching-cubes tables into flat integer tables for the device. Edges are
 * numbered by the grid point that owns them, so neighbouring cubes that share an edge arrive at
 * the same slot and can share its vertex. The case tables combine these slots with the packed
 * corner pairs.
 */
#include "MC/cuda/CudaTables.h"

#include "MC/surface/MarchingCubesTables.h"

// The grid index is x + 9y + 81z. The edge along y at x = 1 gives 3 * 1 + 1 = 4, and the edge
// along x at y = 1 and z = 1 gives 3 * 90 + 0 = 270.
const int cuEdgesOffset[12] = {0, 4, 27, 1, 243, 247, 270, 244, 2, 5, 32, 29};

namespace {

// Corner n of the standard numbering as x + 2y + 4z.
int CornerCode(int n) { return a2fVertexOffset[n][0] + 2 * a2fVertexOffset[n][1] + 4 * a2fVertexOffset[n][2]; }

// Counts the vertices of case c up to the first negative entry, at most 15, which is five
// triangles.
int Entries(int c) {
    int n = 0;
    while (n < 15 && a2iTriangleConnectionTable[c][n] >= 0) ++n;
    return n;
}

} // namespace

std::uint32_t PackedCornerPair(int e) {
    const int* from = a2fVertexOffset[a2iEdgeConnection[e][0]];
    const int* to = a2fVertexOffset[a2iEdgeConnection[e][1]];
    int axis = 0, owner[3];
    for (int a = 0; a < 3; ++a) {
        // The ends of an edge differ in one coordinate, its axis. The smaller value of each
        // coordinate gives the owner, whichever way the edge runs. From (1,0,0) to (1,1,0) the
        // offset is 729 + 1 = 730 and the packed value 730 * 64 + 3 * 8 + 1 = 46745.
        if (from[a] != to[a]) axis = a;
        owner[a] = from[a] < to[a] ? from[a] : to[a];
    }
    const std::uint32_t offset = std::uint32_t(axis * 729 + owner[0] + 9 * owner[1] + 81 * owner[2]);
    return (offset << 6) | std::uint32_t(CornerCode(a2iEdgeConnection[e][1]) << 3) |
           std::uint32_t(CornerCode(a2iEdgeConnection[e][0]));
}

void BuildStandardTables(std::uint32_t edges[256], std::uint32_t numVerts[256], std::uint32_t tri[256 * 16]) {
    for (int c = 0; c < 256; ++c) {
        edges[c] = std::uint32_t(aiCubeEdgeFlags[c]);
        numVerts[c] = std::uint32_t(Entries(c));
        for (int k = 0; k < 16; ++k) {
            const int e = a2iTriangleConnectionTable[c][k];
            tri[c * 16 + k] = e < 0 ? 255u : std::uint32_t(e);
        }
    }
}

void BuildCaseTables(std::uint32_t slots[256 * 16], Uint2 pairs[256 * 16]) {
    for (int c = 0; c < 256; ++c) {
        const std::uint32_t n = std::uint32_t(Entries(c));
        slots[c * 16] = n;
        pairs[c * 16] = Uint2{n, 0};
        for (int k = 0; k < 15; ++k) {
            const int e = a2iTriangleConnectionTable[c][k];
            const bool end = e < 0;
            slots[c * 16 + 1 + k] = end ? 0u : std::uint32_t(cuEdgesOffset[e]);
            pairs[c * 16 + 1 + k] = end ? Uint2{0, 0} : Uint2{std::uint32_t(cuEdgesOffset[e]), PackedCornerPair(e)};
        }
    }
}

void BuildEdgeTable(std::uint32_t table[3 * 729]) {
    for (int axis = 0; axis < 3; ++axis)
        for (int z = 0; z < 9; ++z)
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x) {
                    const int j = axis * 729 + x + 9 * y + 81 * z;
                    // On a low face only edges lying in that face count: at (0,3,3) the edge along
                    // y is a boundary edge with code 999, while the one along x leads inwards and
                    // gets kCuInnerEdge.
                    const bool boundary = x == 8 || y == 8 || z == 8 || (x == 0 && axis != 0) ||
                                          (y == 0 && axis != 1) || (z == 0 && axis != 2);
                    table[j] = boundary ? std::uint32_t(j) : kCuInnerEdge;
                }
}
