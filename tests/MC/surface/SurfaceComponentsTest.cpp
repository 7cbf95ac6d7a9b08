// Connected components of a triangulation context: numbering per vertex and keeping the largest.
#include "TestMeshes.h"

#include <gtest/gtest.h>

namespace {

using surftest::AddTorus;

// Faces holds three indices per triangle. The stray vertex and the context without faces check
// that VertCluster still gets an entry for a vertex outside every face, holding -1 and not a piece
// number.
TEST(SurfaceComponents, PiecesAreNumberedFromTheOneHoldingFaceZero) {
    TriangulationContext ctx;
    AddTorus(ctx, 8, 6);                                // vertices 0..47
    AddTorus(ctx, 10, 6, comms::cVec3(100, 0, 0));      // vertices 48..107
    ctx.Verts.Add(comms::cVec3(500, 0, 0));             // in no face
    ctx.SetupClusters();
    ASSERT_EQ(ctx.VertCluster.NValues, ctx.Verts.NValues);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(ctx.VertCluster[i], 0);
    for (int i = 48; i < 108; ++i) EXPECT_EQ(ctx.VertCluster[i], 1);
    EXPECT_EQ(ctx.VertCluster[108], -1);
    TriangulationContext empty;
    empty.Verts.Add(comms::cVec3::Zero);
    empty.SetupClusters();
    EXPECT_EQ(empty.VertCluster[0], -1);
}

// The cases put the larger piece second, then first, then make both equal; on a tie the piece
// added first stays.
TEST(SurfaceComponents, TheLargestPieceIsKeptAndRenumbered) {
    const struct {
        int firstU, secondU;
        float keptX;  // where the kept piece lies
    } cases[] = {{8, 12, 100}, {12, 8, 0}, {10, 10, 0}};
    for (const auto& c : cases) {
        TriangulationContext ctx;
        AddTorus(ctx, c.firstU, 6);
        AddTorus(ctx, c.secondU, 6, comms::cVec3(100, 0, 0));
        ctx.ExtractMostPart();
        const int u = c.keptX > 50 ? c.secondU : c.firstU;
        ASSERT_EQ(ctx.Verts.NValues, u * 6) << c.firstU << " " << c.secondU;
        // Two triangles per torus vertex make six indices: u = 12 gives 72 vertices and 432
        // indices.
        ASSERT_EQ(ctx.Faces.NValues, u * 6 * 6);
        for (int i = 0; i < ctx.Verts.NValues; ++i) EXPECT_EQ(ctx.Verts[i].x > 50, c.keptX > 50);
        // In the first case the kept piece used indices 48..119 before, so they must be shifted
        // down to stay below 72.
        for (int f = 0; f < ctx.Faces.NValues; ++f) EXPECT_LT(ctx.Faces[f], ctx.Verts.NValues);
    }
}

TEST(SurfaceComponents, OnePieceIsLeftAsItIs) {
    TriangulationContext ctx;
    AddTorus(ctx, 8, 6);
    ctx.Verts.Add(comms::cVec3(9, 9, 9));  // unused, would go if the context were rewritten
    ctx.ExtractMostPart();
    // 48 torus vertices plus the stray one.
    EXPECT_EQ(ctx.Verts.NValues, 49);
    EXPECT_EQ(ctx.Faces.NValues, 8 * 6 * 6);
}

} // namespace
