// The pen channel switches and the dimming of the controls of channels the active tool does not
// use, with the small per-frame handlers of the tools panel, the grid navigator and the panel
// section headers.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRecords.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstdint>

namespace {

BaseWidget* AsWidget(long long word) { return reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)); }

void DimWidget(BaseWidget* w, bool enable) {
    if (w->Color != 0) w->Color = enable ? (w->Color | 0xFF000000u) : (w->Color & 0x40FFFFFFu);
    if (auto* text = dynamic_cast<TextWidget*>(w)) text->TextColor = enable ? 0xFFFFFFFFu : 0xFF999999u;
    // The second flag bit is the widget's enabled flag.
    w->Flag1 = enable;
}

} // namespace

void PenInterface::EnableChannelInterface(int channel, bool enable) {
    if (channel < 0 || channel >= 6) return;
    DynArray<BaseWidget*, 15>& list = ChWidgets[channel];
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] != nullptr) DimWidget(list[i], enable);
    }
    if (enable) return;
    if (channel == 4) {
        GeneralPen::CurrentStrip = 0;
        GeneralPen::CurrentStripPtr = GeneralPen::Strips.NValues > 0 ? GeneralPen::Strips[0] : nullptr;
    } else if (channel == 5) {
        if (GeneralPen::CurrentPenPtr != nullptr) GeneralPen::CurrentPenPtr->DeActivate();
        GeneralPen::CurrentPen = 0;
        GeneralPen::CurrentPenPtr = GeneralPen::Pens.NValues > 0 ? GeneralPen::Pens[0] : nullptr;
    }
}

bool PenInterface::ToggleColorUsage() {
    GeneralPen::EnableColor = !GeneralPen::EnableColor;
    return true;
}

bool PenInterface::ControlColorEnable(long long widget) {
    if (BaseWidget* w = AsWidget(widget)) w->Visible = !GeneralPen::EnableColor;
    return false;
}

bool PenInterface::SetFarSlColor() {
    if (BaseWidget* w = BaseWidget::CurrentWidget)
        w->Color = (w->Color & 0x00FFFFFFu) | (GeneralPen::EnableFarPlane ? 0xFF000000u : 0x80000000u);
    return false;
}

bool ControlSubVis(long long offset, long long widget) {
    BaseWidget* host = BaseWidget::CurrentWidget;
    BaseWidget* sub = AsWidget(widget);
    if (host == nullptr || sub == nullptr) return false;
    if (!CheckMouseOver(host)) {
        sub->Visible = false;
        return false;
    }
    if (static_cast<float>(Widgets::MouseY) >= host->ScreenY + 32) return false;
    const float left = host->ScreenX + static_cast<float>(offset), mx = static_cast<float>(Widgets::MouseX);
    sub->Visible = left < mx && mx < left + 32;
    return false;
}

bool PenInterface::PanelClick() {
    BaseWidget* header = BaseWidget::CurrentWidget;
    if (header == nullptr) return false;
    SliderState* state = AppOpt.GetSliderState(header->Name.GetText(), true);
    state->State = !state->State;
    // The docked panels, the tools panel among them, are rebuilt on the next frame.
    EDockHash++;
    return true;
}
