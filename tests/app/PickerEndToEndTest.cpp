// The colour picker in the program's own window, on a display of its own: a press on the hue
// bar, sent through the toolkit's event path with the X test extension, gives the pen's first
// colour that hue, the left panel's primary swatch shows it, and the bar shows at each point the
// colour a press there gives; the image picker's Paste takes the clipboard's image.
#include "framework/core/cVec3.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class PickerEndToEnd : public ProgramWindowFixture {
protected:
    PickerEndToEnd() : ProgramWindowFixture("morv_picker") {}

    static BaseWidget* WithHint(BaseWidget* w, const char* hint) {
        if (w == nullptr || w->Dead) return nullptr;
        if (w->Visible && std::strcmp(w->Hint.GetText(), hint) == 0) return w;
        for (int i = 0; i < w->SubWidgets.NValues; ++i) {
            if (BaseWidget* found = WithHint(w->SubWidgets[i], hint)) return found;
        }
        return nullptr;
    }
    // Opens the picker window as the colour command does, the bar shape chosen; its picker
    // area, or null when it did not show.
    static BaseWidget* OpenPickerArea() {
        ColorPickerOptionState::PickerType = 1;
        if (!inprocess::PointerTo(400, 300)) return nullptr;
        PenInterface::instance()->ChooseColor();
        ProgramFrames(4);
        return WithHint(PenInterface::ColorPicker, TextManager::GetText("COLOR_PICKER_HINT"));
    }
    // Presses at (x, y) through the X server and releases; whether the program took it.
    static bool PressAt(int x, int y) { return ProgramClick(x, y, 2); }
    // Frames until the pen has the hue, within the bar's step.
    static void UntilHue(float hue) {
        inprocess::FramesUntil([hue] { return std::abs(PenHue() - hue) <= 1.5f; }, testsupport::kEffectWaitMs,
                               "the pen at hue " + std::to_string(hue));
    }
    // The hue-saturation field fills the area's top 225 of 256 rows, full saturation at its top;
    // its x runs through the hues. The point of `hue` at row `row` of the 256.
    static int HueX(const BaseWidget* area, float hue) { return int(area->ScreenX + area->Width * hue / 360 + 0.5f); }
    static int RowY(const BaseWidget* area, float row) { return int(area->ScreenY + area->Height * row / 256); }
    // Presses on the area's hue field at `hue` degrees, at full saturation.
    static bool PressHue(const BaseWidget* area, float hue) { return PressAt(HueX(area, hue), RowY(area, 2)); }
    // The read-back colour (0xRRGGBB) near the primary swatch's top left corner, which the
    // secondary swatch does not cover.
    static unsigned long PrimarySwatch() {
        const BaseWidget* swatch = WithHint(PenInterface::WholeScreen, TextManager::GetText("SEL_COLOR_HINT"));
        if (swatch == nullptr) return 0xFFFFFFFFul;
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const int width = cLinuxMain_GetClientWidth();
        const size_t at = size_t(swatch->ScreenY + 2) * size_t(width) + size_t(swatch->ScreenX + 2);
        return at < frame.size() ? frame[at] : 0xFFFFFFFFul;
    }
    // The read-back colour (0xRRGGBB) at the middle of the image picker's picture area; all ones
    // when that lies outside the window.
    static unsigned long PictureMiddle() {
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const int x = int(CPick.ImageRect[0] + CPick.ImageRect[2] / 2);
        const int y = int(CPick.ImageRect[1] + CPick.ImageRect[3] / 2);
        const size_t at = size_t(y) * size_t(cLinuxMain_GetClientWidth()) + size_t(x);
        return at < frame.size() ? frame[at] & 0xFFFFFFul : 0xFFFFFFFFul;
    }
    // The pen's first colour as a read-back pixel (blue, green, red in x, y, z).
    static unsigned long PenPixel() {
        auto byte = [](float c) { return static_cast<unsigned long>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f); };
        return (byte(GeneralPen::Color.z) << 16) | (byte(GeneralPen::Color.y) << 8) | byte(GeneralPen::Color.x);
    }
    static bool Near(unsigned long a, unsigned long b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
        return true;
    }
    static float PenHue() {
        comms::cVec3 bgr(GeneralPen::Color.x, GeneralPen::Color.y, GeneralPen::Color.z), hsv;
        RGBtoHSV(bgr, hsv);
        return hsv.x;
    }
};

// The bar as the program draws it, with its shipped shader and texture: the colour shown at a
// point of the hue field is the colour a press there gives the pen.
TEST_F(PickerEndToEnd, TheHueFieldShowsTheColourAPressThereGives) {
    BaseWidget* area = OpenPickerArea();
    ASSERT_NE(area, nullptr) << "the picker did not show";
    // Full value, so that the field shows bright hues; the picker follows the pen's colour by itself.
    GeneralPen::Color = comms::cVec4(0, 0, 1, 1);
    ProgramFrames(2);
    for (const float hue : {60.0f, 180.0f, 300.0f}) {
        SCOPED_TRACE(hue);
        // Clear of the field's rim and of the marker, which still shows the previous colour.
        const int x = HueX(area, hue), y = RowY(area, 20);
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const size_t at = size_t(y) * size_t(cLinuxMain_GetClientWidth()) + size_t(x);
        ASSERT_LT(at, frame.size());
        const unsigned long shown = frame[at];
        ASSERT_TRUE(PressAt(x, y));
        UntilHue(hue);
        EXPECT_NEAR(PenHue(), hue, 1.5f);
        EXPECT_TRUE(Near(shown, PenPixel())) << std::hex << shown << " shown, the pen got " << PenPixel();
    }
}

