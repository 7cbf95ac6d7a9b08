// One subdivision level: counts, the face, edge, vertex and crease rules, hard edges, the quads
// written, and the weights mode against the positions mode.
#include "SubdMeshes.h"

#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

using namespace subd_test;

// The weights of every new vertex: key -> (base -> summed weight).
std::map<unsigned, std::map<unsigned, double>> Weights(SubdWeights& w) {
    // Flattens the entry table into maps. Weights are added up because a vertex may hold several
    // entries for the same base, as the composing form of AddWeight appends without merging. The
    // scan ends when next_i returns a negative number.
    std::map<unsigned, std::map<unsigned, double>> out;
    hash_context ctx;
    w.Entries.start_scan(ctx);
    int number;
    while ((number = w.Entries.next_i(ctx)) >= 0) out[*w.Entries.key(number)][w.Entries.elem(number)->base] += w.Entries.elem(number)->weight;
    return out;
}

// Sets the global ctclK for one scope. The old value is saved before the constructor body
// overwrites it, and the destructor restores it even when a failed ASSERT leaves the test early.
struct KScope {
    explicit KScope(float k) : saved(ctclK) { ctclK = k; }
    ~KScope() { ctclK = saved; }
    float saved;
};

TEST(SubdWeights, CubeGivesTwentySixPositionsAndCornersByK) {
    const struct {
        float K;
        float corner;
    } cases[] = {{0.0f, 11.0f / 18.0f}, {-1.0f, 7.0f / 9.0f}};
    for (const auto& c : cases) {
        KScope k(c.K);
        auto src = Cube();
        comms::cMeshConatainer dst;
        SubdWeights level;
        level.Subdivide(src.get(), &dst, nullptr, false, false);
        // 8 corners, 6 face points and 12 edge points make 26.
        ASSERT_EQ(dst.Positions.Count(), 26);
        EXPECT_EQ(level.VertCount, 26);
        EXPECT_EQ(dst.GetPolyCount(), 24);
        // Each quad takes five entries in the polygon list, a header and four corners.
        EXPECT_EQ(level.PolyListLength, 24 * 5);
        EXPECT_EQ(level.NormalCount, dst.Normals.Count());
        // Old vertices keep their indices, so 7 is still the corner (1, 1, 1). K = -1 holds it
        // further out, at 0.778 against 0.611 for K = 0.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(dst.Positions[7][axis], c.corner, 1e-6) << "K " << c.K;
        EXPECT_NEAR(dst.Positions[0][0], -c.corner, 1e-6);
    }
}

