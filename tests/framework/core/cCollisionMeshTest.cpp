/*
 * Moves a sphere or ellipsoid through a small room and checks where cCollisionMesh stops it, how
 * it slides or bounces, and how Fix pushes it out of a surface. A test sets the radius if it needs
 * to, adds a model with a matrix and a tag, and then calls Collide, which rewrites the target
 * position and, if given, the velocity. The Collision tests run with and without a BSP and expect
 * the same results from both.
 */
#include "framework/core/cCollisionMesh.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cCollisionMesh;
using comms::cList;
using comms::cMat4;
using comms::cVec3;

namespace {

// The model layout the collision mesh reads: meshes of vertices (position first) and indices.
struct TestModel {
    struct Vertex {
        cVec3 Pos;
        cVec3 Normal;
    };
    struct Mesh {
        cList<Vertex> StaticVertices;
        cList<int> Indices;
    };
    cList<Mesh> Meshes;
};

// A 20 x 20 floor at y = 0 facing up, and a wall at x = 5 facing +x.
TestModel Room() {
    TestModel model;
    TestModel::Mesh floor;
    // The winding decides which way a face points: the edges (0, 0, 20) and (20, 0, 20) have a
    // cross product along +y. Reordering the corners or the indices would turn the floor over.
    for (const cVec3& p : {cVec3(-10, 0, -10), cVec3(-10, 0, 10), cVec3(10, 0, 10), cVec3(10, 0, -10)})
        floor.StaticVertices.Add({p, cVec3(0, 1, 0)});
    for (int i : {0, 1, 2, 0, 2, 3}) floor.Indices.Add(i);
    model.Meshes.Add(floor);
    model.Meshes.Add(TestModel::Mesh());  // empty meshes are skipped
    TestModel::Mesh wall;
    for (const cVec3& p : {cVec3(5, -10, -10), cVec3(5, 10, -10), cVec3(5, 10, 10), cVec3(5, -10, 10)})
        wall.StaticVertices.Add({p, cVec3(1, 0, 0)});
    for (int i : {0, 1, 2, 0, 2, 3}) wall.Indices.Add(i);
    model.Meshes.Add(wall);
    return model;
}

class Collision : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        mesh.radius = cVec3(1, 1, 1);
        mesh.limit = 5;
        mesh.AddModel(Room(), cMat4::Identity, 3);
        // AddModel comes first so that the BSP is built over the triangles it added.
        if (GetParam()) mesh.BuildBsp();
    }
    cCollisionMesh mesh;
};

TEST_P(Collision, AFallStopsOnTheFloor) {
    cVec3 to(0, -5, 0);
    cVec3 slideNormal, contactNormal;
    int tag = -1;
    EXPECT_TRUE(mesh.Collide(cVec3(0, 3, 0), &to, nullptr, 0, 1, &slideNormal, &contactNormal, &tag));
    // The centre stops one radius above the floor plus a gap of about 0.001, so resting contact
    // doesn't begin inside the surface.
    EXPECT_NEAR(to.y, 1.001f, 2e-3f);
    EXPECT_NEAR(to.x, 0, 1e-4f);
    EXPECT_TRUE(Vec3Near(contactNormal, cVec3(0, 1, 0), 1e-4f));
    EXPECT_TRUE(Vec3Near(slideNormal, cVec3(0, 1, 0), 1e-4f));
    EXPECT_EQ(tag, 3);
}

TEST_P(Collision, FreeMovesAreUntouched) {
    cVec3 to(2, 4, 1);
    cVec3 velocity(1, 2, 3);
    int tag = -1;
    EXPECT_FALSE(mesh.Collide(cVec3(0, 3, 0), &to, &velocity, 0, 1, nullptr, nullptr, &tag));
    EXPECT_TRUE(Vec3Near(to, cVec3(2, 4, 1)));
    EXPECT_TRUE(Vec3Near(velocity, cVec3(1, 2, 3)));
    // The tag is written only on a hit, so a caller's preset value survives a free move.
    EXPECT_EQ(tag, -1);
}

