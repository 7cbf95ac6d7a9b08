// The curve set drawn with the program's shaders into a small GL frame: a swept tube shows where
// the curve lies and nowhere else, and under mirror symmetry a second copy shows mirrored.
#include "MC/curves/SplineBox.h"
#include "framework/platform/cIO.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

constexpr int kSide = 64;

// The context has to exist before the renderer is set up, and the renderer has to be freed before
// the context goes. TearDown follows that order in reverse, and the viewer outlives the static
// pointer to it.
class SplineRenderGL : public ::testing::Test {
protected:
    void SetUp() override {
        context = std::make_unique<morv_test::GlTestContext>(kSide, kSide);
        // The skip ends SetUp here, but gtest still runs TearDown, which must then cope with a
        // renderer that was never created.
        if (!context->IsValid()) GTEST_SKIP() << "no GL context: " << context->Error();
        ASSERT_EQ(chdir(scratch.Path().c_str()), 0);
        comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
        comms::cIO::SetDefaultSourceWriteFolder(scratch.Path().c_str());
        comms::cRender::SetInstance(new comms::cRenderGL);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(0, 0, 60), comms::cVec3(0, 0, 0), 60,
                                        comms::cRect(0, 0, kSide, kSide), 1, 1000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
    }
    void TearDown() override {
        PenFrameState::SymmetryMask = 0;
        comms::cRender::s_Viewer = nullptr;
        // After a skipped SetUp there may be no instance to free. The call also has to come before
        // context.reset(), since releasing GL objects needs a live context.
        if (comms::cRender::GetInstance() != nullptr) comms::cRender::Free(true);
        context.reset();
        comms::cIO::SetDefaultSourceWriteFolder("");
        // The process must leave the scratch folder before the TempFolder member is destroyed.
        if (chdir("/tmp") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    // Lit pixels in the columns left of the middle and right of it (each 8 pixels from it).
    void Lit(int& left, int& right) {
        left = right = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The mask drops the top byte, so a pixel counts as lit only through its three
                // colour bytes, against the black that Draw clears to.
                if ((context->ReadPixel(x, y) & 0xFFFFFF) == 0) continue;
                // With a side of 64, columns 0 to 23 count as left and 41 to 63 as right. The band
                // between them is ignored, so a tube edge near the middle cannot count for either
                // side.
                if (x < kSide / 2 - 8) ++left;
                if (x > kSide / 2 + 8) ++right;
            }
    }
    void Draw(SplineBox& box) {
        // Each picture starts from black; otherwise the pixels of an earlier Draw would still be
        // counted.
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        box.Render(false);
    }
    TempFolder scratch{"morv_curve_render"};
    std::unique_ptr<morv_test::GlTestContext> context;
    std::unique_ptr<comms::cViewer> viewer;
};

TEST_F(SplineRenderGL, ATubeShowsOnItsSideAndItsMirrorOnTheOther) {
    SplineBox box;
    const int c = box.AddCurve();
    for (float y : {-12.f, 12.f}) box.AddPointToCurve(c, box.AddPoint(comms::cVec3(-15, y, 0), comms::cVec3(2, 2, 2)), nullptr);
    // Update sweeps the tube and makes its drawable mesh, so it has to run before the first Draw.
    box.Update();
    ASSERT_NE(box.Curves[0].RenderMesh, nullptr) << "a drawable tube is made with a device";
    int left = 0, right = 0;
    Draw(box);
    Lit(left, right);
    EXPECT_GT(left, 20) << "the tube at x = -15 shows";
    EXPECT_EQ(right, 0);
    // Mask 1 mirrors x about SymmCenter, so the tube at -15 appears at 15 too. There is no second
    // Update: the mirrored copy comes from drawing alone, and the box still holds one curve.
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = comms::cVec3::Zero;
    Draw(box);
    Lit(left, right);
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20) << "the mirrored copy at x = 15 shows";
}

}  // namespace
