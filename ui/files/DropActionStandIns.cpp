// Least form of the drop action that turns a picture into a material pen, until the drop
// handlers land: the drop menu offers it and choosing it does nothing.
#include "ui/interface/PenInterface.h"

bool PenInterface::OnDropMtl(long long) { return false; }
