// The least form of the fill tool's usage by other pens until the fill tool lands: there is no
// fill modificator yet, so the pen engine keeps painting without a global modificator.
#include "paint/tools/FillTool.h"

void FillTool::ProcessFillUsage() {}
