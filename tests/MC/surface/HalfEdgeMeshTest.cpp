// The half-edge quadric decimation: queue buckets and order, costs, the legality of collapses,
// the bookkeeping of a collapse, the postponed re-evaluation, the percentage driver (its result
// pinned down on a volume surface) and the read-out into contexts and mesh containers.
#include "TestMeshes.h"

#include "MC/surface/HalfEdgeCollapseSteps.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tests/MC/surface/SphereVolume.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using surftest::AddGrid;
using surftest::AddTorus;

// Empties the queue (each vertex keeps its best collapse).
void DrainQueue(HalfEdgeMesh& m) {
    while (m.GetVCheapest() != nullptr) {
    }
}

heEdge* EdgeBetween(HalfEdgeMesh& m, int from, int to) { return m.Find(from, to); }

// A closed mesh: a fan of four triangles around vertex 0 in the plane z = 0, over a ring of
// vertices 1..4, closed below by a cone to vertex 5.
void AddClosedFan(TriangulationContext& ctx, const comms::cVec3 (&ring)[4]) {
    ctx.Verts.Add(comms::cVec3::Zero);
    for (const comms::cVec3& p : ring) ctx.Verts.Add(p);
    ctx.Verts.Add(comms::cVec3(0, 0, -1));
    for (int i = 0; i < 4; ++i) {
        const int r = 1 + i, s = 1 + (i + 1) % 4;
        for (int k : {0, r, s}) ctx.Faces.Add(k);
        for (int k : {5, s, r}) ctx.Faces.Add(k);
    }
}

TEST(HalfEdgeQueue, CostsFallIntoLogarithmicBuckets) {
    const struct {
        float cost;
        int bucket;
    } cases[] = {{0, 15999},     {-3, 15999},  {1, 1000},   {1e10f, 0},  {3, 781},
                 {1e-3f, 2381},  {1e-40f, 15999}, {148.3f, 1}, {148.5f, 0}, {FLT_MAX, 0},
                 {INFINITY, 0}};
    for (const auto& c : cases) EXPECT_EQ(HalfEdgeMesh::BucketOf(c.cost), c.bucket) << "cost " << c.cost;
    // Every float around e^5, where the dearest buckets meet, falls where the logarithm puts it.
    for (float c = 140; c < 160; c = std::nextafter(c, 200.0f)) {
        const double b = std::clamp(1000.0 - std::trunc(200.0 * std::log(double(c))), 0.0, 15999.0);
        ASSERT_EQ(HalfEdgeMesh::BucketOf(c), int(b)) << "cost " << c;
    }
}

TEST(HalfEdgeQueue, OneBucketGivesTheLastInsertedFirst) {
    TriangulationContext ctx;
    AddTorus(ctx, 8, 6);
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    DrainQueue(m);
    heVertex* first = &m.vertices[3];
    heVertex* second = &m.vertices[7];
    ASSERT_NE(first->bestEdge, nullptr);
    ASSERT_NE(second->bestEdge, nullptr);
    first->cost = second->cost = 1;
    m.AddToQueue0(first);
    m.AddToQueue0(second);
    EXPECT_EQ(m.GetVCheapest(), second->bestEdge);
    EXPECT_EQ(m.GetVCheapest(), first->bestEdge);
    EXPECT_EQ(m.GetVCheapest(), nullptr);
}

TEST(HalfEdgeCost, ValencesAboveSixMultiplyTheCost) {
    TriangulationContext ctx;
    AddTorus(ctx, 8, 6);
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    heVertex* v = &m.vertices[10];
    v->valenceCount = 6;
    m.CalcVBest(v);
    const float plain = v->cost;
    ASSERT_GT(plain, 0);
    const struct {
        unsigned short valence;
        float factor;
    } cases[] = {{3, 1}, {6, 1}, {7, 2}, {10, 5}};
    for (const auto& c : cases) {
        v->valenceCount = c.valence;
        m.CalcVBest(v);
        EXPECT_FLOAT_EQ(v->cost, plain * c.factor) << "valence " << c.valence;
    }
}

