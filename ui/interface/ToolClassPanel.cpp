// The dockable parameter window of a tool, one per page, showing the tool's reflected object.
#include "ui/interface/InterfaceWidgets.h"

#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/MemberPanel.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

// The change key each holder was last built for.
std::unordered_map<const BaseWidget*, long long>& BuiltKeys() {
    // Created at the first call and shared by all holders, so each window's content is tracked
    // separately.
    static std::unordered_map<const BaseWidget*, long long> keys;
    return keys;
}

} // namespace

// Creates the current page's window, puts an empty holder in it and lets
// `ControlDockableClassEditor` fill the holder, once at once and then on draw events. A window
// outside a dock is then fitted to its content. `object` is bound to the callback as a number, so
// it has to outlive the holder.
BaseWidget* PenInterface::AddToolClassPanel(const char* caption, BaseClass* object) {
    CalcLeftToolsetWidth();
    float x = 0, y = 34, h = 400;
    if (const DockSpace* dock = DockSpace::EmptyDock) {
        // Going through int drops the fraction, so the window starts on a whole pixel.
        x = static_cast<float>(static_cast<int>(static_cast<float>(LeftToolsetWidth) + dock->ScreenX));
        y = static_cast<float>(static_cast<int>(34 + dock->ScreenY));
        h = dock->Height - 20;
    }
    char id[32];
    std::snprintf(id, sizeof id, "TOOL_PARAM%d", BasicTool::CurrentPage);
    BaseWidget* window =
        CreatePopUpWindow(id, caption, Rct{x, y, 210, h}, true, 64, 2000, 64, 2000, true, false, true);
    window->DestroySubWidgets();
    auto* header = dynamic_cast<DockableHeader*>(window->GetParentWidget());
    if (header != nullptr) header->Name.Assign(id);
    BaseWidget* holder = AddPlain(window, 0, 0, 0, 0);
    holder->Color = 0;
    BasicTool* tool = BasicTool::ActiveTool();
    // The tool's address plus its mode, so another mode of the same tool gives another key.
    const long long key = reinterpret_cast<long long>(tool) + tool->GetActiveEnumMode();
    const long long o = reinterpret_cast<long long>(object);
    holder->AddCallback(EV_DRAW, UiCall(&PenInterface::ControlDockableClassEditor, o, key), true);
    // The editor works on the current widget, so the holder is pushed for this direct call and
    // popped right after. Filling it now gives `CalcBoundary` something to measure.
    holder->PushCurrentWidget();
    ControlDockableClassEditor(o, key);
    BaseWidget::PopCurrentWidget();
    if (window->CheckIfInDock() || header == nullptr) return window;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    holder->CalcBoundary(x0, y0, x1, y1);
    // Content 250 high gives 292, while content 500 high stays at `h`, 400 without a dock.
    header->Height = std::min(h, y1 - y0 + 42);
    AutoShift(window);
    // The tool's parameters stay on screen, not as a pop-up that hides itself once the pointer
    // leaves it.
    header->KeepOpen = true;
    return window;
}

bool PenInterface::ControlDockableClassEditor(long long object, long long key) {
    BaseWidget* holder = BaseWidget::CurrentWidget;
    auto* o = reinterpret_cast<BaseClass*>(object);
    if (holder == nullptr || o == nullptr) return false;
    auto built = BuiltKeys().find(holder);
    // The controls stay only if the key matches and the holder still has children. An emptied
    // holder, or a new one at a known address, is filled again.
    if (built != BuiltKeys().end() && built->second == key && holder->SubWidgets.NValues > 0) return false;
    BuiltKeys()[holder] = key;
    holder->DestroySubWidgets();
    BaseWidget* window = holder->GetParentWidget();
    // The fallback 194 is the window's initial width of 210 less the same 16.
    WidgetPaint::Rect area{0, 0, window != nullptr ? window->Width - 16 : 194, 0};
    CreateControlWithBaseClass(holder, area, nullptr, nullptr, o, o, nullptr);
    // The height went in as 0, so the holder takes its size from `area` after the controls are
    // made.
    holder->Width = area.width;
    holder->Height = area.height;
    return false;
}
