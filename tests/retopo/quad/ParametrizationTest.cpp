// The integer-grid parametrisation: turns, texture vertices, pins, rounding and solver refusal.
#include "CrossFieldMeshes.h"

#include "framework/meshes/cMeshConatainer.h"
#include "retopo/quad/Parametrization.h"
#include "retopo/quad/solver/CompressedRows.h"
#include "retopo/quad/solver/SparseMartixD.h"

#include <gtest/gtest.h>
#include <suitesparse/umfpack.h>

#include <memory>

using namespace cftest;

namespace {

// Swaps the solve hook for the length of one scope. The destructor puts the earlier function back,
// so the hook is also restored when a failed ASSERT leaves the test early and later tests don't
// inherit it.
class SolveGuard {
public:
    explicit SolveGuard(ParametrizationSeams::SolveFn fn) : saved(ParametrizationSeams::Solve) {
        ParametrizationSeams::Solve = fn;
    }
    ~SolveGuard() { ParametrizationSeams::Solve = saved; }

private:
    ParametrizationSeams::SolveFn saved;
};

// The steps build on each other, so their order is fixed: the field first, then the cuts, the
// quarter turns and last the texture vertices. SolveTC is called only after all four.
void Prepare(CrossField& cf) {
    RunField(cf);
    cf.CreateCollapsedSpanningTree();
    cf.AssignDUDV();
    cf.AssignTC();
}

// Measures the distance to the nearest integer on either side of zero: -2.99995 is floored to -3
// after adding a half, which leaves 0.00005 and passes.
bool IsInt(float x) { return std::fabs(x - std::floor(x + 0.5f)) < 1e-4f; }

// The free equations solved by a plain LU factorisation, the reference the solver's own
// factorisation must agree with. The rows are the columns of the transpose.
bool SolveByLU(SparseMartixD& m) {
    CompressedRows rows;
    rows.Build(m, false);
    // Build counts from one and UMFPACK from zero, so shifted copies are passed on and the arrays
    // in rows stay as built.
    std::vector<int> starts(rows.rowptr), indexes(rows.colind);
    for (int& p : starts) --p;
    for (int& i : indexes) --i;
    void *symbolic = nullptr, *numeric = nullptr;
    // UMFPACK reads compressed columns, so handed these rows it sees the transpose; UMFPACK_At
    // transposes once more and solves the intended system. The && chain skips each later stage
    // once one has failed.
    const bool ok =
        umfpack_di_symbolic(rows.n, rows.n, starts.data(), indexes.data(), rows.values.data(), &symbolic, nullptr, nullptr) == UMFPACK_OK &&
        umfpack_di_numeric(starts.data(), indexes.data(), rows.values.data(), symbolic, &numeric, nullptr, nullptr) == UMFPACK_OK &&
        umfpack_di_solve(UMFPACK_At, starts.data(), indexes.data(), rows.values.data(), rows.solution.data(), rows.rhs.data(),
                         numeric, nullptr, nullptr) == UMFPACK_OK;
    // Both free calls accept a handle that is still null, which is the case when an earlier stage
    // failed.
    umfpack_di_free_symbolic(&symbolic);
    umfpack_di_free_numeric(&numeric);
    rows.StoreSolution(m);
    return ok;
}

}  // namespace

TEST(Parametrization, IntegerTests) {
    struct Case {
        float x, tol;
        bool notInt;
    } cases[] = {{2.96f, 0.05f, false}, {2.9f, 0.05f, true}, {-3.04f, 0.05f, false},
                 {-2.5f, 0.49f, true},  {7.0f, 0.0f, false}};
    // The distance to the nearest integer decides: 2.96 is 0.04 away and passes at 0.05, 2.9 is
    // 0.1 away and does not. The case 7 with tolerance 0 requires an exact integer to pass even
    // then.
    for (const Case& c : cases) EXPECT_EQ(NotInt(c.x, c.tol), c.notInt) << c.x;
    EXPECT_TRUE(AlmostInt(3.005f));
    EXPECT_TRUE(AlmostInt(-0.009f));
    EXPECT_FALSE(AlmostInt(2.98f));
}

