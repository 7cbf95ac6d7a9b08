// The wheel set to turn the pen, in the built program as its users start it: the wheel's mode is
// the one the options file holds, each notch of the wheel over the view turns the pen by 90/16
// degrees, and the angle the pen keeps in the options file stays within one turn.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

class WheelAngle : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
    }
    fs::path Home() const { return fs::path(Folder()) / "home"; }
    fs::path Options() const { return Home() / "MorvaneV3" / "Options.xml"; }
    std::string Text() const {
        std::ifstream in(Options());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The text of an element of the options file; empty when it has none.
    std::string Value(const std::string& tag) const {
        std::smatch m;
        const std::string text = Text();
        return std::regex_search(text, m, std::regex("<" + tag + ">([^<]*)</" + tag + ">")) ? m[1].str() : "";
    }
    void Set(const std::string& tag, const std::string& value) {
        const std::string text = std::regex_replace(Text(), std::regex("<" + tag + ">[^<]*</" + tag + ">"),
                                                    "<" + tag + ">" + value + "</" + tag + ">");
        std::ofstream(Options(), std::ios::binary) << text;
    }
    // Starts the program on the home folder, turns the wheel `notches` times away from the
    // welcome window over the view, `gapMs` apart, and closes the window, which writes the options.
    // The pen takes the notches in the frame after the one that read them, and the options that
    // the close writes may miss a frame's worth: the File title lit by the pointer moved onto it
    // after the notches shows that a frame has taken them.
    void Turn(int notches, int gapMs = 120) {
        const Rect title{0, 0, kFileTitleW, kMenuRow};
        // The pointer off the title from the start, so that the settled window shows it unlit.
        Pointer(640, 900);
        ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
        const Frame settled = SettledFrame();
        ASSERT_FALSE(settled.empty()) << "the started program never came to rest";
        const Frame unlit = Patch::Of(settled, title.X, title.Y, title.W, title.H).Pixels;
        Pointer(200, 700);
        for (int i = 0; i < notches; ++i) {
            XTestFakeButtonEvent(Dpy, 4, True, CurrentTime);
            XTestFakeButtonEvent(Dpy, 4, False, CurrentTime);
            XFlush(Dpy);
            Sleep(gapMs);
        }
        Pointer(15, 12);
        ASSERT_TRUE(Eventually([&] { return Area(title.X, title.Y, title.W, title.H) != unlit; }, 20,
                               "the File title lit under the pointer after the notches"));
        ASSERT_EQ(Close(), 0) << "the program did not end";
    }
    double DegreesKept() const { return std::stod(Value("GeneralPen::PenRotation")) * 180 / kPi; }
    // A first run writes the options; the wheel is then set to turn the pen, from 0.
    void SetWheelToTurnThePen() {
        ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
        ASSERT_FALSE(SettledFrame().empty()) << "the started program never came to rest";
        ASSERT_EQ(Close(), 0);
        ASSERT_FALSE(Value("WHEEL_ACTION").empty()) << Text().substr(0, 2000);
        ASSERT_FALSE(Value("GeneralPen::PenRotation").empty());
        Set("WHEEL_ACTION", "WHEEL_CHANGE_ANGLE");
        Set("GeneralPen::PenRotation", "0");
    }
};

TEST_F(WheelAngle, EightNotchesTurnThePenBy45DegreesAnd64BringItBack) {
    SetWheelToTurnThePen();
    if (HasFatalFailure()) return;
    Turn(8);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Value("WHEEL_ACTION"), "WHEEL_CHANGE_ANGLE");
    EXPECT_NEAR(DegreesKept(), 45, 0.01) << "eight notches";
    Turn(56);
    if (HasFatalFailure()) return;
    const double back = std::fmod(DegreesKept() + 180, 360) - 180;
    EXPECT_NEAR(back, 0, 0.01) << "64 notches in all make one turn";
    EXPECT_GE(DegreesKept(), 0);
    EXPECT_LT(DegreesKept(), 360);
}

// A wheel turned faster than the program draws its frames: several notches reach one frame, and
// each of them turns the pen.
TEST_F(WheelAngle, NotchesFasterThanTheFramesEachTurnThePen) {
    SetWheelToTurnThePen();
    if (HasFatalFailure()) return;
    Turn(8, 0);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(DegreesKept(), 45, 0.01) << "eight notches in one burst";
}

} // namespace
