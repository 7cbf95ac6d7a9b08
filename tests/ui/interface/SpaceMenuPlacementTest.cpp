// The space menu stays where it opened, centred on the mouse, once the interface lays its windows
// out: the circle of the first page and the rectangle of the other pages alike.
#include "tests/ui/options/OptionsFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ModesTool : public BasicTool {
public:
    explicit ModesTool(int page) {
        PageIndex = page;
        Modes.Add("A1");
        Modes.Add("A2");
    }
    bool IsActive() override { return true; }
    Enumerator* GetSubModesEnum() override { return &Modes; }
    Enumerator Modes;
};

int& Now() {
    static int now = 0;
    return now;
}

class SpaceMenuPlacement : public OptionsFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        BasicTool::Tools.Clear();
        for (auto& tool : tools) BasicTool::Tools.Add(tool.get());
        BasicTool::CurrentPage = GetParam();
        Now() = 900000;
        WidgetInputHooks::ClockMs = [] { return Now(); };
        LastOpenRM = -1;
        // The root sits at the right edge of the screen, as the program's does.
        root.X = root.ScreenX = 728;
        root.Width = 72;
        root.Height = 504;
        PenInterface::Root = &root;
        Widgets::MouseX = 460;
        Widgets::MouseY = 330;
    }
    void TearDown() override {
        PenInterface::Root = nullptr;
        root.DestroySubWidgets();
        GlobalProcessWidgets();
        BasicTool::Tools.Clear();
        BasicTool::CurrentPage = 0;
        WidgetInputHooks::ClockMs = nullptr;
        OptionsFixture::TearDown();
    }

    std::unique_ptr<ModesTool> tools[4] = {std::make_unique<ModesTool>(0), std::make_unique<ModesTool>(0),
                                           std::make_unique<ModesTool>(1), std::make_unique<ModesTool>(1)};
    BaseWidget root;
};

TEST_P(SpaceMenuPlacement, TheLayoutKeepsTheMenuCentredOnTheMouse) {
    BaseWidget* menu = PenInterface::instance()->ShowSpaceMenuEx();
    ASSERT_NE(menu, nullptr);
    const float x = menu->ScreenX, y = menu->ScreenY;
    EXPECT_NEAR(x + menu->Width / 2, 460, 4);
    EXPECT_NEAR(y + menu->Height / 2, 330, 4);
    root._setup_positions();
    EXPECT_EQ(menu->ScreenX, x);
    EXPECT_EQ(menu->ScreenY, y);
}

INSTANTIATE_TEST_SUITE_P(CircleAndRectangle, SpaceMenuPlacement, ::testing::Values(0, 1));

} // namespace
