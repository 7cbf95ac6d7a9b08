/*
 * Opens, hides and aligns pop-up widgets through callbacks. AssignPopup ties a key combination on
 * a host to _tmp_AssignPopup, which shows this widget centred on the pointer. The HideSubmenu
 * variants act on CurrentWidget and share one timed rule, driven by MouseOver and LastOverTime;
 * CloseOnClick hides CurrentWidget without any delay.
 */
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DropDownPasses.h"
#include "ui/widgets/Widgets.h"
#include "ui/widgets/WidgetsFolder.h"

namespace {

// Whether the platform can report the pointer position.
bool PointerKnown() {
    POINT p;
    return GetCursorPos2(&p);
}

// Shared rule of the timed hiding of a pop-up; `hoverTest` is the widget whose subtree keeps it.
bool HidePopupAfterLeave(BaseWidget* popup, BaseWidget* hoverTest, BaseWidget* opener) {
    if (popup == nullptr || _KEY(1)) return false;
    if (popup->MouseOver || (!popup->Visible && !popup->Floating)) return false;
    if (CheckMouseOver(hoverTest) || (opener != nullptr && opener->MouseOver)) return false;
    const int now = Widgets::ClockMs();
    // The opener's own delay also holds the pop-up: with HideSubmTime at 300 and the opener last
    // hovered at 1000, it stays through 1300.
    if (opener != nullptr && now - opener->LastOverTime <= Widgets::HideSubmTime) return false;
    if (popup->Pinned || popup->KeepOpen) return false;
    if (now - popup->LastOverTime > Widgets::HideSubmTime) popup->Visible = false;
    return false;
}

} // namespace

void BaseWidget::AssignPopup(BaseWidget* host, int key, bool shift, bool ctrl, bool alt) {
    if (host == nullptr) return;
    host->AddCallback(EV_KEYDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::_tmp_AssignPopup, key, shift, ctrl, alt),
                      false);
}

bool BaseWidget::_tmp_AssignPopup(int key, bool shift, bool ctrl, bool alt) {
    // Modifiers must match exactly, so a combination registered without shift does not fire while
    // shift is held.
    if (Widgets::lastKey != key || _SHIFT() != shift || _CTRL() != ctrl || _KEY(18) != alt) return false;
    if (!PointerKnown()) return false;
    MoveOnTop();
    if (auto* folder = dynamic_cast<WidgetsFolder*>(this)) folder->SetState(true);
    Floating = true;
    FloatX = ScreenX = static_cast<float>(Widgets::MouseX) - Width / 2;
    FloatY = ScreenY = static_cast<float>(Widgets::MouseY) - Height / 2;
    Visible = MouseOver = true;
    // The hide delay counts from this moment; an old time could make the pop-up vanish as soon as
    // the pointer left it.
    LastOverTime = Widgets::ClockMs();
    return true;
}

bool BaseWidget::HideSubmenu(BaseWidget* opener) { return HidePopupAfterLeave(CurrentWidget, this, opener); }

bool BaseWidget::HideSubmenuDeep(BaseWidget* opener) { return HidePopupAfterLeave(CurrentWidget, this, opener); }

// An unpinned pop-up that DropDownStillShown rejects closes at once, with all three flags cleared.
// Otherwise the timed rule applies, with the pop-up's own subtree as the hover area.
bool BaseWidget::HideSubmenuSimple(BaseWidget* opener) {
    BaseWidget* popup = CurrentWidget;
    if (popup != nullptr && !popup->Pinned && !DropDownStillShown(popup)) {
        popup->Visible = popup->MouseOver = popup->Floating = false;
        return false;
    }
    return HidePopupAfterLeave(popup, popup, opener);
}

// Returns true even when nothing was closed, whether CurrentWidget is null or pinned.
bool BaseWidget::CloseOnClick() {
    BaseWidget* w = CurrentWidget;
    if (w != nullptr && !w->Pinned) {
        w->Visible = w->MouseOver = false;
        w->Floating = false;
    }
    return true;
}

// Lines up the right edges: a widget 200 wide and a pop-up 60 wide give X = 140, and a wider
// pop-up gets a negative X.
bool BaseWidget::_tmp_AlignSub(BaseWidget* widget) {
    if (CurrentWidget != nullptr && widget != nullptr) CurrentWidget->X = widget->Width - CurrentWidget->Width;
    return false;
}
