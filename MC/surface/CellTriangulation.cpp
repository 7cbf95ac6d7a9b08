#include "MC/surface/CellTriangulation.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/surface/NeighbourBlocks.h"
#include "MC/volume/VolumeObject.h"

#include <array>
#include <bitset>
#include <optional>

namespace {

constexpr int kEdges = 3 * kCellSamples;  // 2187 lattice edges of a block

// Case bits of a cube from the column bits (see the walk) of its corners at x and at x + 1:
// corners 0, 3, 4, 7 lie at x and 1, 2, 5, 6 at x + 1, with (y, z) offsets (0, 0), (1, 0),
// (0, 1), (1, 1) in the columns' bit order.
constexpr auto CornerTable(const int (&corner)[4]) {
    std::array<unsigned char, 16> table{};
    for (int bits = 0; bits < 16; ++bits)
        for (int b = 0; b < 4; ++b)
            if (bits >> b & 1) table[bits] = static_cast<unsigned char>(table[bits] | 1 << corner[b]);
    return table;
}
constexpr int kNearCornerOf[4] = {0, 3, 4, 7}, kFarCornerOf[4] = {1, 2, 5, 6};
constexpr std::array<unsigned char, 16> kNearCorners = CornerTable(kNearCornerOf), kFarCorners = CornerTable(kFarCornerOf);

// The axis along which each of the twelve cube edges runs.
constexpr int kEdgeAxis[12] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2};

// A face edge lies in a face of the block: a coordinate off its own axis is 0, or any is 8.
bool OnBlockFace(const int lo[3], int axis) {
    for (int a = 0; a < 3; ++a) {
        if (a != axis && lo[a] == 0) return true;
        if (lo[a] == 8) return true;
    }
    return false;
}

// The number of indices in each case's row of the triangle table.
std::array<unsigned char, 256> RowLengths() {
    std::array<unsigned char, 256> lengths{};
    for (int c = 0; c < 256; ++c) {
        int count = 0;
        while (count < 16 && a2iTriangleConnectionTable[c][count] >= 0) ++count;
        lengths[c] = static_cast<unsigned char>(count);
    }
    return lengths;
}

} // namespace

