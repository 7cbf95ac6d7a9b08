// Moving a generated window into a dock place.
#include "ui/interface/InterfaceWidgets.h"

#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DockableHeader.h"

#include <cstring>

// All checks come before the first change, so an unknown dock id or a window without a parent
// leaves the widget tree untouched.
void PenInterface::SubstWindow(BaseWidget* window, const char* dockId, bool activate) {
    auto* root = dynamic_cast<DockSpace*>(RootDock);
    if (window == nullptr || root == nullptr || dockId == nullptr) return;
    DockableHeader* area = root->FindInDockByID(dockId);
    if (area == nullptr || window->GetParentWidget() == nullptr) return;
    window->RemoveFromParent();
    // The window is detached first, so this clearing by name cannot hit it when it already stood
    // in this area.
    for (int i = 0; i < area->SubWidgets.NValues; ++i) {
        BaseWidget* w = area->SubWidgets[i];
        if (w != nullptr && std::strcmp(w->Name.GetText(), window->Name.GetText()) == 0) w->Destroy();
    }
    window->Visible = true;
    window->SetParent(area);
    area->AddSubWidget(window);
    // The active tab is remembered by name, not by pointer.
    if (activate) area->ActiveTab.Assign(window->Name.GetText());
    area->_draw();
    area->SetPositions();
}
