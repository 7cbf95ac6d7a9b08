// Least form of what the hotkey prompt calls whose owner has not landed: its key handler.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"

bool PenInterface::DefHotkey() { return false; }
