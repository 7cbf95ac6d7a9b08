/*
 * Hands the global render tool to the tool framework at start-up.
 */
#include "MC/render/RenderToolInstall.h"

#include "MC/render/RenderTool.h"

void InstallRenderTool() { BasicTool::InstallTool(&m_RenderTool, "RenderTool"); }
