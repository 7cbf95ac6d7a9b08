// The dockable models and splines panels of the voxel tool: a library window that refreshes its
// list every frame and joins the dock place of the pens palette.
#include "ui/interface/InterfaceWidgets.h"

BaseWidget* PenInterface::CreateDockableModelsPanel(int kind, bool activate) {
    const int k = kind == 1 ? 1 : 0;
    const char* name = k == 0 ? "Models" : "Splines";
    const Rct rect{-200, 200, 200, 300};
    BaseWidget* window = CreatePopUpWindow(name, name, rect, true, 40, 3000, 50, 3000, false, false, true);
    window->Visible = true;
    window->X = rect.x;
    window->Y = rect.y;
    window->Width = rect.width;
    window->Height = rect.height;
    window->Floating = false;
    window->Color = Color;
    if (auto* frame = dynamic_cast<FrameWidget*>(window)) frame->FrameStyle = -3;
    window->PushCurrentWidget();
    PrevModHash[k] = -1;
    SubstWindow(window, "Pen", activate);
    window->Visible = true;
    DrawModelsSubmenu(k);
    window->Visible = true;
    BaseWidget::PopCurrentWidget();
    window->AddFirstCallback(EV_DRAW, UiCall(&PenInterface::DrawModelsSubmenu, k), true);
    return window;
}
