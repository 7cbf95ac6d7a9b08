// The library palettes beside the interface root: masks, pens, pen options and strips. Each is a
// dockable window whose fill routine builds its content at once and again on every frame.
#include "ui/interface/InterfaceWidgets.h"

#include "ui/widgets/FrameWidget.h"

namespace {

using UI = PenInterface;

BaseWidget* CreateLibraryWindow(const char* name, Rct rect, bool (UI::*fill)(), BaseWidget*& pointer) {
    UI* ui = UI::instance();
    BaseWidget* window = ui->CreatePopUpWindow(name, name, rect, true, 40, 3000, 50, 3000, false, false, true);
    window->Visible = window->Floating;
    window->Color = UI::Color;
    window->PushCurrentWidget();
    (ui->*fill)();
    BaseWidget::PopCurrentWidget();
    window->AddFirstCallback(EV_DRAW, UiCall(fill), true);
    pointer = window;
    BaseWidget::AddImportantWidget(&pointer);
    return window;
}

} // namespace

void PenInterface::CreateMasksMenu(BaseWidget*, int& y) {
    BaseWidget* window =
        CreateLibraryWindow("MASK", Rct{-200, static_cast<float>(y), 200, static_cast<float>(height)},
                      &UI::DrawPenMaskSubmenu, MasksPalette);
    if (auto* frame = dynamic_cast<FrameWidget*>(window)) frame->FrameStyle = -3;
}

void PenInterface::CreateStripMenu(BaseWidget*, int& y) {
    const Rct rect{-220, static_cast<float>(y), 200, 340};
    CreateLibraryWindow("Pen", rect, &UI::DrawPenSubmenu, PensPalette);
    CreateLibraryWindow("PenOpt", rect, &UI::DrawPenOptions, PenOptPalette);
    CreateLibraryWindow("STRIPS", rect, &UI::DrawPenStripSubmenu, StripsPalette);
}
