// Subdivided quad meshes for the Ptex tests: a row of square base quads, each already divided
// into an n x n grid of sub-quads numbered as the division of quads numbers its children, with
// one corner per grid vertex shared by every face that meets there.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/PtexPatchSpace.h"
#include "paint/texels/TexelStorageInstall.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <vector>

namespace ptextest {

/// The face ids of a base face's n x n cells, row by row, after `levels` divisions of a mesh of
/// `bases` quads: written out, so that the code under test is checked against its own rule.
inline std::vector<int> CellIds(int base, int bases, int levels) {
    if (levels == 0) return {base};
    if (levels == 1) return {base, bases + 3 * base, bases + 3 * base + 1, bases + 3 * base + 2};
    // Two levels of a single base quad (bases = 1, base = 0).
    return {0, 4, 1, 7, 5, 6, 8, 9, 2, 10, 3, 13, 11, 12, 14, 15};
}

/// `bases` base quads of side `side` in `rows` rows (bases / rows per row, along x, the rows along
/// y), each divided `levels` times (0 to 2; 2 only with one base). Face ids follow `CellIds`;
/// the parent list names each face's base.
inline void BuildRow(PolyMesh& m, int bases, int levels, float side = 1, int rows = 1) {
    const int n = 1 << levels;
    const int perRow = bases / rows;
    const int columns = perRow * n + 1, lines = rows * n + 1;
    for (int y = 0; y < lines; ++y)
        for (int x = 0; x < columns; ++x) {
            m.AddVertexPos(comms::cVec3(side * float(x) / float(n), side * float(y) / float(n), 0));
            m.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = y * columns + x;
            c.u = c.U0 = float(x) / float(columns - 1);
            c.v = c.V0 = float(y) / float(lines - 1);
            m.AddVertexUV(&c);
        }
    const auto corner = [&](int x, int y) { return unsigned(y * columns + x); };
    struct Cell {
        int base = 0, r = 0, c = 0;
    };
    std::vector<Cell> cells(size_t(bases * n * n));
    for (int b = 0; b < bases; ++b) {
        const std::vector<int> ids = CellIds(b, bases, levels);
        for (int k = 0; k < n * n; ++k) cells[size_t(ids[size_t(k)])] = Cell{b, k / n, k % n};
    }
    for (int f = 0; f < int(cells.size()); ++f) {
        const Cell& cell = cells[size_t(f)];
        const int x = (cell.base % perRow) * n + cell.c, y = (cell.base / perRow) * n + cell.r;
        for (unsigned c : {corner(x, y), corner(x + 1, y), corner(x + 1, y + 1), corner(x, y + 1), corner(x, y)})
            m.AddFaceVertex(unsigned(f), c);
        m.FinalizeFace(unsigned(f));
        m.Faces[f].MtlIdx = 0xFFFF;
        m.Faces[f].RTIdx = -1;
        m.ParentList.Add(unsigned(cell.base));
    }
    for (int b = 0; b < bases; ++b) {
        const int x = (b % perRow) * n, y = (b / perRow) * n;
        for (unsigned c : {corner(x, y), corner(x + n, y), corner(x + n, y + n), corner(x, y + n), corner(x, y)})
            m.BaseFaceVerts.add(unsigned(b), c);
    }
}

/// The face's ring entries without the closing repeat.
inline std::vector<unsigned> Ring(PolyMesh& m, int face) {
    DynArray<unsigned int, 15> ring;
    m.GetFaceVerts(unsigned(face), ring);
    return std::vector<unsigned>(ring.Values, ring.Values + ring.NValues);
}

/// Counts the set bits of a target's occupancy in the rectangle [x0, x1) x [y0, y1).
inline int SetBits(const MRenderTarget& rt, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += rt.PatchSpace->Used.get(y * rt.rtSizeX + x) ? 1 : 0;
    return n;
}

/// Sets the page side option for one test and puts the default back.
class PageSide : public ::testing::Test {
protected:
    // The program's texel storage hooks: a mesh's render targets free their patch spaces.
    void SetUp() override { InstallTexelStorageHooks(); }
    void SetSide(int index) { AppOptionsFrameState::PtexTextureSize = index; }
    void TearDown() override { AppOptionsFrameState::PtexTextureSize = 3; }
};

} // namespace ptextest
