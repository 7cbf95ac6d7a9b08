// The least forms of the models palette's fill routine and of the move of a window into a dock
// place until those land: the palette shows nothing and the window stays where it is.
#include "ui/interface/PenInterface.h"

bool PenInterface::DrawModelsSubmenu(long long) { return false; }

void PenInterface::SubstWindow(BaseWidget*, const char*, bool) {}
