/*
 * Tests the BSP tree of triangles from its smallest part upward: the planes of one triangle, the
 * splitting by a plane, the building of a tree, the queries and the file form. Triangles are
 * queued with AddTriangle and become nodes only when Build runs, so queries and Save come after
 * it, while Load fills a tree straight from records. Tags travel with the triangles and tell the
 * tests which one was found or which source a piece came from. The last tests run deep chains on a
 * small stack to show that walks and builds don't need stack in proportion to depth.
 */
#include "framework/core/cBsp.h"

#include "MathTestHelpers.h"
#include "tests/support/SmallStack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using comms::cBsp;
using comms::cList;
using comms::cMat4;
using comms::cPlane;
using comms::cVec3;

namespace {

// A minimal in-memory file with the interface the tree reads and writes through.
struct MemFile {
    // The vector owns the data, while Data and Count only mirror it, so Sync must follow each
    // change to it. A copied MemFile still has the source's Data pointer until its own Sync. Pos
    // is mutable so that a const file can be read.
    std::vector<unsigned char> bytes;
    unsigned char* Data = nullptr;
    int Count = 0;
    mutable int Pos = 0;
    bool WriteBytes(const void* p, int n) {
        // This inserts at Pos instead of overwriting, which amounts to appending as long as Pos is
        // at the end. The insertion may move the buffer, so Data has to be refreshed afterwards.
        bytes.insert(bytes.begin() + Pos, static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
        Pos += n;
        Sync();
        return true;
    }
    void Sync() {
        Data = bytes.data();
        Count = static_cast<int>(bytes.size());
    }
};

// Counts the nodes on the longest path, with 0 for a null child. It recurses once per level, so it
// suits the small trees here but not the long chains further down.
int Depth(const cBsp::Node* n) {
    if (n == nullptr) return 0;
    return 1 + std::max(Depth(n->back), Depth(n->front));
}

TEST(BspTriangle, PlanesPointIntoTheTriangle) {
    cBsp::Triangle t;
    t.a = cVec3(0, 0, 0);
    t.b = cVec3(1, 0, 0);
    t.c = cVec3(0, 1, 0);
    t.CalcPlanes();
    // The normal follows the winding a, b, c: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    EXPECT_TRUE(Vec3Near(t.plane.GetNormal(), cVec3(0, 0, 1)));
    EXPECT_FLOAT_EQ(t.plane.d, 0);
    // Height doesn't matter to IsAbove. It tests only the prism over the triangle's edges, so z =
    // 5 and z = -3 both pass.
    EXPECT_TRUE(t.IsAbove(cVec3(0.2f, 0.2f, 5)));
    EXPECT_TRUE(t.IsAbove(cVec3(0, 0, -3)));  // a corner lies on all three edge planes
    // Here x + y = 1.2 lies past the slanted edge x + y = 1.
    EXPECT_FALSE(t.IsAbove(cVec3(0.6f, 0.6f, 0)));
    EXPECT_FALSE(t.IsAbove(cVec3(-0.1f, 0.5f, 0)));
}

TEST(BspTriangle, DegenerateTrianglesGetZeroPlanes) {
    cBsp::Triangle t;
    t.a = cVec3(0, 0, 0);
    t.b = cVec3(1, 0, 0);
    t.c = cVec3(2, 0, 0);
    t.CalcPlanes();
    EXPECT_EQ(t.plane.GetNormal(), cVec3(0, 0, 0));
    EXPECT_EQ(t.plane.d, 0);
    // With zero planes the distance of any point comes out as 0, which counts as inside, so a
    // degenerate triangle's prism rejects nothing. Code that relies on IsAbove must expect this.
    EXPECT_TRUE(t.IsAbove(cVec3(9, 9, 9)));
}

// One split to try. The last two fields are the expected numbers of pieces on each side: a lone
// corner in front gives one triangle there, and the four-sided rest behind it gives two.
struct SplitCase {
    float da, db, dc;  // signed distances of the corners from z = 0
    int front, back;
};

class BspSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BspSplit, PiecesCoverTheSidesAndKeepTheTag) {
    const SplitCase& c = GetParam();
    cBsp::Triangle t;
    t.a = cVec3(0, 0, c.da);
    t.b = cVec3(2, 0, c.db);
    t.c = cVec3(0, 2, c.dc);
    t.tag = 42;
    t.CalcPlanes();
    const cPlane plane(0, 0, 1, 0);
    // Three slots are enough, since a cut leaves at most one triangle on one side and two on the
    // other. Split stores the front pieces first and the back pieces after them, and the loop
    // below relies on that order.
    cBsp::Triangle out[3];
    int front = -1, back = -1;
    t.Split(out, front, back, plane, 0.001f);
    EXPECT_EQ(front, c.front);
    EXPECT_EQ(back, c.back);
    float area = 0;
    for (int i = 0; i < front + back; ++i) {
        EXPECT_EQ(out[i].tag, 42);
        for (const cVec3* p : {&out[i].a, &out[i].b, &out[i].c}) {
            // Corners made by the cut lie on the plane itself, so both sides allow a little
            // rounding around 0.
            const float s = plane.SignedDistance(*p);
            if (i < front)
                EXPECT_GE(s, -1e-5f);
            else
                EXPECT_LE(s, 1e-5f);
        }
        area += cVec3::Cross(out[i].b - out[i].a, out[i].c - out[i].a).Length();
        // Pieces keep the source's winding.
        EXPECT_GT(cVec3::Dot(out[i].plane.GetNormal(), t.plane.GetNormal()), 0.99f);
    }
    // A cross product's length is twice the triangle's area, and both sides of the comparison are
    // doubled alike. Equal sums show that the pieces leave no gap and don't overlap.
    EXPECT_NEAR(area, cVec3::Cross(t.b - t.a, t.c - t.a).Length(), 1e-4f);
}

// The first four cases put one corner alone on its side, in front or behind. In the last two a
// corner lies on the plane, so the cut passes through it and leaves one triangle per side.
INSTANTIATE_TEST_SUITE_P(Distances, BspSplit,
                         ::testing::Values(SplitCase{1, -1, -1, 1, 2}, SplitCase{-1, 1, -1, 1, 2},
                                           SplitCase{1, 1, -1, 2, 1}, SplitCase{-1, 1, 1, 2, 1},
                                           SplitCase{1, 0, -1, 1, 1}, SplitCase{0, -1, 1, 1, 1}));

class BspTree : public ::testing::Test {
protected:
    cBsp bsp;
    cList<cBsp::Triangle> out;
};

TEST_F(BspTree, OneTriangleIsARootWithoutChildren) {
    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 7);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    ASSERT_NE(bsp.GetRoot(), nullptr);
    EXPECT_EQ(bsp.GetRoot()->back, nullptr);
    EXPECT_EQ(bsp.GetRoot()->front, nullptr);
    bsp.GetAllTriangles(&out);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out[0].tag, 7);
}

