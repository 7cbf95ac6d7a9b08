// The Symmetry menu: the mirror axis of the pen, the reset of the symmetry plane and its display
// and lock switches. Its line container doubles as the floating symmetry window.
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/FrameWidget.h"

namespace {

void Choice(TextMenu* menu, const char* id, const char* hint, long long type) {
    AddMenuLine(menu, id, hint, UiCall(&PenInterface::SelectSymmetry, type));
}

void Check(TextMenu* menu, const char* id, const char* hint, bool* value) { menu->AddLine(id, hint)->CheckTarget = value; }

} // namespace

void PenInterface::CreateSymmMenu() {
    TextMenu* menu = AddTopMenu("SYMMETRY", "PEN_SYMMETRY_HINT", "SYMMETRYMENU");
    if (menu == nullptr) return;
    SymmMenu = menu->Holder;
    BaseWidget::AddImportantWidget(&SymmMenu);
    Choice(menu, "SYMMETRY_NONE", "PEN_SYMM_NONE", 0);
    Choice(menu, "SYMMETRY_X", "PEN_SYMM_X", 1);
    Choice(menu, "SYMMETRY_Y", "PEN_SYMM_Y", 2);
    Choice(menu, "SYMMETRY_Z", "PEN_SYMM_Z", 3);
    menu->AddSeparator();
    Choice(menu, "SYMMETRY_RESET", "PEN_SYMM_RESET", 4);
    Check(menu, "SHOW_SYMM_PLANE", "SHOW_SYMM_PLANE", &AppOptions::ShowSymmtryPlane);
    Check(menu, "LockSymmetryPlane", "LockSymmetryPlane_PLANE", &AppOptions::LockSymmetry);
}