TEST(Parametrization, QuarterTurnsOfAFrameRotation) {
    const float q = 0.7853982f, h = 1.5707964f;
    struct Case {
        float angle;
        int turns;
    } cases[] = {{q, 0}, {-q, 3}, {0, 0}, {h, 1}, {-h, 3}, {3.1415927f, 2}, {2 * h + 0.1f, 2}, {-0.5f, 0}};
    // Angles go to the nearest quarter turn, wrapped into 0..3, so -h gives 3 and not -1. Halfway
    // cases go to the lower turn: q gives 0, while -q gives -1, which wraps to 3.
    for (const Case& c : cases) EXPECT_EQ(QuarterTurns(c.angle), c.turns) << c.angle;
}

TEST(Parametrization, EveryFaceGetsPerpendicularArms) {
    auto cf = Field(CubeSurface(4, 4, false));
    Prepare(*cf);
    for (int f = 0; f < cf->FaceCount(); ++f) {
        const int u = cf->faces[f].uTurns, v = cf->faces[f].vTurns;
        ASSERT_LT(u, 4);
        // Either handedness is accepted. Adding 3 steps back by one without going negative: for u
        // = 3 the allowed values of v are 0 and 2.
        EXPECT_TRUE(v == (u + 1) % 4 || v == (u + 3) % 4) << f;
    }
}

TEST(Parametrization, TextureVerticesSplitOnlyAcrossCuts) {
    // An open disc is cut along its boundary only: one texture vertex per mesh vertex.
    auto disc = Field(Grid(4, 4, 1));
    disc->CreateCollapsedSpanningTree();
    disc->AssignDUDV();
    disc->AssignTC();
    EXPECT_EQ(disc->texVerts.Count(), disc->VertCount());
    // A seam of L edges from a singular vertex at the centre to the border splits the L - 1
    // vertices inside the path and the fan of the border vertex it ends on in two; the singular
    // vertex itself, at the seam's tip, keeps one.
    auto seamed = Field(Grid(4, 4, 1));
    // Has to be added before the spanning tree is built, since the cuts are laid out there. No
    // field is run in this test, so this is the only singular vertex.
    seamed->singularVerts.Add(12);  // (2, 2)
    seamed->CreateCollapsedSpanningTree();
    seamed->AssignDUDV();
    seamed->AssignTC();
    const int L = InnerCutEdges(*seamed);
    // The centre of a 4 x 4 grid is two edges from the border, even along diagonals, so no shorter
    // seam can exist.
    ASSERT_GE(L, 2);
    EXPECT_EQ(seamed->texVerts.Count(), seamed->VertCount() + L);
    for (int f = 0; f < seamed->FaceCount(); ++f)
        for (int k = 0; k < 3; ++k) {
            const int t = seamed->faces[f].tc[k];
            ASSERT_GE(t, 0);
            EXPECT_EQ(seamed->texVerts[t].vert, static_cast<int>(seamed->FaceEdge(f, k)->vertex->index));
        }
}

TEST(Parametrization, EachPieceGetsExactlyOnePin) {
    // Static so that the lambda can reach it without a capture; cleared because its contents would
    // otherwise survive into a repeated run.
    static std::vector<int> pinnedPerSolve;
    pinnedPerSolve.clear();
    SolveGuard guard([](SparseMartixD& m) {
        int locked = 0;
        for (int i = 0; i < m.N; ++i) locked += m.Locked.get(i);
        pinnedPerSolve.push_back(locked);
        // Hands over to the real solver after counting, so the later passes work on genuine
        // results.
        return m.solve_mkl2();
    });
    Mesh m = Grid(3, 3, 1);
    Mesh other = CubeSurface(3, 2, false);
    for (comms::cVec3& v : other.verts) v.z += 20;
    m.Append(other);
    auto cf = Field(m);
    Prepare(*cf);
    ASSERT_GT(cf->singularVerts.NValues, 0);  // the cube's corners, in the second piece
    ASSERT_TRUE(cf->SolveTC(200));
    ASSERT_GE(pinnedPerSolve.size(), 2u);
    // Both approximate passes lock u and v of one texture vertex per piece and nothing else.
    EXPECT_EQ(pinnedPerSolve[0], 4);
    EXPECT_EQ(pinnedPerSolve[1], 4);
}