TEST(HalfEdgeLegality, BorderVerticesCollapseOnlyAlongTheBorder) {
    TriangulationContext ctx;
    AddGrid(ctx, 4);  // vertices 5, 6, 9, 10 inside
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    EXPECT_EQ(m.vertices[5].border, 0);
    EXPECT_EQ(m.vertices[1].border, 1);
    EXPECT_FALSE(m.CheckCollapsePossibility(EdgeBetween(m, 5, 1))) << "interior onto border";
    EXPECT_FALSE(m.CheckCollapsePossibility(EdgeBetween(m, 1, 5))) << "border onto interior";
    for (int i = 0; i < m.vertices.NValues; ++i) {
        const heVertex& v = m.vertices[i];
        if (v.border == 0 || v.bestEdge == nullptr) continue;
        EXPECT_EQ(v.bestEdge, v.outEdge) << "vertex " << i << " only along its border half-edge";
        EXPECT_EQ(v.bestEdge->twin, nullptr);
        EXPECT_EQ(v.bestEdge->next->vertex->border, 1);
    }
}

TEST(HalfEdgeLegality, ACollapseThatTurnsATriangleOverIsRefused) {
    // Moving the centre onto (3, 0) carries it across the edge from (0.5, 0.2) to (-1, 1).
    const comms::cVec3 reflex[4] = {{3, 0, 0}, {0.5f, 0.2f, 0}, {-1, 1, 0}, {-1, -1, 0}};
    const comms::cVec3 convex[4] = {{3, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}};
    for (const bool turns : {true, false}) {
        TriangulationContext ctx;
        AddClosedFan(ctx, turns ? reflex : convex);
        HalfEdgeMesh m;
        m.CreateFromTC(&ctx);
        heEdge* e = EdgeBetween(m, 0, 1);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(m.CheckTopoCollapsePossibility(e));
        EXPECT_EQ(m.CheckCollapsePossibility(e), !turns);
    }
}

// The turn-over test decides as the dot product of the unit normals does: for plain cases, a
// normal of length 0, very long and very short normals, and many pairs close to a right angle.
TEST(HalfEdgeLegality, TheTurnOverTestDecidesAsTheUnitNormalsDo) {
    using hecollapse::UnitOrZero;
    using V3 = comms::cVec3;
    const auto unitNormals = [](const V3& before, const V3& after) {
        const V3 u = UnitOrZero(before);
        return u.LengthSq() > 0 && V3::Dot(u, UnitOrZero(after)) < 0;
    };
    struct Case {
        V3 before, after;
        bool turns;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, -1}, true},         {{0, 0, 1}, {0, 0.1f, 1}, false},
        {{0, 0, 1}, {1, 0, 0}, false},         {{0, 0, 0}, {0, 0, -1}, false},
        {{0, 0, 1}, {0, 0, 0}, false},         {{0, 0, 1e-20f}, {0, 0, -1e-20f}, true},
        {{0, 1, 1e-6f}, {0, -1e-6f, 1}, false},
        // Too long to square in single precision: made unit, it is taken as of length 0.
        {{0, 0, 1e20f}, {0, 1e19f, -1e20f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hecollapse::TurnsOver(c.before, c.after), c.turns) << c.before.z << " " << c.after.z;
        EXPECT_EQ(unitNormals(c.before, c.after), c.turns) << c.before.z << " " << c.after.z;
    }

    // Pairs a little off a right angle either way, at scales from 1e-12 to 1e12.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1, 1), exponent(-12, 12), offset(-9, -2);
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        const V3 a(unit(rng), unit(rng), unit(rng));
        const V3 across = V3::Cross(a, V3(unit(rng), unit(rng), unit(rng)));
        const float tilt = (i % 2 ? 1 : -1) * std::pow(10.0f, offset(rng));
        const V3 before = a * std::pow(10.0f, exponent(rng));
        const V3 after = (across + a * tilt) * std::pow(10.0f, exponent(rng));
        differ += hecollapse::TurnsOver(before, after) != unitNormals(before, after);
    }
    EXPECT_EQ(differ, 0);
}

TEST(HalfEdgeLegality, TrianglesOnBothSidesWithOneThirdVertexBlockTheEdge) {
    TriangulationContext ctx;
    ctx.Verts.Add(comms::cVec3(0, 0, 0));
    ctx.Verts.Add(comms::cVec3(1, 0, 0));
    ctx.Verts.Add(comms::cVec3(0, 1, 0));
    for (int k : {0, 1, 2, 1, 0, 2}) ctx.Faces.Add(k);
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    heEdge* e = EdgeBetween(m, 0, 1);
    ASSERT_NE(e->twin, nullptr);
    EXPECT_FALSE(m.CheckTopoCollapsePossibility(e));
}

