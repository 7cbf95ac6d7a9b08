// The drawing callbacks of the pen's icons: the stroke-type icon of the tools panel, the pen
// switch icons of the toolset, and the close button of a line of the picture history.
#include "ui/interface/PenInterface.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanelButtons.h"

#include <cstdint>

namespace {

// The entry of `st_icns` that shows stroke type p (0 plain) or, for the plain stroke, the
// selection mode.
int StrokeIconEntry(int p, int selectionMode) {
    switch (p) {
    case 0: return selectionMode != 0 ? selectionMode + 8 : 0;
    case 1: return 1;
    case 7: return 2;
    case 8: return 3;
    case 9: return 14;
    default: return p + 2;
    }
}

} // namespace

bool PenInterface::AssignPenType() {
    auto* icon = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    // A stroke type and a selection shape are never active together.
    if (GeneralPen::PenPressureType != 0) GeneralPen::SelectionMode = 0;
    const int entry = StrokeIconEntry(GeneralPen::PenPressureType, GeneralPen::SelectionMode);
    if (icon != nullptr && entry >= 0 && entry < 15) icon->SetIcon(0, st_icns[entry], 0, 0);
    return false;
}

bool PenInterface::OnPenPaint(long long value) {
    auto* flag = reinterpret_cast<bool*>(static_cast<std::intptr_t>(value));
    auto* frame = dynamic_cast<FrameWidget*>(BaseWidget::CurrentWidget);
    if (flag == nullptr || frame == nullptr) return false;
    MemberButtons.OnPenPaint(flag);
    frame->FrameStyle = 0;
    BasicTool* tool = BasicTool::ActiveTool();
    // The radius variation does not apply to a tool that ignores the pen radius.
    if (flag == &GeneralPen::AllowRadiusVariation && tool != nullptr && tool->IgnorePenRadius()) {
        frame->FrameStyle = 6;
        frame->Color = (frame->Color & 0x00FFFFFF) | 0x40000000;
    }
    return false;
}

bool PenInterface::DrawImgClose() {
    BaseWidget* button = BaseWidget::CurrentWidget;
    BaseWidget* line = button != nullptr ? button->GetParentWidget() : nullptr;
    if (line == nullptr) return false;
    button->X = line->Width - 24;
    button->Y = 5;
    button->Width = button->Height = 24;
    // Shown only while the pointer is over its line.
    button->Color = !line->MouseOver ? 0u : button->MouseOver ? 0xFFFFFFFFu : 0x80FFFFFFu;
    return false;
}

bool PenInterface::PressImgClose(long long index, long long pickWord) {
    auto& paths = AppOptions::ImgPath;
    if (paths.NValues == 0) return false;
    if (index >= 0 && index < paths.NValues) paths.DelElement(static_cast<int>(index));
    if (auto* pick = reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(pickWord))) pick->NeedRefresh = true;
    return true;
}
