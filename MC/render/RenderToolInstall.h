/// Install function of the render tool: registers it with the tool framework under its registry
/// name and priority (the tool itself does nothing yet).
#pragma once

void InstallRenderTool();
