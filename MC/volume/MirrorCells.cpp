/*
 * Mirrors one cell's samples, vertices and triangle winding. The axis mask picks the mirrored
 * axes, and a mask of 0 leaves samples and vertices unchanged.
 */
#include "MC/volume/MirrorCells.h"

#include <utility>

namespace {

// With 9 samples per edge, index 0 goes to 8 and 4 stays in place.
int Mirrored(int i, bool on) { return on ? kCellEdge - 1 - i : i; }

int MirrorIndex(int i, int j, int k, int mask) {
    return CellSampleIndex(Mirrored(i, mask & 1), Mirrored(j, mask & 2), Mirrored(k, mask & 4));
}

} // namespace

void MirrorBlock(const unsigned short* src, unsigned short* dst, int mask) {
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) dst[MirrorIndex(i, j, k, mask)] = src[CellSampleIndex(i, j, k)];
}

void MirrorBlockInPlace(unsigned short* block, int mask) {
    // Each pair is exchanged once: from the member with the smaller index.
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) {
                const int a = CellSampleIndex(i, j, k), b = MirrorIndex(i, j, k, mask);
                // Mirroring twice gives the same index back, so swapping from both members would
                // undo the exchange. Samples that map to themselves have a equal to b and are
                // skipped.
                if (a < b) std::swap(block[a], block[b]);
            }
}

void MirrorVertices(DynArray<MCVertex, 15>& vertices, int mask) {
    for (int n = 0; n < vertices.NValues; ++n) {
        MCVertex& v = vertices[n];
        if (mask & 1) v.Pos.x = -v.Pos.x, v.N.x = -v.N.x;
        if (mask & 2) v.Pos.y = -v.Pos.y, v.N.y = -v.N.y;
        if (mask & 4) v.Pos.z = -v.Pos.z, v.N.z = -v.N.z;
    }
}

void TurnTriangles(DynArray<unsigned short, 15>& indices) {
    // The bound leaves one or two leftover indices at the end untouched.
    for (int t = 0; t + 2 < indices.NValues; t += 3) std::swap(indices[t + 1], indices[t + 2]);
}
