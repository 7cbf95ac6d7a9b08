// The left panel's colour swatches through the program's own start-up on a display of the
// test's own: the swatches show the pen's two colours in the read-back frame, and a real click on
// the swap button exchanges the colours and what the two swatches show.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The visible widget whose hint is the text of `hintId`.
BaseWidget* WithHint(BaseWidget* w, const char* hintId) {
    if (w == nullptr) return nullptr;
    if (w->Visible && std::strcmp(w->Hint.GetText(), TextManager::GetText(hintId)) == 0) return w;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* found = WithHint(w->SubWidgets[i], hintId)) return found;
    return nullptr;
}

// A pixel near the swatch's lower right corner: the secondary swatch lies under the primary one
// but for that corner.
unsigned long Corner(const std::vector<unsigned long>& frame, const BaseWidget* w) {
    const int width = cLinuxMain_GetClientWidth();
    const int x = int(w->ScreenX + w->Width) - 3, y = int(w->ScreenY + w->Height) - 3;
    return frame[size_t(y) * size_t(width) + size_t(x)];
}

// Equal but for the shading of a few levels per channel.
bool Near(unsigned long a, unsigned long b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 4) return false;
    return true;
}

class ColourSwatchesEndToEnd : public inprocess::ProgramTest {
protected:
    ColourSwatchesEndToEnd() : ProgramTest("morv_swatches") {}
};

TEST_F(ColourSwatchesEndToEnd, TheSwatchShowsThePenColourAndTheSwapButtonExchangesBoth) {
    ASSERT_TRUE(inprocess::Focus(400, 300));
    // Blue, green, red, alpha in the pen's 0..1.
    GeneralPen::Color = comms::cVec4(0, 0, 1, 1);
    GeneralPen::Color2 = comms::cVec4(1, 0, 0, 0.5f);
    inprocess::Frames(3);
    BaseWidget* first = WithHint(PenInterface::WholeScreen, "SEL_COLOR_HINT");
    BaseWidget* second = WithHint(PenInterface::WholeScreen, "SEL_SECONDARY_COLOR_HINT");
    BaseWidget* swap = WithHint(PenInterface::WholeScreen, "SWAP_COLORS");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(swap, nullptr);
    std::vector<unsigned long> frame = inprocess::Pixels();
    ASSERT_FALSE(frame.empty());
    const unsigned long firstBefore = Corner(frame, first), secondBefore = Corner(frame, second);
    // The swatches show the two pen colours: red for the first, blue for the second (read-back
    // pixels are 0xRRGGBB).
    EXPECT_TRUE(Near(firstBefore, 0xFF0000)) << std::hex << firstBefore;
    EXPECT_TRUE(Near(secondBefore, 0x0000FF)) << std::hex << secondBefore;

    // One click: a second one would swap the colours back.
    ASSERT_TRUE(ProgramClick(int(swap->ScreenX + swap->Width / 2), int(swap->ScreenY + swap->Height / 2), 2));
    ASSERT_TRUE(inprocess::PointerTo(400, 300));
    const auto swapped = [&] {
        frame = inprocess::Pixels();
        return GeneralPen::Color.x == 1 && !frame.empty() && Near(Corner(frame, first), secondBefore) &&
               Near(Corner(frame, second), firstBefore);
    };
    inprocess::FramesUntil(swapped, testsupport::kEffectWaitMs, "the swatches showing the swapped colours");
    EXPECT_EQ(GeneralPen::Color.x, 1);
    EXPECT_EQ(GeneralPen::Color.w, 0.5f) << "the fourth component goes with the colour";
    EXPECT_EQ(GeneralPen::Color2.z, 1);
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(Near(Corner(frame, first), secondBefore)) << std::hex << Corner(frame, first);
    EXPECT_TRUE(Near(Corner(frame, second), firstBefore)) << std::hex << Corner(frame, second);
}

} // namespace
