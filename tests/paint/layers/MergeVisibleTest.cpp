// Merging every visible layer into one: the question asked first, the layer that receives the
// result, the layers deleted and kept, the paint written in both stores, and the undo history
// that goes.
#include "LayerBakingFixture.h"

#include "tests/MC/volume/ModalAnswers.h"
#include "ui/tools/StdButtons.h"

#include <filesystem>

namespace {

using A = ModalAnswers;

// Runs MergeVisibleLayers on a four-layer stack while a script answers its question box. SetUp
// starts the scripted answers before the standard buttons are made, and skips the test where there
// is no display. Stack then paints the layers, hides layer 1 and composes the result. A test has
// to call A::Script before the merge, because the box is answered while that call is still
// running.
class MergeVisible : public LayerBaking {
protected:
    void SetUp() override {
        LayerBaking::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
    }
    void TearDown() override {
        // Googletest runs TearDown after a skipped SetUp as well, so Stop is also called when
        // Start returned false.
        A::Stop();
        LayerBaking::TearDown();
    }
    // {0 visible, 1 hidden, 2 visible, 3 visible}, each painted on every point.
    void Stack() {
        Layers(3);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 0, 0x102030, 1.0f, 0, 10);
            Put(0, i, 1, 0xFFFFFF, 1.0f, 0.5f, 20);
            Put(0, i, 2, 0x2060C0, 0.5f, 0.25f, 30);
            // The point index is added to the colour, so a result written to the wrong point would
            // not match.
            Put(0, i, 3, 0xC06020 + unsigned(i), 0.5f, 0.125f, 40);
        }
        Info(1).Visible = false;
        Info(2).ColorOp = 3;
        Compose();
    }
};

TEST_F(MergeVisible, TheFirstVisibleLayerAboveTheBottomTakesTheResult) {
    Stack();
    // These are copies, because the expected values must come from the state before the merge.
    const SurfPoint3D shown = PMS.Faces[0].Points[1];
    const LayersSumm sum = Block()->Summ[1];
    A::Script({{A::kEnter}});
    // Layer 0 is the bottom and stays although it is visible, and layer 1 is hidden, so 2 receives
    // the result and 3 is deleted.
    EXPECT_EQ(PMS.MergeVisibleLayers(), 2);
    ASSERT_EQ(A::Texts().size(), 1u) << "the user is asked first";
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("NOT_UNDOABLE")), std::string::npos) << A::Texts()[0];
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Info(2).ColorOp, 0) << "the target's settings are reset";
    EXPECT_FALSE(Info(1).Visible);

    const OneLayerPoint& t = *FaceValue(2, 1);
    EXPECT_EQ(t.Color, shown.Color);
    EXPECT_EQ(t.Emboss, 0.0f);
    // The target holds only the offset from the bottom layer, which remains in the stack and would
    // otherwise count twice.
    EXPECT_NEAR(t.Disp.z, shown.Pos.z - FaceValue(0, 1)->Disp.z, 1e-6);
    float e = 0;
    // Sums the squared differences between the shown colour and the bottom colour over all four
    // bytes. The sum is divided by 64 and capped at 1, so 32 gives 0.5 and 64 or more gives 1,
    // before the shown opacity is applied.
    for (int k = 0; k < 4; ++k) e += float((int(Byte(shown.Color, k)) - int(Byte(0x0A102030u, k))) * (int(Byte(shown.Color, k)) - int(Byte(0x0A102030u, k))));
    EXPECT_NEAR(t.Opacity, std::min(1.0f, e * 0.015625f) * shown.Opacity, 1e-6);

    const OneLayerPoint2D& v = *TexelValue(2, 1);
    EXPECT_EQ(v.Color, sum.Color);
    EXPECT_EQ(v.Specular, sum.Specular);
    EXPECT_FLOAT_EQ(v.Depth, sum.Depth - 0.0f);
    EXPECT_EQ(TexelValue(3, 1), nullptr);
    EXPECT_EQ(FaceValue(3, 1), nullptr);
    ASSERT_NE(TexelValue(1, 1), nullptr) << "the hidden layer keeps its paint";
    EXPECT_EQ(TexelValue(1, 1)->Color & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(MergeVisible, ItCannotBeUndoneAndClearsTheHistory) {
    Stack();
    // Leaves a real step on disk; without it the missing file at the end would prove nothing.
    PMS.MergeDown(3);
    ASSERT_GT(UndoMaster::UndoLevel, 0);
    const std::string step = UndoMaster::StepPath(0);
    ASSERT_TRUE(std::filesystem::exists(step));
    A::Script({{A::kEnter}});
    PMS.MergeVisibleLayers();
    EXPECT_FALSE(std::filesystem::exists(step));
}

TEST_F(MergeVisible, DecliningOrTooFewLayersChangeNothing) {
    Stack();
    PMS.CurrLayer = 3;
    A::Script({{A::kEscape}});
    EXPECT_EQ(PMS.MergeVisibleLayers(), 3) << "declined: the current layer";
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Info(2).ColorOp, 3);

    Info(2).Visible = Info(3).Visible = false;
    // Enter is ready to accept, so the -1 comes from the merge itself and not from a declined
    // question.
    A::Script({{A::kEnter}});
    EXPECT_EQ(PMS.MergeVisibleLayers(), -1) << "no visible layer above the bottom";
    EXPECT_EQ(StackIDs(), (std::vector<int>{0, 1, 2, 3}));
    for (int id : {3, 2, 1}) PMS.DeleteLayer(id, false);
    A::Script({{A::kEnter}});
    EXPECT_EQ(PMS.MergeVisibleLayers(), -1) << "one layer";
}

} // namespace