TEST_F(PickerEndToEnd, APressOnTheHueFieldGivesThePenThatHue) {
    BaseWidget* area = OpenPickerArea();
    ASSERT_NE(area, nullptr) << "the picker did not show";
    ASSERT_EQ(CPick.Targets[0], &GeneralPen::Color);
    for (const float hue : {120.0f, 240.0f}) {
        ASSERT_TRUE(PressHue(area, hue));
        UntilHue(hue);
        EXPECT_NEAR(PenHue(), hue, 1.5f) << "one step of the bar";
        inprocess::FramesUntil([] { return Near(PrimarySwatch(), PenPixel()); }, testsupport::kEffectWaitMs,
                               "the primary swatch showing the pen's colour");
        EXPECT_TRUE(Near(PrimarySwatch(), PenPixel())) << std::hex << PrimarySwatch() << " for " << PenPixel();
    }
}

// The image picker's Paste: an image on the desktop clipboard goes to the user folder's
// "PickData" under the first clip name, first in the image history, and becomes the picker's
// image and texture once the picker has rebuilt from the history.
TEST_F(PickerEndToEnd, APastedImageIsSavedUnderTheFirstClipNameAndShown) {
    // The image picker, as its type button chooses it; a picker made at start-up is rebuilt.
    ColorPickerOptionState::PickerType = CPick.PickerType = 4;
    CPick.NeedRefresh = true;
    ASSERT_TRUE(inprocess::PointerTo(400, 300));
    PenInterface::instance()->ChooseColor();
    ProgramFrames(4);
    BaseWidget* paste = WithHint(PenInterface::ColorPicker, TextManager::GetText("Paste_HINT"));
    ASSERT_NE(paste, nullptr) << "the image picker shows no Paste button";
    ASSERT_GT(CPick.ImageRect[2], 0.0f) << "the image picker draws no picture";

    comms::cImage sent(comms::cFormat::Rgba8, 640, 480, 1, 1);
    unsigned char* p = sent.GetPixels();
    for (int i = 0; i < 640 * 480; ++i) {
        p[4 * i] = 255;
        p[4 * i + 1] = 0;
        p[4 * i + 2] = 255;
        p[4 * i + 3] = 255;
    }
    ASSERT_TRUE(comms::cIO::CopyToClipboard(sent));
    ASSERT_TRUE(PressAt(int(paste->ScreenX + paste->Width / 2), int(paste->ScreenY + paste->Height / 2)));
    const std::string written = scratch.Path() + "/user/PickData/ClipImg640x480_000.png";
    const auto saved = [&written] { return AppOptions::ImgPath.NValues > 0 && access(written.c_str(), F_OK) == 0; };
    inprocess::FramesUntil(saved, testsupport::kEffectWaitMs, "the pasted image saved");

    ASSERT_GT(AppOptions::ImgPath.NValues, 0);
    EXPECT_STREQ(AppOptions::ImgPath[0]->GetText(), "PickData\\ClipImg640x480_000.png");
    comms::cImage back;
    ASSERT_TRUE(comms::cIO::LoadImage(written.c_str(), &back)) << written;
    EXPECT_EQ(back.GetWidth(), 640);
    EXPECT_EQ(back.GetHeight(), 480);
    ASSERT_TRUE(back.ToFormat(comms::cFormat::Rgba8));
    const unsigned char* middle = back.GetPixels() + (240 * 640 + 320) * 4;
    EXPECT_EQ(std::string(middle, middle + 4), std::string("\xFF\x00\xFF\xFF", 4)) << "the magenta picture";
    // The picker rebuilds from the history: its image is the pasted file, read back as the
    // program reads every pick image.
    const auto pictureShown = [] {
        return CPick.PickImage.GetWidth() == 640 && CPick.PickTexture >= 0 && PictureMiddle() == 0xFF00FFul;
    };
    inprocess::FramesUntil(pictureShown, testsupport::kEffectWaitMs, "the pasted picture shown in the picker");
    EXPECT_EQ(CPick.PickImage.GetWidth(), 640);
    EXPECT_EQ(CPick.PickImage.GetHeight(), 480);
    EXPECT_GE(CPick.PickTexture, 0);
    ASSERT_TRUE(CPick.PickImage.ToFormat(comms::cFormat::Rgba8));
    const unsigned char* shown = CPick.PickImage.GetPixels() + (240 * 640 + 320) * 4;
    EXPECT_EQ(std::string(shown, shown + 4), std::string("\xFF\x00\xFF\xFF", 4)) << "the pick image is the pasted file";
    // And the window shows it: the middle of the picture area is the pasted magenta.
    const unsigned long pictureMiddle = PictureMiddle();
    EXPECT_EQ(pictureMiddle, 0xFF00FFul) << std::hex << pictureMiddle << " shown in the picture area";
}

} // namespace
