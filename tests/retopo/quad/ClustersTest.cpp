// The cluster remesher's work-mesh tables and clusters: adjacency, normal smoothing, seeding,
// growth and the bounds on seeding.
#include "retopo/quad/MCExtender.h"

#include "QuadFixtures.h"
#include "framework/core/cMath.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace quadtest;

namespace {

/// A tetrahedron of edge about 2 centred at c, faces outward.
void Tetrahedron(comms::cMeshConatainer& m, comms::cVec3 c) {
    const int b = m.Positions.Count();
    m.Positions.Add(c + comms::cVec3(1, 1, 1));
    m.Positions.Add(c + comms::cVec3(1, -1, -1));
    m.Positions.Add(c + comms::cVec3(-1, 1, -1));
    m.Positions.Add(c + comms::cVec3(-1, -1, 1));
    AddPolygon(m, {b, b + 1, b + 2});
    AddPolygon(m, {b, b + 3, b + 1});
    AddPolygon(m, {b, b + 2, b + 3});
    AddPolygon(m, {b + 1, b + 3, b + 2});
}

/// A triangulated n x n grid of the plane z = 0 (2 n^2 faces).
void FlatGrid(comms::cMeshConatainer& m, int n) {
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) m.Positions.Add(comms::cVec3(float(x), float(y), 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int a = y * (n + 1) + x;
            AddPolygon(m, {a, a + 1, a + n + 2});
            AddPolygon(m, {a, a + n + 2, a + n + 1});
        }
}

class Clusters : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralPen::SymmetryMask = 0;
        comms::cMath::Randomize(100);
    }
    MCExtender ex;
    comms::cMeshConatainer work;
};

} // namespace

TEST_F(Clusters, TablesHoldNeighboursEdgesAndAdjacentFaces) {
    Tetrahedron(work, comms::cVec3(10, 10, 10));
    ex.CreateVnVList(work);
    ASSERT_EQ(ex.verts.Count(), 4);
    ASSERT_EQ(ex.faces.Count(), 4);
    EXPECT_EQ(ex.edges.Count(), 6);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(ex.verts[v].nbrCount, 3);
    for (int f = 0; f < 4; ++f) {
        std::set<int> adj(ex.faces[f].adj, ex.faces[f].adj + 3);
        EXPECT_EQ(adj.size(), size_t(3)) << f;
        EXPECT_EQ(adj.count(f), size_t(0));
        EXPECT_EQ(adj.count(-1), size_t(0));
        EXPECT_EQ(ex.faces[f].cluster, -1);
    }
    for (int e = 0; e < 6; ++e) EXPECT_GE(ex.edges[e].face1, 0);
    // The face centre is the mean of the first three corners; the grid finds it within 4.
    EXPECT_EQ(ex.FindClosestFace(ex.faces[2].center, 4), 2);
    EXPECT_EQ(ex.FindClosestFace(ex.faces[2].center + comms::cVec3(30, 0, 0), 4), -1);
    EXPECT_EQ(ex.spacedRounds, 0);
    EXPECT_EQ(ex.spacedStep, 16.0f);
}

TEST_F(Clusters, SmoothNormalsWithoutPassesOnlyNormalises) {
    FlatGrid(work, 2);
    work.Positions[4].z = 0.5f;
    ex.CreateVnVList(work);
    std::vector<comms::cVec3> before;
    for (int f = 0; f < ex.faces.Count(); ++f) before.push_back(ex.faces[f].normal);
    ex.SmoothNormals(0);
    for (int f = 0; f < ex.faces.Count(); ++f) {
        comms::cVec3 n = before[size_t(f)];
        n.Normalize();
        EXPECT_NEAR(ex.faces[f].normal.Length(), 1, 1e-5f);
        EXPECT_NEAR(comms::cVec3::Dot(ex.faces[f].normal, n), 1, 1e-5f) << f;
    }
    ex.SmoothNormals(3);
    // Smoothing pulls the tilted normals of the raised centre towards each other.
    float spread = 1;
    for (int f = 0; f < ex.faces.Count(); ++f) spread = std::min(spread, ex.faces[f].normal.z);
    EXPECT_GT(spread, before[0].z / before[0].Length());
}

