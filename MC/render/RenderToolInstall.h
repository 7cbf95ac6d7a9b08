/// Install function of the render tool: registers `m_RenderTool` with the tool framework as
/// "RenderTool".
#pragma once

void InstallRenderTool();
