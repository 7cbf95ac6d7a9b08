/*
 * Registers the auxiliary paint tools' static objects with BasicTool under fixed string names,
 * pairs some paint callbacks with their PL counterparts, and fills the hooks other subsystems
 * call.
 */
#include "paint/aux/AuxToolInstall.h"

#include "paint/aux/CopyPaste.h"
#include "paint/aux/LocalResTool.h"
#include "paint/aux/PtexSaver.h"
#include "paint/aux/RectTransformTool.h"
#include "paint/aux/ResizeTool.h"
#include "paint/aux/StillImageTool.h"
#include "paint/aux/WrapTool.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/PaintUndoState.h"

void InstallCopyPaste() {
    RegisterPLFN(CopyPaste::ModifyCopy, CopyPaste::ModifyCopyPL);
    BasicTool::InstallTool(&m_CopyPaste, "CopyPaste");
}

// Installs two tools, WrapTool first and then ResizeTool, despite the single name.
void InstallResizeTool() {
    BasicTool::InstallTool(&m_WrapTool, "WrapTool");
    BasicTool::InstallTool(&m_ResizeTool, "ResizeTool");
}

void InstallRectTransformTool() {
    // Painting and erasing use separate callbacks, so each is registered with its own PL
    // counterpart.
    RegisterPLFN(RectTransformTool::ModifyPoint, RectTransformTool::ModifyPointPL);
    RegisterPLFN(RectTransformTool::ModifyPointErase, RectTransformTool::ModifyPointErasePL);
    BasicTool::InstallTool(&m_RectTransformTool, "RectTransformTool");
}

void InstallPtexSaver() {
    BasicTool::InstallTool(&m_PtexSaver, "PTEX_SAVER");
    BasicTool::InstallTool(&m_LocalResTool, "PTEX_RES");
}

void InstallPaintAuxHooks() {
    // Hands out the address of LocalResTool's own selection, not a copy, so callers see its
    // current contents.
    ToolUndoHooks::SelFaces = [] { return &LocalResTool::SelFaces; };
    InstallStillImageHooks();
}
