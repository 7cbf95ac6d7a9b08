// A stroke through the real frame step: the trajectory is rebuilt once per frame as the stroke
// tools do, the spacing phase carries across frames, and a frame with the button up ends the
// stroke (trajectory, phase and latched colour).
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/BrushInstall.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"

#include "tests/support/ProcessFolder.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/BaseWidget.h"

#include "tests/ui/tools/ToolTestSupport.h"
#include "tests/ui/tools/FrameStateSupport.h"

#include <memory>
#include <string>
#include <vector>

using SM = SurfaceModificatorState;
using comms::cVec3;
using ttest::Input;

namespace {

// Shared state ties the pieces together: Frame feeds button and pen values into statics, TestObj
// runs the frame step on them, and TMaster.Create then adds points whose x positions pile up in
// `drawn`. SetUp must supply a render device, a viewer and a root widget before the first frame.
class StrokeFrames : public ttest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // A frame writes the text table into the program folder: here the test's own.
        previousProgram = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        comms::cIO::SetDefaultSourceFolder(testsupport::ProcessFolder());
        comms::cIO::SetDefaultSourceWriteFolder(testsupport::ProcessFolder());
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        // A fatal failure here skips the test body but not TearDown, so TearDown has to cope with
        // a viewer that was never made.
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        viewer = std::make_unique<comms::cFreeViewer>();
        viewer->Viewport = comms::cRect(0, 0, 800, 600);
        // The static holds a raw pointer into the fixture, so TearDown nulls it before the
        // unique_ptr frees the viewer.
        comms::cRender::s_Viewer = viewer.get();
        InitVP = Rct{0, 0, 800, 600};
        IRS->SetViewPort(InitVP);
        ResetFrameState();
        InstallBrushHooks();
        // The lambda captures nothing and can still return root because root is a static member.
        FrameStepHooks::Root = [] { return &root; };
        TMaster.Clear();
        // A phase of 0 puts the first point on the start position, which the check on drawn[0]
        // relies on.
        SM::StartSp = 0;
        GeneralPen::CurrentShapePtr = &shape;
        GeneralPen::SelectedShapes.Clear();
        GeneralPen::Color = comms::cVec4(0.3f, 0.6f, 0.9f, 1);
    }
    void TearDown() override {
        Input::HeldVK.clear();
        Widgets::lPressed = false;
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(true);
        ResetFrameState();
        FrameStepHooks::Root = nullptr;
        TMaster.Clear();
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cIO::SetDefaultSourceFolder(previousProgram.c_str());
        ToolTest::TearDown();
    }
    // One frame with the button as given; while it is held the pen moves on by `move`.
    void Frame(bool held, float move) {
        // The frame step runs first and the trajectory is built after it. A released frame returns
        // right after TestObj, so what the test then finds in TMaster is what the frame step left
        // there.
        Input::HeldVK.clear();
        if (held) Input::HeldVK.insert(1);
        Widgets::lPressed = held;
        TestObj();
        if (!held) return;
        // The old end becomes the new start, so moves of 4 cover 0 to 4, then 4 to 8, then 8 to
        // 12.
        SM::PrevPos = SM::CurrPos;
        SM::CurrPos = SM::CurrPos + cVec3(move, 0, 0);
        SM::PrevR = SM::Radius = R;
        SM::LastNormal = SM::PrevN = cVec3::AxisZ;
        SM::RightDir = cVec3::AxisX;
        SM::UpDir = cVec3::AxisY;
        SM::Pressure = SM::PrevPressure = 1;
        TMaster.Create(true, true, 0.25f, false);
        for (int i = 0; i < TMaster.NewPoints.Count(); ++i) drawn.push_back(TMaster.NewPoints[i].Pos.x);
    }

    static constexpr float R = 2;
    static inline BaseWidget root;
    std::string previousProgram;
    std::unique_ptr<comms::cFreeViewer> viewer;
    SimplePen shape;
    std::vector<float> drawn;
};

} // namespace

// Three moves of 4 make 12 units; at a spacing of 0.25 * 2 = 0.5 that is 24 steps, hence at least
// 24 points.
TEST_F(StrokeFrames, ThreeHeldFramesSpacePointsEvenlyAndAReleaseEndsTheStroke) {
    Frame(true, 2 * R);
    Frame(true, 2 * R);
    Frame(true, 2 * R);
    ASSERT_GE(drawn.size(), 24u);
    EXPECT_FLOAT_EQ(drawn[0], 0);
    // The loop also crosses the frame joins at 4 and 8, where a lost phase would show as a step
    // other than 0.5.
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 0.25f * R, 1e-4) << "no gap and no doubled point at point " << i;
    EXPECT_GT(drawn.back(), 6 * R - 0.25f * R - 1e-4f) << "the points reach the end of the drag";
    // Phase and colour must be non-zero here, or the zero checks after the release would prove
    // nothing.
    EXPECT_GT(SM::StartSp, 0);
    EXPECT_GT(fcolor0.w, 0) << "the stroke colour is latched";

    Frame(false, 0);
    EXPECT_EQ(TMaster.Points.Count(), 0);
    EXPECT_EQ(TMaster.NewPoints.Count(), 0);
    EXPECT_EQ(SM::StartSp, 0);
    EXPECT_EQ(fcolor0.x, 0);
    EXPECT_EQ(fcolor0.w, 0);
}
