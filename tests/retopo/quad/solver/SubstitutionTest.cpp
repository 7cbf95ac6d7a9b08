// Variables defined by expressions: their definition, expansion, cycles, the fold into the rest
// of the system, and a solve that uses them.
#include "retopo/quad/solver/SparseMartixD.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<ELD> Expression(const SparseMartixD& s, int v) {
    std::vector<ELD> out;
    if (s.Expressions[v] == nullptr) return out;
    for (const ELD* t = s.Expressions[v]; t->index != -1; ++t) out.push_back(*t);
    return out;
}

double Coefficient(const std::vector<ELD>& e, int index) {
    double c = 0;
    for (const ELD& t : e) c += t.index == index ? t.c : 0.0;
    return c;
}

TEST(Substitution, ARelationDefinesItsVariableUnlessItsCoefficientsCancel) {
    SparseMartixD s;
    s.Init(4, 1);
    // 2 x1 - x0 + 4 + x1 = 0  ->  x1 = x0 / 3 - 4 / 3
    const ELD relation[] = {{1, 2.0}, {0, -1.0}, {-2, 4.0}, {1, 1.0}, {2, 0.0}, ELD::END};
    s.SubstExpression(relation, 1);
    const std::vector<ELD> e = Expression(s, 1);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].index, 0);
    EXPECT_DOUBLE_EQ(e[0].c, 1.0 / 3.0);
    EXPECT_EQ(e[1].index, -2);
    EXPECT_DOUBLE_EQ(e[1].c, -4.0 / 3.0);

    const ELD cancelling[] = {{2, 1.0}, {0, 1.0}, {2, -1.0}, ELD::END};
    s.SubstExpression(cancelling, 2);
    EXPECT_EQ(s.Expressions[2], nullptr);

    // The first non-zero variable term without an expression is the one defined.
    const ELD more[] = {{3, 0.0}, {1, 5.0}, {0, 2.0}, {3, 1.0}, ELD::END};
    s.SubstExpression(more);
    EXPECT_NE(s.Expressions[0], nullptr);
    EXPECT_EQ(s.Expressions[3], nullptr);

    const ELD copy[] = {{2, 1.5}, {-2, 1.0}, ELD::END};
    s.SubstVariable(copy, 3);
    EXPECT_EQ(Expression(s, 3).size(), 2u);
}

TEST(Substitution, ExpansionReachesVariablesWithoutExpressionsAndLocksTheDefinedOnes) {
    SparseMartixD s;
    s.Init(5, 1);
    // x0 = x1 + x2, x1 = 2 x3 + 1, x2 = x3 - x4, x4 = 3 x3
    const ELD e0[] = {{1, 1.0}, {2, 1.0}, ELD::END}, e1[] = {{3, 2.0}, {-2, 1.0}, ELD::END},
              e2[] = {{3, 1.0}, {4, -1.0}, ELD::END}, e4[] = {{3, 3.0}, ELD::END};
    s.SubstVariable(e0, 0);
    s.SubstVariable(e1, 1);
    s.SubstVariable(e2, 2);
    s.SubstVariable(e4, 4);
    s.SubstAllVariables();
    const std::vector<ELD> x0 = Expression(s, 0);
    EXPECT_DOUBLE_EQ(Coefficient(x0, 3), 2.0 + 1.0 - 3.0 + 0.0);
    EXPECT_DOUBLE_EQ(Coefficient(x0, -2), 1.0);
    for (const ELD& t : x0) EXPECT_TRUE(t.index < 0 || t.index == 3) << t.index;
    // x3 cancelled out exactly: no term is left for it.
    EXPECT_EQ(x0.size(), 1u);
    for (int v : {0, 1, 2, 4}) EXPECT_TRUE(s.Locked.get(v)) << v;
    EXPECT_FALSE(s.Locked.get(3));
}

