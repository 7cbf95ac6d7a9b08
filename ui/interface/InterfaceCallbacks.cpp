// The small widget callbacks of the main interface's own panels and bars.
#include "ui/interface/InterfaceWidgets.h"

#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/options/DockLayout.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

// The channel arrives as a long long argument word, so the whole word is tested before it indexes
// EnableChannel: 0 to 3 pass, while -1 and 4 leave the flags untouched.
bool ChannelValid(long long channel) { return channel >= 0 && channel < 4; }

} // namespace

bool PenInterface::ToggleChannel(long long channel) {
    if (ChannelValid(channel)) GeneralPen::EnableChannel[channel] = !GeneralPen::EnableChannel[channel];
    return true;
}

// The widget travels as a number and is cast back here, so the word must come from a live
// BaseWidget pointer or be 0. The widget shows while its channel is off: EnableChannel true gives
// Visible false.
bool PenInterface::ControlDisable(long long channel, long long widget) {
    auto* w = reinterpret_cast<BaseWidget*>(widget);
    if (w != nullptr && ChannelValid(channel)) w->Visible = !GeneralPen::EnableChannel[channel];
    return false;
}

bool PenInterface::ShowMouseOver(long long over, long long normal) {
    if (BaseWidget* w = BaseWidget::CurrentWidget) w->Color = static_cast<unsigned>(CheckMouseOver(w) ? over : normal);
    return false;
}

// Each call writes the visibility of every direct child, so a child hidden on its own shows again
// at the next call while the interface is not hidden.
bool PenInterface::PreventInterfacePaining() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    const bool hidden = WidgetInterfaceHooks::HideInterface;
    if (w != nullptr) {
        for (int i = 0; i < w->SubWidgets.NValues; ++i) w->SubWidgets[i]->Visible = !hidden;
    }
    return hidden;
}

// The order matters: the layout is stored while CurrentPage still names the page being left, and
// restored once it names the new one.
bool PenInterface::ChooseGlobalPage(long long page) {
    StoreLayout();
    BasicTool::CurrentPage = static_cast<int>(page);
    RestoreLayout();
    return true;
}

bool PenInterface::ChooseRoomTab(long long page) {
    ChooseGlobalPage(page);
    // The room's tabs and tools panel come under a pointer that rests where the last room's were.
    Widgets::RechooseHint();
    return true;
}

// The size flows from the current widget to the child; AssignSizeXI takes it the other way. A
// current width of 200 with dx -10 gives the child 190.
bool PenInterface::AssignSizeX(long long child, long long dx) {
    auto* c = reinterpret_cast<BaseWidget*>(child);
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (c != nullptr && w != nullptr) c->Width = w->Width + static_cast<float>(dx);
    return false;
}

bool PenInterface::AssignSizeXI(long long child, long long dx) {
    auto* c = reinterpret_cast<BaseWidget*>(child);
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (c != nullptr && w != nullptr) w->Width = c->Width + static_cast<float>(dx);
    return false;
}

bool PenInterface::ToggleSlider(long long name) {
    const char* id = reinterpret_cast<const char*>(name);
    if (id == nullptr) return true;
    SliderState* state = AppOpt.GetSliderState(id, false);
    state->State = !state->State;
    // The old controls go before the active tool fills the panel and toolset again, otherwise both
    // sets would stand together. ResizeToolset comes last because it needs the new contents.
    if (ToolPanel != nullptr) ToolPanel->DestroySubWidgets();
    if (BasicTool::SomeToolIsActive()) {
        BasicTool* tool = BasicTool::ActiveTool();
        if (ToolPanel != nullptr) tool->CreateInterface(ToolPanel);
        if (Toolset != nullptr) Toolset->DestroySubWidgets();
        tool->CreateToolset();
        ResizeToolset();
    }
    Widgets::lPressed = false;
    return true;
}

bool PenInterface::ControlRLock() {
    // A set flag gives 1 - 1 = 0 and a clear one 1 - 0 = 1 as the icon index. The cast yields null
    // for no widget or another type, and then nothing changes.
    if (auto* lock = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget)) {
        lock->SetIcon(GetLocks(), 1 - GeneralPen::LockScrRadius, 2, 1);
    }
    return false;
}

bool PenInterface::ControlAbsDLock() {
    if (auto* lock = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget)) {
        lock->SetIcon(GetLocks(), 1 - GeneralPen::LockAbsDepth, 2, 1);
    }
    return false;
}

bool PenInterface::ToggleRLock() {
    GeneralPen::LockScrRadius = !GeneralPen::LockScrRadius;
    return true;
}

bool PenInterface::ToggleAbsDLock() {
    GeneralPen::LockAbsDepth = !GeneralPen::LockAbsDepth;
    return true;
}

bool PenInterface::DrawInvFrameRect() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return true;
    // Only the screen outside the frame is painted: the frame spans the work area, and the
    // docked panels and the view inside it draw themselves.
    const WidgetPaint::Rect screen = WidgetPaint::GetViewPort();
    // For a screen of 1000 x 800 at the origin and a frame at (50, 40) of height 700, the bands
    // are 50 x 800 on the left, 950 x 40 above and 950 x 60 from y 740 down.
    const float x0 = w->ScreenX, y0 = w->ScreenY, y1 = y0 + w->Height;
    const float right = screen.x + screen.width, bottom = screen.y + screen.height;
    const WidgetPaint::Rect bands[3] = {{screen.x, screen.y, x0 - screen.x, screen.height},
                                        {x0, screen.y, right - x0, y0 - screen.y},
                                        {x0, y1, right - x0, bottom - y1}};
    rsFlush(true, false, false, false);
    rsRestoreShader();
    for (const WidgetPaint::Rect& band : bands) {
        // A frame that touches or passes a screen edge gives a band of zero or negative size,
        // which is skipped.
        if (band.width > 0 && band.height > 0) WidgetPaint::FillRect(band, Color);
    }
    rsFlush(true, false, false, false);
    return true;
}

// One word carries two modes. Below 16385, dy is a plain offset: height 300 and dy -20 give 280.
// From there up the offset is dy - 32768 and the child's own Y is taken off as well: 32748 means
// -20, so with Y 40 the child gets 300 - 20 - 40 = 240.
bool PenInterface::AssignSizeY(long long child, long long dy) {
    auto* c = reinterpret_cast<BaseWidget*>(child);
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (c == nullptr || w == nullptr) return false;
    c->Height = dy < 16385 ? w->Height + static_cast<float>(dy) : w->Height + static_cast<float>(dy - 32768) - c->Y;
    return false;
}