TEST(SubdWeights, OpenQuadKeepsItsCornersAndTakesMidpoints) {
    auto src = MakeMesh({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {{0, 1, 2, 3}});
    comms::cMeshConatainer dst;
    SubdWeights level;
    level.Subdivide(src.get(), &dst, nullptr, false, false);
    ASSERT_EQ(dst.Positions.Count(), 9);
    EXPECT_EQ(dst.GetPolyCount(), 4);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(dst.Positions[v], src->Positions[v]) << v;
    // New positions follow the old ones, face points before edge points, so the single face point
    // has index 4.
    EXPECT_EQ(dst.Positions[4], comms::cVec3(1, 1, 0));
    // The edge points are accepted in any order, as long as each is a midpoint of a side.
    for (int e = 5; e < 9; ++e) {
        const comms::cVec3& p = dst.Positions[e];
        EXPECT_TRUE((p.x == 1 && (p.y == 0 || p.y == 2)) || (p.y == 1 && (p.x == 0 || p.x == 2))) << e;
    }
}

TEST(SubdWeights, BoundaryVertexWithTwoFacesFollowsTheCreaseRule) {
    // A 2 x 1 strip: vertex 1 at (1, 0) has the boundary neighbours (0, 0) and (2, 0).
    auto src = Grid(2, 1);
    // Pulling the vertex off the line makes the rule visible: y becomes -0.4 * 0.75 = -0.3, while
    // x stays 0.75 + 2 * 0.125 = 1.
    src->Positions[1].y = -0.4f;
    comms::cMeshConatainer dst;
    SubdWeights level;
    level.Subdivide(src.get(), &dst, nullptr, false, false);
    const comms::cVec3 expected = src->Positions[1] * 0.75f + (src->Positions[0] + src->Positions[2]) * 0.125f;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(dst.Positions[1][axis], expected[axis], 1e-6);
}

TEST(SubdWeights, HardEdgedBoxKeepsStraightEdgesAndFixedCorners) {
    auto src = HardBox();
    comms::cMeshConatainer once, twice;
    SubdWeights first, second;
    first.Subdivide(src.get(), &once, nullptr, true, false);
    for (int v = 0; v < 8; ++v) EXPECT_EQ(once.Positions[v], src->Positions[v]) << v;
    // The second level sees nothing but the output of the first, so the box stays sharp only if
    // that output still marks its edges as hard.
    second.Subdivide(&once, &twice, nullptr, false, false);
    int onEdges = 0;
    for (int v = 0; v < twice.Positions.Count(); ++v) {
        const comms::cVec3& p = twice.Positions[v];
        int extreme = 0;
        float largest = 0;
        for (int axis = 0; axis < 3; ++axis) {
            largest = std::max(largest, std::fabs(p[axis]));
            // Counts the coordinates at +1 or -1: one for a point inside a face, two on an edge,
            // three at a corner.
            extreme += std::fabs(std::fabs(p[axis]) - 1.0f) < 1e-6f;
        }
        EXPECT_NEAR(largest, 1.0f, 1e-6) << "vertex " << v << " left the box surface";
        onEdges += extreme >= 2;
    }
    // 8 corners and 3 points inside each of the 12 edges.
    EXPECT_EQ(onEdges, 8 + 12 * 3);
}

TEST(SubdWeights, QuadsPerCornerWithPlainHeaders) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<comms::cMeshConatainer>()> make;
        int quads;
    } cases[] = {{"triangle", [] { return NGon(3); }, 3}, {"hexagon", [] { return NGon(6); }, 6}, {"cube", Cube, 24}};
    for (const auto& c : cases) {
        auto src = c.make();
        // The header carries non-zero indices so that the zeros expected in the output headers
        // mean something. The material and object lists are sized to make 3 and 2 valid, and their
        // counts have to carry over.
        src->Raw[0] = comms::cVec<int, 3>(src->Raw[0][0], 3, 2);  // surface 3, object 2
        src->Materials.SetCount(4);
        src->Objects.SetCount(3);
        comms::cMeshConatainer dst;
        SubdWeights level;
        level.Subdivide(src.get(), &dst, nullptr, false, false);
        EXPECT_EQ(dst.GetPolyCount(), c.quads) << c.name;
        EXPECT_EQ(dst.Materials.Count(), 4) << c.name;
        EXPECT_EQ(dst.Objects.Count(), 3) << c.name;
        const int nv = src->Positions.Count();
        // Steps over whole quads, one header and four corners at a time.
        for (int at = 0; at < dst.Raw.Count(); at += 5) {
            EXPECT_TRUE(dst.Raw[at][0] == 4 && dst.Raw[at][1] == 0 && dst.Raw[at][2] == 0) << c.name;
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(dst.Raw[at + k][1], -1) << c.name;
            // The single polygons have one face point, stored right after the nv old vertices, and
            // each quad holds it as its third corner. The cube is left out because it has six.
            if (c.quads != 24) {
                EXPECT_EQ(dst.Raw[at + 3][0], nv) << c.name << ": one face point";
            }
        }
        // The first quad stands at corner 1, the last at corner 0, oriented like the polygon.
        if (c.quads == 3) {
            EXPECT_EQ(dst.Raw[1][0], 1);
            // The last header stands at Count() - 5, so the first corner of the last quad is at
            // Count() - 4.
            EXPECT_EQ(dst.Raw[dst.Raw.Count() - 4][0], 0);
            const comms::cVec3 a = dst.Positions[dst.Raw[1][0]], b = dst.Positions[dst.Raw[2][0]], f = dst.Positions[dst.Raw[3][0]];
            // Old corner, edge point and face point turn counter-clockwise, like the source
            // polygon, so the cross product points along +z.
            EXPECT_GT(comms::cVec3::Cross(b - a, f - a).z, 0.0f);
        }
    }
}

