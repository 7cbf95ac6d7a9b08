#include "MC/surface/CellTriangulation.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/surface/NeighbourBlocks.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr int kEdges = 3 * kCellSamples;  // 2187 lattice edges of a block

// Case bits of a cube from two neighbouring side bits (x, then x + 1) of one of its four rows:
// the rows at (y, z) and (y, z + 1) give corners 0, 1 and 4, 5 in that order, the rows at
// y + 1 give corners 3, 2 and 7, 6, so their pairs are swapped.
constexpr unsigned int kSwappedPair[4] = {0, 2, 1, 3};

// The axis along which each of the twelve cube edges runs.
constexpr int kEdgeAxis[12] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2};

// The top bits of the four samples s[0] .. s[3] as bits 0 to 3: the samples are read as one
// word, and one multiplication moves their top bits (at 16k + 15 after a shift to 16k) next to
// each other at bits 48 to 51 without any two products meeting.
unsigned int TopBits4(const unsigned short* s) {
    const std::uint64_t word = std::uint64_t(s[0]) | std::uint64_t(s[1]) << 16 | std::uint64_t(s[2]) << 32 | std::uint64_t(s[3]) << 48;
    return static_cast<unsigned int>(((word >> 15 & 0x0001000100010001u) * 0x0001000200040008u) >> 48 & 0xFu);
}

// The nine low bits of b in reverse order.
unsigned int Reversed9(unsigned int b) {
    unsigned int r = 0;
    for (int i = 0; i < 9; ++i) r |= (b >> i & 1) << (8 - i);
    return r;
}

// Each case's row of the triangle table as bytes and its number of indices; and the walk
// edge of each cube edge. Lattice edges are found in walk order: edge (x, y, z, axis d) of the
// walk, from walk point (x, y, z) to the next along d, is `BlockEdgeNumber` of those walk
// coordinates, and edge e of the cube at walk point w is edge w + WalkEdge[e].
struct Tables {
    unsigned char Edges[256][16];
    unsigned char Length[256];
    int WalkEdge[12];
};

const Tables& MesherTables() {
    static const Tables tables = [] {
        Tables t{};
        for (int c = 0; c < 256; ++c) {
            int count = 0;
            for (; count < 16 && a2iTriangleConnectionTable[c][count] >= 0; ++count)
                t.Edges[c][count] = static_cast<unsigned char>(a2iTriangleConnectionTable[c][count]);
            t.Length[c] = static_cast<unsigned char>(count);
        }
        for (int e = 0; e < 12; ++e) {
            const int *o1 = a2fVertexOffset[a2iEdgeConnection[e][0]], *o2 = a2fVertexOffset[a2iEdgeConnection[e][1]];
            t.WalkEdge[e] = BlockEdgeNumber(std::min(o1[0], o2[0]), std::min(o1[1], o2[1]), std::min(o1[2], o2[2]), kEdgeAxis[e]);
        }
        return t;
    }();
    return tables;
}

} // namespace

