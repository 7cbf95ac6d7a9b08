// The view's background and the navigation controls in the running program, through its own
// start-up on a display of the test's own: the gradient between the options' background colours
// down the view, a picture stretched over the view, a panorama around the camera (the gradient
// again with an orthographic camera), a picture dropped on the window becoming the background
// (and a dropped file that is no picture changing nothing), a wheel notch over the view growing
// the pen radius, and a drag on the navigation bar's rotate icon turning the camera. Input goes
// through the X test extension.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cSettings.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "tests/support/DdsImage.h"
#include "tests/support/FramePixels.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "framework/platform/cLinuxMainDrop.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The navigation bar's icon with that hint: the bar's icons are ToolsetHeight - 3 wide.
DrawTexRect* FindBarIcon(BaseWidget* w, const char* hint) {
    if (w == nullptr || w->Dead) return nullptr;
    auto* icon = dynamic_cast<DrawTexRect*>(w);
    if (icon != nullptr && icon->Width == PenInterface::ToolsetHeight - 3 &&
        std::strcmp(icon->Hint.GetText(), TextManager::GetText(hint)) == 0)
        return icon;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (DrawTexRect* found = FindBarIcon(w->SubWidgets[i], hint)) return found;
    return nullptr;
}

float Yaw(const comms::cFreeViewer& v) { return std::atan2(v.Forward.x, v.Forward.z) * 180 / 3.14159265f; }

class NavigationView : public inprocess::ProgramTest {
protected:
    NavigationView() : ProgramTest("morv_navigation_view") {}
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The welcome window would cover the middle of the view.
        PenInterface::instance()->CloseThumbnails();
        inprocess::Frames(3);
    }
    void TearDown() override {
        AppOptions::UseBackgrImage = 0;
        AppOptions::BackgrImage = AppOptions::SkyBoxImage = -1;
        PenInterface::isOrthoCamera = false;
        ProgramTest::TearDown();
    }
    // The free work area (the empty dock) holds the page strip at its top and the left tools
    // panel: the view shows alone near its right edge, below the strip.
    static int ViewX() { return int(WorkVP.x + WorkVP.width) - 60; }
    static int ViewTop() { return int(WorkVP.y) + 26; }
    static int ViewBottom() { return int(WorkVP.y + WorkVP.height) - 2; }
    // How many of the 40 pixels from `ViewX` on row y are near `colour`.
    static int CountNear(const std::vector<unsigned long>& pixels, int y, unsigned long colour) {
        const int w = cLinuxMain_GetClientWidth(), x0 = ViewX();
        int n = 0;
        for (int x = x0; x < x0 + 40; ++x) n += Near(pixels[size_t(y) * size_t(w) + size_t(x)], colour) ? 1 : 0;
        return n;
    }

    // Drops the file as the desktop hands a dropped file to the window (a "file://" text ending
    // in a line break), lets the frames deliver it, and takes the drop's background choice.
    void DropAsBackground(const std::string& name) {
        const std::string path = scratch.Path() + "/" + name;
        cLinuxMain_HandleDropText(("file://" + path + "\r\n").c_str());
        inprocess::FramesUntil([&path] { return path == Widgets::LastDroppedFile.GetText(); }, testsupport::kEffectWaitMs,
                               "the dropped file at the widgets");
        ASSERT_STREQ(Widgets::LastDroppedFile.GetText(), path.c_str()) << "the drop did not reach the widgets";
        EXPECT_TRUE(PenInterface::instance()->OnDropBg());
        inprocess::Frames(3);
    }
};

