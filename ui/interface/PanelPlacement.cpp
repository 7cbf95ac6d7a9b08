// Opening panels where the user expects them: where they were last, or centred under the cursor
// when a hotkey opened them; and growing a fresh panel to its content once.
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/WidgetsFolder.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

// The screen position of a widget that has never been laid out.
constexpr float kUnplaced = -1000;

// A page of a dockable header stands for the header, which then shows that page. Pages sit
// directly in their header here; a page inside a holder of the header counts as well.
BaseWidget* Shown(BaseWidget* panel) {
    BaseWidget* parent = panel->GetParentWidget();
    auto* header = dynamic_cast<DockableHeader*>(parent);
    if (header == nullptr && parent != nullptr) header = dynamic_cast<DockableHeader*>(parent->GetParentWidget());
    if (header == nullptr) return panel;
    header->ActiveTab.Assign(panel->Name.GetText());
    return header;
}

} // namespace

void AutoShift(BaseWidget* window) {
    if (window == nullptr) return;
    BaseWidget* w = Shown(window);
    if (w->CheckIfInDock()) return;
    if (!(w->Visible && w->Floating)) {
        // It opens where it floated last, as the window options remember it (also from an earlier
        // run, when the panel is made anew); else where it lies, which for a panel made this frame
        // and not laid out yet (still at the screen position of a new widget) is taken from its
        // parent's screen position.
        const WindowPos* last = AppOpt.getPos(w->Name.GetText());
        BaseWidget* parent = w->GetParentWidget();
        const bool laidOut = w->ScreenX != kUnplaced || w->ScreenY != kUnplaced;
        if (last != nullptr && last->EnablePopup) {
            w->FloatX = static_cast<float>(last->tpX);
            w->FloatY = static_cast<float>(last->tpY);
        } else if (!laidOut && parent != nullptr) {
            w->FloatX = parent->ScreenX + w->X + parent->MarginLeft;
            w->FloatY = parent->ScreenY + w->Y + parent->MarginTop;
        } else {
            w->FloatX = w->ScreenX;
            w->FloatY = w->ScreenY;
        }
    }
    w->Floating = true;
    w->Topmost = true;
    w->Visible = true;
    w->MoveOnTop();
}

void AutoShift3(BaseWidget* window) {
    if (window == nullptr) return;
    BaseWidget* w = Shown(window);
    w->MoveOnTop();
    if (auto* folder = dynamic_cast<WidgetsFolder*>(w)) folder->SetState(true);
    w->Visible = w->MouseOver = true;
    w->Floating = true;
    w->ScreenX = w->FloatX;
    w->ScreenY = w->FloatY;
    w->LastOverTime = Widgets::ClockMs();
    // One drawing pass lets the panel size itself before it is centred.
    w->CallCallbacks(EV_DRAW);
    if (w->Dead) return;
    w->FloatX = w->ScreenX = static_cast<float>(Widgets::MouseX) - w->Width / 2;
    w->FloatY = w->ScreenY = static_cast<float>(Widgets::MouseY) - w->Height / 2;
    w->_setup_positions();
}

void AutoShift2(BaseWidget* window) {
    if (Widgets::ClockMs() - Widgets::LastLMBTime < 200) AutoShift(window);
    else AutoShift3(window);
}

void AutoSize(BaseWidget* panel) {
    if (panel == nullptr || !panel->AutoHeight) return;
    float x = 0, y = 0, width = 0, height = 0;
    panel->CalcActiveBoundary(x, y, width, height);
    if (width <= 0) return;
    panel->AutoHeight = false;
    panel->Height = std::min(height, 500.0f);
    if (auto* header = dynamic_cast<DockableHeader*>(panel->GetParentWidget())) header->Height = panel->Height + 20;
}