TEST(Substitution, CyclesEndWithTheVariableLockedAtItsValue) {
    const struct {
        const char* name;
        std::vector<std::vector<ELD>> definitions;  // per variable; empty: none
    } cases[] = {
        {"self", {{{0, 1.0}, {1, 2.0}}, {}, {}, {}}},
        {"through another", {{{1, 1.0}}, {{0, 2.0}}, {}, {}}},
        {"two later ones defined by each other", {{{1, 1.0}, {3, 1.0}}, {{2, 1.0}}, {{1, 0.5}}, {}}},
    };
    for (const auto& c : cases) {
        SparseMartixD s;
        s.Init(4, 1);
        for (int v = 0; v < 4; ++v) {
            if (c.definitions[v].empty()) continue;
            std::vector<ELD> list = c.definitions[v];
            list.push_back(ELD::END);
            s.SubstVariable(list.data(), v);
        }
        s.SetVar(0, 0, 7.0);
        s.SubstAllVariables();
        EXPECT_EQ(s.Expressions[0], nullptr) << c.name;
        EXPECT_TRUE(s.Locked.get(0)) << c.name;
        s.CalcSubstedValues();
        EXPECT_EQ(s.GetVar(0, 0), 7.0) << c.name;
    }
}

TEST(Substitution, ChainsOfSharedDefinitionsExpandOnceEach) {
    // x_i = x_{i+1} + y_{i+1}, y_i = x_{i+1} - y_{i+1} over 40 levels: every definition is
    // reached along 2^40 paths, and the expansion of x_0 is 2^20 x_40 exactly.
    constexpr int kLevels = 40;
    SparseMartixD s;
    s.Init(2 * kLevels + 2, 1);
    for (int i = 0; i < kLevels; ++i) {
        const ELD x[] = {{2 * i + 2, 1.0}, {2 * i + 3, 1.0}, ELD::END}, y[] = {{2 * i + 2, 1.0}, {2 * i + 3, -1.0}, ELD::END};
        s.SubstVariable(x, 2 * i);
        s.SubstVariable(y, 2 * i + 1);
    }
    s.SubstAllVariables();
    const std::vector<ELD> x0 = Expression(s, 0);
    ASSERT_EQ(x0.size(), 1u);
    EXPECT_EQ(x0[0].index, 2 * kLevels);
    EXPECT_EQ(x0[0].c, 1048576.0);
    s.SetVar(2 * kLevels, 0, 1.0);
    s.SetVar(2 * kLevels + 1, 0, 3.0);
    s.CalcSubstedValues();
    EXPECT_EQ(s.GetVar(0, 0), 1048576.0);
    EXPECT_EQ(s.GetVar(1, 0), 3.0 * 1048576.0);
    EXPECT_EQ(s.GetVar(2, 0), 524288.0 * 4.0);
    EXPECT_FALSE(s.Locked.get(2 * kLevels));
}

TEST(Substitution, DefinedColumnsFoldIntoTheOthersAndTheRightHandSide) {
    SparseMartixD s;
    s.Init(3, 1);
    // Equation 0: 2 x0 + 4 x2 = 10, with x2 = x1 + 3.
    s.elem(0, 0) = 2;
    s.elem(2, 0) = 4;
    s.rhs(0, 0) = 10;
    const ELD e2[] = {{1, 1.0}, {-2, 3.0}, ELD::END};
    s.SubstVariable(e2, 2);
    s.SubstAllVariables();
    EXPECT_EQ(s.elem(2, 0), 0.0);
    EXPECT_EQ(s.elem(1, 0), 4.0);
    EXPECT_EQ(s.rhs(0, 0), -2.0);
    EXPECT_TRUE(s.Locked.get(2));
}

TEST(Substitution, SolveUsesTheDefinitionsAndEvaluatesThemAfterwards) {
    // x0 + x1 = 3 and x1 - x0 = 7 with x1 = 2 x0 + 1: the defined variable's equation drops
    // out, the first becomes 3 x0 = 2.
    SparseMartixD s;
    s.Init(2, 1);
    const ELD r0[] = {{0, 1.0}, {1, 1.0}, {-2, 3.0}, ELD::END}, r1[] = {{1, 1.0}, {0, -1.0}, {-2, 7.0}, ELD::END};
    s.AddRow(0, r0);
    s.AddRow(1, r1);
    const ELD relation[] = {{1, 1.0}, {0, -2.0}, {-2, -1.0}, ELD::END};
    s.SubstExpression(relation, 1);
    ASSERT_TRUE(s.solve_mkl2());
    EXPECT_NEAR(s.GetVar(0, 0), 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(s.GetVar(1, 0), 7.0 / 3.0, 1e-12);
}

} // namespace
