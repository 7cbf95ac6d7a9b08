// The conditions preview window: the view coloured by the paint conditions, with a header icon
// that switches it between colour and grey scale.
#include "ui/interface/ConditionsPreview.h"
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/NavigationState.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

void PenInterface::CreateConditionsPreview() {
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    const int w = static_cast<int>(vp.width), h = static_cast<int>(vp.height);
    const Rct rect{static_cast<float>(-w / 2), static_cast<float>(h / 2 - 80), 200, 200};
    BaseWidget* window = CreatePopUpWindow("CONDITIONS", "CONDITIONS", rect, true, 64, 1000, 64, 1000, false, true, true);
    ConditionsPreview = window;
    // The scene clear closes the window through this pointer, so it goes with the window.
    BaseWidget::AddImportantWidget(&ConditionsPreview);
    window->Color = AppOptions::InterfaceColor;
    if (auto* frame = dynamic_cast<FrameWidget*>(window)) frame->NoFrameTexture = true;
    window->KillCallback(EV_LBUTTONDOWN);
    window->AddCallback(EV_DRAW, UiCall(&PenInterface::DrawConditionsPreview), true);

    auto* icon = new DrawTexRect;
    icon->SetIcon(GetNaviIcons(), 5, 4, 4);
    icon->X = -2;
    icon->Y = -20;
    icon->Width = icon->Height = 18;
    window->AddSubWidget(icon);
    const unsigned font = AppOptions::HeadersFontColor;
    icon->AddCallback(EV_DRAW, UiCall(&PenInterface::ShowMouseOver, font, font & 0xB0FFFFFFu), true);
    icon->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ToggleCondPreview), true);
}

bool PenInterface::ToggleCondPreview() {
    BW_Preview = !BW_Preview;
    Widgets::lPressed = false;
    return true;
}