// Sides met once each way pair up; sides met more often pair in order: a half-edge takes the
// latest earlier one running the other way that is still unpaired. A triangle with a corner
// naming no vertex is left out. Border vertices walk from their border half-edge.
TEST(HalfEdgeBuild, SidesPairWithTheLatestUnpairedOppositeHalfEdge) {
    const struct {
        const char* name;
        std::vector<int> corners;
        std::vector<std::pair<int, int>> twins;  // half-edge, its twin (-1: none)
    } cases[] = {
        {"a strip", {0, 1, 2, 2, 1, 3}, {{0, -1}, {1, 3}, {2, -1}, {3, 1}, {4, -1}, {5, -1}}},
        {"a side from a vertex to itself", {0, 0, 1}, {{0, -1}, {1, 2}, {2, 1}}},
        {"two sheets", {0, 1, 2, 0, 1, 3, 1, 0, 4}, {{0, -1}, {3, 6}, {6, 3}}},
        {"four on one side", {0, 1, 2, 1, 0, 3, 1, 0, 4, 0, 1, 5}, {{0, 3}, {3, 0}, {6, 9}, {9, 6}}},
        {"a corner naming no vertex", {0, 1, 2, 1, 0, 9, 1, 0, 3}, {{0, 6}, {3, -1}, {4, -1}, {6, 0}}},
        {"a negative corner", {0, 1, 2, 1, -1, 3, 1, 0, 3}, {{0, 6}, {3, -1}, {6, 0}}},
    };
    const int saved = AppOptionsFrameState::NumProcessors;
    for (const int processors : {1, 4}) {
        for (const auto& c : cases) {
            AppOptionsFrameState::NumProcessors = processors;
            TriangulationContext ctx;
            for (int i = 0; i < 6; ++i) ctx.Verts.Add(comms::cVec3(float(i % 3), float(i / 3), float(i * i % 5)));
            for (int k : c.corners) ctx.Faces.Add(k);
            HalfEdgeMesh m;
            m.CreateFromTC(&ctx);
            SCOPED_TRACE(processors == 1 ? "one processor" : "four processors");
            for (const auto& [edge, twin] : c.twins)
                EXPECT_EQ(m.edges[edge].twin, twin >= 0 ? &m.edges[twin] : nullptr) << c.name << ", half-edge " << edge;
            for (int t = 0; t < m.faces.NValues; ++t) {
                bool named = true;
                for (int k = 0; k < 3; ++k) named &= c.corners[3 * t + k] >= 0 && c.corners[3 * t + k] < 6;
                EXPECT_EQ(m.faces[t].edge != nullptr, named) << c.name << ", triangle " << t;
                for (int k = 0; k < 3; ++k) {
                    const heEdge& e = m.edges[3 * t + k];
                    if (named && e.twin == nullptr) {
                        EXPECT_EQ(e.vertex->border, 1) << c.name;
                        EXPECT_EQ(e.next->vertex->border, 1) << c.name;
                        EXPECT_EQ(e.vertex->outEdge->twin, nullptr) << c.name << ", vertex " << e.vertex->index;
                    }
                    EXPECT_EQ(e.next, &m.edges[3 * t + (k + 1) % 3]) << c.name;
                    EXPECT_EQ(e.face, &m.faces[t]) << c.name;
                    EXPECT_EQ(e.vertex, named ? &m.vertices[c.corners[3 * t + k]] : nullptr) << c.name;
                }
            }
        }
    }
    AppOptionsFrameState::NumProcessors = saved;
}

TEST(HalfEdgeCollapse, ABorderCollapseSumsTheValencesLessFour) {
    TriangulationContext ctx;
    AddGrid(ctx, 4);
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    heEdge* e = EdgeBetween(m, 1, 2);  // along the bottom border
    ASSERT_EQ(e->twin, nullptr);
    heVertex* a = e->vertex;
    heVertex* b = e->next->vertex;
    const int expected = a->valenceCount + b->valenceCount - 4;
    m.CollapseEdge(e);
    EXPECT_EQ(a->outEdge, nullptr);
    EXPECT_EQ(b->valenceCount, expected);
    EXPECT_EQ(m.collapseCount, 1);
    ASSERT_NE(b->outEdge, nullptr);
    EXPECT_EQ(b->outEdge->twin, nullptr) << "a border vertex walks from its border half-edge";
    EXPECT_EQ(b->valence(), 4) << "b takes over a's remaining triangles";
}