void TriangulateBlock(const unsigned short* block, int cx, int cy, int cz, VolumeObject* normals,
                      std::vector<MCVertex>& vertices, std::vector<unsigned short>& indices) {
    vertices.clear();
    indices.clear();
    const int cell[3] = {cx, cy, cz};
    bool mirrored[3];
    int orientation = 1;
    // Block coordinate, and its part of the sample index, of walk coordinate t on each axis;
    // the voxel coordinate of a lattice point at walk coordinate t; the lower end of the
    // lattice edge from walk coordinate t to t + 1.
    int coordinate[3][9], stride[3][9], edgeLow[3][8];
    float position[3][9];
    for (int a = 0; a < 3; ++a) {
        mirrored[a] = cell[a] < 0;
        if (mirrored[a]) orientation = -orientation;
        for (int t = 0; t < 9; ++t) {
            coordinate[a][t] = mirrored[a] ? 8 - t : t;
            stride[a][t] = coordinate[a][t] * (a == 0 ? 1 : a == 1 ? kCellEdge : kCellEdge * kCellEdge);
            float u = float(t);
            if (mirrored[a]) u = 8 - u;
            position[a][t] = u + 8.0f * float(cell[a]);
        }
        for (int t = 0; t < 8; ++t) edgeLow[a][t] = mirrored[a] ? 7 - t : t;
    }
    // The sample offset of each cube corner from the cube's first corner.
    int cornerStep[8];
    for (int c = 0; c < 8; ++c) {
        const int* o = a2fVertexOffset[c];
        cornerStep[c] = stride[0][o[0]] - stride[0][0] + stride[1][o[1]] - stride[1][0] + stride[2][o[2]] - stride[2][0];
    }
    // Per walk row (y, z) of 9 samples along x: bit x is set when sample x lies below the
    // surface density, that is has no top bit. Rows are read in block order and reversed for a
    // mirrored x axis.
    static_assert(kSurfaceDensity == 0x8000, "the surface density is the top bit of a sample");
    unsigned int below[9][9];
    for (int z = 0; z < 9; ++z)
        for (int y = 0; y < 9; ++y) {
            const unsigned short* row = block + stride[1][y] + stride[2][z];
            const unsigned int above = TopBits4(row) | TopBits4(row + 4) << 4 | static_cast<unsigned int>(row[8] >> 15) << 8;
            below[z][y] = (mirrored[0] ? Reversed9(above) : above) ^ 0x1FFu;
        }
    std::optional<NeighbourBlocks> around;  // made at the block's first vertex
    const Tables& tables = MesherTables();

    constexpr unsigned short kNone = 0xFFFF;  // no vertex yet: a block has fewer
    unsigned short number[kEdges];  // vertex of each walk edge
    std::fill_n(number, kEdges, kNone);
    // At most 15 indices per cube.
    unsigned short written[512 * 15];
    unsigned short* out = written;
    for (int z = 0; z < 8; ++z) {
        for (int y = 0; y < 8; ++y) {
            const unsigned int r00 = below[z][y], r10 = below[z][y + 1], r01 = below[z + 1][y], r11 = below[z + 1][y + 1];
            // A cube is cut unless its eight corners all lie below, or none does.
            const unsigned int all = r00 & r10 & r01 & r11, none = ~(r00 | r10 | r01 | r11) & 0x1FFu;
            unsigned int cut = ~((all & all >> 1) | (none & none >> 1)) & 0xFFu;
            const int rowStart = stride[1][y] + stride[2][z];
            for (; cut != 0; cut &= cut - 1) {
                const int x = __builtin_ctz(cut);
                const int walk[3] = {x, y, z};
                const int caseIndex = static_cast<int>((r00 >> x & 3) | kSwappedPair[r10 >> x & 3] << 2 | (r01 >> x & 3) << 4 |
                                                       kSwappedPair[r11 >> x & 3] << 6);
                const int first = rowStart + stride[0][x], walkPoint = BlockEdgeNumber(x, y, z, 0);
                unsigned short edgeVertex[12];
                // The cut edges in increasing order, one lowest set bit at a time.
                for (unsigned int edges = static_cast<unsigned int>(aiCubeEdgeFlags[caseIndex]); edges != 0; edges &= edges - 1) {
                    const int e = __builtin_ctz(edges);
                    const int axis = kEdgeAxis[e];
                    unsigned short& vertex = number[walkPoint + tables.WalkEdge[e]];
                    if (vertex != kNone) {
                        edgeVertex[e] = vertex;
                        continue;
                    }
                    const int c1 = a2iEdgeConnection[e][0], c2 = a2iEdgeConnection[e][1];
                    const int *o1 = a2fVertexOffset[c1], *o2 = a2fVertexOffset[c2];
                    // Linear interpolation to 32767.5: a vertex never falls on a corner.
                    const float d1 = float(int(block[first + cornerStep[c1]]) - 32768) + 0.5f;
                    const float d2 = float(int(block[first + cornerStep[c2]]) - 32768) + 0.5f;
                    MCVertex v{};
                    bool face = false;
                    int lo[3];  // block coordinates of the edge's lower end
                    for (int a = 0; a < 3; ++a) {
                        const int t = walk[a] + o1[a];
                        if (a != axis) {
                            // Off the edge's axis both ends agree and the interpolation gives
                            // the corner's coordinate exactly. Block faces are walk ends.
                            v.Pos[a] = position[a][t];
                            face = face || t == 0 || t == 8;
                            lo[a] = coordinate[a][t];
                            continue;
                        }
                        lo[a] = edgeLow[a][walk[a]];
                        const float p1 = float(o1[a]), p2 = float(o2[a]);
                        float u = float(walk[a]) + (p1 * d2 - p2 * d1) / (d2 - d1);
                        if (mirrored[a]) u = 8 - u;
                        v.Pos[a] = u + 8.0f * float(cell[a]);
                    }
                    if (normals != nullptr) {
                        if (!around) around.emplace(*normals, cell);
                        v.N = around->EdgeVertexNormal(v.Pos, axis);
                    }
                    SetEdgeKey(v, face ? static_cast<short>(BlockEdgeNumber(lo[0], lo[1], lo[2], axis)) : short(-1));
                    vertex = edgeVertex[e] = static_cast<unsigned short>(vertices.size());
                    vertices.push_back(v);
                }
                const unsigned char* row = tables.Edges[caseIndex];
                const int count = tables.Length[caseIndex];
                if (orientation > 0) {
                    for (int i = 0; i < count; ++i) out[i] = edgeVertex[row[i]];
                } else {
                    // The mirror flipped the winding; the reversed row restores it.
                    for (int i = 0; i < count; ++i) out[i] = edgeVertex[row[count - 1 - i]];
                }
                out += count;
            }
        }
    }
    indices.assign(written, out);
}
