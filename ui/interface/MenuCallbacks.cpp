// The tool commands listed in menus and the small callbacks that menus and drop menus share.
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/MenuBuilders.h"

#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OneHotKey.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/Widgets.h"

#include <cstdint>

namespace {

// In DoComm a category of 255 means that the tool number is no index into BasicTool::Tools: 0 then
// stands for undo and 1 for redo.
constexpr long long kBuiltInCategory = 255;
// The x that callers pass to open a hover sub-menu also while the left button is held.
constexpr long long kOpenWhilePressed = -1000000;

BaseWidget* WidgetOf(long long word) { return reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)); }

} // namespace

// Each line stores the tool index and command index rather than a pointer, and DoComm looks the
// tool up again on the click. The order of BasicTool::Tools must therefore not change while such a
// menu exists.
void PenInterface::AddToolsToMenu(int category, TextMenu* menu) {
    if (menu == nullptr) return;
    for (int t = 0; t < BasicTool::Tools.NValues; ++t) {
        BasicTool* tool = BasicTool::Tools[t];
        for (int k = 0; k < tool->GetNumCommands(); ++k) {
            if (tool->GetMenuItemCategoty(k) != category) continue;
            const char* hint = tool->GetCommandHint(k);
            if (hint == nullptr) continue;
            // The leading star is skipped before the test for an empty text, so both "" and "*"
            // give a separator, while "*NAME" gives a line with the hint NAME. A null hint gives
            // nothing.
            if (hint[0] == '*') ++hint;
            if (hint[0] == 0) {
                menu->AddSeparator();
                continue;
            }
            TextWidget* line = AddMenuLine(menu, tool->GetCommandMessage(k), hint,
                                           UiCall(&PenInterface::DoComm, t, k, category));
            int key = 0;
            bool shift = false, ctrl = false, alt = false;
            if (tool->GetHotkey(k, key, shift, ctrl, alt)) CheckHotKeyRegistration(line, key, shift, ctrl, alt);
        }
    }
}

bool PenInterface::DoComm(long long tool, long long command, long long category) {
    if (category == kBuiltInCategory) {
        if (tool == 0) {
            PMS.Undo();
        } else if (tool == 1) {
            SurfaceModificator::ClearSculptHash();
            UndoMaster::Redo();
        }
        return false;
    }
    // A tool number out of range is ignored, but the command index goes to the tool unchecked.
    if (tool >= 0 && tool < BasicTool::Tools.NValues) BasicTool::Tools[static_cast<int>(tool)]->PerformCommand(static_cast<int>(command));
    return false;
}

// Runs as a callback of the hovered line, so the current widget is the line and the sub-menu comes
// in as a pointer packed into an integer. The result is false on every path, whether or not the
// sub-menu opened.
bool PenInterface::ShowSubmenu(long long submenu, long long x, long long y) {
    BaseWidget* sub = WidgetOf(submenu);
    BaseWidget* over = BaseWidget::CurrentWidget;
    if (sub == nullptr || over == nullptr) return false;
    if (x != kOpenWhilePressed && _KEY(1)) return false;
    // A disabled line opens nothing; the pointer must have rested on it a while.
    if (!over->Flag1 || Widgets::ClockMs() - over->LastOutTime <= Widgets::ShowSubmTime) return false;
    // The sub-menu is raised only on the change from hidden to visible; later calls while it is
    // open leave the stacking order alone.
    if (!sub->Visible) sub->MoveOnTop();
    sub->Visible = true;
    // Zero for both coordinates means that the sub-menu keeps its position, and a pinned one is
    // not moved.
    if ((x != 0 || y != 0) && !sub->Pinned) {
        sub->X = static_cast<float>(x);
        sub->Y = static_cast<float>(y);
    }
    return false;
}

bool PenInterface::HideSubmenu(long long opener) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    return w != nullptr && w->HideSubmenu(WidgetOf(opener));
}

bool PenInterface::CloseOnClick() {
    // Ctrl or Shift keeps the menu open for several picks.
    if (BaseWidget::CurrentWidget != nullptr && !_CTRL() && !_SHIFT()) BaseWidget::CurrentWidget->CloseOnClick();
    return true;
}

// Only hides the widget, so it can be shown again, whereas DestroyOnClick calls Destroy on it.
bool PenInterface::CloseWidget(long long widget) {
    if (BaseWidget* w = WidgetOf(widget)) w->Visible = false;
    return true;
}

bool PenInterface::DestroyOnClick() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w != nullptr && !w->Pinned) w->Destroy();
    return true;
}

bool PenInterface::HighlightButton() {
    auto* button = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    if (button == nullptr) return false;
    const bool over = button->MouseOver;
    // The mask binds tighter than the conditional, so it clears the top byte of ButtonsColor
    // alone: 0xFF336699 becomes 0x00336699, while HighlightColor is used whole.
    button->Color = over ? AppOptions::HighlightColor : AppOptions::ButtonsColor & 0x00FFFFFFu;
    button->TextColor = over ? AppOptions::FontHighlightColor : AppOptions::FontColor;
    button->KeepColor = true;
    button->TextColorSet = true;
    return false;
}

bool PenInterface::SelectDropMenu(long long item) {
    CurDropItem = static_cast<int>(item);
    return true;
}

// The cycle goes on only while CurDropItem holds -2. SelectDropMenu ends it by storing the picked
// index, 0 included, so -2 must not be used as an item number.
bool WhenEndDropCycle() { return CurDropItem != -2; }
