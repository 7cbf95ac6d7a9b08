/// The 128 iso-line of a picture's brightness as marching squares: the value grid with two rings
/// of zero around the picture, the segment tables of the sixteen cell cases and the cell walk
/// that makes each edge crossing once, shared by the picture-to-mesh converter and the outline
/// tracer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace comms {
class cImage;
}

/// Segments per cell case, and per case the corners of edge A then edge B of each segment.
extern const unsigned char mc2d_num[16];
extern const unsigned char mc2d_ed[16][8];

/// (W + 4) x (H + 4) values, row by row; image pixel (x, y) sits at grid point (x + 2, y + 2).
struct IsoGrid {
    int Width = 0, Height = 0; // of the picture
    std::vector<float> Values;

    int Stride() const { return Width + 4; }
    float At(int column, int row) const { return Values[size_t(column) + size_t(row) * size_t(Stride())]; }
};

/// The brightness (second byte of each 4-byte pixel) of every pixel; false, with an empty grid,
/// for an empty picture or one whose pixels are not 4 bytes.
bool PictureBrightness(const comms::cImage& image, std::vector<unsigned char>& brightness);

/// Visits the cells column by column (rows inner) and, for every segment of the iso-line at 128,
/// calls `vertex(column, row)` once per newly crossed edge (it returns the vertex's index) and
/// then `segment(cellColumn, b, a)` with the indices of the edge-B and edge-A crossings.
template <class Vertex, class Segment>
void MarchIsoCells(const IsoGrid& grid, Vertex&& vertex, Segment&& segment) {
    if (grid.Width <= 0 || grid.Height <= 0) return;
    std::unordered_map<uint64_t, int> edgeVertex;
    const int stride = grid.Stride();
    auto crossing = [&](int i, int j, int k0, int k1) {
        const int c0 = i + (k0 & 1), r0 = j + (k0 >> 1), c1 = i + (k1 & 1), r1 = j + (k1 >> 1);
        const int64_t l0 = c0 + int64_t(r0) * stride, l1 = c1 + int64_t(r1) * stride;
        const uint64_t key = l0 < l1 ? uint64_t(l0) << 32 | uint64_t(l1) : uint64_t(l1) << 32 | uint64_t(l0);
        const auto found = edgeVertex.find(key);
        if (found != edgeVertex.end()) return found->second;
        const float s = grid.At(c0, r0) - 127.5f, t = grid.At(c1, r1) - 127.5f;
        const int index = vertex((s * float(c1) - t * float(c0)) / (s - t), (s * float(r1) - t * float(r0)) / (s - t));
        edgeVertex.emplace(key, index);
        return index;
    };
    for (int i = 0; i <= grid.Width + 2; ++i)
        for (int j = 0; j <= grid.Height + 2; ++j) {
            int cell = 0;
            for (int k = 0; k < 4; ++k)
                if (grid.At(i + (k & 1), j + (k >> 1)) >= 128) cell |= 1 << k;
            for (int n = 0; n < mc2d_num[cell]; ++n) {
                const unsigned char* e = mc2d_ed[cell] + 4 * n;
                const int a = crossing(i, j, e[0], e[1]);
                const int b = crossing(i, j, e[2], e[3]);
                segment(i, b, a);
            }
        }
}
