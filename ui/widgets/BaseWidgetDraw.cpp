/*
 * Draws a widget tree in separate passes over the same children. _draw paints ordinary widgets and
 * leaves out Topmost ones, _drawTopmost paints those later so they lie above, and DrawPopupLayer
 * paints widgets that are both Topmost and Modal, with s_DrawingPopups telling _drawTopmost to let
 * them through. Within a widget its own callbacks run first and its children are painted over
 * them. The click-skipping callbacks and the hint setter are here too.
 */
#include "framework/platform/KeyState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/PopupLayer.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

namespace {

// Clips drawing to the client area of `w` until the scope ends.
class ClientClip {
public:
    // With ScreenX 100, Width 200 and margins 10 and 20, the clip starts at 110 and is 170 wide.
    explicit ClientClip(BaseWidget* w) : m_Active(w->ClipChildren) {
        if (!m_Active) return;
        m_Saved = WidgetPaint::GetViewPort();
        WidgetPaint::SetViewPort({w->ScreenX + w->MarginLeft, w->ScreenY + w->MarginTop,
                                  w->Width - (w->MarginLeft + w->MarginRight),
                                  w->Height - (w->MarginTop + w->MarginBottom)});
    }
    ~ClientClip() {
        if (m_Active) WidgetPaint::SetViewPort(m_Saved);
    }
    ClientClip(const ClientClip&) = delete;
    ClientClip& operator=(const ClientClip&) = delete;

private:
    // Remembered from construction, so the restore matches the set even if ClipChildren changes
    // while children draw.
    bool m_Active;
    WidgetPaint::Rect m_Saved;
};

void RunDrawCallbacks(BaseWidget* w) {
    if (w->Unclipped) {
        const WidgetPaint::Rect saved = WidgetPaint::GetViewPort();
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        w->CallCallbacks(EV_DRAW);
        WidgetPaint::SetViewPort(saved);
    } else {
        w->CallCallbacks(EV_DRAW);
    }
    // Runs after the viewport is restored, so hover drawing is clipped even for an Unclipped
    // widget.
    if (w->MouseOver) w->CallCallbacks(EV_DRAW_HOVER);
}

// Set while the pop-up layer draws, so the Topmost pass leaves the pop-ups to it.
bool s_DrawingPopups = false;

} // namespace

bool IsPopup(const BaseWidget& w) { return w.Topmost && w.Modal; }

void DrawPopupLayer(BaseWidget* root) {
    if (root == nullptr) return;
    if (IsPopup(*root)) {
        s_DrawingPopups = true;
        // The search ends here because this call also draws pop-ups nested inside, while the flag
        // is set.
        root->_drawTopmost();
        s_DrawingPopups = false;
        return;
    }
    if (!root->Visible) return;
    for (int i = 0; i < root->SubWidgets.NValues; i++) DrawPopupLayer(root->SubWidgets[i]);
}

// Only floating widgets qualify. Key 1 is the left button, so nothing is hidden in the middle of a
// drag.
bool BaseWidget::IsPointerOutside() {
    return Floating && !MouseOver && !Pinned && !KeepOpen && !_KEY(1) && !CheckMouseOver(this);
}

void BaseWidget::_draw() {
    if (IsPointerOutside()) {
        LastOverTime = Widgets::ClockMs() - 1000;
        if (WidgetInterfaceHooks::InDock && WidgetInterfaceHooks::InDock(this)) {
            // A docked widget stops floating and is drawn on; others are hidden.
            Floating = false;
        } else {
            Visible = false;
            return;
        }
    }
    if (!Visible) return;
    // Renews the link that GetParentWidget needs in the callbacks below.
    SubWidgets.SimplySetParent(this);
    if (Topmost) return;
    if (!MouseOver) LButtonDown = false;
    RunDrawCallbacks(this);
    // Starts after the widget's own callbacks, so they may paint on the margins.
    ClientClip clip(this);
    for (int i = 0; i < SubWidgets.NValues; i++) {
        if (SubWidgets[i] != nullptr) SubWidgets[i]->_draw();
    }
}

void BaseWidget::_drawTopmost() {
    if (IsPopup(*this) && !s_DrawingPopups) return;
    if (Topmost && IsPointerOutside()) {
        Floating = false;
        LastOverTime = Widgets::ClockMs() - 1000;
    }
    if (!Visible) return;
    SubWidgets.SimplySetParent(this);
    // An ordinary widget paints nothing in this pass; it just leads to Topmost descendants.
    if (!Topmost) {
        for (int i = 0; i < SubWidgets.NValues; i++) {
            if (SubWidgets[i] != nullptr) SubWidgets[i]->_drawTopmost();
        }
        return;
    }
    RunDrawCallbacks(this);
    {
        ClientClip clip(this);
        for (int i = 0; i < SubWidgets.NValues; i++) {
            if (SubWidgets[i] != nullptr) SubWidgets[i]->_draw();
        }
    }
    // Runs after the clip has ended, so nested Topmost widgets may reach beyond this client area.
    for (int i = 0; i < SubWidgets.NValues; i++) {
        if (SubWidgets[i] != nullptr) SubWidgets[i]->_drawTopmost();
    }
}

void BaseWidget::SetHint(const char* textId) {
    if (textId == nullptr || textId[0] == 0) {
        Hint.Assign("");
        return;
    }
    TextManager::Init();
    Hint.Assign(TextManager::GetText(textId));
}

bool BaseWidget::skip_lclick() {
    // Clearing the flag marks the press as used for code that tests it later.
    Widgets::lPressed = false;
    const int mode = WidgetToolHooks::SelectionMode ? WidgetToolHooks::SelectionMode() : 0;
    // Modes 2 and 5 keep the rectangle selection. Without a mode hook the mode counts as 0 and it
    // is cleared.
    if (mode != 2 && mode != 5 && WidgetToolHooks::ClearRectSelection) WidgetToolHooks::ClearRectSelection();
    return true;
}

bool BaseWidget::skip_rclick() {
    Widgets::rPressed = false;
    return true;
}

void BaseWidget::SkipMouseClicks() {
    AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(this, &BaseWidget::skip_lclick), true);
    AddCallback(EV_RBUTTONUP, new wpcallback<BaseWidget>(this, &BaseWidget::skip_rclick), true);
}