TEST(SubdWeights, WeightsModeMatchesPositionsModeAndSumsToOne) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<comms::cMeshConatainer>()> make;
        bool merge;
    } cases[] = {{"cube", Cube, false},       {"hard box", HardBox, true},
                 {"grid", [] { return Grid(3, 2); }, false}, {"pentagon", [] { return NGon(5); }, false},
                 {"unused vertex", [] { auto m = Grid(1, 1); m->Positions.Add(comms::cVec3(5, 5, 5)); return m; }, false}};
    for (float K : {0.0f, -1.0f, 0.5f}) {
        KScope k(K);
        for (const auto& c : cases) {
            // Each mode gets a source mesh of its own, so neither run can see a change the other
            // makes to its source.
            auto a = c.make(), b = c.make();
            comms::cMeshConatainer byPositions, byWeights;
            SubdWeights direct, recorded;
            direct.Subdivide(a.get(), &byPositions, nullptr, c.merge, false);
            recorded.Subdivide(b.get(), &byWeights, nullptr, c.merge, true);
            // In weights mode the container receives the topology with zero positions; the real
            // ones appear in recorded.Positions after CalcNewPositions.
            for (int v = 0; v < byWeights.Positions.Count(); ++v) EXPECT_EQ(byWeights.Positions[v], comms::cVec3(0, 0, 0));
            recorded.CalcNewPositions(b.get());
            ASSERT_EQ(recorded.Positions.Count(), byPositions.Positions.Count()) << c.name;
            for (int v = 0; v < byPositions.Positions.Count(); ++v)
                for (int axis = 0; axis < 3; ++axis)
                    EXPECT_NEAR(recorded.Positions[v][axis], byPositions.Positions[v][axis], 1e-5) << c.name << " K " << K << " vertex " << v;
            const auto weights = Weights(recorded);
            // Every new vertex needs weights, including the copy of a vertex that no polygon uses;
            // without an entry its position could not be evaluated.
            EXPECT_EQ(static_cast<int>(weights.size()), recorded.VertCount) << c.name;
            for (const auto& [vertex, bases] : weights) {
                double sum = 0;
                for (const auto& [base, w] : bases) {
                    // Weights refer to source vertices alone, not to other new vertices of the
                    // same level.
                    EXPECT_LT(base, static_cast<unsigned>(recorded.BaseVertCount)) << c.name;
                    sum += w;
                }
                // A sum of 1 makes the new vertices follow when the whole source mesh is shifted.
                EXPECT_NEAR(sum, 1.0, 1e-5) << c.name << " K " << K << " vertex " << vertex;
            }
        }
    }
}

TEST(SubdWeights, ChainedLevelsFollowMovedBasePositions) {
    auto base = Cube();
    // A chain evaluated level by level, and one whose second level is composed with the first.
    comms::cMeshConatainer level1, level2, composed2;
    SubdWeights w1, w2, c2;
    w1.Subdivide(base.get(), &level1, nullptr, true, true);
    w2.Subdivide(&level1, &level2, nullptr, false, true);
    // Passing w1 expresses the second level directly in the 8 cube corners. Without it, w2 refers
    // to the 26 vertices of level 1.
    c2.Subdivide(&level1, &composed2, &w1, false, true);
    EXPECT_EQ(w2.BaseVertCount, 26);
    EXPECT_EQ(c2.BaseVertCount, 8);
    // The second level adds 24 face points and 48 edge points to the 26 vertices: 26 + 24 + 48 =
    // 98.
    EXPECT_EQ(c2.VertCount, 98);
    for (const auto& [vertex, bases] : Weights(c2))
        for (const auto& entry : bases) EXPECT_LT(entry.first, 8u) << vertex;

    // Move the base and compare with two levels in positions mode.
    for (int v = 0; v < 8; ++v) base->Positions[v] = base->Positions[v] * (1.0f + 0.1f * v);
    w1.CalcNewPositions(base.get());
    // Reads the positions that w1 has just computed, so w1 must be evaluated first. The composed
    // c2 needs the base alone.
    w2.CalcNewPositions(&w1);
    c2.CalcNewPositions(base.get());
    comms::cMeshConatainer direct1, direct2;
    SubdWeights d1, d2;
    d1.Subdivide(base.get(), &direct1, nullptr, true, false);
    d2.Subdivide(&direct1, &direct2, nullptr, false, false);
    ASSERT_EQ(w2.Positions.Count(), direct2.Positions.Count());
    ASSERT_EQ(c2.Positions.Count(), direct2.Positions.Count());
    for (int v = 0; v < direct2.Positions.Count(); ++v)
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(w2.Positions[v][axis], direct2.Positions[v][axis], 1e-5) << v;
            EXPECT_NEAR(c2.Positions[v][axis], direct2.Positions[v][axis], 1e-5) << v;
        }

    // The two-container form writes into the positions a container already holds.
    comms::cMeshConatainer target;
    // The container must hold VertCount positions before the call; the value 9 is a filler that
    // has to be overwritten.
    target.Positions.Add(comms::cVec3(9, 9, 9), w1.VertCount);
    w1.CalcNewPositions(base.get(), &target);
    for (int v = 0; v < w1.VertCount; ++v) EXPECT_EQ(target.Positions[v], w1.Positions[v]) << v;
}