TEST_F(BspTree, BalancedChoiceOfSplitter) {
    // The second triangle lies wholly behind the first one's plane z = 0.
    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 1);
    // Each of the two planes leaves the other triangle whole on one side, so neither candidate
    // saves a cut. The expected root is the one added first.
    bsp.AddTriangle(cVec3(0, 0, -2), cVec3(1, 0, -2), cVec3(0, 1, -2), 2);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    EXPECT_EQ(bsp.GetRoot()->triangle.tag, 1);
    ASSERT_NE(bsp.GetRoot()->back, nullptr);
    EXPECT_EQ(bsp.GetRoot()->back->triangle.tag, 2);
    EXPECT_EQ(bsp.GetRoot()->front, nullptr);
}

TEST_F(BspTree, SpanningTrianglesAreCutAndAllTheirPiecesKept) {
    bsp.AddTriangle(cVec3(-5, -5, 0), cVec3(5, -5, 0), cVec3(0, 5, 0), 1);  // plane z = 0
    // The corners have z = -1, 1 and -1, so z = 0 cuts off one tip above and leaves a four-sided
    // part below, which needs two triangles.
    bsp.AddTriangle(cVec3(0, 0, -1), cVec3(0, 1, 1), cVec3(0, 2, -1), 2);  // crosses it
    ASSERT_TRUE(bsp.Build(0, 1, 0.001f));
    bsp.GetAllTriangles(&out);
    int pieces = 0;
    for (int i = 0; i < out.Count(); ++i) pieces += out[i].tag == 2;
    // This also demands that triangle 1 stayed whole. Had triangle 2 become the root, its plane x
    // = 0 would have cut triangle 1, which spans x = -5 to 5.
    EXPECT_EQ(out.Count(), 1 + pieces);
    EXPECT_GE(pieces, 2);
}

TEST_F(BspTree, BuildingTwiceKeepsEveryTriangle) {
    for (int i = 0; i < 5; ++i) bsp.AddTriangle(cVec3(0, 0, float(i)), cVec3(1, 0, float(i)), cVec3(0, 1, float(i)), i);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    // Nothing is added between the two builds, so the second must work from the triangles already
    // held. A count of 5 afterwards shows that none was lost or doubled.
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    bsp.GetAllTriangles(&out);
    EXPECT_EQ(out.Count(), 5);
    // Free drops both the tree and the queue, which is why the next Build succeeds with a null
    // root.
    bsp.Free();
    EXPECT_EQ(bsp.GetRoot(), nullptr);
    EXPECT_EQ(bsp.GetPending().Count(), 0);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));  // empty queue: empty tree
    EXPECT_EQ(bsp.GetRoot(), nullptr);
}