TEST_F(Clusters, FewerThanSixteenFacesGetNoRandomSeedsButEveryRegionIsSeededLater) {
    Tetrahedron(work, comms::cVec3(10, 10, 10));
    Tetrahedron(work, comms::cVec3(40, 10, 10));
    ex.CreateVnVList(work);
    ex.SmoothNormals(1);
    EXPECT_TRUE(ex.AddRandomClusters(16));
    EXPECT_EQ(ex.clusters.Count(), 0);
    ex.ExpandClusters();
    ex.ReArrangeClustersCenters();
    EXPECT_EQ(ex.clusters.Count(), 2) << "one flood per connected region";
    for (int f = 0; f < ex.faces.Count(); ++f) EXPECT_EQ(ex.faces[f].cluster, f < 4 ? 0 : 1);
}

TEST_F(Clusters, AClusterTouchingNoOtherKeepsItsContactDistance) {
    FlatGrid(work, 4);
    ex.CreateVnVList(work);
    ex.SmoothNormals(1);
    ASSERT_TRUE(ex.AddNextCluster());
    ASSERT_EQ(ex.clusters.Count(), 1);
    ex.ExpandClusters();
    EXPECT_EQ(ex.clusters[0].contactDist, 1000000.0f);
    for (int f = 0; f < ex.faces.Count(); ++f) EXPECT_EQ(ex.faces[f].cluster, 0);
    // A second seed at the far corner: both now touch and note where.
    const int far = ex.FindClosestFace(comms::cVec3(3.6f, 3.3f, 0), 4);
    ASSERT_GE(far, 0);
    ExtCluster c;
    c.face = far;
    c.center = ex.faces[far].center;
    c.normal = ex.faces[far].normal;
    ex.clusters.Add(c);
    ex.ExpandClusters();
    EXPECT_LT(ex.clusters[0].contactDist, 1000000.0f);
    EXPECT_LT(ex.clusters[1].contactDist, 1000000.0f);
}

TEST_F(Clusters, AFaceTurnedAwayFromEveryClusterStaysUncovered) {
    FlatGrid(work, 2);
    ex.CreateVnVList(work);
    ex.faces[5].normal = comms::cVec3(0, 0, -1);
    ex.SmoothNormals(0);
    ASSERT_TRUE(ex.AddNextCluster());
    ex.ExpandClusters();
    EXPECT_EQ(ex.faces[5].cluster, -1);
    ex.ReArrangeClustersCenters();
    EXPECT_EQ(ex.faces[5].cluster, 1) << "the next re-centring seeds it";
}

TEST_F(Clusters, SeedingIsBounded) {
    // On the plane z = 0 every free face scores 0 once a cluster exists: no try is accepted.
    FlatGrid(work, 4);
    ex.CreateVnVList(work);
    ASSERT_TRUE(ex.AddNextCluster());
    ex.ClearClustersMarkers();
    EXPECT_FALSE(ex.AddRandomClusters(1));
    EXPECT_EQ(ex.clusters.Count(), 1);

    // The 16-bit cluster field: seeding stops below 32768 clusters.
    ex.clusters.SetCount(MCExtender::kMaxClusters);
    ex.ClearClustersMarkers();
    EXPECT_FALSE(ex.AddNextCluster());
    EXPECT_EQ(ex.clusters.Count(), MCExtender::kMaxClusters);
    ex.AddSpacedClusters(1);
    EXPECT_EQ(ex.clusters.Count(), MCExtender::kMaxClusters);
}

TEST_F(Clusters, MirrorCopiesFollowTheSymmetryMask) {
    // Two tetrahedra mirrored across x = 0: with the x mask the flood seeds a copy too.
    Tetrahedron(work, comms::cVec3(10, 10, 10));
    Tetrahedron(work, comms::cVec3(-10, 10, 10));
    for (int i = 4; i < 8; ++i) work.Positions[i].x = -work.Positions[i - 4].x;
    // Mirroring reverses orientation: turn the second's faces back outward.
    for (int i = 16; i < work.Raw.Count(); i += 4) std::swap(work.Raw[i + 1], work.Raw[i + 2]);
    ex.CreateVnVList(work);
    GeneralPen::SymmetryMask = 1;
    ASSERT_TRUE(ex.AddNextCluster());
    ASSERT_EQ(ex.clusters.Count(), 2);
    EXPECT_EQ(ex.clusters[1].parent, 0);
    EXPECT_EQ(ex.clusters[1].symm, 1);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(ex.faces[f].cluster, f < 4 ? 0 : 1);
    GeneralPen::SymmetryMask = 0;
}