// A closed double cone: vertices 0 and 1 are the tips, 2 .. n + 1 the ring between them.
void AddDoubleCone(TriangulationContext& ctx, int n) {
    ctx.Verts.Add(comms::cVec3(0, 0, 1));
    ctx.Verts.Add(comms::cVec3(0, 0, -1));
    for (int i = 0; i < n; ++i)
        ctx.Verts.Add(comms::cVec3(std::cos(6.2831853f * i / n), std::sin(6.2831853f * i / n), 0));
    for (int i = 0; i < n; ++i) {
        const int r = 2 + i, s = 2 + (i + 1) % n;
        for (int k : {0, r, s, 1, s, r}) ctx.Faces.Add(k);
    }
}

// A collapse marks the new ring of the surviving vertex in walk order, then the vertex itself,
// for a small ring and for one too large to gather first.
TEST(HalfEdgeCollapse, TheRingOfTheSurvivingVertexIsMarkedInWalkOrder) {
    for (const int n : {6, 70}) {
        TriangulationContext ctx;
        AddDoubleCone(ctx, n);
        HalfEdgeMesh m;
        m.CreateFromTC(&ctx);
        DrainQueue(m);
        m.dirtyVertices.SetCount(0);
        heEdge* e = EdgeBetween(m, 0, 2);  // the top tip into a ring vertex
        ASSERT_NE(e, nullptr);
        m.CollapseEdge(e);
        heVertex* b = &m.vertices[2];
        std::vector<int> expected;
        const heEdge* c = b->outEdge;
        do {
            expected.push_back(static_cast<int>(c->next->vertex->index));
            c = c->next->next->twin;
        } while (c != nullptr && c != b->outEdge);
        expected.push_back(2);
        ASSERT_EQ(static_cast<int>(expected.size()), n + 1) << n;  // every other ring vertex and the lower tip
        std::vector<int> marked;
        for (int i = 0; i < m.dirtyVertices.Count(); ++i) marked.push_back(m.dirtyVertices[i]);
        EXPECT_EQ(marked, expected) << n;
    }
}

TEST(HalfEdgeCollapse, SetAsideVerticesWaitForAShareOfTheLiveOnes) {
    TriangulationContext ctx;
    AddTorus(ctx, 40, 25);  // 1000 vertices
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    ASSERT_EQ(m.startVertexCount - m.collapseCount, 1000);
    DrainQueue(m);
    for (int i = 0; i < 50; ++i) m.MarkDirtyVertex(&m.vertices[i]);
    EXPECT_EQ(m.GetVCheapest(), nullptr) << "50 of 1000 stay out of the queue";
    EXPECT_EQ(m.dirtyVertices.Count(), 50);
    m.MarkDirtyVertex(&m.vertices[50]);
    EXPECT_NE(m.GetVCheapest(), nullptr) << "at 51 they are evaluated and queued";
    EXPECT_EQ(m.dirtyVertices.Count(), 0);
    int queued = 0;
    for (int i = 0; i <= 50; ++i) queued += m.vertices[i].bucket >= 0 ? 1 : 0;
    EXPECT_EQ(queued, 50) << "all but the one just taken";
}

class HalfEdgeDriver : public ::testing::Test {
protected:
    void TearDown() override { AppOptionsFrameState::NumProcessors = processors; }
    const int processors = AppOptionsFrameState::NumProcessors;
};

TEST_F(HalfEdgeDriver, HalfTheTrianglesTakeAQuarterAsManySteps) {
    TriangulationContext ctx;
    AddTorus(ctx, 100, 50);  // 10,000 triangles
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    float percent = 0.5f;
    m.CollapsePercent(percent, false);
    EXPECT_EQ(m.collapseCount, 2500);
    EXPECT_FLOAT_EQ(percent, 50);
    TriangulationContext out;
    m.ExtractMesh(&out, true);
    EXPECT_EQ(out.Faces.NValues / 3, 5000);
    EXPECT_EQ(out.Verts.NValues, 2500);
}