void TriangulateBlock(const unsigned short* block, int cx, int cy, int cz, VolumeObject* normals,
                      std::vector<MCVertex>& vertices, std::vector<unsigned short>& indices) {
    vertices.clear();
    indices.clear();
    const int cell[3] = {cx, cy, cz};
    bool mirrored[3];
    int orientation = 1;
    // Block coordinate, and its part of the sample index, of walk coordinate t on each axis.
    // The lower end of the lattice edge from walk coordinate t to t + 1.
    int coordinate[3][9], stride[3][9], edgeLow[3][8];
    for (int a = 0; a < 3; ++a) {
        mirrored[a] = cell[a] < 0;
        if (mirrored[a]) orientation = -orientation;
        for (int t = 0; t < 9; ++t) {
            coordinate[a][t] = mirrored[a] ? 8 - t : t;
            stride[a][t] = coordinate[a][t] * (a == 0 ? 1 : a == 1 ? kCellEdge : kCellEdge * kCellEdge);
        }
        for (int t = 0; t < 8; ++t) edgeLow[a][t] = mirrored[a] ? 7 - t : t;
    }
    // The lower end of cube edge e from walk coordinate t on axis a, weighted as in the edge's
    // number: the number of edge e of cube (x, y, z) is the sum over the axes plus 729 x its axis.
    int edgePart[3][12][8];
    for (int a = 0; a < 3; ++a) {
        const int weight = a == 0 ? 1 : a == 1 ? kCellEdge : kCellEdge * kCellEdge;
        for (int e = 0; e < 12; ++e) {
            const int* o1 = a2fVertexOffset[a2iEdgeConnection[e][0]];
            for (int t = 0; t < 8; ++t)
                edgePart[a][e][t] = weight * (a == kEdgeAxis[e] ? edgeLow[a][t] : coordinate[a][t + o1[a]]);
        }
    }
    unsigned char below[kCellSamples];
    for (int i = 0; i < kCellSamples; ++i) below[i] = block[i] < kSurfaceDensity;
    // Per walk row (y, z) of 9 samples along x: bit 0 when one lies below the surface density,
    // bit 1 when one does not. A row of cubes is cut only when its four rows have both bits.
    unsigned char sides[9][9];
    for (int z = 0; z < 9; ++z)
        for (int y = 0; y < 9; ++y) {
            const int row = stride[1][y] + stride[2][z];
            unsigned char bits = 0;
            for (int x = 0; x < 9; ++x) bits |= below[row + x] ? 1 : 2;
            sides[z][y] = bits;
        }
    std::optional<NeighbourBlocks> around;  // made at the block's first vertex
    static const std::array<unsigned char, 256> kRowLength = RowLengths();

    std::bitset<kEdges> made;
    unsigned short number[kEdges];
    for (int z = 0; z < 8; ++z) {
        for (int y = 0; y < 8; ++y) {
            if ((sides[z][y] | sides[z][y + 1] | sides[z + 1][y] | sides[z + 1][y + 1]) != 3) continue;
            // Bits 0 to 3 of column x: samples (x, y, z), (x, y + 1, z), (x, y, z + 1) and
            // (x, y + 1, z + 1) lie below the surface density.
            unsigned char column[9];
            for (int x = 0; x < 9; ++x) {
                const int at = stride[0][x] + stride[1][y] + stride[2][z];
                const int up = stride[1][y + 1] - stride[1][y], out = stride[2][z + 1] - stride[2][z];
                column[x] = static_cast<unsigned char>(below[at] | below[at + up] << 1 | below[at + out] << 2 |
                                                       below[at + up + out] << 3);
            }
            for (int x = 0; x < 8; ++x) {
                const int walk[3] = {x, y, z};
                const int caseIndex = kNearCorners[column[x]] | kFarCorners[column[x + 1]];
                const int mask = aiCubeEdgeFlags[caseIndex];
                if (mask == 0) continue;
                unsigned short edgeVertex[12] = {};
                // The cut edges in increasing order, one lowest set bit at a time.
                for (unsigned int cut = static_cast<unsigned int>(mask); cut != 0; cut &= cut - 1) {
                    const int e = __builtin_ctz(cut);
                    const int axis = kEdgeAxis[e];
                    const int edge = edgePart[0][e][x] + edgePart[1][e][y] + edgePart[2][e][z] + BlockEdgeNumber(0, 0, 0, axis);
                    if (made[edge]) {
                        edgeVertex[e] = number[edge];
                        continue;
                    }
                    const int c1 = a2iEdgeConnection[e][0], c2 = a2iEdgeConnection[e][1];
                    const int *o1 = a2fVertexOffset[c1], *o2 = a2fVertexOffset[c2];
                    int lo[3];
                    for (int a = 0; a < 3; ++a) lo[a] = a == axis ? edgeLow[a][walk[a]] : coordinate[a][walk[a] + o1[a]];
                    // Linear interpolation to 32767.5: a vertex never falls on a corner.
                    const int s1 = stride[0][x + o1[0]] + stride[1][y + o1[1]] + stride[2][z + o1[2]];
                    const int s2 = stride[0][x + o2[0]] + stride[1][y + o2[1]] + stride[2][z + o2[2]];
                    const float d1 = float(int(block[s1]) - 32768) + 0.5f;
                    const float d2 = float(int(block[s2]) - 32768) + 0.5f;
                    MCVertex v{};
                    for (int a = 0; a < 3; ++a) {
                        // Off the edge's axis both ends agree and the interpolation gives the
                        // corner's coordinate exactly.
                        float u = float(walk[a] + o1[a]);
                        if (a == axis) {
                            const float p1 = float(o1[a]), p2 = float(o2[a]);
                            u = float(walk[a]) + (p1 * d2 - p2 * d1) / (d2 - d1);
                        }
                        if (mirrored[a]) u = 8 - u;
                        v.Pos[a] = u + 8.0f * float(cell[a]);
                    }
                    if (normals != nullptr) {
                        if (!around) around.emplace(*normals, cell);
                        v.N = around->EdgeVertexNormal(v.Pos, axis);
                    }
                    SetEdgeKey(v, OnBlockFace(lo, axis) ? static_cast<short>(edge) : short(-1));
                    number[edge] = static_cast<unsigned short>(vertices.size());
                    made[edge] = true;
                    edgeVertex[e] = number[edge];
                    vertices.push_back(v);
                }
                const int* row = a2iTriangleConnectionTable[caseIndex];
                const int count = kRowLength[caseIndex];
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
