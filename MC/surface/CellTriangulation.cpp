#include "MC/surface/CellTriangulation.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/surface/NeighbourBlocks.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cstdint>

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

// Each case's row of the triangle table as bytes, as it stands and reversed (for a flipped
// winding), and its number of indices; the walk edge of each cube edge; and by the cube's
// place the cube edges whose vertex the cube makes. Lattice edges are found in walk order: edge
// (x, y, z, axis d) of the walk, from walk point (x, y, z) to the next along d, is
// `BlockEdgeNumber` of those walk coordinates, and edge e of the cube at walk point w is edge
// w + WalkEdge[e].
struct Tables {
    unsigned char Edges[2][256][16];
    unsigned char Length[256];
    int WalkEdge[12];
    // A lattice edge's vertex is made by the first cube of the walk that holds it: the one
    // before it on both axes off the edge's, unless the edge lies at the walk's start there.
    // Index: bit 0, 1, 2 set for a cube at walk coordinate 0 on x, y, z.
    unsigned int Made[8];
};

const Tables& MesherTables() {
    static const Tables tables = [] {
        Tables t{};
        for (int c = 0; c < 256; ++c) {
            int count = 0;
            for (; count < 16 && a2iTriangleConnectionTable[c][count] >= 0; ++count)
                t.Edges[0][c][count] = static_cast<unsigned char>(a2iTriangleConnectionTable[c][count]);
            t.Length[c] = static_cast<unsigned char>(count);
            for (int i = 0; i < count; ++i) t.Edges[1][c][i] = t.Edges[0][c][count - 1 - i];
        }
        for (int e = 0; e < 12; ++e) {
            const int *o1 = a2fVertexOffset[a2iEdgeConnection[e][0]], *o2 = a2fVertexOffset[a2iEdgeConnection[e][1]];
            const int low[3] = {std::min(o1[0], o2[0]), std::min(o1[1], o2[1]), std::min(o1[2], o2[2])};
            t.WalkEdge[e] = BlockEdgeNumber(low[0], low[1], low[2], kEdgeAxis[e]);
            for (int place = 0; place < 8; ++place) {
                bool first = true;
                for (int a = 0; a < 3; ++a)
                    if (a != kEdgeAxis[e]) first = first && (low[a] == 1 || (place >> a & 1) != 0);
                if (first) t.Made[place] |= 1u << e;
            }
        }
        return t;
    }();
    return tables;
}

// The walk of one block: per axis whether it runs mirrored, and per walk coordinate t the block
// coordinate, its part of the sample index and the voxel coordinate of the lattice point; the
// lower block end of the lattice edge from walk coordinate t to t + 1.
struct BlockWalk {
    int Cell[3];
    bool Mirrored[3];
    bool Flipped;  // an odd number of mirrored axes reverses the winding
    int Coordinate[3][9], Stride[3][9], EdgeLow[3][8];
    float Position[3][9];

    BlockWalk(int cx, int cy, int cz) : Cell{cx, cy, cz}, Flipped(false) {
        for (int a = 0; a < 3; ++a) {
            Mirrored[a] = Cell[a] < 0;
            Flipped = Flipped != Mirrored[a];
            for (int t = 0; t < 9; ++t) {
                Coordinate[a][t] = Mirrored[a] ? 8 - t : t;
                Stride[a][t] = Coordinate[a][t] * (a == 0 ? 1 : a == 1 ? kCellEdge : kCellEdge * kCellEdge);
                float u = float(t);
                if (Mirrored[a]) u = 8 - u;
                Position[a][t] = u + 8.0f * float(Cell[a]);
            }
            for (int t = 0; t < 8; ++t) EdgeLow[a][t] = Mirrored[a] ? 7 - t : t;
        }
    }
};

// The cut lattice edges of a block by axis: each edge's vertex number and its walk point.
struct CutEdges {
    unsigned short Vertex[3][kCellSamples];
    unsigned short Point[3][kCellSamples];
    int Count[3] = {0, 0, 0};
};

// Numbers the cut lattice edges in the order the cubes, z outermost and x innermost, first meet
// them (a cube's edges in increasing order), lists them in `cut`, and writes three indices per
// triangle to `out`. Returns the end of the indices written; `vertices` gets the vertex count.
unsigned short* NumberVertices(const BlockWalk& walk, const unsigned int below[9][9], CutEdges& cut, unsigned short* out,
                               int& vertices) {
    const Tables& tables = MesherTables();
    // The vertex of each walk edge; an edge is read only after the cube that makes its vertex.
    unsigned short number[kEdges];
    unsigned short count = 0;
    const unsigned char(&rows)[256][16] = tables.Edges[walk.Flipped];
    for (int z = 0; z < 8; ++z) {
        for (int y = 0; y < 8; ++y) {
            const unsigned int r00 = below[z][y], r10 = below[z][y + 1], r01 = below[z + 1][y], r11 = below[z + 1][y + 1];
            // A cube is cut unless its eight corners all lie below, or none does.
            const unsigned int all = r00 & r10 & r01 & r11, none = ~(r00 | r10 | r01 | r11) & 0x1FFu;
            const int place = (y == 0 ? 2 : 0) | (z == 0 ? 4 : 0);
            for (unsigned int cubes = ~((all & all >> 1) | (none & none >> 1)) & 0xFFu; cubes != 0; cubes &= cubes - 1) {
                const int x = __builtin_ctz(cubes);
                const int caseIndex = static_cast<int>((r00 >> x & 3) | kSwappedPair[r10 >> x & 3] << 2 | (r01 >> x & 3) << 4 |
                                                       kSwappedPair[r11 >> x & 3] << 6);
                unsigned short* const at = number + BlockEdgeNumber(x, y, z, 0);
                // The cut edges this cube makes the vertices of, in increasing order.
                const unsigned int made = static_cast<unsigned int>(aiCubeEdgeFlags[caseIndex]) & tables.Made[place | (x == 0 ? 1 : 0)];
                for (unsigned int edges = made; edges != 0; edges &= edges - 1) {
                    const int e = __builtin_ctz(edges);
                    const int axis = kEdgeAxis[e], n = cut.Count[axis]++;
                    at[tables.WalkEdge[e]] = cut.Vertex[axis][n] = count++;
                    cut.Point[axis][n] = static_cast<unsigned short>(at - number + tables.WalkEdge[e] - BlockEdgeNumber(0, 0, 0, axis));
                }
                const unsigned char* row = rows[caseIndex];
                const int length = tables.Length[caseIndex];
                for (int i = 0; i < length; ++i) out[i] = at[tables.WalkEdge[row[i]]];
                out += length;
            }
        }
    }
    vertices = count;
    return out;
}