// Into `out`: the mesh of ctx reduced by `fraction` of its triangles on `threads` processors,
// live vertices only.
void Reduce(TriangulationContext& ctx, float fraction, int threads, TriangulationContext& out) {
    AppOptionsFrameState::NumProcessors = threads;
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    m.CollapsePercent(fraction, false);
    m.ExtractMesh(&out, true);
}

TEST_F(HalfEdgeDriver, TheResultDoesNotDependOnTheThreadCount) {
    std::vector<std::vector<float>> results;
    for (const int threads : {1, 7}) {
        TriangulationContext ctx;
        AddTorus(ctx, 120, 60);
        TriangulationContext out;
        Reduce(ctx, 0.8f, threads, out);
        std::vector<float> flat;
        for (int f = 0; f < out.Faces.NValues; ++f) {
            const comms::cVec3& p = out.Verts[out.Faces[f]];
            flat.insert(flat.end(), {p.x, p.y, p.z});
        }
        results.push_back(flat);
    }
    ASSERT_FALSE(results[0].empty());
    EXPECT_EQ(results[0], results[1]);
}

// A lumpy ball in a 64^3 volume: a sphere whose radius ripples with direction, so that costs
// differ across the surface and the queue order matters.
unsigned short Lumpy(int x, int y, int z) {
    const float dx = float(x) - 31.7f, dy = float(y) - 32.2f, dz = float(z) - 31.9f;
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float r = 22 + 3 * std::sin(0.35f * float(x)) * std::cos(0.3f * float(y)) + 2 * std::sin(0.4f * float(z));
    return static_cast<unsigned short>(std::clamp(32768.0f + (r - len) * 8192.0f, 0.0f, 65535.0f));
}

// FNV-1a over the bits of every corner's position, face after face.
std::uint64_t Fingerprint(const TriangulationContext& ctx) {
    std::uint64_t h = 1469598103934665603ull;
    for (int f = 0; f < ctx.Faces.NValues; ++f) {
        const comms::cVec3& p = ctx.Verts[ctx.Faces[f]];
        unsigned char bytes[12];
        std::memcpy(bytes, &p.x, 4);
        std::memcpy(bytes + 4, &p.y, 4);
        std::memcpy(bytes + 8, &p.z, 4);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

// Into `out`: the surface of the lumpy ball filling cells 0 .. lastCell of a volume.
void LumpySurface(int lastCell, TriangulationContext& out) {
    VolumeObject v;
    surftest::FillCells(v, 0, lastCell, Lumpy);
    v.UpdateMesh(true);
    v.PerformGlobalTriangulation(&out);
}

// The collapse order is fixed, so the result is too: every triangle of the surface of a 64^3
// volume reduced to a quarter, on one thread and on several, against the fingerprint of the
// mesh this order gives; and the result is closed and manifold.
TEST_F(HalfEdgeDriver, A64CubedSurfaceReducedToAQuarterGivesTheKnownTriangles) {
    TriangulationContext source;
    LumpySurface(7, source);
    ASSERT_GT(source.Faces.NValues / 3, 10000);
    const int inputTriangles = source.Faces.NValues / 3;

    for (const int threads : {1, 7}) {
        TriangulationContext out;
        Reduce(source, 0.75f, threads, out);
        EXPECT_EQ(out.Faces.NValues / 3, inputTriangles - 2 * (inputTriangles / 2 * 3 / 4)) << threads;
        EXPECT_EQ(Fingerprint(out), 5748925094965340660ull) << threads << " threads, " << out.Faces.NValues / 3 << " triangles";

        // Closed and manifold: every side once each way, so no side has more than two triangles.
        std::map<std::pair<int, int>, int> sides;
        for (int f = 0; f + 2 < out.Faces.NValues; f += 3)
            for (int k = 0; k < 3; ++k) ++sides[{out.Faces[f + k], out.Faces[f + (k + 1) % 3]}];
        for (const auto& [side, count] : sides) {
            ASSERT_EQ(count, 1) << threads;
            ASSERT_EQ(sides.count({side.second, side.first}), 1u) << threads;
        }
    }
}

// A reduction stopped part way and taken on one collapse at a time on the records (or begun on
// the records) ends with the mesh of one reduction: the whole state crosses between the two.
TEST_F(HalfEdgeDriver, AReductionSplitBetweenPercentAndSingleStepsGivesTheSameMesh) {
    TriangulationContext source;
    LumpySurface(3, source);
    ASSERT_GT(source.Faces.NValues / 3, 2000);
    AppOptionsFrameState::NumProcessors = 3;
    const int half = source.Faces.NValues / 3 / 2;
    const float part = 0.3f;
    const int partSteps = static_cast<int>(half * part);

    TriangulationContext whole;
    {
        HalfEdgeMesh m;
        m.CreateFromTC(&source);
        float fraction = 2 * part;
        m.CollapsePercent(fraction, false);
        ASSERT_EQ(m.collapseCount, static_cast<int>(half * (2 * part)));
        m.ExtractMesh(&whole, true);
    }
    for (const bool percentFirst : {true, false}) {
        HalfEdgeMesh m;
        m.CreateFromTC(&source);
        float fraction = part;
        if (percentFirst) m.CollapsePercent(fraction, false);
        for (int k = 0; k < static_cast<int>(half * (2 * part)) - partSteps; ++k) m.CollapseSomething();
        if (!percentFirst) m.CollapsePercent(fraction, false);
        TriangulationContext out;
        m.ExtractMesh(&out, true);
        EXPECT_EQ(Fingerprint(out), Fingerprint(whole)) << (percentFirst ? "percent first" : "single steps first");
        EXPECT_EQ(out.Faces.NValues, whole.Faces.NValues);
    }
}

// A bumpy open sheet of n x n vertices with a square hole, so that borders run outside and
// inside and the costs differ from place to place.
void AddBumpySheetWithHole(TriangulationContext& ctx, int n) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            ctx.Verts.Add(comms::cVec3(float(i), float(j), 2 * std::sin(0.45f * float(i)) * std::cos(0.3f * float(j))));
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            if (i > n / 3 && i < n / 2 && j > n / 3 && j < n / 2) continue;
            const int a = i + n * j, b = a + 1, c = a + 1 + n, d = a + n;
            for (int k : {a, b, c, a, c, d}) ctx.Faces.Add(k);
        }
}

