/// Install functions of the curve and text tools: each registers its tools with the tool
/// framework under their registry names and priorities; `InstallCurveToolUndoHooks` lets the
/// curve undo record reach the active curve tool's points; `InstallCurveToolServices` lets the
/// spline toolbar import outlines from EPS and SVG files and trace them from pictures, and the
/// voxel tool build slabs from pictures and run the text tool's 3D text.
#pragma once

void InstallCurveTool();
void InstallTextTool();
void InstallCurveToolUndoHooks();
void InstallCurveToolServices();