class BspQueries : public BspTree {
protected:
    void SetUp() override {
        // Two parallel unit squares (two triangles each) at z = 0 and z = 2.
        for (int layer = 0; layer < 2; ++layer) {
            const float z = 2.0f * layer;
            // The diagonal from (0, 0) to (1, 1) divides each square. A point with x > y, such as
            // (0.7, 0.2), falls on the even tag, and (0.2, 0.7) falls on the odd one. The tens
            // digit gives the layer.
            bsp.AddTriangle(cVec3(0, 0, z), cVec3(1, 0, z), cVec3(1, 1, z), 10 * layer);
            bsp.AddTriangle(cVec3(0, 0, z), cVec3(1, 1, z), cVec3(0, 1, z), 10 * layer + 1);
        }
        ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    }
};

TEST_F(BspQueries, SegmentsFindTheNearestTriangleFromEitherEnd) {
    cVec3 hit;
    const cBsp::Triangle* t = nullptr;
    ASSERT_TRUE(bsp.Intersects(cVec3(0.7f, 0.2f, 5), cVec3(0.7f, 0.2f, -5), &hit, &t));
    EXPECT_TRUE(Vec3Near(hit, cVec3(0.7f, 0.2f, 2)));
    EXPECT_EQ(t->tag, 10);
    // From below, the layer at z = 0 comes first although its triangles face up, so hits count
    // from both sides and depend on the segment's direction.
    ASSERT_TRUE(bsp.Intersects(cVec3(0.7f, 0.2f, -5), cVec3(0.7f, 0.2f, 5), &hit, &t));
    EXPECT_TRUE(Vec3Near(hit, cVec3(0.7f, 0.2f, 0)));
    EXPECT_EQ(t->tag, 0);
    // The start lies between the layers, so only the lower square can be hit. The hit point and
    // the triangle are optional outputs.
    ASSERT_TRUE(bsp.Intersects(cVec3(0.2f, 0.7f, 1), cVec3(0.2f, 0.7f, -1), nullptr, &t));
    EXPECT_EQ(t->tag, 1);
    EXPECT_TRUE(bsp.Intersects(cVec3(0.2f, 0.7f, 1), cVec3(0.2f, 0.7f, -1), nullptr, nullptr));
}

TEST_F(BspQueries, MissesOutsideThePrismAndShortSegments) {
    EXPECT_FALSE(bsp.Intersects(cVec3(3, 3, 5), cVec3(3, 3, -5), nullptr, nullptr));
    // This segment crosses neither plane, as it runs from z = 1.5 to z = 0.5 between the layers.
    EXPECT_FALSE(bsp.Intersects(cVec3(0.5f, 0.2f, 1.5f), cVec3(0.5f, 0.2f, 0.5f), nullptr, nullptr));
    cBsp empty;
    EXPECT_FALSE(empty.Intersects(cVec3(0, 0, 1), cVec3(0, 0, -1), nullptr, nullptr));
}

TEST_F(BspQueries, RadiusSearchIsStrictAndByPlane) {
    // The centre lies on the plane z = 0, but distance 0 is not less than radius 0, so nothing is
    // found.
    bsp.GetTrianglesWithinRadius(cVec3(0.5f, 0.5f, 0), 0, &out);
    EXPECT_EQ(out.Count(), 0);
    // The layers are 0.5 and 1.5 away, so radius 1 reaches only the lower one.
    bsp.GetTrianglesWithinRadius(cVec3(0.5f, 0.5f, 0.5f), 1, &out);
    ASSERT_EQ(out.Count(), 2);
    EXPECT_LT(out[0].tag, 10);
    EXPECT_LT(out[1].tag, 10);
    // Both planes are at distance 1. A count of 4 also shows that the list is replaced and not
    // extended, since the two earlier results would make it 6.
    bsp.GetTrianglesWithinRadius(cVec3(50, 50, 1), 1.5f, &out);  // far aside, but near both planes
    EXPECT_EQ(out.Count(), 4);
}