// A vertex's walk starts at the last half-edge leaving it, or at the last border one, however
// many processors build the mesh: with the triangles of a large mesh in shuffled order, the
// half-edges of a vertex lie far apart, so parts built side by side meet them in any order.
TEST_F(HalfEdgeDriver, EveryVertexWalksFromItsLastLeavingHalfEdgeOrItsLastBorderOne) {
    struct Case {
        const char* name;
        void (*make)(TriangulationContext&);
    };
    const Case cases[] = {
        {"torus", [](TriangulationContext& c) { AddTorus(c, 300, 150); }},
        {"bumpy sheet with a hole", [](TriangulationContext& c) { AddBumpySheetWithHole(c, 300); }},
    };
    for (const Case& c : cases) {
        TriangulationContext ordered, shuffled;
        c.make(ordered);
        std::vector<int> order(static_cast<std::size_t>(ordered.Faces.NValues / 3));
        for (std::size_t t = 0; t < order.size(); ++t) order[t] = static_cast<int>(t);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (int i = 0; i < ordered.Verts.NValues; ++i) shuffled.Verts.Add(ordered.Verts[i]);
        for (const int t : order)
            for (int k = 0; k < 3; ++k) shuffled.Faces.Add(ordered.Faces[3 * t + k]);
        for (const int threads : {1, 7}) {
            AppOptionsFrameState::NumProcessors = threads;
            HalfEdgeMesh m;
            m.CreateFromTC(&shuffled);
            std::vector<int> last(static_cast<std::size_t>(m.vertices.NValues), -1), lastBorder(last);
            for (int e = 0; e < m.edges.NValues; ++e) {
                const auto v = static_cast<std::size_t>(m.edges[e].vertex->index);
                last[v] = e;
                if (m.edges[e].twin == nullptr) lastBorder[v] = e;
            }
            int wrong = 0;
            for (int v = 0; v < m.vertices.NValues; ++v) {
                const int expected = lastBorder[static_cast<std::size_t>(v)] >= 0 ? lastBorder[static_cast<std::size_t>(v)] : last[static_cast<std::size_t>(v)];
                const heEdge* out = m.vertices[v].outEdge;
                wrong += out != (expected >= 0 ? &m.edges[expected] : nullptr);
            }
            EXPECT_EQ(wrong, 0) << c.name << ", " << threads << " threads";
        }
    }
}

