// Least forms of the library palettes' fill routines until the pen, mask and strip libraries
// land: the palettes stay empty.
#include "ui/interface/PenInterface.h"

bool PenInterface::DrawPenSubmenu() { return false; }
bool PenInterface::DrawPenOptions() { return false; }
bool PenInterface::DrawPenMaskSubmenu() { return false; }
bool PenInterface::DrawPenStripSubmenu() { return false; }
