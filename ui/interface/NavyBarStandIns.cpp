// The least form of the navigation drags until the navigation controls land: a press on a
// navigation button starts nothing yet.
#include "ui/interface/PenInterface.h"

bool PenInterface::OnNavyClick(long long, long long) { return true; }
