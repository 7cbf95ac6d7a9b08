// The least form of the parameter variation that the Windows menu's "Sliders" lines start: a
// press does nothing yet.
#include "ui/interface/PenInterface.h"

bool PenInterface::VarParam(long long, long long) { return true; }
