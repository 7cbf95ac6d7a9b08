// The palette and the pen shape panel in the program's own window, on a display of its own:
// a press on a palette swatch, sent with the X test extension, gives the pen's first colour
// that swatch and the left panel's primary swatch shows it; the pen shape panel lists the
// shipped shapes after the built-in ones in path order, and a press on one makes it current.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class PenLibraryEndToEnd : public ProgramWindowFixture {
protected:
    PenLibraryEndToEnd() : ProgramWindowFixture("morv_penlibrary") {}

    static BaseWidget* WithHint(BaseWidget* w, const char* hint) {
        if (w == nullptr || w->Dead || !w->Visible) return nullptr;
        if (std::strcmp(w->Hint.GetText(), hint) == 0) return w;
        for (int i = 0; i < w->SubWidgets.NValues; ++i)
            if (BaseWidget* found = WithHint(w->SubWidgets[i], hint)) return found;
        return nullptr;
    }
    static bool Click(const BaseWidget* w) {
        return ProgramClick(int(w->ScreenX + w->Width / 2), int(w->ScreenY + w->Height / 2), 2);
    }
    static unsigned long PixelAt(float x, float y) {
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const size_t at = size_t(y) * size_t(cLinuxMain_GetClientWidth()) + size_t(x);
        return at < frame.size() ? frame[at] & 0xFFFFFFul : 0xFFFFFFFFul;
    }
    static bool Near(unsigned long a, unsigned long b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
        return true;
    }
};

TEST_F(PenLibraryEndToEnd, APressOnAPaletteSwatchGivesThePenItsColour) {
    ASSERT_GE(GeneralPen::Palette.NValues, 10) << "the shipped default.aco was not loaded";
    ASSERT_NE(PenInterface::Palette, nullptr);
    ASSERT_TRUE(inprocess::PointerTo(600, 400));
    PenInterface::instance()->ChoosePalette();
    ProgramFrames(4);
    // The seventh swatch: a shipped colour that is neither the start colour nor grey.
    BaseWidget* cell = nullptr;
    int seen = 0;
    for (int i = 0; i < PenInterface::Palette->SubWidgets.NValues && cell == nullptr; ++i) {
        BaseWidget* w = PenInterface::Palette->SubWidgets[i];
        if (dynamic_cast<PanelWidget*>(w) != nullptr && !w->Dead && seen++ == 6) cell = w;
    }
    ASSERT_NE(cell, nullptr) << "the palette shows no swatches";
    const unsigned colour = GeneralPen::Palette[6];
    ASSERT_TRUE(Click(cell));
    auto byte = [](float c) { return static_cast<unsigned>(c * 255 + 0.5f); };
    const auto penColour = [&byte] {
        return byte(GeneralPen::Color.z) << 16 | byte(GeneralPen::Color.y) << 8 | byte(GeneralPen::Color.x);
    };
    inprocess::FramesUntil([&] { return penColour() == (colour & 0xFFFFFFu); }, testsupport::kEffectWaitMs,
                           "the pen given the swatch's colour");
    EXPECT_EQ(penColour(), colour & 0xFFFFFFu);
    const BaseWidget* swatch = WithHint(PenInterface::WholeScreen, TextManager::GetText("SEL_COLOR_HINT"));
    ASSERT_NE(swatch, nullptr);
    unsigned long shown = 0;
    inprocess::FramesUntil([&] {
        shown = PixelAt(swatch->ScreenX + 2, swatch->ScreenY + 2);
        return Near(shown, colour & 0xFFFFFFu);
    }, testsupport::kEffectWaitMs, "the primary swatch showing the colour");
    EXPECT_TRUE(Near(shown, colour & 0xFFFFFFu)) << std::hex << shown << " for " << colour;
}

TEST_F(PenLibraryEndToEnd, ThePenShapePanelListsTheShippedShapesAndAPressSelectsOne) {
    std::vector<std::string> shipped;
    for (int i = 0; i < GeneralPen::RadialShapes.NValues; ++i)
        if (auto* pen = dynamic_cast<PatternPen*>(GeneralPen::RadialShapes[i])) {
            std::string name = pen->Pattern.FileName.GetText();
            name = name.substr(name.find_last_of("/\\") + 1);
            shipped.push_back(name.substr(0, name.find('.')));
        }
    EXPECT_EQ(shipped, (std::vector<std::string>{"Disc", "Ring", "Square"}));
    ASSERT_NE(PenInterface::PensPalette, nullptr);
    ASSERT_TRUE(inprocess::PointerTo(600, 400));
    AutoShift3(PenInterface::PensPalette);
    ProgramFrames(4);
    BaseWidget* second = WithHint(PenInterface::PensPalette, "@@@PEN1");
    ASSERT_NE(second, nullptr) << "the panel shows no second shape";
    ASSERT_NE(GeneralPen::CurrentShape, 1);
    ASSERT_TRUE(Click(second));
    inprocess::FramesUntil([] { return GeneralPen::CurrentShape == 1; }, testsupport::kEffectWaitMs,
                           "the second shape current");
    EXPECT_EQ(GeneralPen::CurrentShape, 1);
    EXPECT_EQ(GeneralPen::CurrentShapePtr, GeneralPen::RadialShapes[1]);
}

} // namespace
