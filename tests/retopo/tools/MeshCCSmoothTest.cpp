// One Catmull-Clark vertex step over the retopology mesh's positions.
#include "retopo/mesh/ClusteredMesh.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>

using comms::cVec3;

namespace {

void ExpectAt(const ClusteredMesh& m, int v, cVec3 p) {
    EXPECT_NEAR(m.Verts[v].x, p.x, 1e-5f) << "x of " << v;
    EXPECT_NEAR(m.Verts[v].y, p.y, 1e-5f) << "y of " << v;
    EXPECT_NEAR(m.Verts[v].z, p.z, 1e-5f) << "z of " << v;
}

TEST(MeshCCSmooth, EachVertexMovesByTheFacePointsItsNeighboursAndItself) {
    ClusteredMesh m;
    retopotest::Grid(m, 2);  // 3 x 3 vertices, the middle one is 4
    m.Verts[4].z = 1.6f;
    const unsigned lone = retopotest::AddVert(m, 5, 5, 5);
    m.SmoothWithCC();
    // Middle: 4 faces with face points at z 0.4, 4 neighbours at z 0: (0.4 + 0 + 2 * 1.6) / 4.
    ExpectAt(m, 4, cVec3(1, 1, 0.9f));
    // Corner: one face point (0.5, 0.5, 0.4) and two neighbours averaging (0.5, 0.5, 0): n = 2.
    ExpectAt(m, 0, cVec3(0.5f, 0.5f, 0.2f));
    // Edge middle (1, 0): two faces, three neighbours (one of them the raised middle).
    const cVec3 q(1, 0.5f, 0.4f), r(cVec3(0, 0, 0) + cVec3(2, 0, 0) + cVec3(1, 1, 1.6f));
    const cVec3 expected = (q + r * (1.0f / 3) + cVec3(1, 0, 0)) * (1.0f / 3);
    ExpectAt(m, 1, expected);
    ExpectAt(m, int(lone), cVec3(5, 5, 5));
}

TEST(MeshCCSmooth, AllVerticesReadThePositionsBeforeTheStep) {
    ClusteredMesh a, b;
    retopotest::Cube(a);
    retopotest::Cube(b);
    a.SmoothWithCC();
    // Every cube corner has 3 faces and 3 neighbours; by symmetry it moves towards the centre
    // along its diagonal, the same for all of them only if none read an already moved one.
    for (int v = 0; v < 8; ++v) {
        const cVec3 d = a.Verts[v] - cVec3(0.5f, 0.5f, 0.5f), d0 = b.Verts[v] - cVec3(0.5f, 0.5f, 0.5f);
        EXPECT_NEAR(d.Length(), d0.Length() * 5.0f / 9.0f, 1e-5f) << v;
    }
}

} // namespace
