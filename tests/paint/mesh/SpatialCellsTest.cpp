// The spatial index: cell and block keys, boxes, texture-space cells and the starting size.
#include "MeshFixture.h"

#include <gtest/gtest.h>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;

// One triangle whose ring centroid lies at `c`, with texture coordinates from u0 to u1.
void Triangle(PolyMesh& m, comms::cVec3 c, float u0, float u1) {
    // Corners already in the mesh shift the new indices, so the helper can add a further triangle
    // to the same mesh.
    const unsigned base = unsigned(m.UVVerts.NValues);
    // The offsets cancel, so the mean of the three corners is `c`. They lie on one line, so the
    // triangle has no area.
    const comms::cVec3 off[3] = {comms::cVec3(-0.01f, 0, 0), comms::cVec3(0.01f, 0, 0), comms::cVec3(0, 0, 0)};
    for (int k = 0; k < 3; ++k) {
        VertexUV uv{};
        uv.PosIndex = int(m.AddVertexPos(c + off[k]));
        // The first corner takes u0 and the other two u1; v stays 0, so the triangle fills a
        // single row of texture cells.
        uv.u = k == 0 ? u0 : u1;
        m.AddVertexUV(&uv);
    }
    const unsigned face = unsigned(m.Faces.NValues);
    // The ring ends with its first corner again, which closes the face.
    for (unsigned k : {0u, 1u, 2u, 0u}) m.AddFaceVertex(face, base + k);
}

TEST(SpatialCells, NegativeCentroidsFallIntoCellAndBlockMinusOne) {
    PolyMesh m;
    // At cell size 125 the centroid is at about -0.0008 cells. Truncation would give cell 0;
    // rounding down gives -1.
    Triangle(m, comms::cVec3(-0.1f, -0.1f, -0.1f), 0, 0);
    m.CellSize = 1;
    m.PutFacesInCells();
    // One face: each round multiplies the cell by 5.
    EXPECT_FLOAT_EQ(m.CellSize, 125.0f);
    const OneFace& f = m.Faces[0];
    EXPECT_EQ(f.CellX, -1);
    EXPECT_EQ(f.CellZ, -1);
    EXPECT_EQ(EntriesOf(m.CellFaces, tri_DWORD{-1, -1, -1}), (std::vector<unsigned>{0}));
    EXPECT_EQ(EntriesOf(m.BlockFaces, tri_DWORD{-1, -1, -1}), (std::vector<unsigned>{0}));
    EXPECT_EQ(EntriesOf(m.Blocks, tri_DWORD{-1, -1, -1}), (std::vector<unsigned>{1}));
    ASSERT_NE(m.BlockBounds.get(tri_DWORD{-1, -1, -1}, 0, false), nullptr);
    EXPECT_TRUE(m.CellBounds.get(tri_DWORD{-1, -1, -1}, 0, false)->Valid);
    // Blocks are eight cells wide and round down: -9 / 8 is -1 when truncated, but belongs to
    // block -2.
    EXPECT_EQ(cdiv(-1), -1);
    EXPECT_EQ(cdiv(-8), -1);
    EXPECT_EQ(cdiv(-9), -2);
    EXPECT_EQ(cdiv(7), 0);
    EXPECT_EQ(cdiv(8), 1);
}

TEST(SpatialCells, BoxesAreWorldUnitsAndCellsGatherTheirFaces) {
    PolyMesh m;
    BuildGrid(m, 4, 4, 0);
    m.Scale = 2;
    m.CellSize = 100;
    m.PutFacesInCells();
    // 16 faces share one cell of size 100: fewer than 25, so the cells grow.
    EXPECT_FLOAT_EQ(m.CellSize, 100.0f / 0.8f / 0.8f / 0.8f);
    int faces = 0;
    hash_context ctx;
    m.CellFaces.start_scan(ctx);
    while (m.CellFaces.next(ctx)) ++faces;
    // The scan runs over the entries of all keys, so a face listed in two cells would raise the
    // count above 16.
    EXPECT_EQ(faces, 16);
    const OneFace& f = m.Faces[15];
    const ValidAABB* box = m.CellBounds.get(tri_DWORD{f.CellX, f.CellY, f.CellZ}, 0, false);
    ASSERT_NE(box, nullptr);
    // The grid is 4 units wide and Scale is 2, so the box ends at 4 * 2 = 8.
    EXPECT_EQ(box->Box.Max.x, 8.0f);
    for (int i = 0; i < m.Verts.NValues; ++i) EXPECT_TRUE(m.Verts[i].Touched);
    EXPECT_NE(m.EdgesIndex.get(DWORDS2{0, 1}, 0, false), nullptr);
}

TEST(SpatialCells, TextureCellsListOnlyPaintedFacesOfModestSpan) {
    struct Case {
        float u0, u1;
        bool painted;
        int columns;
    };
    // With 64 columns per unit of u, 0.5 ends in column 32, which makes 33 columns counting column
    // 0. A span of 300 columns is still listed; u = 5 would need 321 and gets none.
    const Case cases[] = {{0, 0.5f, true, 33}, {0, 5, true, 0}, {0, 299.5f / 64, true, 300}, {0, 0.5f, false, 0}};
    for (const Case& c : cases) {
        PolyMesh m;
        Triangle(m, comms::cVec3(1, 1, 1), c.u0, c.u1);
        if (c.painted) meshtest::GiveGrid(m, 0, 2, 2);
        m.PutFacesInCells();
        int entries = 0;
        hash_context ctx;
        m.UVCellFaces.start_scan(ctx);
        while (m.UVCellFaces.next(ctx)) ++entries;
        EXPECT_EQ(entries, c.columns) << c.u1;
    }
}

TEST(SpatialCells, AMeshWithoutFacesChangesNothing) {
    PolyMesh m;
    m.AddVertexPos(comms::cVec3(0, 0, 0));
    // The odd size shows that neither the growing nor the shrinking of cells ran.
    m.CellSize = 3;
    m.PutFacesInCells();
    EXPECT_EQ(m.CellSize, 3.0f);
    EXPECT_FALSE(m.Verts[0].Touched);
}

TEST(SpatialCells, BestCellSizeDividesByMoreAbove300000Faces) {
    PolyMesh m;
    // The diagonal is 500 (a 3-4-5 triangle), so the two expected sizes are a fiftieth and a
    // hundredth of it.
    AABoundBox box{comms::cVec3(0, 0, 0), comms::cVec3(300, 400, 0)};
    m.Faces.Add(OneFace::Fresh(), 300000);
    EXPECT_FLOAT_EQ(m.GetBestCellSize(box), 10.0f);
    // Exactly 300000 faces still use the smaller divisor; this one more face tips it over.
    m.Faces.Add(OneFace::Fresh());
    EXPECT_FLOAT_EQ(m.GetBestCellSize(box), 5.0f);
}

} // namespace
