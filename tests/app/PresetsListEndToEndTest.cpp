// The presets list in the program's own window, on a display of its own: a preset stored from
// the pen shows as an item of the presets window, framed and lit under the pointer, and a press
// on it, sent with the X test extension, brings the stored radius back.
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/PenPresets.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

class PresetsListEndToEnd : public ProgramWindowFixture {
protected:
    PresetsListEndToEnd() : ProgramWindowFixture("morv_presetslist") {}

    // The first item of the list: the 32-pixel rows sit in a 500-pixel-wide container.
    static BaseWidget* FirstItem(BaseWidget* w) {
        if (w == nullptr || w->Dead || !w->Visible) return nullptr;
        if (w->Width == 500 && w->SubWidgets.NValues > 0) {
            BaseWidget* item = w->SubWidgets[0];
            if (item != nullptr && !item->Dead && item->Height == 32 && item->Y == 0) return item;
        }
        for (int i = 0; i < w->SubWidgets.NValues; ++i)
            if (BaseWidget* found = FirstItem(w->SubWidgets[i])) return found;
        return nullptr;
    }
    static unsigned long PixelAt(float x, float y) {
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const size_t at = size_t(y) * size_t(cLinuxMain_GetClientWidth()) + size_t(x);
        return at < frame.size() ? frame[at] & 0xFFFFFFul : 0xFFFFFFFFul;
    }
    static int Green(unsigned long pixel) { return int((pixel >> 8) & 0xFF); }
};

TEST_F(PresetsListEndToEnd, AStoredPresetIsListedAndAPressOnItAppliesIt) {
    ASSERT_NE(PenInterface::Presets, nullptr);
    const int before = PrManager.Presets.NValues;
    GeneralPen::PenRadius = 33;
    PenInterface::instance()->AddPresetItem();
    ASSERT_EQ(PrManager.Presets.NValues, before + 1);
    bool saved = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path()))
        saved = saved || entry.path().filename() == "Presets.xml";
    EXPECT_TRUE(saved) << "the stored preset is saved";
    GeneralPen::PenRadius = 5;

    ASSERT_TRUE(inprocess::PointerTo(600, 400));
    AutoShift3(PenInterface::Presets);
    ProgramFrames(2);
    BaseWidget* item = nullptr;
    inprocess::FramesUntil([&item] { return (item = FirstItem(PenInterface::Presets)) != nullptr; },
                           testsupport::kEffectWaitMs, "the presets window's first item");
    ASSERT_NE(item, nullptr) << "the presets window lists no item";
    ASSERT_GT(item->Width, 20);
    // Items may sit at half pixels: their top edge is the first whole row.
    const float x = item->ScreenX, y = std::ceil(item->ScreenY);

    // Pointer away, below the window (the program takes no move there to wait for): a light
    // frame along the top edge, darker inside.
    inprocess::MoveTo(20, 1000);
    int edge = 0, inside = 0;
    inprocess::FramesUntil([&] {
        edge = Green(PixelAt(x + item->Width - 4, y));
        inside = Green(PixelAt(x + item->Width - 4, y + 20));
        return edge > inside + 10;
    }, testsupport::kEffectWaitMs, "the item's frame with the pointer away");
    EXPECT_GT(edge, inside + 10) << "the item's frame";
    // Pointer over it: the item is lit.
    ASSERT_TRUE(inprocess::PointerTo(int(x + item->Width - 4), int(y + 20)));
    int lit = 0;
    inprocess::FramesUntil([&] { return (lit = Green(PixelAt(x + item->Width - 4, y + 20))) > inside + 10; },
                           testsupport::kEffectWaitMs, "the item lit under the pointer");
    EXPECT_GT(lit, inside + 10) << "lit under the pointer";

    ASSERT_TRUE(LeftButtonTaken(true));
    ProgramFrames(1);
    ASSERT_TRUE(LeftButtonTaken(false));
    inprocess::FramesUntil([] { return GeneralPen::PenRadius == 33; }, testsupport::kEffectWaitMs,
                           "the preset's radius on the pen");
    EXPECT_FLOAT_EQ(GeneralPen::PenRadius, 33) << "the press applied the preset";
}

} // namespace