TEST_F(NavigationView, TheViewShowsTheGradientBetweenTheBackgroundColours) {
    const int h = cLinuxMain_GetClientHeight();
    const std::vector<unsigned long> pixels = inprocess::Pixels();
    ASSERT_EQ(pixels.size(), size_t(cLinuxMain_GetClientWidth()) * size_t(h));
    // The view's first and last rows, and a row between them off the floor grid's centre line.
    const int top = ViewTop(), bottom = ViewBottom(), middle = top + (bottom - top) / 3;
    ASSERT_GT(bottom - top, h / 2);
    for (const int y : {top, middle, bottom}) {
        SCOPED_TRACE(y);
        EXPECT_GE(CountNear(pixels, y, BackgroundAt(y, h)), 30);
    }
    // The first and last rows of the window carry the options' colours; the view's rows lie on
    // the way from one to the other.
    EXPECT_EQ(BackgroundAt(0, h), AppOptions::TopBackgroundColor & 0xFFFFFFu);
    EXPECT_EQ(BackgroundAt(h, h), AppOptions::BottomBackgroundColor & 0xFFFFFFu);
    const int w = cLinuxMain_GetClientWidth(), x = ViewX() + 20;
    auto green = [&](int y) { return int(pixels[size_t(y) * size_t(w) + size_t(x)] >> 8 & 0xFF); };
    EXPECT_GT(green(top), green(middle));
    EXPECT_GT(green(middle), green(bottom));
}

TEST_F(NavigationView, APictureFillsTheViewBehindTheScene) {
    // The picture's top half red, its bottom half blue.
    std::ofstream("bands.dds", std::ios::binary)
        << DdsImage(16, 16, [](int, int y) { return y < 8 ? 0xE02020u : 0x2020E0u; });
    AppOptions::BackgrImage = IRS->GetTextureID((scratch.Path() + "/bands.dds").c_str(), false);
    ASSERT_GE(AppOptions::BackgrImage, 0);
    AppOptions::UseBackgrImage = 1;
    inprocess::Frames(3);
    const int h = cLinuxMain_GetClientHeight();
    const std::vector<unsigned long> pixels = inprocess::Pixels();
    // The picture spans the whole window: its top band over the upper half, its bottom band
    // over the lower.
    const int upper = ViewTop() + 10, lower = ViewBottom() - 10;
    ASSERT_LT(upper, h / 2 - 10);
    ASSERT_GT(lower, h / 2 + 10);
    EXPECT_GE(CountNear(pixels, upper, 0xE02020), 30);
    EXPECT_GE(CountNear(pixels, lower, 0x2020E0), 30);
}

// A PNG of two bands, green over magenta (the same under a swap of red and blue); its first
// row is the picture's bottom one.
void WriteBandsPng(const char* path) {
    comms::cImage image(comms::cFormat::Rgb8, 16, 16, 1, 1);
    unsigned char* p = image.GetPixels();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x, p += 3) {
            const bool top = y >= 8;
            p[0] = p[2] = top ? 0x20 : 0xE0;
            p[1] = top ? 0xE0 : 0x20;
        }
    ASSERT_TRUE(comms::cIO::SaveImage(path, image));
}

TEST_F(NavigationView, ADroppedPictureShowsBehindTheScene) {
    WriteBandsPng((scratch.Path() + "/bands.png").c_str());
    if (HasFatalFailure()) return;
    DropAsBackground("bands.png");
    if (HasFatalFailure()) return;
    EXPECT_EQ(AppOptions::UseBackgrImage, 1);
    // Rows well inside each band: the picture is stretched over the window and filtered.
    const int quarter = (ViewBottom() - ViewTop()) / 4, upper = ViewTop() + quarter, lower = ViewBottom() - quarter;
    const std::vector<unsigned long> pixels = inprocess::Pixels();
    EXPECT_GE(CountNear(pixels, upper, 0x20E020), 30) << "the picture's top band over the view's top";
    EXPECT_GE(CountNear(pixels, lower, 0xE020E0), 30) << "the picture's bottom band over the view's bottom";
}

TEST_F(NavigationView, ADroppedFileThatIsNoPictureChangesNothingAndSaysSo) {
    WriteBandsPng((scratch.Path() + "/bands.png").c_str());
    if (HasFatalFailure()) return;
    DropAsBackground("bands.png");
    if (HasFatalFailure()) return;
    const int image = AppOptions::BackgrImage;
    const std::vector<unsigned long> before = inprocess::Pixels();
    // A damaged PNG, and a text file.
    for (const char* name : {"broken.png", "notes.txt"}) {
        SCOPED_TRACE(name);
        std::ofstream(scratch.Path() + "/" + name, std::ios::binary) << "\x89PNG\r\n not a picture";
        const int mark = comms::cLog::GetLog()->m_Length;
        DropAsBackground(name);
        if (HasFatalFailure()) return;
        EXPECT_EQ(AppOptions::UseBackgrImage, 1);
        EXPECT_EQ(AppOptions::BackgrImage, image);
        EXPECT_EQ(inprocess::Pixels(), before) << "the background changed";
        const std::string logged = comms::cLog::GetLog()->m_Str + mark;
        EXPECT_NE(logged.find(scratch.Path() + "/" + name + "\" cannot be loaded as a picture"), std::string::npos)
            << logged;
    }
}

