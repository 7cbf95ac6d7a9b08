// Least forms of what the space menu, the Window menu and the hotkey prompt call whose owners
// have not landed: the circular menu's callbacks, the short palette, the global palette and
// the hotkey prompt's key handler.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

bool PenInterface::DestroyCircle() { return false; }
bool PenInterface::ClickCircle() { return false; }
bool PenInterface::CircleRMB() { return false; }
bool PenInterface::CircleRMBUP() { return false; }
bool PenInterface::SaveShortPal() { return false; }
bool PenInterface::LoadShortPal() { return false; }
bool PenInterface::DefHotkey() { return false; }

void InitGPal() {}
