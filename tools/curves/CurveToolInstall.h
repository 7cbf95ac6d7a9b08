/// Install functions of the curve and text tools: each registers its tools with the tool framework under
/// their registry names and priorities (the tools themselves do nothing yet).
#pragma once

void InstallCurveTool();
void InstallTextTool();