TEST(SubdWeights, AddWeightMergesTerminalsAndExpandsVerticesOfTheLevel) {
    SubdWeights w;
    // Indices 0 to 2 now count as base vertices and are stored as they are; from 3 on they mean
    // vertices of this level, which are replaced by their own weights.
    w.BaseVertCount = 3;
    w.AddWeight(5, 0, 0.25f);
    w.AddWeight(5, 1, 0.5f);
    w.AddWeight(5, 0, 0.25f);  // merges
    // Vertex 5 already holds 0.5 of base 0 and 0.5 of base 1, so half of it adds 0.25 of each. Its
    // weights must be complete before another vertex refers to it.
    w.AddWeight(6, 5, 0.5f);   // expands vertex 5
    w.AddWeight(6, 2, 0.5f);
    w.AddWeight(6, 4, 1.0f);   // vertex 4 has no weights: nothing
    auto weights = Weights(w);
    // Three calls leave two entries, since the second weight for base 0 joined the first.
    EXPECT_EQ(w.Entries.size(5), 2);
    EXPECT_FLOAT_EQ(weights[5][0], 0.5f);
    EXPECT_FLOAT_EQ(weights[6][0], 0.25f);
    EXPECT_FLOAT_EQ(weights[6][1], 0.25f);
    EXPECT_FLOAT_EQ(weights[6][2], 0.5f);
    EXPECT_EQ(w.Entries.size(4), 0);
    // The composing form appends without merging.
    SubdWeights next;
    next.AddWeight(0, 5, 0.5f, &w);
    next.AddWeight(0, 5, 0.5f, &w);
    // Each call copies the two terms of vertex 5 from w, so two calls leave 2 * 2 = 4 entries,
    // repeated bases included.
    EXPECT_EQ(next.Entries.size(0), 4);
}

TEST(SubdWeights, EvaluationDoesNotDependOnTheThreadCount) {
    auto src = Grid(80, 80);
    // The varied heights keep the weighted sums from being trivial, so a different order of
    // additions could change their last bits.
    for (int v = 0; v < src->Positions.Count(); ++v) src->Positions[v].z = std::sin(0.37f * v);
    comms::cMeshConatainer dst;
    SubdWeights level;
    level.Subdivide(src.get(), &dst, nullptr, false, true);
    level.CalcNewPositions(src.get());
    // Holds on to the first result, because the second evaluation writes into level.Positions
    // again.
    comms::cList<comms::cVec3> all = level.Positions;
    {
        // Limits TBB to one thread until the end of this block.
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        level.CalcNewPositions(src.get());
    }
    ASSERT_EQ(all.Count(), level.Positions.Count());
    // Compares bytes rather than using a tolerance, so even a difference in rounding fails the
    // test.
    EXPECT_EQ(std::memcmp(&all[0], &level.Positions[0], sizeof(comms::cVec3) * all.Count()), 0);
}

} // namespace
