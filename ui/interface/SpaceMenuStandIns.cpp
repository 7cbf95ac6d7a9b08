// Least forms of what the space menu and the hotkey prompt call whose owners have not landed:
// the short palette's file commands and the hotkey prompt's key handler.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

bool PenInterface::SaveShortPal() { return false; }
bool PenInterface::LoadShortPal() { return false; }
