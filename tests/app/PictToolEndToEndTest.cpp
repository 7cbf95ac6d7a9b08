// The curved picture tool in the program's own window on a display of the test's own: chosen
// from the registry as the program runs its frames, it takes the pictures the program ships as
// its default colour, depth and specular pictures, and draws its curve with them.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/tools/PictTool.h"
#include "tests/app/FailedFileLines.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <string>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <unistd.h>

namespace {

class PictWindow : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        Frame();
    }
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            inprocess::Close();
        }
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    static void Frame() {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }

    TestDisplay display;
    TempFolder scratch{"morv_pict"};
    bool window = false;
};

TEST_F(PictWindow, TheToolStartsWithTheShippedPicturesAndDrawsItsCurveWithThem) {
    const size_t logStart = comms::cLog::GetLog()->Length();
    BasicTool::ActivateTool("PictTool");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_PictTool);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_NE(PictTool::ColorTexture, -1);
    ASSERT_NE(PictTool::DepthTexture, -1);
    EXPECT_EQ(PictTool::SpecularTexture, PictTool::DepthTexture);
    EXPECT_GT(IRS->GetTextureWidth(PictTool::ColorTexture), 0);
    EXPECT_GT(IRS->GetTextureWidth(PictTool::DepthTexture), 0);
    const std::string log = comms::cLog::GetLog()->ToCharPtr() + logStart;
    EXPECT_NE(log.find("Loaded image file \"Textures\\Pictures\\Snake skin.jpg\""), std::string::npos) << log;
    EXPECT_EQ(apptest::FailedLines(log).find("Can't load"), std::string::npos) << "the shipped pictures load without a complaint:\n" << log;

    PictTool::NumRepeats = 2;
    m_PictTool.DrawSpline();
    EXPECT_EQ(PictTool::ActualSizeX, 2 * IRS->GetTextureWidth(PictTool::ColorTexture));
    EXPECT_EQ(PictTool::ActualSizeY, IRS->GetTextureHeight(PictTool::ColorTexture));
    PictTool::ColorTexture = PictTool::DepthTexture = PictTool::SpecularTexture = -1;
    m_PictTool.DrawSpline();
    EXPECT_GT(PictTool::ActualSizeX, 0) << "the shipped placeholder stands in for the missing pictures";
    EXPECT_TRUE(GeneralPen::EnableChannel[1]);
    PictTool::NumRepeats = 1;
}

} // namespace
