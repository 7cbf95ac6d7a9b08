/// Install functions of the auxiliary paint tools: each registers its tools with the tool framework under
/// their registry names and priorities (the tools themselves do nothing yet).
#pragma once

void InstallCopyPaste();
void InstallResizeTool();
void InstallRectTransformTool();
void InstallStillImageTool();
void InstallPtexSaver();
