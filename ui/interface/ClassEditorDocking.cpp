// Keeping generated class editors in shape: the docked tool editor follows its tool, its mode and
// its holder's size, and a window moves into a dock place.
#include "ui/interface/InterfaceWidgets.h"

#include "ui/options/OneHotKey.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/MemberPanel.h"

#include <cstring>

bool PenInterface::ControlDockableClassEditor(long long object, long long key) {
    BaseWidget* editor = BaseWidget::CurrentWidget;
    auto* o = reinterpret_cast<BaseClass*>(object);
    if (editor == nullptr || o == nullptr) return false;
    // Another tool or mode owns the panel now; the widget system frees the editor later.
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool == nullptr || reinterpret_cast<long long>(tool) + tool->GetActiveEnumMode() != key) editor->Destroy();
    BaseWidget* parent = editor->GetParentWidget();
    if (parent == nullptr) return false;
    if (parent->Width == editor->Width + 3 && parent->Height == editor->Height + 6) return false;
    editor->DestroySubWidgets();
    editor->ClipChildren = true;
    editor->X = editor->Y = 3;
    editor->Width = parent->Width - 3;
    editor->Height = parent->Height - 6;
    // Room for the scroll bar at the right.
    WidgetPaint::Rect area{1, 0, parent->Width - 3 - 17, parent->Height - 6};
    CreateControlWithBaseClass(editor, area, nullptr, nullptr, o, o, nullptr);
    editor->AssignScroller(o->GetClassName());
    RefreshHotkeysAssignment(editor);
    return false;
}

void PenInterface::SubstWindow(BaseWidget* window, const char* dockId, bool activate) {
    auto* root = dynamic_cast<DockSpace*>(RootDock);
    if (window == nullptr || root == nullptr || dockId == nullptr) return;
    DockableHeader* area = root->FindInDockByID(dockId);
    if (area == nullptr || window->GetParentWidget() == nullptr) return;
    window->RemoveFromParent();
    for (int i = 0; i < area->SubWidgets.NValues; ++i) {
        BaseWidget* w = area->SubWidgets[i];
        if (w != nullptr && std::strcmp(w->Name.GetText(), window->Name.GetText()) == 0) w->Destroy();
    }
    window->Visible = true;
    window->SetParent(area);
    area->AddSubWidget(window);
    if (activate) area->ActiveTab.Assign(window->Name.GetText());
    area->_draw();
    area->SetPositions();
}