TEST_F(NavigationView, APanoramaSurroundsTheCameraAndAnOrthographicCameraShowsTheGradient) {
    std::ofstream("sky.dds", std::ios::binary) << DdsImage(16, 16, [](int, int) { return 0x30C040u; });
    AppOptions::SkyBoxImage = IRS->GetTextureID((scratch.Path() + "/sky.dds").c_str(), false);
    ASSERT_GE(AppOptions::SkyBoxImage, 0);
    AppOptions::UseBackgrImage = 2;
    inprocess::Frames(3);
    const int h = cLinuxMain_GetClientHeight(), y = ViewTop() + (ViewBottom() - ViewTop()) / 3;
    EXPECT_GE(CountNear(inprocess::Pixels(), y, 0x30C040), 30) << "the sky's picture all around";
    PenInterface::isOrthoCamera = true;
    inprocess::Frames(3);
    EXPECT_GE(CountNear(inprocess::Pixels(), y, BackgroundAt(y, h)), 30);
}

TEST_F(NavigationView, OneWheelNotchOverTheViewGrowsThePenRadius) {
    const DockSpace* dock = DockSpace::EmptyDock;
    ASSERT_NE(dock, nullptr);
    const int x = int(dock->ScreenX + dock->Width / 2), y = int(dock->ScreenY + dock->Height / 2);
    ASSERT_TRUE(inprocess::Focus(x, y));
    ASSERT_TRUE(inprocess::PointerTo(x, y));
    inprocess::Frames(2);
    const float before = GeneralPen::PenRadius;
    XTestFakeButtonEvent(inprocess::Dpy(), 4, True, CurrentTime);
    XTestFakeButtonEvent(inprocess::Dpy(), 4, False, CurrentTime);
    // Sent once: a second notch would grow the radius again.
    inprocess::FramesUntil([before] { return GeneralPen::PenRadius != before; }, testsupport::kEffectWaitMs,
                           "the pen radius after a wheel notch");
    EXPECT_NEAR(GeneralPen::PenRadius / before, std::exp(1.0 / 16), 1e-5);
}

TEST_F(NavigationView, ADragOnTheRotateIconTurnsTheCamera) {
    DrawTexRect* rotate = FindBarIcon(PenInterface::WholeScreen, "NAVY_RORATE_HINT");
    ASSERT_NE(rotate, nullptr) << "no rotate icon on the navigation bar";
    auto* viewer = dynamic_cast<comms::cFreeViewer*>(comms::cRender::s_Viewer);
    ASSERT_NE(viewer, nullptr);
    const int x = int(rotate->ScreenX + rotate->Width / 2), y = int(rotate->ScreenY + rotate->Height / 2);
    ASSERT_TRUE(inprocess::Focus(x, y));
    ASSERT_TRUE(inprocess::PointerTo(x, y));
    inprocess::Frames(2);
    // The floor grid turns with the camera.
    comms::g_Settings->ShowGrid = true;
    inprocess::Frames(2);
    const std::vector<unsigned long> before = inprocess::Pixels();
    const float yaw = Yaw(*viewer);
    inprocess::LeftButton(true);
    inprocess::Frames(2);
    EXPECT_TRUE(inprocess::PointerTo(x + 40, y));
    inprocess::FramesUntil([&] { return Yaw(*viewer) != yaw; }, testsupport::kEffectWaitMs, "the camera turned by the drag");
    inprocess::Frames(2);
    inprocess::LeftButton(false);
    inprocess::Frames(3);
    float turned = Yaw(*viewer) - yaw;
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    EXPECT_NEAR(std::fabs(turned), 40 * viewer->TumbleSpeed, 0.05f) << "the angle per pixel of a tumble";
    EXPECT_NE(inprocess::Pixels(), before) << "the frame shows the turned view";
    comms::g_Settings->ShowGrid = false;
}

} // namespace
