// Fitting to the surface: smoothing and subdivision of an output mesh, and the projection of a
// point along the volume density or onto the work mesh.
#include "retopo/quad/MCExtender.h"

#include "MC/picking/PickingInstall.h"
#include "QuadFixtures.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <cmath>
#include <set>

using namespace quadtest;

namespace {

// The fixture turns a voxel sphere of known radius into a work mesh and gives that mesh to an
// MCExtender, so results can be checked against the distance to the centre or against the work
// vertices. Each test calls Sphere() first, then sets fit.volume if it wants projection along the
// density; left null, the search uses the work mesh alone. Hints are indices of work vertices that
// the calls read and update. The smoothing and subdivision tests pass small polygon containers
// through the same object.
class SurfaceFit : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
    }
    void TearDown() override {
        // Drops the raw pointer before the base class takes down the scene that the volume belongs
        // to.
        fit.volume = nullptr;
        VoxelScene::TearDown();
    }
    /// A sphere of radius 20 about (32, 32, 32) and its surface as the work mesh.
    VolumeObject* Sphere() {
        VolumeObject* v = NewVolume("Sphere");
        surftest::MakeSphere(*v, 32, 20, 0, 7);
        v->UpdateMesh(false);
        NewLayer(&RootVTree, v);
        CurVObj = v;
        v->ToReducedRawMesh(true, 1000000, true, &work, comms::cMat4::Identity);
        // The neighbour lists come from the work mesh, so it has to be filled first.
        fit.CreateVnVList(work);
        return v;
    }
    static float Radius(const comms::cVec3& p) { return (p - comms::cVec3(32, 32, 32)).Length(); }
    MCExtender fit;
    comms::cMeshConatainer work;
};

} // namespace

TEST_F(SurfaceFit, ProjectionFromInsideTheSolidStopsWhereTheDensityFallsBelowTheSurface) {
    VolumeObject* v = Sphere();
    fit.volume = v;
    int hint = 0;
    comms::cVec3 out;
    const comms::cVec3 p(32, 32, 47), up(0, 0, 1);
    // 32768 is the density at the surface and larger values lie inside. The start is at radius 15,
    // so the march upwards should leave the sphere near z = 52, with a squared distance of about
    // 25.
    ASSERT_GT(v->GetInterpValue(p, false), 32768);
    const float d2 = fit.FindBestLocationForVertex(hint, p, up, out);
    EXPECT_NEAR(v->GetInterpValue(out, false), 32768, 600);
    EXPECT_NEAR(Radius(out), 20, 0.1f);
    EXPECT_NEAR(d2, comms::cVec3::DistanceSq(out, p), 1e-3f);
    EXPECT_EQ(hint, 0) << "a crossing leaves the hint";
    // From outside it marches inwards.
    const float d2b = fit.FindBestLocationForVertex(hint, comms::cVec3(32, 32, 54), up, out);
    EXPECT_NEAR(Radius(out), 20, 0.1f);
    EXPECT_GT(d2b, 0);
}

TEST_F(SurfaceFit, AMarchThatFindsNoCrossingEndsAtAWorkVertex) {
    VolumeObject* v = Sphere();
    fit.volume = v;
    int hint = 0;
    comms::cVec3 out;
    // The centre lies more than 20 half-unit steps inside.
    fit.FindBestLocationForVertex(hint, comms::cVec3(32, 32, 32), comms::cVec3(0, 0, 1), out);
    // Twenty half-unit steps cover 10 units while the surface is 20 away, so the result falls back
    // to the vertex the hint names.
    EXPECT_EQ(out, work.Positions[hint]);
    // Without a volume the descent ends at a vertex whose offset, counted less along the
    // normal, no neighbour beats; from there it stays.
    fit.volume = nullptr;
    int h = 0;
    fit.FindBestLocationForVertex(h, comms::cVec3(32, 32, 60), comms::cVec3(0, 0, 1), out);
    EXPECT_EQ(out, work.Positions[h]);
    int again = h;
    fit.FindBestLocationForVertex(again, comms::cVec3(32, 32, 60), comms::cVec3(0, 0, 1), out);
    EXPECT_EQ(again, h);
}

