// The edge of a whole-surface triangulation that a pick ray points at.
#include "MC/surface/TriangulationContext.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

comms::cSeg Down(float x, float y) {
    comms::cSeg ray;
    ray.SetFromEnds(cVec3(x, y, 10), cVec3(x, y, 9), 0.001f);
    return ray;
}

// Two triangles of the square (0,0)-(1,1) at height z sharing the diagonal 0-2. A side is
// considered from the face that lists it from the larger index to the smaller, so these faces
// offer the bottom, right and top sides and the diagonal (from the second face) to the pick.
void AddSquare(TriangulationContext& ctx, float z) {
    const int base = ctx.Verts.NValues;
    ctx.Verts.Add(cVec3(0, 0, z));
    ctx.Verts.Add(cVec3(1, 0, z));
    ctx.Verts.Add(cVec3(1, 1, z));
    ctx.Verts.Add(cVec3(0, 1, z));
    for (int i : {2, 1, 0, 3, 2, 0}) ctx.Faces.Add(base + i);
}

TEST(TriangulationPick, TheNearestSideOfTheNearestFaceWithItsFartherEndFirst) {
    TriangulationContext ctx;
    AddSquare(ctx, 0);
    struct Case {
        float x, y;
        unsigned a, b;
    } cases[] = {
        {0.6f, 0.05f, 0, 1},  // near the bottom side, closer to its end 1: 0 is farther
        {0.3f, 0.05f, 1, 0},
        {0.95f, 0.4f, 2, 1},  // the right side, nearer to 1
        {0.45f, 0.5f, 2, 0},  // beside the diagonal in the second face, nearer to 0
    };
    for (const Case& c : cases) {
        const DWORDS2 e = ctx.PickEdge(Down(c.x, c.y));
        EXPECT_EQ(e.a, c.a) << c.x << "," << c.y;
        EXPECT_EQ(e.b, c.b) << c.x << "," << c.y;
    }
}

TEST(TriangulationPick, EmptySpaceAndDeadFacesGiveNoEdge) {
    TriangulationContext ctx;
    EXPECT_EQ(ctx.PickEdge(Down(0.5f, 0.5f)).a, 0xFFFFFFFFu);
    AddSquare(ctx, 0);
    const DWORDS2 miss = ctx.PickEdge(Down(5, 5));
    EXPECT_EQ(miss.a, 0xFFFFFFFFu);
    EXPECT_EQ(miss.b, 0xFFFFFFFFu);
    ctx.DeadFaces.set(0, true);
    ctx.DeadFaces.set(1, true);
    EXPECT_EQ(ctx.PickEdge(Down(0.6f, 0.05f)).a, 0xFFFFFFFFu);
}

TEST(TriangulationPick, TheFaceNearestTheRayStartWinsInEitherOrder) {
    for (bool upperFirst : {false, true}) {
        TriangulationContext ctx;
        AddSquare(ctx, upperFirst ? 5.0f : 0.0f);
        AddSquare(ctx, upperFirst ? 0.0f : 5.0f);
        const DWORDS2 e = ctx.PickEdge(Down(0.6f, 0.05f));
        const unsigned upper = upperFirst ? 0 : 4;
        EXPECT_EQ(e.a, upper) << upperFirst;
        EXPECT_EQ(e.b, upper + 1) << upperFirst;
    }
}

} // namespace
