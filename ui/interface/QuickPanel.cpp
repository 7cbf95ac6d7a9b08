/*
 * Builds a small hidden panel and fills it with a header and five sliders bound directly to the
 * pen's values. `CreateQuickPanel` must run first, with `PenInterface::Root` already set, because
 * `CreateQuickPanelControls` finds the panel through `PenInterface::QuickPanel`. Rows that belong
 * to a pen channel also get a toggle icon, which reads and switches that channel's enabled state
 * through callbacks.
 */
#include "ui/interface/QuickPanel.h"

#include "ui/interface/InterfaceWidgets.h"

#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"

namespace {

using UI = PenInterface;

struct QuickSlider {
    const char* Caption;
    const char* Hint;
    float* Value;
    float Min, Max;
    float Scale;
    // When not negative, also the index into `GeneralPen::EnableChannel`.
    int Channel;  // -1: no toggle
};

void AddChannelToggle(BaseWidget* panel, int row, float y, int channel) {
    auto* toggle = new DrawTexRect;
    // The icon follows the row, not the channel: rows 2, 3 and 4 take icons 57, 58 and 59.
    toggle->SetIcon(0, row + 55, 0, 0);
    toggle->Color = 0xCCFFFFFF;
    auto* overlay = new DrawTexRect;
    overlay->SetIcon(0, 0, 0, 0);
    overlay->Color = 0x60FFFFFF;
    for (DrawTexRect* icon : {toggle, overlay}) {
        icon->X = 4;
        icon->Y = y;
        icon->Width = icon->Height = 22;
        panel->AddSubWidget(icon);
    }
    // The overlay marks a disabled channel, so it starts hidden when the channel is on.
    // `ControlDisable` receives it as an integer on the toggle's draws, so the two must live
    // equally long.
    overlay->Visible = !GeneralPen::EnableChannel[channel];
    toggle->AddCallback(EV_DRAW, UiCall(&UI::ControlDisable, channel, reinterpret_cast<long long>(overlay)), true);
    toggle->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, -1, 0xC0FFFFFFLL), true);
    toggle->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleChannel, channel), true);
    toggle->AddCallback(EV_RBUTTONUP, UiCall(&UI::ToggleChannel, channel), true);
}

} // namespace

void CreateQuickPanel() {
    // The mask can only remove opacity bits: a top byte of 0xFF becomes 0x40, while 0x80 becomes
    // 0.
    FrameWidget* panel = AddFrame(nullptr, 0, 0, 230, 118, AppOptions::InterfaceColor & 0x40FFFFFF);
    panel->Name.Assign("QuickPanel");
    panel->Visible = false;
    UI::Root->AddSubWidget(panel);
    panel->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(panel, &BaseWidget::HideSubmenu, panel), true);
    UI::QuickPanel = panel;
    BaseWidget::AddImportantWidget(&UI::QuickPanel);
}

void CreateQuickPanelControls() {
    BaseWidget* panel = UI::QuickPanel;
    FrameWidget* header = AddFrame(panel, 0, -16, 230, 16, AppOptions::HeadersColor & 0x60FFFFFF);
    header->TextColor = AppOptions::HeadersFontColor;
    header->FrameStyle = -2;
    header->AllowMotion(panel, true);
    panel->AllowPermanentTopmost(2, -16, false);

    // Read once, while the controls are built: it fixes which value the second slider edits and
    // whether its range starts at 0 or at -1.
    const bool falloff = AppOptions::ShowFalloff;
    const QuickSlider rows[5] = {
        {"PEN_RADIUS", "PEN_RADIUS_HINT", &GeneralPen::PenRadius, 0, 50, GeneralPen::MeasureScale, -1},
        {falloff ? "FALLOFF" : "FOCAL_SHIFT", falloff ? "FALLOFF_HINT" : "FOCAL_SHIFT_HINT",
         falloff ? &GeneralPen::Falloff : &GeneralPen::FocalShift, falloff ? 0.0f : -1.0f, 1, 1, -1},
        {"PEN_DEPTH", "PEN_DEPTH_HINT", &GeneralPen::DeepDegree, 0, 1, 100, 0},
        {"PEN_MASK", "PEN_MASK_HINT", &GeneralPen::ColorOpacity, 0, 2, 100, 1},
        {"PEN_SPEC", "PEN_SPEC_HINT", &GeneralPen::SpecularDegree, 0, 1, 100, 3},
    };
    for (int i = 0; i < 5; ++i) {
        const QuickSlider& row = rows[i];
        // Rows start at 4, 26, 48, 70 and 92, so the last ends at 114 within the panel's 118. A
        // sixth row would need a taller panel.
        const float y = static_cast<float>(4 + 22 * i);
        if (row.Channel >= 0) AddChannelToggle(panel, i, y, row.Channel);
        auto* slider = new SimpleSlider(0xA0FFFFFF, row.Value, row.Min, row.Max);
        slider->Caption.Assign(TextManager::GetText(row.Caption));
        slider->SetHint(row.Hint);
        slider->Scale = row.Scale;
        slider->X = 26;
        slider->Y = y;
        slider->Width = 200;
        slider->Height = 22;
        panel->AddSubWidget(slider);
    }
}
