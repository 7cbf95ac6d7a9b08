// A volume's surface into the triangle-mesh library and from there into a mesh container: one
// vertex per shared surface vertex, a closed welded surface, the 256 scale and the corner flip.
#include "MC/surface/BasicMeshConversion.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tools/geometry/BasicMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int Count(BasicMesh& m) { return m.Verts.Blocks.NValues * 512 - m.Verts.FreeNodes.NValues; }

// Holds the volume next to its mesh so that tests can compare the counts of both. The sphere spans
// 12 to 28 on each axis, well within cells 0 to 4.
struct Converted {
    VolumeObject v;
    BasicMesh mesh;
    Converted(bool flip, const comms::cMat4& m = comms::cMat4::Identity) {
        surftest::MakeSphere(v, 20, 8, 0, 4);
        // VO2BM converts the extracted surface, so meshing has to come first.
        v.UpdateMesh(true);
        VO2BM(&v, m, mesh, flip);
    }
};

TEST(BasicMeshConversion, VolumeSurfaceBecomesOneClosedWeldedMesh) {
    Converted c(false);
    EXPECT_EQ(c.mesh.NextTriId, c.v.GetPolycount());
    EXPECT_EQ(Count(c.mesh), c.v.IndexedTop + 1) << "one vertex per shared vertex (ids 0 .. IndexedTop)";
    hash_context ctx;
    c.mesh.Verts.start_scan(ctx);
    int checked = 0;
    for (int node; (node = c.mesh.Verts.next_i(ctx)) >= 0; ++checked) {
        const dVector& p = c.mesh.Verts.elem(node)->Pos;
        // Dividing by 256 returns to voxel units: the sphere's +x pole is stored as X = 7168, and
        // 7168 / 256 - 20 = 8.
        const double r = std::sqrt((p.X / 256 - 20) * (p.X / 256 - 20) + (p.Y / 256 - 20) * (p.Y / 256 - 20) +
                                   (p.Z / 256 - 20) * (p.Z / 256 - 20));
        EXPECT_NEAR(r, 8, 1.0) << "256 times the volume's coordinates";
        EXPECT_TRUE(c.mesh.CheckIfVertexIsInside(*c.mesh.Verts.key(node))) << "closed fan across cells";
    }
    // Guards against a scan that ends at once, which would pass without checking a vertex.
    EXPECT_GT(checked, 100);
}

TEST(BasicMeshConversion, TheMatrixMovesPointsAndFlipTurnsTriangles) {
    Converted plain(false), flipped(true), moved(false, comms::cMat4().Translation(comms::cVec3(1, 2, 3)));
    comms::cMeshConatainer a, b, c;
    BM2MC(plain.mesh, a, false);
    BM2MC(flipped.mesh, b, false);
    BM2MC(moved.mesh, c, false);
    ASSERT_EQ(a.Raw.Count(), b.Raw.Count());
    ASSERT_EQ(a.Positions.Count(), c.Positions.Count());
    // Raw holds four entries per triangle, a head and then three corners whose [0] indexes
    // Positions. Flipping keeps the triangle order and swaps the last two corners, so (p, q, r)
    // becomes (p, r, q) and the winding reverses.
    for (int i = 0; i + 3 < a.Raw.Count(); i += 4) {
        EXPECT_EQ(a.Positions[a.Raw[i + 2][0]], b.Positions[b.Raw[i + 3][0]]);
        EXPECT_EQ(a.Positions[a.Raw[i + 3][0]], b.Positions[b.Raw[i + 2][0]]);
    }
    for (int i = 0; i < a.Positions.Count(); ++i) {
        // The shift reads 1, 2, 3 and not 256, 512, 768, so the container is back in the volume's
        // units. Pairing by index relies on both conversions numbering vertices alike.
        const comms::cVec3 d = c.Positions[i] - a.Positions[i];
        EXPECT_NEAR(d.x, 1, 1e-3);
        EXPECT_NEAR(d.y, 2, 1e-3);
        EXPECT_NEAR(d.z, 3, 1e-3);
    }
}

TEST(BasicMeshConversion, ContainerGetsOneObjectOneSurfaceAndTrianglesOfIt) {
    Converted c(false);
    comms::cMeshConatainer out;
    // An object already present shows that BM2MC appends its own at index 1 instead of reusing
    // index 0.
    out.Objects.Add(comms::cMeshConatainer::Object());
    BM2MC(c.mesh, out, true);
    ASSERT_EQ(out.Objects.Count(), 2);
    EXPECT_TRUE(out.Objects[1].Name.IsEmpty());
    ASSERT_EQ(out.Materials.Count(), 1);
    EXPECT_EQ(out.Positions.Count(), Count(c.mesh));
    EXPECT_EQ(out.GetPolyCount(), c.mesh.NextTriId);
    for (int i = 0; i < out.Raw.Count(); i += 4) {
        // The head reads as 3 corners, material 0, object 1, the appended one.
        EXPECT_EQ(out.Raw[i], (comms::cVec<int, 3>(3, 0, 1))) << i;
    }
    EXPECT_TRUE(out.IsTriangulated());
}

} // namespace
