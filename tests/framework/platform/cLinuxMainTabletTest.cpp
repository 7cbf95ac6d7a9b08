// The tablet rules without a tablet: which devices count as stylus and eraser, the device log
// line, the pressure scale and the pen state through a stroke's button events.
#include "framework/platform/cLinuxMain.h"

#include <gtest/gtest.h>

namespace {

TEST(TabletDevices, StylusRule) {
    const struct {
        GdkInputSource source;
        const char* name;
        bool stylus;
    } cases[] = {
        {GDK_SOURCE_PEN, "STYLUS", true},         {GDK_SOURCE_PEN, "stylus", true},
        {GDK_SOURCE_PEN, "Wacom Pen", true},      {GDK_SOURCE_PEN, "wacom intuos stylus 2", true},
        {GDK_SOURCE_PEN, "Wacom Pen pad", false}, {GDK_SOURCE_PEN, "Wacom Pen cursor", false},
        {GDK_SOURCE_PEN, "Wacom Finger touch", false}, {GDK_SOURCE_PEN, "Wacom Pen eraser", false},
        {GDK_SOURCE_PEN, "Wacom Pointer", false}, {GDK_SOURCE_MOUSE, "Wacom Mouse", false},
        {GDK_SOURCE_MOUSE, "stylus", false},      {GDK_SOURCE_PEN, "Other pen", false},
        {GDK_SOURCE_PEN, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cLinuxMain_IsStylusName(c.source, c.name), c.stylus) << (c.name ? c.name : "(null)");
    }
}

TEST(TabletDevices, EraserRule) {
    const struct {
        GdkInputSource source;
        const char* name;
        bool eraser;
    } cases[] = {
        {GDK_SOURCE_ERASER, "eraser", true},     {GDK_SOURCE_ERASER, "Wacom Pen eraser", true},
        {GDK_SOURCE_PEN, "Wacom Pen eraser", true}, {GDK_SOURCE_ERASER, "Eraser tip", false},
        {GDK_SOURCE_PEN, "eraser", false},       {GDK_SOURCE_MOUSE, "Wacom eraser", false},
    };
    for (const auto& c : cases) EXPECT_EQ(cLinuxMain_IsEraserName(c.source, c.name), c.eraser) << c.name;
}

TEST(TabletDevices, LogLineColumns) {
    EXPECT_STREQ(cLinuxMain_DeviceLine(1, GDK_SOURCE_MOUSE, "Pointer", GDK_MODE_SCREEN).ToCharPtr(),
                 "1. Mouse    \"Pointer\"                           Screen    ");
    EXPECT_STREQ(cLinuxMain_DeviceLine(2, GDK_SOURCE_PEN, "stylus", GDK_MODE_DISABLED).ToCharPtr(),
                 "2. Pen      \"stylus\"                            Disabled  ");
    // A name longer than its column is not cut; the next column follows at once.
    const comms::cStr longLine =
        cLinuxMain_DeviceLine(3, GDK_SOURCE_ERASER, "an input device with a very long name indeed", GDK_MODE_WINDOW);
    EXPECT_STREQ(longLine.ToCharPtr(), "3. Eraser   \"an input device with a very long name indeed\"Window");
    // A name used as text, never as a format.
    EXPECT_STREQ(cLinuxMain_DeviceLine(4, GDK_SOURCE_CURSOR, "%s%n", GDK_MODE_SCREEN).ToCharPtr(),
                 "4. Cursor   \"%s%n\"                              Screen    ");
}

TEST(TabletPressure, ScalesAxisRangeToFullPressure) {
    const struct {
        double value, min, max;
        int pressure;
    } cases[] = {{0, 0, 1, 0}, {1, 0, 1, 650}, {0.5, 0, 1, 325}, {2, 0, 1, 650}, {-1, 0, 1, 0},
                 {512, 0, 1024, 325}, {0.3, 0, 1, 195}, {5, 5, 5, 0}};
    for (const auto& c : cases) EXPECT_EQ(cLinuxMain_PressureOf(c.value, c.min, c.max), c.pressure) << c.value;
}

class PenStroke : public ::testing::Test {
protected:
    void SetUp() override {
        PenPressed = EraserUsed = false;
        cLinuxMain_EndTabletClear();
    }
};

TEST_F(PenStroke, PressAndLiftStampTheTime) {
    cLinuxMain_PenButton(true, false, GDK_BUTTON_PRESS);
    EXPECT_TRUE(PenPressed);
    EXPECT_FALSE(EraserUsed);
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, -1);
    cLinuxMain_PenButton(true, false, GDK_BUTTON_RELEASE);
    EXPECT_FALSE(PenPressed);
    EXPECT_NE(cLinuxMain_EndTabletTimeSec, -1);
}

TEST_F(PenStroke, DoubleTapKeepsTheTipDown) {
    // The window system's sequence for a quick second tap: press, release, press, double press.
    cLinuxMain_PenButton(true, false, GDK_BUTTON_PRESS);
    cLinuxMain_PenButton(true, false, GDK_BUTTON_RELEASE);
    cLinuxMain_PenButton(true, false, GDK_BUTTON_PRESS);
    cLinuxMain_PenButton(true, false, GDK_2BUTTON_PRESS);
    EXPECT_TRUE(PenPressed);
    EXPECT_EQ(cLinuxMain_EndTabletTimeSec, -1);
    cLinuxMain_PenButton(true, false, GDK_3BUTTON_PRESS);
    EXPECT_TRUE(PenPressed);
    cLinuxMain_PenButton(true, false, GDK_BUTTON_RELEASE);
    EXPECT_FALSE(PenPressed);
}

TEST_F(PenStroke, EraserEndAndOtherDevices) {
    cLinuxMain_PenButton(true, true, GDK_BUTTON_PRESS);
    EXPECT_TRUE(PenPressed);
    EXPECT_TRUE(EraserUsed);
    // A mouse button event ends the pen state.
    cLinuxMain_PenButton(false, false, GDK_BUTTON_PRESS);
    EXPECT_FALSE(PenPressed);
    EXPECT_FALSE(EraserUsed);
    // A double press with the tip up presses nothing.
    cLinuxMain_PenButton(true, false, GDK_2BUTTON_PRESS);
    EXPECT_FALSE(PenPressed);
}

} // namespace