// Every vertex's pending decision: the ends of its best collapse and the bits of its cost.
std::vector<std::uint64_t> Decisions(HalfEdgeMesh& m) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < m.vertices.NValues; ++i) {
        const heVertex& v = m.vertices[i];
        std::uint32_t cost;
        std::memcpy(&cost, &v.cost, 4);
        const heEdge* e = v.bestEdge;
        const std::uint64_t to = e != nullptr && e->next->vertex != nullptr ? e->next->vertex->index : 0xffffffffu;
        out.push_back((to << 32) | cost);
        out.push_back(static_cast<std::uint64_t>(v.bucket + 1));
    }
    return out;
}

// The reduction on index arrays, which takes again what an evaluation decided while the fan
// stays as it was, gives the mesh and the pending decisions of the same steps on the records,
// which evaluate every time.
TEST_F(HalfEdgeDriver, TheIndexArraysGiveTheMeshOfTheRecordsStepByStep) {
    struct Case {
        const char* name;
        void (*make)(TriangulationContext&);
    };
    const Case cases[] = {
        {"lumpy ball", [](TriangulationContext& c) { LumpySurface(3, c); }},
        {"bumpy sheet with a hole", [](TriangulationContext& c) { AddBumpySheetWithHole(c, 48); }},
        {"torus", [](TriangulationContext& c) { AddTorus(c, 60, 30); }},
    };
    for (const Case& c : cases) {
        TriangulationContext source;
        c.make(source);
        const float fraction = 0.7f;
        const int steps = static_cast<int>(source.Faces.NValues / 3 / 2 * fraction);
        TriangulationContext stepwise;
        std::vector<std::uint64_t> pending;
        {
            HalfEdgeMesh m;
            m.CreateFromTC(&source);
            for (int k = 0; k < steps; ++k) m.CollapseSomething();
            m.ExtractMesh(&stepwise, true);
            pending = Decisions(m);
        }
        for (const int threads : {1, 4}) {
            AppOptionsFrameState::NumProcessors = threads;
            HalfEdgeMesh m;
            m.CreateFromTC(&source);
            float percent = fraction;
            m.CollapsePercent(percent, false);
            TriangulationContext out;
            m.ExtractMesh(&out, true);
            EXPECT_EQ(out.Faces.NValues, stepwise.Faces.NValues) << c.name << ", " << threads << " threads";
            EXPECT_EQ(Fingerprint(out), Fingerprint(stepwise)) << c.name << ", " << threads << " threads";
            EXPECT_TRUE(Decisions(m) == pending) << c.name << ", " << threads << " threads";
        }
    }
}

TEST_F(HalfEdgeDriver, ExtractMeshKeepsRemovedVerticesOnlyWhenAsked) {
    TriangulationContext ctx;
    AddTorus(ctx, 20, 10);
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    for (int k = 0; k < 30; ++k) m.CollapseSomething();
    ASSERT_EQ(m.collapseCount, 30);
    TriangulationContext all, live;
    m.ExtractMesh(&all, false);
    m.ExtractMesh(&live, true);
    EXPECT_EQ(all.Verts.NValues, 200);
    EXPECT_EQ(live.Verts.NValues, 170);
    EXPECT_EQ(all.Faces.NValues, live.Faces.NValues);
    EXPECT_EQ(live.Faces.NValues / 3, 400 - 60);
    for (int f = 0; f < all.Faces.NValues; ++f) {
        const heVertex& v = m.vertices[all.Faces[f]];
        EXPECT_NE(v.outEdge, nullptr) << "a triangle of the full list names a removed vertex";
    }
}