TEST_F(BspQueries, TransformMovesCornersAndPlanes) {
    cMat4 m = cMat4::Identity;
    m.m[14] = 10;  // translate z by 10
    bsp.Transform(m);
    const cBsp::Triangle* t = nullptr;
    cVec3 hit;
    ASSERT_TRUE(bsp.Intersects(cVec3(0.7f, 0.2f, 20), cVec3(0.7f, 0.2f, 0), &hit, &t));
    EXPECT_TRUE(Vec3Near(hit, cVec3(0.7f, 0.2f, 12)));
    // The upper layer moved from z = 2 to z = 12. Points on a plane satisfy n * p + d = 0, so with
    // normal (0, 0, 1) d is -12. Queries use the stored planes, so moving the corners alone would
    // not be enough.
    EXPECT_FLOAT_EQ(t->plane.d, -12);
}

TEST(BspFile, OneTriangleIsOneRecordWithoutChildren) {
    cBsp bsp;
    bsp.AddTriangle(cVec3(1, 2, 3), cVec3(4, 5, 6), cVec3(7, 8, 9), -5);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    MemFile file;
    ASSERT_TRUE(bsp.Save(&file));
    ASSERT_EQ(file.Count, cBsp::NodeRecordSize);
    float f[9];
    int tag;
    // A record starts with nine floats for the corners, 36 bytes, then the tag in 4 bytes and the
    // children byte at offset 40. In that byte bit 1 stands for a back child and bit 2 for a front
    // child.
    std::memcpy(f, file.Data, 36);
    std::memcpy(&tag, file.Data + 36, 4);
    EXPECT_EQ(f[0], 1);
    EXPECT_EQ(f[8], 9);
    EXPECT_EQ(tag, -5);
    EXPECT_EQ(file.Data[40], 0);
}

TEST(BspFile, TreesRoundTripInPreOrder) {
    cBsp bsp;
    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 1);
    bsp.AddTriangle(cVec3(0, 0, -2), cVec3(1, 0, -2), cVec3(0, 1, -2), 2);
    bsp.AddTriangle(cVec3(0, 0, 2), cVec3(1, 0, 2), cVec3(0, 1, 2), 3);
    bsp.AddTriangle(cVec3(0, 0, 4), cVec3(1, 0, 4), cVec3(0, 1, 4), 4);
    ASSERT_TRUE(bsp.Build(3, 1, 0.001f));
    MemFile file;
    ASSERT_TRUE(bsp.Save(&file));
    EXPECT_EQ(file.Count, 4 * cBsp::NodeRecordSize);
    EXPECT_EQ(file.Data[40] & 1, bsp.GetRoot()->back != nullptr ? 1 : 0);

    cBsp loaded;
    // Save left the position at the end of the data, so it has to be rewound before reading.
    file.Pos = 0;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(file.Pos, file.Count);
    cList<cBsp::Triangle> a, b;
    bsp.GetAllTriangles(&a);
    loaded.GetAllTriangles(&b);
    ASSERT_EQ(a.Count(), b.Count());
    // Comparing index by index checks the order of the nodes as well as their content, since both
    // lists come from the same kind of walk.
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a[i].tag, b[i].tag);
        EXPECT_EQ(a[i].c, b[i].c);
        EXPECT_FLOAT_EQ(a[i].plane.d, b[i].plane.d);  // planes are recomputed
    }
    EXPECT_EQ(Depth(loaded.GetRoot()), Depth(bsp.GetRoot()));
}

TEST(BspFile, EmptyTreesWriteNothingAndLoadBackEmptyWhileShortDataFails) {
    cBsp bsp;
    MemFile file;
    ASSERT_TRUE(bsp.Save(&file));
    EXPECT_EQ(file.Count, 0);
    cBsp reloaded;
    // The tree is filled first to show that Load discards earlier contents, even when there is
    // nothing to read.
    reloaded.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 1);
    ASSERT_TRUE(reloaded.Build(3, 1, 0.001f));
    EXPECT_TRUE(reloaded.Load(file));  // nothing to read is the empty tree
    EXPECT_EQ(reloaded.GetRoot(), nullptr);
    EXPECT_EQ(reloaded.GetPending().Count(), 0);

    bsp.AddTriangle(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0), 1);
    bsp.Build(3, 1, 0.001f);
    ASSERT_TRUE(bsp.Save(&file));
    // The cuts fall inside the first coordinate, among the corners, and just before the children
    // byte. Unlike an empty file, a partial record is an error.
    for (int cut : {1, 20, 40}) {
        MemFile shortFile;
        shortFile.bytes.assign(file.bytes.begin(), file.bytes.begin() + cut);
        shortFile.Sync();
        cBsp loaded;
        EXPECT_FALSE(loaded.Load(shortFile)) << cut;
    }
    // A children byte promising a subtree that is not there.
    MemFile promise;
    promise.bytes = file.bytes;
    // The value 3 announces both children, but the data ends after this one record.
    promise.bytes[40] = 3;
    promise.Sync();
    cBsp loaded;
    EXPECT_FALSE(loaded.Load(promise));
}