TEST(Parametrization, SingularPointsEndOnIntegersAndTheScaleMeetsTheTarget) {
    auto cf = Field(CubeSurface(6, 5, false));
    Prepare(*cf);
    ASSERT_EQ(cf->singularVerts.NValues, 8);
    const int target = 150;
    ASSERT_TRUE(cf->SolveTC(target));
    int singular = 0;
    for (int t = 0; t < cf->texVerts.Count(); ++t) {
        bool isSingular = false;
        for (int i = 0; i < cf->singularVerts.NValues; ++i) isSingular |= cf->singularVerts[i] == cf->texVerts[t].vert;
        if (!isSingular) continue;
        ++singular;
        EXPECT_TRUE(IsInt(cf->texVerts[t].u)) << cf->texVerts[t].u;
        EXPECT_TRUE(IsInt(cf->texVerts[t].v)) << cf->texVerts[t].v;
    }
    // A singular vertex on a seam can own several texture vertices, so eight is only the lower
    // bound.
    EXPECT_GE(singular, 8);
    double area = 0;
    for (int f = 0; f < cf->FaceCount(); ++f) {
        const CrossFieldTexVert &a = cf->texVerts[cf->faces[f].tc[0]], &b = cf->texVerts[cf->faces[f].tc[1]],
                                &c = cf->texVerts[cf->faces[f].tc[2]];
        // Half the cross product of two sides in (u, v). The absolute value keeps triangles of
        // opposite orientation from cancelling out.
        area += std::fabs((b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u)) / 2;
    }
    // A unit cell of the integer grid has area 1, so the total stands for the number of quads:
    // 112.5 to 187.5 passes for a target of 150.
    EXPECT_NEAR(area, target, target * 0.25);
}

TEST(Parametrization, RefusedSolveStopsTheParametrisation) {
    static int calls;
    calls = 0;
    SolveGuard guard([](SparseMartixD&) {
        ++calls;
        return false;
    });
    auto cf = Field(Grid(3, 3, 1));
    Prepare(*cf);
    EXPECT_FALSE(cf->SolveTC(20));
    // Exactly one call: the first refusal ends SolveTC without a retry or a further rounding pass.
    EXPECT_EQ(calls, 1);
}

TEST(Parametrization, TheSolverGivesTheParametrisationAndQuadsOfAPlainLU) {
    // A cube pushed onto a sphere: eight singular corners, seams, every rounding stage.
    const auto run = [](bool byLU) {
        auto cf = Field(CubeSurface(8, 5, true));
        Prepare(*cf);
        // Lives only until the lambda returns, so the replacement covers this SolveTC and never
        // the other run.
        SolveGuard guard(byLU ? SolveByLU : nullptr);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(cf->SolveTC(120));
        return cf;
    };
    const std::unique_ptr<CrossField> fast = run(false), lu = run(true);
    ASSERT_EQ(fast->texVerts.Count(), lu->texVerts.Count());
    for (int t = 0; t < fast->texVerts.Count(); ++t) {
        EXPECT_NEAR(fast->texVerts[t].u, lu->texVerts[t].u, 1e-4) << t;
        EXPECT_NEAR(fast->texVerts[t].v, lu->texVerts[t].v, 1e-4) << t;
    }
    comms::cMat4 identity = comms::cMat4::Identity;
    std::unique_ptr<comms::cMeshConatainer> a(fast->CreateCoarseMesh(identity, 1, false)),
        b(lu->CreateCoarseMesh(identity, 1, false));
    ASSERT_EQ(a->Raw.Count(), b->Raw.Count());
    // Two empty meshes would pass every comparison below.
    ASSERT_GT(a->Raw.Count(), 0);
    // The first component is a corner count in a polygon's leading entry and a vertex number in
    // the entries after it, so this compares both sizes and connectivity.
    for (int i = 0; i < a->Raw.Count(); ++i) EXPECT_EQ(a->Raw[i][0], b->Raw[i][0]) << i;
    ASSERT_EQ(a->Positions.Count(), b->Positions.Count());
    for (int i = 0; i < a->Positions.Count(); ++i) EXPECT_LT((a->Positions[i] - b->Positions[i]).Length(), 1e-4f) << i;
}
