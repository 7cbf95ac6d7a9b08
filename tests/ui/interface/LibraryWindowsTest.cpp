// The windows built beside the interface root for the libraries, the conditions preview and the
// presets: their places, their pointers, and the controls they carry.
#include "InterfaceFixture.h"

#include "ui/interface/ConditionsPreview.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Each test builds real windows through the interface singleton and then reads them back through
// the static pointers of PenInterface. The root, colour and height set here are the inputs the
// expected places are worked out from.
class LibraryWindows : public InterfaceFixture {
protected:
    // Unnamed children of a header are passed over, so the result is the first child that carries
    // a name, or null when none does. The palettes test uses it to find the page whose place and
    // size the header has taken.
    static BaseWidget* FirstPage(BaseWidget* header) {
        for (int i = 0; i < header->SubWidgets.NValues; ++i)
            if (header->SubWidgets[i]->Name.GetLength() != 0) return header->SubWidgets[i];
        return nullptr;
    }
    void SetUp() override {
        InterfaceFixture::SetUp();
        RightEdgeRoot();
        // Set after the base fixture, to values easy to recognise: the colour must come back on
        // each palette, and 56 is the height expected of MASK, while the other three expect 340.
        UI::Color = 0xFF123456;
        UI::height = 56;
    }
    void TearDown() override {
        // The icon test flips this global, so it is put back even when a failed assertion leaves
        // that test early.
        BW_Preview = false;
        InterfaceFixture::TearDown();
    }
};

TEST_F(LibraryWindows, PalettesStandBesideTheRootAndForgetTheirWindowWhenItDies) {
    struct Case {
        const char* name;
        // The address of the static pointer is kept, not its value, so the same table serves
        // before the windows exist, while they live and after they are destroyed.
        BaseWidget** pointer;
        float x, height;
    } cases[] = {{"MASK", &UI::MasksPalette, -200, 56},
                 {"Pen", &UI::PensPalette, -220, 340},
                 {"PenOpt", &UI::PenOptPalette, -220, 340},
                 {"STRIPS", &UI::StripsPalette, -220, 340}};
    int y = 48;
    UI::instance()->CreateStripMenu(UI::Root, y);
    UI::instance()->CreateMasksMenu(UI::Root, y);
    EXPECT_EQ(y, 48) << "the builders only read the panel y";
    for (const Case& c : cases) {
        BaseWidget* window = *c.pointer;
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_STREQ(window->Name.GetText(), c.name);
        EXPECT_EQ(window->Color, UI::Color) << c.name;
        EXPECT_EQ(window->Visible, window->Floating) << c.name;
        // A dockable window is a page of its group's header, which takes the window's place
        // with room for its tabs.
        BaseWidget* header = window->GetParentWidget();
        ASSERT_NE(dynamic_cast<DockableHeader*>(header), nullptr) << c.name;
        // Only the first page settles the place of a shared header. Checking a later page would
        // compare the header with the wrong row of the table.
        if (FirstPage(header) != window) continue;  // a later page of a shared header
        EXPECT_EQ(header->X, c.x) << c.name;
        EXPECT_EQ(header->Y, 48 - 15) << c.name;
        EXPECT_EQ(header->Width, 200) << c.name;
        // The tabs add 28 to the window's own height: 56 gives 84 and 340 gives 368.
        EXPECT_EQ(header->Height, c.height + 28) << c.name;
    }
    EXPECT_EQ(static_cast<FrameWidget*>(UI::MasksPalette)->FrameStyle, -3);
    // Each pointer is read afresh, so destroying one page must leave the pages after it alive,
    // even when they share a header.
    for (const Case& c : cases) {
        (*c.pointer)->Destroy();
        EXPECT_EQ(*c.pointer, nullptr) << c.name << " keeps a dead window";
    }
}