// Every walk over a tree must fit a stack far smaller than a recursion over these chains takes.
constexpr size_t kStackBudget = 128 * 1024;

// n records, each node with only a front child (a hostile file's shape): triangles in the
// planes z = i facing +z, so that a segment from above passes every node on its near side.
MemFile FrontChain(int n) {
    MemFile file;
    file.bytes.resize(static_cast<size_t>(n) * cBsp::NodeRecordSize, 0);
    for (int i = 0; i < n; ++i) {
        unsigned char* r = &file.bytes[static_cast<size_t>(i) * cBsp::NodeRecordSize];
        const float z = static_cast<float>(i);
        const float corners[9] = {0, 0, z, 1, 0, z, 0, 1, z};
        std::memcpy(r, corners, 36);
        std::memcpy(r + 36, &i, 4);
        // In pre-order a node's child follows directly, so a chain is simply its records in
        // sequence. The value 2 marks a front child, and the last record has none.
        r[40] = i + 1 < n ? 2 : 0;
    }
    file.Sync();
    return file;
}

TEST(BspFile, DeepChainsFromFilesAreWalkedWithinASmallStack) {
    // The budget of 131072 bytes leaves fewer than 2 bytes per level for 80000 levels, so no walk
    // that recurses per level can fit.
    const int n = 80000;
    const MemFile file = FrontChain(n);
    bool loaded = false, missed = false, missedBeside = false, saved = false;
    int hitTag = -1, all = 0, near = 0;
    MemFile again;
    // The outcomes go into variables outside the lambda and are checked after it returns. The tree
    // is local to the lambda, so its destruction also runs on the small stack.
    const bool ran = test_support::RunOnSmallStack(kStackBudget, [&] {
        cBsp bsp;
        loaded = bsp.Load(file);
        // Above every plane and ending above them all: every node is searched, nothing is hit.
        const float top = static_cast<float>(n);
        missed = !bsp.Intersects(cVec3(0.2f, 0.2f, top + 10), cVec3(0.2f, 0.2f, top + 5), nullptr, nullptr);
        // Down through every plane: the nearest, the deepest node's, is hit first.
        const cBsp::Triangle* t = nullptr;
        // The deepest node has the highest plane, z = n - 1, and the segment comes from above, so
        // the expected tag is n - 1.
        if (bsp.Intersects(cVec3(0.2f, 0.2f, top + 1), cVec3(0.2f, 0.2f, -1), nullptr, &t)) hitTag = t->tag;
        // Through every plane beside every prism: each crossing is tested, none hits.
        missedBeside = !bsp.Intersects(cVec3(5, 5, top + 1), cVec3(5, 5, -1), nullptr, nullptr);
        cList<cBsp::Triangle> out;
        bsp.GetAllTriangles(&out);
        all = out.Count();
        bsp.GetTrianglesWithinRadius(cVec3(0, 0, 10), 2.5f, &out);
        near = out.Count();
        bsp.Transform(cMat4::Identity);
        saved = bsp.Save(&again);
        bsp.Free();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(missed);
    EXPECT_EQ(hitTag, n - 1);
    EXPECT_TRUE(missedBeside);
    EXPECT_EQ(all, n);
    EXPECT_EQ(near, 5);  // the planes z = 8 .. 12
    EXPECT_TRUE(saved);
    // Loading, an identity transform and saving must give back the same bytes, which covers
    // corners, tags, child flags and order at once.
    EXPECT_EQ(again.bytes, file.bytes);
}

TEST(BspBuild, DeepBuildsFitASmallStack) {
    // With both weights 0 the first candidate always wins: parallel triangles make a chain.
    const int n = 600;
    int depth = 0;
    bool built = false;
    const bool ran = test_support::RunOnSmallStack(kStackBudget, [&] {
        cBsp bsp;
        for (int i = 0; i < n; ++i) {
            const float z = static_cast<float>(i);
            bsp.AddTriangle(cVec3(0, 0, z), cVec3(1, 0, z), cVec3(0, 1, z), i);
        }
        built = bsp.Build(0, 0, 0.001f);
        // Triangle 0 comes first and has all others in front of it, and the same holds for each
        // that follows. Walking only the front children must therefore meet all n nodes. A loop is
        // used because the chain is deep.
        for (const cBsp::Node* node = bsp.GetRoot(); node != nullptr; node = node->front) ++depth;
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(built);
    EXPECT_EQ(depth, n);
}

} // namespace