TEST_P(Collision, SlidingAlongTheFloorKeepsTheSideways) {
    // The sphere reaches x = 4 at most with its right side, short of the wall at x = 5, so only
    // the floor takes part.
    cVec3 to(3, -1, 0);
    cVec3 velocity(3, -3, 0);
    ASSERT_TRUE(mesh.Collide(cVec3(0, 2, 0), &to, &velocity, 0, 1, nullptr, nullptr, nullptr));
    EXPECT_NEAR(to.y, 1.001f, 2e-3f);
    // The contact is at x = 1; the rest of the way continues along the floor.
    EXPECT_NEAR(to.x, 3.0f, 0.01f);
    EXPECT_NEAR(velocity.y, 0, 1e-3f);
    EXPECT_GT(velocity.x, 0);
}

TEST_P(Collision, BouncingReflectsTheMovement) {
    cVec3 to(0, -1, 0);
    cVec3 velocity(0, -4, 0);
    // The factors are 1 and 0 here, where the sliding test passes 0 and 1. The downward speed of 4
    // turns upward without loss.
    ASSERT_TRUE(mesh.Collide(cVec3(0, 2, 0), &to, &velocity, 1, 0, nullptr, nullptr, nullptr));
    EXPECT_GT(velocity.y, 0);
    EXPECT_NEAR(velocity.Length(), 4, 1e-3f);
    EXPECT_GT(to.y, 1.0f);
}

TEST_P(Collision, CornersAndEdgesAreHit) {
    // Along the floor's edge plane beyond its border: only the edge at z = 10 can stop a
    // sphere moving in -z from z = 12 at height 0.5.
    cVec3 to(0, 0.5f, 5);
    ASSERT_TRUE(mesh.Collide(cVec3(0, 0.5f, 12), &to, nullptr, 0, 0, nullptr, nullptr, nullptr));
    // The distance from the centre to the edge must equal the radius 1. At height 0.5 that leaves
    // sqrt(1 - 0.25), about 0.866, along z, so the sphere stops near z = 10.866.
    EXPECT_NEAR(to.z, 10 + std::sqrt(1 - 0.25f), 3e-3f);
}

TEST_P(Collision, FixPushesOutOfTheFloorAndOffTheWall) {
    cVec3 p(0, 0.5f, 0);
    mesh.Fix(&p);
    // Fix leaves a gap of 0.002, a little more than the 0.001 that Collide keeps. The centre rises
    // from 0.5 to 1.002.
    EXPECT_NEAR(p.y, 1.002f, 1e-4f);
    cVec3 q(4.5f, 3, 0);  // behind the wall: pushed through to its front side
    mesh.Fix(&q);
    EXPECT_NEAR(q.x, 5 + 1.002f, 1e-4f);
    cVec3 free(0, 4, 0);
    mesh.Fix(&free);
    EXPECT_EQ(free, cVec3(0, 4, 0));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutBsp, Collision, ::testing::Bool());

TEST(CollisionEllipsoid, RadiiScaleTheContact) {
    cCollisionMesh mesh;
    mesh.radius = cVec3(1, 2, 1);
    mesh.limit = 5;
    mesh.AddModel(Room(), cMat4::Identity, 0);
    cVec3 to(0, -5, 0);
    cVec3 normal;
    ASSERT_TRUE(mesh.Collide(cVec3(0, 6, 0), &to, nullptr, 0, 1, nullptr, &normal, nullptr));
    // The gap grows with the radius along the contact: 2 * 1.001 = 2.002. The tolerance is doubled
    // as well.
    EXPECT_NEAR(to.y, 2.002f, 4e-3f);
    EXPECT_TRUE(Vec3Near(normal, cVec3(0, 1, 0), 1e-4f));
    mesh.Free();
    EXPECT_EQ(mesh.triangles.Count(), 0);
    // Collide overwrote the target, so it is set again to repeat the same move without triangles.
    to = cVec3(0, -5, 0);
    EXPECT_FALSE(mesh.Collide(cVec3(0, 6, 0), &to, nullptr, 0, 1, nullptr, nullptr, nullptr));
}

TEST(CollisionEllipsoid, ModelMatrixPlacesTheTriangles) {
    cCollisionMesh mesh;
    cMat4 m = cMat4::Identity;
    m.m[13] = -3;  // floor moved to y = -3
    mesh.AddModel(Room(), m, 0);
    cVec3 to(0, -10, 0);
    ASSERT_TRUE(mesh.Collide(cVec3(0, 0, 0), &to, nullptr, 0, 1, nullptr, nullptr, nullptr));
    // The radius is left at its default here, and the expected height shows it to be 1: -3 + 1.001
    // = -1.999.
    EXPECT_NEAR(to.y, -1.999f, 2e-3f);
}

} // namespace
