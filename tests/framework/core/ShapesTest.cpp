/*
 * Runs the shape generators with callbacks that collect vertices and triangles, then checks
 * counts, positions, texture coordinates and index order. The callbacks take no context argument,
 * so they write to two file-level vectors, which the fixture empties before each test. The action
 * argument decides whether a call only returns a count or really emits geometry. Vertices come row
 * by row, with one more per row than there are segments, and the index arithmetic in the tests
 * relies on that.
 */
#include "framework/core/Shapes.h"

#include "framework/core/cMath.h"
#include "framework/core/cVec3.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

struct Vertex {
    float x, y, z, u, v;
};
std::vector<Vertex> g_Vertices;
std::vector<std::array<int, 3>> g_Triangles;

void OnVertex(float x, float y, float z, float u, float v) { g_Vertices.push_back({x, y, z, u, v}); }
void OnTriangle(int a, int b, int c) { g_Triangles.push_back({a, b, c}); }

class Shapes : public ::testing::Test {
protected:
    void SetUp() override {
        g_Vertices.clear();
        g_Triangles.clear();
    }
};

TEST_F(Shapes, SphereCountsMatchWhatIsGenerated) {
    // An 8 by 8 grid has 9 * 9 = 81 vertices, since the seam column and both pole rows are stored
    // in full, and 8 * 8 * 2 = 128 triangles.
    EXPECT_EQ(CreateSphere(8, 8, 1, OnVertex, OnTriangle, ShapeAction_VertexCount), 81);
    EXPECT_EQ(CreateSphere(8, 8, 1, OnVertex, OnTriangle, ShapeAction_TriangleCount), 128);
    // The two counting calls above must not have invoked the vertex callback.
    EXPECT_TRUE(g_Vertices.empty());
    EXPECT_EQ(CreateSphere(8, 8, 1, OnVertex, OnTriangle, ShapeAction_Generate), 1);
    EXPECT_EQ(g_Vertices.size(), 81u);
    EXPECT_EQ(g_Triangles.size(), 128u);
    for (const auto& t : g_Triangles)
        for (int i : t) EXPECT_LT(i, 81);
}

TEST_F(Shapes, SphereRunsFromTheLowerPoleToTheUpperWithASeam) {
    CreateSphere(4, 6, 2, OnVertex, OnTriangle, ShapeAction_Generate);
    EXPECT_NEAR(g_Vertices.front().z, -2, 1e-5f);
    EXPECT_NEAR(g_Vertices.back().z, 2, 1e-5f);
    for (const Vertex& v : g_Vertices) EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 2, 1e-5f);
    // Six segments make rows of 7 vertices. Of the rows 0 to 4, row 2 is the equator, so it starts
    // at index 14.
    const Vertex& first = g_Vertices[2 * 7];
    const Vertex& last = g_Vertices[2 * 7 + 6];  // the seam repeats the row's first vertex
    EXPECT_NEAR(first.x, last.x, 1e-5f);
    EXPECT_NEAR(first.y, last.y, 1e-5f);
    EXPECT_NEAR(g_Vertices[2 * 7].u, 1.0f, 1e-5f);  // equator, azimuth 0
}

TEST_F(Shapes, GridTrianglesFollowTheRowLayout) {
    // One row of cells and two segments: vertices 0 to 2 lie on the equator and 3 to 5 at the
    // pole. Each cell gives two triangles, even where the upper corners coincide at the pole.
    CreateHemisphere(1, 2, 1, OnVertex, OnTriangle, ShapeAction_Generate);
    ASSERT_EQ(g_Triangles.size(), 4u);
    EXPECT_EQ(g_Triangles[0], (std::array<int, 3>{0, 1, 4}));
    EXPECT_EQ(g_Triangles[1], (std::array<int, 3>{0, 4, 3}));
    EXPECT_EQ(g_Triangles[2], (std::array<int, 3>{1, 2, 5}));
    EXPECT_NEAR(g_Vertices[0].z, 0, 1e-6f);  // the first row is the equator
    EXPECT_NEAR(g_Vertices[3].z, 1, 1e-6f);
}

TEST_F(Shapes, ConeWithEqualRadiiIsACylinder) {
    EXPECT_EQ(CreateCone(2, 4, 3, 1.5f, 1.5f, OnVertex, OnTriangle, ShapeAction_Generate), 1);
    // Two rows of cells and four segments give 3 * 5 = 15 vertices.
    ASSERT_EQ(g_Vertices.size(), 15u);
    for (const Vertex& v : g_Vertices) EXPECT_NEAR(std::hypot(v.x, v.y), 1.5f, 1e-5f);
    EXPECT_NEAR(g_Vertices.front().z, 0, 1e-6f);
    // v runs against the height, from 1 at the base to 0 at the top.
    EXPECT_NEAR(g_Vertices.front().v, 1, 1e-6f);
    EXPECT_NEAR(g_Vertices.back().z, 3, 1e-5f);
    EXPECT_NEAR(g_Vertices.back().v, 0, 1e-5f);
    EXPECT_NEAR(g_Vertices[4].u, 1, 1e-5f);
}

TEST_F(Shapes, ConeNarrowsTowardsTheTop) {
    // The height is 2, and the top radius 0 comes before the base radius 1. With three segments a
    // row has 4 vertices, so index 4 is the first vertex of the top row.
    CreateCone(1, 3, 2, 0, 1, OnVertex, OnTriangle, ShapeAction_Generate);
    EXPECT_NEAR(std::hypot(g_Vertices[0].x, g_Vertices[0].y), 1, 1e-6f);
    EXPECT_NEAR(std::hypot(g_Vertices[4].x, g_Vertices[4].y), 0, 1e-6f);
}

TEST_F(Shapes, EmptyGridsAndTheIcosahedronProduceNoTriangles) {
    // Zero rows of cells still emit one row of 8 + 1 vertices, and the call still reports success.
    EXPECT_EQ(CreateSphere(0, 8, 1, OnVertex, OnTriangle, ShapeAction_Generate), 1);
    EXPECT_TRUE(g_Triangles.empty());
    EXPECT_EQ(g_Vertices.size(), 9u);
    // Returns 0, whereas the generating sphere call above returns 1.
    EXPECT_EQ(CreateIcosahedron(OnVertex, OnTriangle, 1, 2, true, ShapeAction_Generate), 0);
}

} // namespace