TEST_F(HalfEdgeDriver, ToRawMeshWritesLiveTrianglesWithTheirObjects) {
    TriangulationContext first, second;
    AddTorus(first, 20, 10);
    AddTorus(second, 20, 10, comms::cVec3(100, 0, 0));
    HalfEdgeMesh m;
    m.AddGeometry(&first, "A");
    m.AddGeometry(&second, nullptr);
    m.FinalizeCreation();
    float fraction = 0.5f;
    m.CollapsePercent(fraction, false);
    comms::cMeshConatainer mesh;
    m.ToRawMesh(&mesh);
    ASSERT_EQ(mesh.Objects.Count(), 2);
    EXPECT_STREQ(mesh.Objects[0].Name.ToCharPtr(), "A");
    EXPECT_STREQ(mesh.Objects[1].Name.ToCharPtr(), "");
    ASSERT_EQ(mesh.Materials.Count(), 1);
    EXPECT_STREQ(mesh.Materials[0].Name.ToCharPtr(), "VoxMtl");
    int polygons = 0;
    for (int at = 0; at < mesh.Raw.Count(); at += 4, ++polygons) {
        ASSERT_EQ(mesh.Raw[at][0], 3);
        EXPECT_EQ(mesh.Raw[at][1], 0);
        const int object = mesh.Raw[at][2];
        for (int k = 1; k <= 3; ++k) {
            const int p = mesh.Raw[at + k][0];
            ASSERT_GE(p, 0);
            ASSERT_LT(p, mesh.Positions.Count());
            EXPECT_EQ(mesh.Positions[p].x > 50, object == 1) << "a triangle carries its own object's number";
            EXPECT_EQ(mesh.Raw[at + k][1], -1);
            EXPECT_EQ(mesh.Raw[at + k][2], -1);
        }
    }
    EXPECT_EQ(polygons, 800 - 2 * m.collapseCount);
    EXPECT_EQ(mesh.Positions.Count(), 400 - m.collapseCount) << "only live vertices";
}

TEST_F(HalfEdgeDriver, TheCollapseViewFindsEdgesAndFillsTheQueueAtRandom) {
    TriangulationContext ctx;
    AddTorus(ctx, 8, 6);
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    EXPECT_EQ(m.Find(0, 1), &m.edges[0]);
    EXPECT_EQ(m.Find(1, 0), m.edges[0].twin);
    EXPECT_EQ(m.Find(0, 20), nullptr);
    DrainQueue(m);
    EXPECT_NE(m.GetVCheapest2(), nullptr);
    EXPECT_EQ(m.liveVertices.Count(), 48);
    EXPECT_FLOAT_EQ(m.CalcQWeight(m.vertices[5].bestEdge), m.vertices[5].cost);
}

} // namespace

namespace {

double QuadricAt(const sMatrix3D& q, const comms::cVec3& d) {
    return q.xx * d.x * d.x + q.yy * d.y * d.y + q.zz * d.z * d.z +
           2 * (q.xy * d.x * d.y + q.xz * d.x * d.z + q.yz * d.y * d.z);
}

}  // namespace

// With `ThickTris` a vertex's quadric also holds the planes across its triangles' edges at it,
// upright on the triangles: a move within a flat region costs as a move off it does, where the
// plain quadric charges only its small start value. Moves off the plane cost the same either way.
TEST(HalfEdgeCost, ThickTrianglesResistMovesWithinTheirPlane) {
    TriangulationContext ctx;
    AddGrid(ctx, 4);  // unit squares in z = 0, vertices 5, 6, 9, 10 inside
    HalfEdgeMesh m;
    m.CreateFromTC(&ctx);
    heVertex* centre = &m.vertices[5];
    const bool saved = ThickTris;
    sMatrix3D plain, thick;
    ThickTris = false;
    m.CalcQ(centre, plain);
    ThickTris = true;
    m.CalcQ(centre, thick);
    ThickTris = saved;

    const comms::cVec3 up(0, 0, 1);
    EXPECT_DOUBLE_EQ(QuadricAt(thick, up), QuadricAt(plain, up));
    EXPECT_NEAR(QuadricAt(plain, up), 0.001 + 6 * 1.0, 1e-5);  // six triangles of twice area 1
    for (const comms::cVec3 along : {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0.6f, 0.8f, 0)}) {
        EXPECT_NEAR(QuadricAt(plain, along), 0.001, 1e-6);
        EXPECT_GT(QuadricAt(thick, along), 1.0) << along.x << " " << along.y;
    }
    // The collapse cost follows: a flat inner vertex is no longer free to move.
    for (const bool thickTris : {false, true}) {
        HalfEdgeMesh fresh;
        fresh.CreateFromTC(&ctx);
        ThickTris = thickTris;
        fresh.CalcVBest(&fresh.vertices[5]);
        ThickTris = saved;
        ASSERT_NE(fresh.vertices[5].bestEdge, nullptr);
        if (thickTris) {
            EXPECT_GT(fresh.vertices[5].cost, 0.5f);
        } else {
            EXPECT_LT(fresh.vertices[5].cost, 0.01f);
        }
    }
}
