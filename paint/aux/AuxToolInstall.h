/// Install functions of the auxiliary paint tools: each registers its tools with the tool framework under
/// their registry names and priorities.
#pragma once

void InstallCopyPaste();
void InstallResizeTool();
void InstallRectTransformTool();
void InstallStillImageTool();
void InstallPtexSaver();
/// Sets the hooks through which lower subsystems reach the auxiliary paint tools (at start-up).
void InstallPaintAuxHooks();
