// The least forms of the panels and handlers that later work builds in their place: the
// builders add nothing yet.
#include "ui/interface/InterfaceWidgets.h"

bool PenInterface::OnDropRef() { return false; }
