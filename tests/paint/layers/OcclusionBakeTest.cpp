// The bake on the L of texel faces: what light reaches the floor by the wall, the grey levels,
// locked and hidden faces, the smoothing hook, and the undo step that takes it all back.
#include "OcclusionFixture.h"

#include "paint/layers/OcclusionHooks.h"
#include "ui/widgets/TextManager.h"
#include "ui/tools/OptionsState.h"

namespace {

using A = ModalAnswers;

class OcclusionBake : public OcclusionScene {
protected:
    void TearDown() override {
        OcclusionHooks::SmoothFaceColorPL = nullptr;
        OcclusionScene::TearDown();
    }
    /// The largest grey of the row y over the texels [x0, x1).
    unsigned Brightest(int x0, int x1, int y) {
        unsigned g = 0;
        for (int x = x0; x < x1; ++x) g = std::max(g, Grey(Colour(x, y, 1)));
        return g;
    }
};

TEST_F(OcclusionBake, TheInnerCornerIsDarkerThanTheOpenFloorAndTheBrightestIsWhite) {
    TexelL();
    tool.CalcOcclusion(16, kSphere, 0);
    const unsigned corner = Colour(0, 16, 1), open = Colour(31, 16, 1);
    EXPECT_EQ(corner >> 24, 0xFFu) << "opaque";
    EXPECT_EQ(open >> 24, 0xFFu);
    EXPECT_EQ(corner & 0xFFFFFF, Grey(corner) * 0x10101u) << "grey";
    EXPECT_LT(Grey(corner) + 40, Grey(open)) << std::hex << corner << " " << open;
    // The top of the wall sees the whole sky on its side.
    EXPECT_EQ(Brightest(32, 64, 31), 255u);
}

TEST_F(OcclusionBake, AHiddenFaceCastsNothingAndEndsBlack) {
    TexelL();
    PMS.Faces[kWall].Visible = false;
    tool.CalcOcclusion(16, kSphere, 0);
    for (int x : {0, 1, 16, 31}) EXPECT_EQ(Colour(x, 16, 1), 0xFFFFFFFFu) << x;
    for (int x : {32, 48, 63}) EXPECT_EQ(Colour(x, 16, 1), 0xFF000000u) << x;
}

TEST_F(OcclusionBake, ALockedFaceCastsItsShadowButTakesNoPaint) {
    TexelL();
    PMS.Faces[kWall].Editable = false;
    A::Script({{A::kEnter}});  // "Yes" to baking with a locked face
    tool.CalcOcclusion(16, kSphere, 0);
    ASSERT_EQ(A::Texts().size(), 1u) << "the question was asked";
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("WARN_CAST_ACCEPTOR")), std::string::npos) << A::Texts()[0];
    EXPECT_LT(Grey(Colour(0, 16, 1)) + 40, Grey(Colour(31, 16, 1)));
    for (int x : {32, 48, 63})
        for (int y : {0, 31}) EXPECT_EQ(Colour(x, y, 1) >> 24, 0u) << x << " " << y;
}

TEST_F(OcclusionBake, NoToTheLockedFaceQuestionChangesNothing) {
    TexelL();
    PMS.Faces[kWall].Editable = false;
    PMS.UpdateDirtyFaces(false, -1);
    const std::vector<unsigned char> before = StoreBytes();
    A::Script({{A::kEscape}});
    tool.CalcOcclusion(16, kSphere, 0);
    EXPECT_EQ(A::Texts().size(), 1u);
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(OcclusionBake, UndoAfterTheBakeRestoresEveryTexelByte) {
    TexelL();
    // Paint of the layer before the bake, on both faces, and a value in a block of its own.
    for (int x : {0, 5, 40}) texeltest::WritePoint(*store, x, 3, 1).Color = 0x80123456u;
    PMS.InvalidateLayer(1);
    PMS.UpdateDirtyFaces(false, -1);
    const std::vector<unsigned char> before = StoreBytes();
    const int level = UndoMaster::UndoLevel;

    tool.CalcOcclusion(16, kSphere, 2);
    EXPECT_NE(StoreBytes(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "texel faces only: one step";

    UndoMaster::Undo();
    PMS.UpdateDirtyFaces(false, -1);
    EXPECT_EQ(StoreBytes(), before);
}

TEST_F(OcclusionBake, TheResultDoesNotDependOnTheNumberOfThreads) {
    TexelL();
    using O = AppOptionsFrameState;
    const int processors = O::NumProcessors;
    const bool multi = O::UseMultiCore;
    std::vector<std::vector<unsigned char>> results;
    for (int threads : {1, 3, 8}) {
        O::NumProcessors = threads;
        O::UseMultiCore = threads > 1;
        comms::cMath::Randomize(1234);
        tool.CalcOcclusion(16, kSphere, 0);
        results.push_back(StoreBytes());
    }
    O::NumProcessors = processors;
    O::UseMultiCore = multi;
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);
}

TEST_F(OcclusionBake, EverySmoothingPassRunsTheTexelBlurOnEachReceivingFace) {
    TexelL();
    PMS.Faces[kWall].Visible = false;
    static std::vector<std::pair<int, int>> calls;  // face, current layer
    calls.clear();
    OcclusionHooks::SmoothFaceColorPL = [](int face) { calls.emplace_back(face, PMS.CurrLayer); };
    tool.CalcOcclusion(16, kSphere, 2);
    const std::vector<std::pair<int, int>> expected{{kFloor, 1}, {kFloor, 1}};
    EXPECT_EQ(calls, expected);
    // Without the blur the bake still ends.
    OcclusionHooks::SmoothFaceColorPL = nullptr;
    tool.CalcOcclusion(4, kSphere, 2);
    EXPECT_EQ(Colour(16, 16, 1), 0xFFFFFFFFu);
}

} // namespace
