// The colour circle: the hit test, the colours the rings are drawn in (each drawn segment picks
// the entry it shows), and the left and right button commands.
#include "InterfaceFixture.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/Palette.h"

#include <cmath>
#include <iterator>

namespace {

using UI = PenInterface;

// Entries 0 and 1 are the centre halves, with x = 0 counted to the right. A ring entry is 2 + ring
// + 4 * sector, with 16 sectors running from straight down through left and up to right: at (-30,
// 0) ring 1 and sector 4 give 19. Beyond 64 % of the radius the result is -1.
TEST(ColourCircle, HitTestOfCentreHalvesRingsAndOutside) {
    struct Case {
        float dx, dy;  // mouse minus centre, radius 100
        int entry;
    } cases[] = {{-5, 0, 0},          {5, 0, 1},           {0, 0, 1},          {65, 0, -1},       {0, -70, -1},
                 {-20, 0, 2 + 0 + 16}, {-30, 0, 2 + 1 + 16}, {-40, 0, 2 + 2 + 16}, {-60, 0, 2 + 3 + 16},
                 {20, 0, 2 + 4 * 12},  {0, 20, 2 + 4 * 0},  {0, -20, 2 + 4 * 8}};
    for (const Case& c : cases)
        EXPECT_EQ(DetectPalClick(500, 400, 100, 500 + c.dx, 400 + c.dy), c.entry) << c.dx << ", " << c.dy;
}

TEST(ColourCircle, EverySegmentIsDrawnInTheColourItsPointPicks) {
    unsigned saved[66];
    std::copy(std::begin(GlobalPal), std::end(GlobalPal), saved);
    // Each entry gets a colour of its own, so equal colours below prove equal entries.
    for (int i = 0; i < 66; ++i) GlobalPal[i] = 0xFF000000u + unsigned(i);
    const float r = 100;
    const float radii[6] = {0, 0.128f, 0.25f, 0.372f, 0.492f, 0.64f};
    for (int ring = 0; ring < 5; ++ring) {
        for (int l = 0; l < 32; ++l) {
            // Aims at the middle of the segment, so rounding cannot tip the point into a
            // neighbour. Two of the 32 segments share a sector.
            const float a = (90 + (l + 0.5f) * 11.25f) * 3.14159265f / 180;
            const float d = (radii[ring] + radii[ring + 1]) / 2 * r;
            const int hit = DetectPalClick(0, 0, r, d * std::cos(a), d * std::sin(a));
            // Stops before a miss of -1 could be used as an index.
            ASSERT_GE(hit, 0);
            EXPECT_EQ(CircleSegmentColour(ring, l), GlobalPal[hit]) << "ring " << ring << " segment " << l;
        }
    }
    EXPECT_EQ(CircleSegmentColour(0, 3), GlobalPal[0]) << "the left half disc is white's";
    std::copy(std::begin(saved), std::end(saved), GlobalPal);
}

class CircleCommands : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        std::copy(std::begin(GlobalPal), std::end(GlobalPal), saved);
        circle = new BaseWidget;
        // This places the centre at (400, 300) with a radius of 100, the numbers At and
        // DetectPalClick are given below.
        circle->ScreenX = 300;
        circle->ScreenY = 200;
        circle->Width = circle->Height = 200;
        Widgets::AddActiveWidget(circle);
    }
    void TearDown() override {
        std::copy(std::begin(saved), std::end(saved), GlobalPal);
        InterfaceFixture::TearDown();
    }
    // Runs a circle command with the pointer at (dx, dy) from the centre.
    template <class F>
    bool At(float dx, float dy, F command) {
        Widgets::MouseX = static_cast<int>(400 + dx);
        Widgets::MouseY = static_cast<int>(300 + dy);
        circle->PushCurrentWidget();
        // The command finds the circle through the current widget, so it must run between push and
        // pop.
        const bool result = command();
        BaseWidget::PopCurrentWidget();
        return result;
    }
    BaseWidget* circle = nullptr;
    unsigned saved[66] = {};
};

TEST_F(CircleCommands, LeftClickPicksOpaqueColoursAndRightClickAssignsOnlyRingEntries) {
    GlobalPal[0] = 0xFFFFFFFFu;
    GlobalPal[1] = 0xFF000000u;
    GeneralPen::Color = comms::cVec4(0.2f, 0.2f, 0.2f, 0.5f);
    EXPECT_TRUE(At(-5, 0, [] { return UI::instance()->ClickCircle(); }));
    EXPECT_EQ(GeneralPen::Color, comms::cVec4(1, 1, 1, 1)) << "left of the centre: white";
    EXPECT_TRUE(circle->Dead) << "a click closes the circle";
    // Revives the closed circle for the next click.
    circle->Dead = false;
    EXPECT_TRUE(At(5, 0, [] { return UI::instance()->ClickCircle(); }));
    EXPECT_EQ(GeneralPen::Color, comms::cVec4(0, 0, 0, 1)) << "right of the centre: black";

    // The half transparent pen also shows that assigning ignores its alpha.
    GeneralPen::Color = comms::cVec4(1, 0, 0, 0.3f);  // blue
    EXPECT_FALSE(At(-5, 0, [] { return UI::instance()->CircleRMB(); }));
    EXPECT_EQ(GlobalPal[0], 0xFFFFFFFFu) << "the centre stays white and black";
    EXPECT_FALSE(At(-5, 0, [] { return UI::instance()->CircleRMBUP(); }));
    // Sector 12, ring 0: entry 2 + 4 * 12 = 50.
    const int entry = DetectPalClick(400, 300, 100, 420, 300);
    EXPECT_TRUE(At(20, 0, [] { return UI::instance()->CircleRMB(); }));
    EXPECT_EQ(GlobalPal[entry], 0xFF0000FFu) << "the pen colour, opaque";
    EXPECT_TRUE(At(20, 0, [] { return UI::instance()->CircleRMBUP(); }));
    EXPECT_FALSE(At(90, 0, [] { return UI::instance()->ClickCircle(); })) << "outside the rings";
}

TEST_F(CircleCommands, TheCircleGoesWhenThePointerLeavesIt) {
    At(50, 0, [] { return UI::instance()->DestroyCircle(); });
    EXPECT_FALSE(circle->Dead);
    // One pixel beyond the radius of 100 is enough to close it.
    At(101, 0, [] { return UI::instance()->DestroyCircle(); });
    EXPECT_TRUE(circle->Dead);
}

} // namespace
