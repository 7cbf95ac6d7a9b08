// Least forms of what the space menu, the Window menu and the hotkey prompt call whose owners
// have not landed: the circular menu's callbacks, the short palette, the global palette, the
// UV sets manager, the hotkey prompt's key handler, and the window helpers.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockableHeader.h"
#include "ui/widgets/Widgets.h"

bool PenInterface::DestroyCircle() { return false; }
bool PenInterface::ClickCircle() { return false; }
bool PenInterface::CircleRMB() { return false; }
bool PenInterface::CircleRMBUP() { return false; }
bool PenInterface::ChooseTool(long long) { return false; }
bool PenInterface::SaveShortPal() { return false; }
bool PenInterface::LoadShortPal() { return false; }
bool PenInterface::DefHotkey() { return false; }

void InitGPal() {}
void ShowUVSetsManager() {}

// Shows the window, and its page in its dockable header when it is docked.
void AutoShift(BaseWidget* window) {
    window->Visible = true;
    auto* header = dynamic_cast<DockableHeader*>(window->GetParentWidget());
    if (header == nullptr) return;
    header->ActiveTab.Assign(window->Name.GetText());
    header->Visible = true;
}

void AutoShift3(BaseWidget* window) {
    window->Visible = true;
    BaseWidget* parent = window->GetParentWidget();
    window->X = float(Widgets::MouseX) - (parent ? parent->ScreenX : 0);
    window->Y = float(Widgets::MouseY) - (parent ? parent->ScreenY : 0);
}

void AutoShift2(BaseWidget* window) {
    if (Widgets::ClockMs() - Widgets::LastLMBTime < 200) AutoShift(window);
    else AutoShift3(window);
}