TEST_F(SurfaceFit, NearestVertexDescentAndTheRadiusCollection) {
    Sphere();
    int hint = 0;
    const comms::cVec3 target = work.Positions[work.Positions.Count() / 2];
    EXPECT_NEAR(fit.FindBestLocationForVertex(hint, target), 0, 1e-5f);
    DynArray<int, 15> list;
    fit.CollectInRadius(work.Positions[hint], 9, hint, list, 0);
    ASSERT_GT(list.NValues, 4);
    EXPECT_EQ(list[0], hint);
    // A negative neighbour count marks a vertex as collected. The marks stay until EndCollect gets
    // the same list, so it must run before the counts are used again.
    for (int i = 0; i < list.NValues; ++i) EXPECT_LT(fit.verts[list[i]].nbrCount, 0) << "marked";
    fit.EndCollect(list);
    for (int i = 0; i < list.NValues; ++i) EXPECT_GT(fit.verts[list[i]].nbrCount, 0);
    std::set<int> unique(list.GetValues(), list.GetValues() + list.NValues);
    EXPECT_EQ(unique.size(), size_t(list.NValues)) << "each vertex once";
}

TEST_F(SurfaceFit, SmoothingWithoutProjectionMovesNothing) {
    Sphere();
    comms::cMeshConatainer m;
    Grid(m, 2);
    // Vertex 4 is the middle of the 3 x 3 grid; raised to z = 3, it would sink if the smoothing
    // moved it.
    m.Positions[4].z = 3;
    DynArray<int, 15> hints;
    for (int i = 0; i < m.Positions.Count(); ++i) hints.Add(i);
    fit.SmoothMesh(&m, hints, 0.5f, false);
    EXPECT_EQ(m.Positions[4], comms::cVec3(1, 1, 3));
    EXPECT_EQ(m.Normals.Count(), m.Positions.Count());
    for (int i = 0; i < hints.NValues; ++i) EXPECT_EQ(hints[i], i);
}

TEST_F(SurfaceFit, SmoothingWithProjectionPutsPointsOnTheSurface) {
    VolumeObject* v = Sphere();
    fit.volume = v;
    // A cube of quads inside the sphere's surface band.
    comms::cMeshConatainer m;
    // Bits 0, 1 and 2 of i choose the side in x, y and z: i = 5 gives (43, 21, 43). Each corner is
    // 11 * sqrt(3), about 19.05, from the centre, just under the radius of 20.
    for (int i = 0; i < 8; ++i)
        m.Positions.Add(comms::cVec3(32, 32, 32) + comms::cVec3(i & 1 ? 11 : -11, i & 2 ? 11 : -11, i & 4 ? 11 : -11));
    // All six faces wind counter-clockwise seen from outside.
    AddPolygon(m, {0, 2, 3, 1});
    AddPolygon(m, {4, 5, 7, 6});
    AddPolygon(m, {0, 1, 5, 4});
    AddPolygon(m, {2, 6, 7, 3});
    AddPolygon(m, {0, 4, 6, 2});
    AddPolygon(m, {1, 3, 7, 5});
    DynArray<int, 15> hints;
    for (int i = 0; i < 8; ++i) hints.Add(0);
    fit.SmoothMesh(&m, hints, 0.1f, true);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(Radius(m.Positions[i]), 20, 0.2f) << i;
    fit.SubdivMesh(&m, hints);
    EXPECT_EQ(Polygons(m).size(), size_t(24));
    // The 8 corners are joined by 12 edge midpoints and 6 face centres.
    EXPECT_EQ(m.Positions.Count(), 26);
    for (int i = 0; i < m.Positions.Count(); ++i) EXPECT_NEAR(Radius(m.Positions[i]), 20, 0.2f) << i;
}

TEST_F(SurfaceFit, SubdividingOneQuadGivesFourQuadsAndFiveNewVertices) {
    Sphere();
    comms::cMeshConatainer m;
    Grid(m, 1);
    DynArray<int, 15> hints;
    for (int i = 0; i < 4; ++i) hints.Add(0);
    fit.SubdivMesh(&m, hints);
    const std::vector<Polygon> out = Polygons(m);
    ASSERT_EQ(out.size(), size_t(4));
    EXPECT_EQ(m.Positions.Count(), 9);
    // Each new vertex gets a hint too, so the list still matches the positions for a later call.
    EXPECT_EQ(hints.NValues, 9);
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(out[k].size(), size_t(4));
        // The grid's polygon is 0, 1, 3, 2, because its second row starts at index 2; the new
        // quads follow that corner order.
        EXPECT_EQ(out[k][1], int(k < 2 ? k : (k == 2 ? 3 : 2))) << "each keeps one old corner";
        EXPECT_EQ(out[k][3], 8) << "the centre comes last";
    }
    // The shared midpoints are made once.
    EXPECT_EQ(out[0][2], out[1][0]);
    // The last quad ends on the midpoint the first one starts from, which closes the ring around
    // the centre.
    EXPECT_EQ(out[3][2], out[0][0]);
}
