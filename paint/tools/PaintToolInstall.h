/// Install functions of the paint tools: each registers its tools with the tool framework under
/// their registry names and priorities.
#pragma once

void InstallAirbrushTool();
void InstallChangeColorTool();
void InstallChangeHeightTool();
void InstallCloneTool();
void InstallPictTool();
void InstallCutFace();
void InstallEraserTool();
void InstallFillTool();
void InstallFreezeTool();
void InstallMeasureTool();
void InstallPickTool();
void InstallPlaneTool();
void InstallSmudgeTool();
void InstallStdPenTool();
void InstallTopoSymmTool();
