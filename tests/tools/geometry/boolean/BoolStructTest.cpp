// The working state of a boolean: local plane coordinates, cells, the order of the pieces along a
// pierced edge, the limits of the working lists and the diagnostic file.
#include "tests/tools/geometry/boolean/BoolFixtures.h"


#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace {

using meshtest::TriCount;

class BoolStruct : public booltest::UserFolderTest {};

TEST_F(BoolStruct, LocalCoordinatesFollowTheSortedCornersWhicheverWayAnEdgeRuns) {
    bool_struct bs;
    for (unsigned int id : {9u, 4u, 6u}) bs.Work.AddVertex(dVector(id, id * id, 0), id, 0xFFFFFFFF, 0, 0);
    const unsigned int w = bs.Work.AddTriangle(9, 4, 6, 0);
    // Sorted 4, 6, 9: they map to (0, 0), (0, 100000) and (100000, 0).
    auto corner = [](unsigned int v) {
        return v == 6 ? iVector{3, 0, 100000, 0} : v == 9 ? iVector{3, 100000, 0, 0} : iVector{3, 0, 0, 0};
    };
    for (unsigned int v : {4u, 6u, 9u, 77u}) {
        inters_point p{false, -1, -1, 0, 0, 0, int(v), dVector::Origin};
        const iVector uv = p.CalcIUV(bs, int(w));
        EXPECT_EQ(uv.x, corner(v).x) << v;
        EXPECT_EQ(uv.y, corner(v).y) << v;
        EXPECT_EQ(uv.z, 0);
    }
    // A point of the triangle itself: V along the third sorted corner, U along the second.
    inters_point own{true, 0, int(w), 0.5, 0.25, 0.625, -1, dVector::Origin};
    EXPECT_EQ(own.CalcIUV(bs, int(w)).x, 62500);
    EXPECT_EQ(own.CalcIUV(bs, int(w)).y, 25000);
    // A point on each edge, in both directions: where it lies between the edge's ends.
    const unsigned int pairs[3][2] = {{4, 6}, {6, 9}, {9, 4}};
    for (const auto& pr : pairs)
        for (bool flip : {false, true}) {
            DWORDS2 key{pr[0], pr[1]};
            key.sort();
            const int edge = bs.Work.Edges.get_i(key, 0, false);
            ASSERT_GE(edge, 0);
            BasicEdge* e = bs.Work.Edges.elem(edge);
            *e = flip ? BasicEdge{int(pr[1]), int(pr[0])} : BasicEdge{int(pr[0]), int(pr[1])};
            for (double t : {0.3, 0.875}) {
                SCOPED_TRACE(testing::Message() << e->A << " -> " << e->B << " at " << t);
                inters_point p{true, edge, 99, t, 0, 0, -1, dVector::Origin};
                const iVector uv = p.CalcIUV(bs, int(w));
                const iVector a = corner(unsigned(e->A)), b = corner(unsigned(e->B));
                EXPECT_NEAR(uv.x, (1 - t) * a.x + t * b.x, 1);
                EXPECT_NEAR(uv.y, (1 - t) * a.y + t * b.y, 1);
            }
        }
}

TEST_F(BoolStruct, VolumeObjectsFillTheCellsOfTheirBox) {
    struct Case {
        iVector lo, hi;
        bool toB;
        std::vector<tri_DWORD> cells;   // in the order entered
    } cases[] = {
        {{3, 5, -5, 25}, {3, 25, 5, 31}, true, {{0, 0, 2}, {0, 0, 3}, {1, 0, 2}, {1, 0, 3}, {2, 0, 2}, {2, 0, 3}}},
        // Division toward zero: -25 / 10 is -2.
        {{3, -25, 0, 0}, {3, -11, 9, 9}, false, {{-2, 0, 0}, {-1, 0, 0}}},
    };
    for (const Case& k : cases) {
        bool_struct bs;
        bs.CellSize = 10;
        iVector lo = k.lo, hi = k.hi;
        bs.add_volume_object(7, lo, hi, k.toB);
        auto& cells = k.toB ? bs.CellsB : bs.CellsA;
        auto& other = k.toB ? bs.CellsA : bs.CellsB;
        std::vector<tri_DWORD> got;
        ForEachSlot(cells, [&](int, const tri_DWORD& c, unsigned int id) {
            EXPECT_EQ(id, 7u);
            got.push_back(c);
        });
        ASSERT_EQ(got.size(), k.cells.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == k.cells[i]) << i;
        EXPECT_EQ(other.Blocks.NValues, 0);
    }
}

// A tetrahedron around the centre c, its corners at the given whole-unit offsets.
void Tetra(BasicMesh& m, dVector c, const int (&d)[4][3]) {
    unsigned int v[4];
    for (int i = 0; i < 4; ++i) v[i] = meshtest::Add(m, c.X + d[i][0], c.Y + d[i][1], c.Z + d[i][2]);
    const unsigned int f[4][3] = {{v[0], v[1], v[2]}, {v[0], v[1], v[3]}, {v[0], v[2], v[3]}, {v[1], v[2], v[3]}};
    for (const auto& t : f) meshtest::Outward(m, t[0], t[1], t[2], c);
}
// Offsets summing to zero, so the centre lies inside; big enough to cross the faces beside an
// edge through the centre.
const int kAcross[4][3] = {{-12, -20, -20}, {12, 25, -17}, {4, -18, 27}, {-4, 13, 10}};
// A small one poking up through a face at its centre's height.
const int kPoke[4][3] = {{-4, -4, -6}, {4, -3, -5}, {-1, 4, -4}, {1, 3, 6}};

