// Installation of the polygon sculpt tool and of the sculpt pool's services to the undo records.
#include "retopo/polysculpt/SculptToolInstall.h"
#include "retopo/polysculpt/SculptTool.h"

#include "ui/tools/PaintUndoState.h"

void InstallSculptTool() { BasicTool::InstallTool(&m_SculptTool, "SculptTool"); }

void InstallSculptToolHooks() {
    ToolUndoHooks::VertexSelection = [](int v) -> float* {
        SculptPool& pool = SculptTool::scp;
        return v >= 0 && v < pool.SelDegree.NValues ? &pool.SelDegree[v] : nullptr;
    };
    ToolUndoHooks::CreateSelLists = [] { SculptTool::scp.CreateSelLists(); };
}
