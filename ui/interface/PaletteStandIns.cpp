// The least form of the palette window's content until the palette lands: it draws nothing.
#include "ui/interface/PenInterface.h"

bool PenInterface::SetupPalette() { return false; }
