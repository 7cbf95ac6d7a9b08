// The materials and sub-objects windows: rebuilt as class editors of the paint mesh's lists
// whenever a list changed, in the same place and, when docked, in the same dock page.
#include "ui/interface/InterfaceWidgets.h"

#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"

namespace {

// Saves the options with the dock layout, then remakes `pointer`'s window over `list`.
void RebuildListWindow(BaseWidget*& pointer, BaseClass* list, const char* name) {
    AppOpt.Write(true);
    BaseWidget* window = pointer;
    if (window == nullptr) return;
    const Rct rect{window->ScreenX, window->ScreenY, window->Width, window->Height};
    if (window->CheckIfInDock()) window->DestroySubWidgets();
    else window->Destroy();
    pointer = PenInterface::instance()->CreateClassEditorWindow(list, name, name, rect, true, 80, 640, 80, 2500, false,
                                                                false, 0, 0);
    BaseWidget::AddImportantWidget(&pointer);
}

} // namespace

void PenInterface::OnChangeMtlList() { RebuildListWindow(Materials, &PMS.Materials, "MATERIALS"); }

void PenInterface::OnChangeObjList() { RebuildListWindow(SubObjects, &PMS.SubObjects, "SUBOBJECTS"); }
