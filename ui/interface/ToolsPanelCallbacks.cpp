// Callbacks of the left tools panel: the tool icons, the mode lists, the
// mode pop-up and the strip that narrows or widens the panel.
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRecords.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

namespace {

// Reacts to clicks and draw events of the panel's widgets. Arguments arrive as long long, so a
// widget pointer travels as an integer and AsWidget turns it back. Clicks store a pen operation
// number, forward a mode or command to the active tool, or save the narrow flag; the draw
// callbacks read such state and restyle markers, veils and list rows. Functions that need a tool
// check SomeToolIsActive before fetching it.
BaseWidget* AsWidget(long long word) { return reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)); }

bool SetNarrow(bool narrow) {
    AppOptions::NarrowLeftPanel = narrow;
    // The new width is not applied here: the flag marks the interface for rebuilding.
    PenInterfaceFrameState::NeedRecreate = true;
    AppOpt.Write(false);
    return true;
}

}  // namespace

bool PenInterface::KillLpress() {
    Widgets::lPressed = false;
    return true;
}

bool PenInterface::CheckIfToolAllowsRectSel() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w && BasicTool::SomeToolIsActive()) w->Color = BasicTool::ActiveTool()->AllowRectSelection() ? 0 : 0x40FFFFFF;
    return false;
}

bool PenInterface::CheckCurrentTool(long long frame, long long index) {
    BaseWidget* f = AsWidget(frame);
    if (!f) return true;
    // The pointer is tested against the rectangle: a hidden marker counts as hovered by no one.
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    // The right and bottom edges are excluded: a marker at 10 with width 32 takes 10 up to, but
    // not including, 42, so adjoining cells do not light together.
    const bool inside = x >= f->ScreenX && x < f->ScreenX + f->Width && y >= f->ScreenY && y < f->ScreenY + f->Height;
    f->Visible = inside || GeneralPen::PenOpType == index;
    return true;
}

bool PenInterface::ActivateTool(long long index) {
    GeneralPen::PenOpType = int(index);
    Widgets::lPressed = false;
    return true;
}

bool PenInterface::ActivateEnumMode(long long command) {
    if (!BasicTool::SomeToolIsActive()) return false;
    BasicTool* tool = BasicTool::ActiveTool();
    // Undoes the numbering of the mode lists: 2 is mode 2, while 1026 is extra command 2.
    if (command < 1024) tool->ActivateEnumMode(int(command));
    else tool->ActivateExtraCommand(int(command - 1024));
    return false;
}

bool PenInterface::CheckEnumMode(long long mode) {
    auto* w = dynamic_cast<FrameWidget*>(BaseWidget::CurrentWidget);
    if (!w || !BasicTool::SomeToolIsActive()) return false;
    const bool lit = BasicTool::ActiveTool()->GetActiveEnumMode() == mode || CheckMouseOver(w);
    w->Color = lit ? AppOptions::HighlightColor : AppOptions::ButtonsColor;
    w->TextColor = lit ? AppOptions::FontHighlightColor : AppOptions::FontColor;
    return false;
}

bool ShowLeftPanel() { return SetNarrow(false); }

bool CloseLeftPanel() { return SetNarrow(true); }
