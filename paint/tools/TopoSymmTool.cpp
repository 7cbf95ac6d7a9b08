#include "paint/tools/TopoSymmTool.h"

#include "framework/platform/cLog.h"

void TopoSymmTool::Operate(int side, int, bool oneWay) {
    comms::cLog::Message("Topological symmetry transfer (side %d, %s) is not available yet.", side,
                         oneWay ? "one way" : "flip");
}

void TopoSymmTool::FlipLayer() { Operate(0, 1, false); }