TEST_F(BoolStruct, PiecesAlongAPiercedEdgeFollowItsParameterAndKeepTheOrderOfEqualOnes) {
    struct Case {
        const char* name;
        double second;   // x of the second tetrahedron's centre; the first's is 100
    } cases[] = {{"coincident copies", 100}, {"the second nearer the start", 40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BasicMesh a, b;
        booltest::Box(a, 256, dVector(0, 0, 0));
        Tetra(b, dVector(100, 0, 0), kAcross);
        Tetra(b, dVector(k.second, 0, 0), kAcross);
        bool_struct bs;
        bs.A = &a, bs.B = &b;
        ASSERT_TRUE(bs.do_boolean());
        const int edge = bs.Work.Edges.get_i(DWORDS2{0, 1}, 0, false);
        ASSERT_GE(edge, 0);
        const std::vector<unsigned int> found = ValuesOf(bs.EdgePoints, unsigned(edge));
        ASSERT_EQ(found.size(), 4u);
        // The pieces of this edge, walked from its start.
        std::set<unsigned int> on(found.begin(), found.end());
        on.insert({0u, 1u});
        std::vector<unsigned int> chain{unsigned(bs.Work.Edges.elem(edge)->A)};
        ForEachSlot(bs.Segments, [&](int, unsigned int, const inters_edge& s) {
            if (!s.IsCut && on.count(unsigned(s.P0)) && on.count(unsigned(s.P1)) && unsigned(s.P0) == chain.back())
                chain.push_back(unsigned(s.P1));
        });
        ASSERT_EQ(chain.size(), 6u);
        EXPECT_EQ(chain.back(), unsigned(bs.Work.Edges.elem(edge)->B));
        for (std::size_t i = 1; i + 2 < chain.size(); ++i) {
            const double t0 = bs.Points[chain[i]]->T, t1 = bs.Points[chain[i + 1]]->T;
            EXPECT_LE(t0, t1);
            if (t0 == t1) {
                const auto at = [&](unsigned int p) { return std::find(found.begin(), found.end(), p) - found.begin(); };
                EXPECT_LT(at(chain[i]), at(chain[i + 1]));
            }
        }
    }
}

TEST_F(BoolStruct, AnInputBeyondAWorkingListEndsTheAttemptWithNothingMade) {
    struct Case {
        const char* name;
        int count;
        double start, step;   // x of the first tetrahedron across the edge, and between them
        bool ok;
    } cases[] = {
        // Each tetrahedron adds two pierce points to the cube's edge along x.
        {"a few apart across an edge", 3, 40, 70, true},
        {"more pierce points than an edge holds", 64, 20, 3.5, false},
        // Each adds three cut segments to one triangle of the top face.
        {"a few through a face", 3, 0, 0, true},
        {"more triangles than one face triangle holds", 25, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BasicMesh a, b;
        booltest::Box(a, 256, dVector(0, 0, 0));
        const bool acrossEdge = std::string(k.name).find("edge") != std::string::npos;
        for (int i = 0; i < k.count; ++i) {
            if (acrossEdge)
                Tetra(b, dVector(k.start + i * k.step, 0, 0), kAcross);
            else
                Tetra(b, dVector(120 + 12 * (i % 10), 20 + 12 * (i / 10), 256), kPoke);
        }
        bool_struct bs;
        bs.A = &a, bs.B = &b;
        EXPECT_EQ(bs.do_boolean(), k.ok);
        if (k.ok) {
            BasicMesh out;
            bs.Result.RemoveDeadVerts(out);
            EXPECT_TRUE(booltest::Closed(out));
        } else {
            EXPECT_EQ(TriCount(bs.Result), 0);
            EXPECT_EQ(bs.Segments.Blocks.NValues, 0);
            EXPECT_EQ(bs.Points.Blocks.NValues, 0);
        }
    }
}

TEST_F(BoolStruct, DiagnosticFileIsWrittenOnlyWhenAskedAndChangesNothing) {
    const std::string out = user / "Temp/out.ply";
    std::vector<dVector> results[2];
    for (bool diagnostics : {false, true}) {
        BoolState().Diagnostics = diagnostics;
        BasicMesh a, b, r;
        booltest::Sphere(a, dVector(0, 0, 0), 1024, 50, 21);
        booltest::Sphere(b, dVector(570.3, 325.7, 191.9), 896, 50, 21, 0.37);
        r.boolean(a, b, false);
        EXPECT_EQ(std::filesystem::exists(out), diagnostics);
        ForEachSlot(r.Verts, [&](int, unsigned int, const BasicVertex& v) { results[diagnostics].push_back(v.Pos); });
    }
    ASSERT_EQ(results[0].size(), results[1].size());
    for (std::size_t i = 0; i < results[0].size(); ++i) EXPECT_EQ((results[0][i] - results[1][i]).Length(), 0);
}

} // namespace
