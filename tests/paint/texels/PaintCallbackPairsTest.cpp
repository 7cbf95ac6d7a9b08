// The table of per-point callbacks and their texel twins.
#include "paint/texels/PaintCallbackPairs.h"

#include <gtest/gtest.h>

namespace {

// Each stub returns its own number, so no two bodies of one signature are identical and a linker
// that folds identical functions cannot give them one address. The test compares these addresses.
float VertexA(float, ModPointInfo&, float, float) { return 1; }
float VertexB(float, ModPointInfo&, float, float) { return 2; }
float VertexC(float, ModPointInfo&, float, float) { return 3; }
float VertexD(float, ModPointInfo&, float, float) { return 4; }
float TexelA(float, ModPointInfoPL&, float, float) { return 1; }
float TexelB(float, ModPointInfoPL&, float, float) { return 2; }
float TexelC(float, ModPointInfoPL&, float, float) { return 3; }

// VertexA is left out, so these three add to the one pair registered by hand. TexelA serves again
// as the twin of VertexD: only the callback has to be unique.
const PLFNPair kStandard[3] = {{VertexB, TexelB}, {VertexC, TexelC}, {VertexD, TexelA}};

TEST(PaintCallbackPairs, TheFirstPairOfACallbackIsKept) {
    fnModList.Clear();
    fnModListPL.Clear();
    EXPECT_EQ(ConvertPLFN(VertexA), nullptr) << "an empty table";
    RegisterPLFN(VertexA, TexelA);
    RegisterPLFN(VertexA, TexelB);
    EXPECT_EQ(ConvertPLFN(VertexA), TexelA);
    EXPECT_EQ(ConvertPLFN(VertexB), nullptr);
    EXPECT_EQ(fnModList.NValues, 1);

    InitPLFN();
    EXPECT_EQ(fnModList.NValues, 1) << "no standard pen routines handed over yet";
    PaintCallbackHooks::StandardPenPairs = [] { return kStandard; };
    InitPLFN();
    // The repeated call finds its callbacks already listed: 1 + 3 stays 4.
    InitPLFN();
    EXPECT_EQ(fnModList.NValues, 4) << "three pairs, not six";
    EXPECT_EQ(fnModListPL.NValues, 4);
    EXPECT_EQ(ConvertPLFN(VertexC), TexelC);
    EXPECT_EQ(ConvertPLFN(VertexD), TexelA);
    // The hook and both lists are global and would otherwise leak into later tests.
    PaintCallbackHooks::StandardPenPairs = nullptr;
    fnModList.Clear();
    fnModListPL.Clear();
}

} // namespace
