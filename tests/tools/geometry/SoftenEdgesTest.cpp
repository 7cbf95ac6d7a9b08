// Edge softening: bevels of a cube's hard edges, meshes without hard edges, open borders.
#include "tests/tools/geometry/MeshFixtures.h"
#include "tools/geometry/BasicMesh.h"
#include "tools/geometry/MeshSoftenEdges.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace meshtest;

// Distance of p from the nearest of the cube's two faces per axis, sorted by axis.
void FaceDistances(const dVector& p, double out[3]) {
    const double c[3] = {p.X, p.Y, p.Z};
    for (int a = 0; a < 3; ++a) out[a] = std::min(std::fabs(c[a]), std::fabs(1 - c[a]));
}

TEST(SoftenEdges, ACubeWithHardEdgesGetsThreeCopiesPerCornerStripsAndFans) {
    struct Case {
        float amount;
        double offset;
    };
    for (const Case& c : {Case{0.1f, 0.05}, Case{1.0f, 1.0 / 6}}) {
        BasicMesh cube;
        Cube(cube);
        cube.select_hard_edges(0.5f);
        BasicMesh out;
        cube.soften_edges(out, c.amount);
        ASSERT_EQ(Count(out), 24) << c.amount;
        ASSERT_EQ(TriCount(out), 44) << c.amount;
        int fans = 0;
        hash_context ctx;
        out.Verts.start_scan(ctx);
        while (const BasicVertex* v = out.Verts.next(ctx)) {
            double d[3];
            FaceDistances(v->Pos, d);
            // Each copy lies in one face of the cube and c.offset from the two edges at the corner.
            int inFace = 0, atOffset = 0;
            for (double x : d) inFace += x < 1e-9, atOffset += std::fabs(x - c.offset) < 1e-6;
            EXPECT_EQ(inFace, 1);
            EXPECT_EQ(atOffset, 2);
        }
        for (int t = 24 + 12; t < 44; ++t) fans += out.Tris[static_cast<unsigned int>(t)] != nullptr;
        EXPECT_EQ(fans, 8);
        EXPECT_TRUE(out.CheckMesh()) << "the bevelled cube is consistently oriented";
        for (unsigned int v = 0; v < 24; ++v) EXPECT_TRUE(out.CheckIfVertexIsInside(v)) << "and closed";
    }
}

TEST(SoftenEdges, WithoutHardEdgesTheMeshIsCopiedAsItIs) {
    BasicMesh cube;
    Cube(cube);
    for (unsigned int t = 0; t < 12; ++t) cube.Tris[t]->Mtl = t + 3;
    BasicMesh out;
    cube.soften_edges(out, 0.1f);
    ASSERT_EQ(Count(out), 8);
    ASSERT_EQ(TriCount(out), 12);
    for (unsigned int v = 0; v < 8; ++v) EXPECT_EQ((out.Vertex(v)->Pos - cube.Vertex(v)->Pos).Length(), 0);
    for (unsigned int t = 0; t < 12; ++t) {
        EXPECT_EQ(out.Tris[t]->V0, cube.Tris[t]->V0);
        EXPECT_EQ(out.Tris[t]->Mtl, t + 3);
    }
}

TEST(SoftenEdges, OpenBordersStayAsTheyAre) {
    BasicMesh open;
    Cube(open);
    open.RemoveTriangle(0);
    open.RemoveTriangle(1);  // the bottom face is gone
    open.select_hard_edges(0.5f);
    BasicMesh out;
    open.soften_edges(out, 0.1f);
    for (unsigned int v : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ((out.Vertex(v)->Pos - open.Vertex(v)->Pos).Length(), 0) << v;
    }
    // Only the top face's edges are hard (the vertical ones end on the border), so each top
    // corner splits in two: the top face and the two sides.
    EXPECT_EQ(Count(out), 8 + 4);
}

TEST(SoftenEdges, AWedgeOfMoreThan32TrianglesRefusesTheOperation) {
    BasicMesh fan;
    Add(fan, 0, 0, 0);
    const int n = 40;
    for (int i = 0; i < n; ++i) Add(fan, std::cos(2 * M_PI * i / n), std::sin(2 * M_PI * i / n), 0);
    for (int i = 0; i < n; ++i) fan.AddTriangle(0, 1 + i, 1 + (i + 1) % n, 0);
    BasicMesh out;
    bmMeshSplitter splitter;
    EXPECT_FALSE(splitter.SoftenEdges(&fan, &out, 0.1f));
    EXPECT_EQ(Count(out), 0);
}

} // namespace
