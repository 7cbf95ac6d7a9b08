// The least forms of the panels and handlers that later work builds in their place: the
// builders add nothing yet.
#include "ui/interface/InterfaceWidgets.h"

void PenInterface::CreateMtlOpacityControl() {}
bool PenInterface::CreateMtlList() { return false; }
bool PenInterface::OnDropRef() { return false; }
bool PenInterface::CreatePatternMenu(long long, long long, long long) { return false; }
bool PenInterface::CreateResizablePatternMenu(long long, long long) { return false; }