TEST_F(LibraryWindows, TheConditionsPreviewFloatsAndItsIconSwitchesToGrey) {
    UI::instance()->CreateConditionsPreview();
    BaseWidget* window = UI::ConditionsPreview;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParentWidget(), UI::Root) << "collapsible windows are never docked";
    EXPECT_EQ(window->X, -640);
    // Works out to 432.
    EXPECT_EQ(window->Y, 1024 / 2 - 80);
    EXPECT_EQ(window->Width, 200);
    EXPECT_EQ(window->Color, AppOptions::InterfaceColor);
    // The window itself has no press handler; the click below is answered by the icon.
    EXPECT_EQ(CountCallbacks(window, EV_LBUTTONDOWN), 0);

    DrawTexRect* icon = nullptr;
    for (int i = 0; i < window->SubWidgets.NValues; ++i)
        if (auto* t = dynamic_cast<DrawTexRect*>(window->SubWidgets[i])) icon = t;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->X, -2);
    EXPECT_EQ(icon->Y, -20);
    EXPECT_EQ(icon->Width, 18);
    icon->CallCallbacks(EV_DRAW);  // the mouse is elsewhere
    // The mask leaves the three colour bytes alone and thins the top byte, so an opaque 0xFF
    // becomes 0xB0.
    EXPECT_EQ(icon->Color, AppOptions::HeadersFontColor & 0xB0FFFFFFu);
    // Raised by hand as a real press would do. The handler has to lower it again, which shows that
    // it used the press up.
    Widgets::lPressed = true;
    EXPECT_TRUE(icon->CallCallbacks(EV_LBUTTONDOWN));
    EXPECT_TRUE(BW_Preview);
    EXPECT_FALSE(Widgets::lPressed);
    icon->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_FALSE(BW_Preview);

    // The scene clear closes the window through this pointer, also after a rebuild of the
    // interface or the loss of its roots freed the window: it must not name a freed widget.
    UI::Root->DestroySubWidgets();
    Widgets::DestroyDeadWidgets();
    EXPECT_EQ(UI::ConditionsPreview, nullptr);
}

TEST_F(LibraryWindows, ThePresetsMenuChoosesWhatAPresetStores) {
    UI::instance()->CreatePresets();
    BaseWidget* window = UI::Presets;
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->Name.GetText(), "PRESETS");
    BaseWidget* menu = window->Find("PROPPANEL", false);
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> lines;
    TextMenu* store = nullptr;
    // The sub-menu belongs to the line that opens it, and to no other.
    for (int i = 0; i < menu->SubWidgets.NValues; ++i) {
        BaseWidget* w = menu->SubWidgets[i];
        EXPECT_EQ(dynamic_cast<TextMenu*>(w), nullptr) << "a sub-menu held by the panel itself";
        auto* line = dynamic_cast<FrameWidget*>(w);
        if (line == nullptr) continue;
        lines.push_back(line->Text.GetText());
        for (int j = 0; j < line->SubWidgets.NValues; ++j) {
            if (auto* sub = dynamic_cast<TextMenu*>(line->SubWidgets[j])) {
                EXPECT_EQ(store, nullptr) << "a second sub-menu, on " << line->Text.GetText();
                EXPECT_STREQ(line->Text.GetText(), "What_to_store");
                store = sub;
            }
        }
    }
    // Comparing whole vectors checks the order and the number of the lines as well as their texts.
    EXPECT_EQ(lines, (std::vector<std::string>{"STORE_PRESETS", "RESTORE_PRESETS", "ADD_PRESET", "CLEAR_PRESETS",
                                               "What_to_store"}));
    ASSERT_NE(store, nullptr);

    PresetsSettings& s = AppOptions::PresSets;
    // Listed in the order in which the sub-menu must show its check lines.
    const bool* flags[] = {&s.StorePenShape, &s.StoreStrip,    &s.StoreDepth,    &s.StoreFocal,
                           &s.StoreSmooth,   &s.StoreColors,   &s.StoreOpacity,  &s.StoreSpecular,
                           &s.StoreSpeclOpacity, &s.StoreMaterial, &s.StoreFillPattern};
    std::vector<const bool*> bound;
    // A std::function, because the lambda calls itself by name. It visits a widget before its
    // children, so the targets are gathered in menu order.
    std::function<void(BaseWidget*)> collect = [&](BaseWidget* w) {
        if (auto* t = dynamic_cast<TextWidget*>(w); t != nullptr && t->CheckTarget != nullptr) bound.push_back(t->CheckTarget);
        for (int i = 0; i < w->SubWidgets.NValues; ++i) collect(w->SubWidgets[i]);
    };
    collect(store);
    // Addresses are compared, not values: a line bound to another flag, or two lines swapped,
    // fails even while the flags hold equal values.
    EXPECT_EQ(bound, (std::vector<const bool*>(std::begin(flags), std::end(flags))));

    // The list and its backing panel fill the window, whatever its size.
    window->Width = 150;
    window->Height = 300;
    // The draw callbacks run with the window as the current widget, and the push must be matched
    // by the pop after them.
    window->PushCurrentWidget();
    window->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
    int filled = 0;
    for (int i = 0; i < window->SubWidgets.NValues; ++i) {
        BaseWidget* w = window->SubWidgets[i];
        // The two filling widgets are recognised by their corner at (1, 1). Their size follows
        // from the window's: 150 - 1 = 149 and 300 - 3 = 297.
        if (w->X != 1 || w->Y != 1) continue;
        EXPECT_EQ(w->Width, 149);
        EXPECT_EQ(w->Height, 297);
        ++filled;
    }
    // Without this count the loop would also pass when no widget stood at (1, 1).
    EXPECT_EQ(filled, 2);
    window->Destroy();
    EXPECT_EQ(UI::Presets, nullptr);
}

} // namespace
