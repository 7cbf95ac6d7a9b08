// Escape closes what is popped up: floating pop-ups and open drop-downs of text menus, and leaves
// torn-off menus, pinned and kept-open pop-ups and floating windows as they are; with nothing
// open, Escape goes on to the widgets as any key does.
#include "DeviceTestSupport.h"

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/PopupEscape.h"
#include "ui/widgets/TextMenu.h"

using namespace wtest;

namespace {

class PopupEscapeTest : public DeviceTest {
protected:
    static bool Escape() {
        tagMSG msg;
        msg.message = EV_KEYDOWN;
        msg.param = 27;
        return Widgets::ProcessWindowsMessages(&msg);
    }
    // A pop-up floating at the pointer, as a hotkey opens one.
    static BaseWidget* Popup(float x, bool pinned = false, bool keepOpen = false, bool topmost = false) {
        BaseWidget* p = Box(x, 100, 80, 60);
        p->Floating = p->Visible = p->MouseOver = true;
        p->Pinned = pinned;
        p->KeepOpen = keepOpen;
        p->Topmost = topmost;
        return p;
    }
    // A text menu whose drop-down is open.
    static TextMenu* OpenMenu(float x, bool tornOff = false) {
        BaseWidget* button = Box(x, 0, 60, 20);
        auto* menu = new TextMenu(3, 0, "");
        button->AddSubWidget(menu);
        menu->OnDraw();
        menu->Holder->Visible = true;
        menu->Holder->Pinned = tornOff;
        return menu;
    }
};

TEST_F(PopupEscapeTest, EscapeClosesPopUpsAndDropDownsButNotWhatIsPinnedOrAWindow) {
    BaseWidget* popup = Popup(100);
    BaseWidget* pinned = Popup(200, true);
    BaseWidget* kept = Popup(300, false, true);
    BaseWidget* window = Popup(400, false, false, true);
    TextMenu* menu = OpenMenu(500);
    TextMenu* tornOff = OpenMenu(600, true);
    Recorder seen;
    window->AddCallback(EV_KEYDOWN, new wpcallback<Recorder>(&seen, &Recorder::Answer, 1, 0), true);

    EXPECT_TRUE(Escape()) << "the Escape that closes is used up";
    EXPECT_FALSE(popup->Visible);
    EXPECT_FALSE(popup->Floating);
    EXPECT_FALSE(menu->Holder->Visible);
    for (BaseWidget* stays : {pinned, kept, window}) EXPECT_TRUE(stays->Visible && stays->Floating);
    EXPECT_TRUE(tornOff->Holder->Visible) << "a torn-off menu closes by its close button";
    EXPECT_TRUE(seen.Calls.empty()) << "the widgets never saw the Escape that closed";

    // Nothing left to close: Escape reaches the widgets.
    EXPECT_FALSE(CloseOpenPopups());
    Escape();
    EXPECT_EQ(seen.Calls.size(), 1u);
}

} // namespace
