/*
 * Checks how unwrapping selected or unassigned faces affects the rest of a mesh, along with UV
 * relaxing and a few small helpers. The tests start from a flat 2 by 2 grid whose UVs SharedUVs
 * copies from the positions. Where islands matter, the faces get cluster numbers and seams, and
 * Unwrap(0) then splits the UV vertices without solving, so centres and areas can be measured
 * before the call under test. IslandCentre does that measuring.
 */
#include "ABF/unwrap/UnwrapCluster.h"
#include "tests/retopo/mesh/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec2;
using comms::cVec3;
using namespace retopotest;

namespace {

// Shared UV vertices at the positions' (x, y), scaled and shifted.
void SharedUVs(ClusteredMesh& m, float scale, cVec2 shift) {
    // UV vertices are added in the order of the 3D vertices, so both share one index and a face's
    // vertex list can serve as its UV list. That holds only from an empty array, hence the reset.
    m.UVVerts.NValues = 0;
    for (int v = 0; v < m.Verts.NValues; ++v)
        m.UVVerts.Add(UVVert{v, 0, cVec2(m.Verts[v].x * scale + shift.x, m.Verts[v].y * scale + shift.y)});
    DynArray<unsigned int, 15> verts;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        m.ToDA(unsigned(f), verts);
        m.FromDAUV(unsigned(f), verts);
    }
    m.CreateUVedges();
}

// The centre is the mean over face corners, so a UV vertex shared by two faces of the island
// counts twice. An island without faces gives (0, 0) and area 0.
cVec2 IslandCentre(ClusteredMesh& m, int island, float& area) {
    area = 0;
    cVec2 sum(0, 0);
    int n = 0;
    DynArray<unsigned int, 15> uvs;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].Cluster != island) continue;
        area += m.CalcUvSq(f);
        const int k = m.ToDAUV(unsigned(f), uvs);
        for (int i = 0; i < k; ++i) sum += m.UVVerts[int(uvs[i])].UV, ++n;
    }
    return n ? sum / float(n) : sum;
}

TEST(MeshUnwrapSelected, KeepsCentreAndAreaOfTheSelectedIslandOnly) {
    ClusteredMesh m;
    Grid(m, 2);
    for (int f = 0; f < 4; ++f) m.Faces[f].Cluster = f < 2 ? 1 : 2;
    // Edges 3-4 and 4-5 form the grid's middle line, which parts faces 0 and 1 from faces 2 and 3.
    m.SeamEdges.add(EdgeKey(3, 4), 1u);
    m.SeamEdges.add(EdgeKey(4, 5), 1u);
    SharedUVs(m, 0.1f, cVec2(0.3f, 0.2f));
    // Rebuilding the UV vertices from the islands splits them along the seams.
    m.Unwrap(0);
    float area1 = 0, area2 = 0;
    const cVec2 c1 = IslandCentre(m, 1, area1), c2 = IslandCentre(m, 2, area2);
    // Selecting one face is enough to unwrap its whole island. Island 1 is solved again, hence the
    // tolerances, while island 2 must not be touched and is compared exactly.
    m.SelFaces.Add(0);
    m.UnwrapSelected(1);
    float after1 = 0, after2 = 0;
    const cVec2 d1 = IslandCentre(m, 1, after1), d2 = IslandCentre(m, 2, after2);
    EXPECT_NEAR(d1.x, c1.x, 1e-4f);
    EXPECT_NEAR(d1.y, c1.y, 1e-4f);
    EXPECT_NEAR(after1, area1, 1e-4f);
    EXPECT_EQ(d2.x, c2.x);
    EXPECT_EQ(after2, area2);
}

TEST(MeshUnwrapSelected, CollapsedIslandGetsItsShareAndUnassignedFacesGetUVs) {
    ClusteredMesh m;
    Grid(m, 2);
    for (int f = 0; f < 4; ++f) m.Faces[f].Cluster = f == 3 ? 2 : 1;
    m.SeamEdges.add(EdgeKey(4, 5), 1u);
    m.SeamEdges.add(EdgeKey(4, 7), 1u);
    SharedUVs(m, 0.2f, cVec2(0, 0));
    m.Unwrap(0);
    // Face 3 loses its UVs: UnwrapUnassigned gives them back at the mesh's density.
    DynArray<unsigned int, 15> none, uvs, saved;
    // An empty list takes the face's UVs away.
    m.FromDAUV(3, none);
    m.SelFaces.Add(1);
    m.UnwrapUnassigned(false);
    ASSERT_EQ(m.SelFaces.NValues, 1);
    EXPECT_EQ(m.SelFaces[0], 1u) << "the selection is restored";
    ASSERT_EQ(m.ToDAUV(3, uvs), 4);
    const float ratio = m.CalcUvSq(0) / m.CalcGeoSq(0);
    EXPECT_NEAR(m.CalcUvSq(3) / m.CalcGeoSq(3), ratio, 0.02f * ratio);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(m.UVVerts[int(uvs[i])].UV.x));
    // AreaRatio is geometry area over UV area, the inverse of ratio: at scale 0.2 a unit quad
    // covers 0.04, which gives about 25.
    m.CalcPolySqTrash(3);
    EXPECT_NEAR(m.Faces[3].AreaRatio, 1.0f / ratio, 0.02f / ratio);

    // Nothing lacks UVs: nothing moves.
    std::vector<float> before;
    for (int i = 0; i < m.UVVerts.NValues; ++i) before.push_back(m.UVVerts[i].UV.x);
    m.UnwrapUnassigned(false);
    for (int i = 0; i < m.UVVerts.NValues; ++i) EXPECT_EQ(m.UVVerts[i].UV.x, before[size_t(i)]);
}

TEST(MeshUnwrapSelected, RelaxAndHelpers) {
    ClusteredMesh m;
    Grid(m, 2);
    SharedUVs(m, 1.0f, cVec2(0, 0));
    m.UVVerts[4].UV = cVec2(1.4f, 1.0f);  // the centre pulled to the right
    m.SelUVVerts.Add(4);
    m.uvRelax();
    // Neighbours along the rings: (1,0), (0,1), (2,1), (1,2), each met twice; average (1, 1).
    EXPECT_NEAR(m.UVVerts[4].UV.x, (3 * 1.4f + 1.0f) / 4, 1e-5f);
    EXPECT_NEAR(m.UVVerts[4].UV.y, 1.0f, 1e-5f);
    EXPECT_EQ(m.UVVerts[0].UV.x, 0.0f) << "unselected vertices stay";
    EXPECT_FLOAT_EQ(CalcSquare(cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(0, 3, 0)), 3.0f);
    DynArray<unsigned int, 15> list;
    for (unsigned v : {1u, 2u, 3u, 4u}) list.Add(v);
    InvA(list);
    EXPECT_EQ(list[0], 4u);
    EXPECT_EQ(list[3], 1u);
    EXPECT_FLOAT_EQ(m.CalcGeoSq(0), 1.0f);
}

} // namespace
