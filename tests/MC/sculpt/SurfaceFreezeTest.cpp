// Surface freeze on a sphere in surface mode: painting to the full value and back, stepwise
// painting that stops at the ends, inverting, clearing, and how freeze shows in the normals
// after a cell pass.
#include "SurfModeFixture.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/volume/VolumeHooks.h"

#include <cmath>

using namespace surfmode;
using comms::cVec3;

namespace {

class SurfaceFreeze : public SurfScene {
protected:
    // The pen frame at the top of the sphere: tangent x, normal z, binormal y.
    void SetUp() override {
        SurfScene::SetUp();
        using H = SurfaceFrameHooks;
        H::SymmMul = &SurfaceModificatorState::SymmMul;
        H::LastNormal = &SurfaceModificatorState::LastNormal;
        H::UpDir = &SurfaceModificatorState::UpDir;
        H::MovDir = &SurfaceModificatorState::MovDir;
        H::GetTNB = [](cVec3& t, cVec3& n, cVec3& b, bool) {
            t = cVec3(1, 0, 0);
            n = cVec3(0, 0, 1);
            b = cVec3(0, 1, 0);
        };
    }
    void TearDown() override {
        SurfaceFrameHooks::GetTNB = nullptr;
        SurfScene::TearDown();
    }
    // The vertex at the top of the sphere, where the pen's weight is highest.
    MCVertex& Top() { return *Nearest(*v, cVec3(32, 32, 52)); }
    std::vector<unsigned short> Freezes() {
        std::vector<unsigned short> f;
        for (const auto& [k, list] : Vertices(*v))
            for (const MCVertex& m : list) f.push_back(GetFreezeWeight(m));
        return f;
    }
};

} // namespace

TEST_F(SurfaceFreeze, MarkingWithoutAddSetsTheFullValueAndUnfreezingClearsIt) {
    const cVec3 c = Top().Pos;
    v->MarkFreezeInSurfMode(c, 6, false, 2, false);  // pen weight 2 at the centre
    EXPECT_EQ(GetFreezeWeight(Top()), 65535);
    EXPECT_NEAR(Top().N.Length(), 2, 4e-3);
    v->MarkFreezeInSurfMode(c, 6, true, 2, false);
    EXPECT_EQ(GetFreezeWeight(Top()), 0);
    EXPECT_NEAR(Top().N.Length(), 1, 2e-3);
}

TEST_F(SurfaceFreeze, MarkingWithAddStepsAndStopsAtTheEnds) {
    const cVec3 c = Top().Pos;
    v->MarkFreezeInSurfMode(c, 6, false, 1, true);
    const int first = GetFreezeWeight(Top());
    EXPECT_NEAR(first, 6553, 60);  // 0.1 x s x 65535 with s close to 1
    for (int i = 0; i < 12; ++i) v->MarkFreezeInSurfMode(c, 6, false, 1, true);
    EXPECT_EQ(GetFreezeWeight(Top()), 65535);
    v->MarkFreezeInSurfMode(c, 6, true, 1, true);
    EXPECT_NEAR(GetFreezeWeight(Top()), 65535 - first, 60);
    for (int i = 0; i < 12; ++i) v->MarkFreezeInSurfMode(c, 6, true, 1, true);
    EXPECT_EQ(GetFreezeWeight(Top()), 0);
}

TEST_F(SurfaceFreeze, InvertingTwiceRestoresAndUnfreezingLeavesUnitNormals) {
    v->MarkFreezeInSurfMode(Top().Pos, 6, false, 0.5f, false);
    const auto marked = Freezes();
    v->InvertSurfFreeze();
    const auto inverted = Freezes();
    ASSERT_EQ(inverted.size(), marked.size());
    for (std::size_t i = 0; i < marked.size(); ++i) EXPECT_EQ(inverted[i], 65535 - marked[i]);
    v->InvertSurfFreeze();
    EXPECT_EQ(Freezes(), marked);

    v->UnfreezeSurf();
    for (const auto& [k, list] : Vertices(*v))
        for (const MCVertex& m : list) {
            EXPECT_EQ(GetFreezeWeight(m), 0);
            EXPECT_NEAR(m.N.Length(), 1, 2e-3);
        }
}

TEST_F(SurfaceFreeze, AFrozenVertexStaysThroughACellPassWithANormalOfLengthTwo) {
    const cVec3 c = Top().Pos;
    v->MarkFreezeInSurfMode(c, 2, false, 2, false);  // freezes the vertices right at the top
    MCVertex& top = Top();
    ASSERT_EQ(GetFreezeWeight(top), 65535);
    const cVec3 before = top.Pos;
    const auto all = Vertices(*v);
    SurfaceModificatorState::Pressure = 1;
    v->ShrinkSurface(c, 6, cVec3::Zero, 0, 0);
    EXPECT_EQ(top.Pos.z, before.z);
    EXPECT_NEAR(top.N.Length(), 2, 4e-3);
    int moved = 0;
    for (const auto& [k, list] : Vertices(*v))
        for (std::size_t i = 0; i < list.size(); ++i)
            moved += GetFreezeWeight(list[i]) == 0 && cVec3::DistanceSq(list[i].Pos, all.at(k)[i].Pos) > 1e-4f;
    EXPECT_GT(moved, 10);  // the free vertices around it are drawn in
}

TEST_F(SurfaceFreeze, SmoothingLowersAFrozenVertexAmongFreeOnes) {
    MCVertex& top = Top();
    SetFreezeWeight(top, 65535);
    v->SmoothFreezeInSurfMode(top.Pos + cVec3(0, 0, 0.01f), 6, 1);
    EXPECT_LT(GetFreezeWeight(top), 65535);
    EXPECT_GT(GetFreezeWeight(top), 0);
}