// Places the vertices of the cut edges along Axis, normals left zero.
template <int Axis>
void PlaceVertices(const unsigned short* block, const BlockWalk& walk, const CutEdges& cut, MCVertex* vertices) {
    for (int n = 0; n < cut.Count[Axis]; ++n) {
        const int point = cut.Point[Axis][n];
        const int at[3] = {point % 9, point / 9 % 9, point / 81};
        int low = 0, lo[3];  // the sample of the edge's lower walk end; block coordinates of its lower end
        bool face = false;
        MCVertex v{};
        for (int a = 0; a < 3; ++a) {
            low += walk.Stride[a][at[a]];
            if (a == Axis) continue;
            // Off the edge's axis both ends agree and the interpolation gives the corner's
            // coordinate exactly. Block faces are walk ends.
            v.Pos[a] = walk.Position[a][at[a]];
            face = face || at[a] == 0 || at[a] == 8;
            lo[a] = walk.Coordinate[a][at[a]];
        }
        const int high = low - walk.Stride[Axis][at[Axis]] + walk.Stride[Axis][at[Axis] + 1];
        // Linear interpolation to 32767.5: a vertex never falls on a corner. Taken from the lower
        // end; from the upper end both differences only change sign, so the bits are the same.
        const float d1 = float(int(block[low]) - 32768) + 0.5f;
        const float d2 = float(int(block[high]) - 32768) + 0.5f;
        float u = float(at[Axis]) + -d1 / (d2 - d1);
        if (walk.Mirrored[Axis]) u = 8 - u;
        v.Pos[Axis] = u + 8.0f * float(walk.Cell[Axis]);
        lo[Axis] = walk.EdgeLow[Axis][at[Axis]];
        SetEdgeKey(v, face ? static_cast<short>(BlockEdgeNumber(lo[0], lo[1], lo[2], Axis)) : short(-1));
        vertices[cut.Vertex[Axis][n]] = v;
    }
}

// The places (x fastest, from cell - 1) of the cell and of the cells after it on one or more axes.
constexpr unsigned int kUpwardPlaces = 1u << 13 | 1u << 14 | 1u << 16 | 1u << 17 | 1u << 22 | 1u << 23 | 1u << 25 | 1u << 26;

} // namespace

void TriangulateBlock(const unsigned short* block, int cx, int cy, int cz, VolumeObject* normals,
                      std::vector<MCVertex>& vertices, std::vector<unsigned short>& indices) {
    const BlockWalk walk(cx, cy, cz);
    // Per walk row (y, z) of 9 samples along x: bit x is set when sample x lies below the
    // surface density, that is has no top bit. Rows are read in block order and reversed for a
    // mirrored x axis.
    static_assert(kSurfaceDensity == 0x8000, "the surface density is the top bit of a sample");
    unsigned int below[9][9];
    for (int z = 0; z < 9; ++z)
        for (int y = 0; y < 9; ++y) {
            const unsigned short* row = block + walk.Stride[1][y] + walk.Stride[2][z];
            const unsigned int above = TopBits4(row) | TopBits4(row + 4) << 4 | static_cast<unsigned int>(row[8] >> 15) << 8;
            below[z][y] = (walk.Mirrored[0] ? Reversed9(above) : above) ^ 0x1FFu;
        }
    // The cubes' topology first, then the vertices axis by axis, so that the placement and the
    // normals run as plain loops.
    CutEdges cut;
    unsigned short written[512 * 15];  // at most 15 indices per cube
    int count = 0;
    const unsigned short* const end = NumberVertices(walk, below, cut, written, count);
    indices.assign(static_cast<const unsigned short*>(written), end);
    vertices.resize(static_cast<std::size_t>(count));
    PlaceVertices<0>(block, walk, cut, vertices.data());
    PlaceVertices<1>(block, walk, cut, vertices.data());
    PlaceVertices<2>(block, walk, cut, vertices.data());
    if (normals == nullptr || count == 0) return;
    const NeighbourBlocks around(*normals, walk.Cell);
    // The cell and those after it on each axis hold most reads: the steps of the normals go up.
    around.LookUpAhead(kUpwardPlaces);
    for (int axis = 0; axis < 3; ++axis) around.SetEdgeVertexNormals(axis, cut.Vertex[axis], cut.Count[axis], vertices.data());
}
