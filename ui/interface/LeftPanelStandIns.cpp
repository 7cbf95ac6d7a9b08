// Least forms of the callbacks the left panel binds whose owners have not landed: the
// stroke-mode choice.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

bool PenInterface::AssignPenType() { return false; }
