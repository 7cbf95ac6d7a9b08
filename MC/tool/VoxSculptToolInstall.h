/// Install functions of the voxel sculpt tool: `InstallVoxSculptTool` registers the tool as
/// "VOX_SCULPT_TOOL" and then the curve saver "CURV_SAVER"; `InstallVoxSculptToolHooks` hands
/// the tool's mode, gizmo centre, merge count, active volumes, settings and the tool state of a
/// volume undo record to the layer tree, the volume undo and the surface update.
#pragma once

void InstallVoxSculptTool();
/// Run once at start-up, before any volume is loaded or undone.
void InstallVoxSculptToolHooks();
/// The voxel tool's answers to the volume pick and the frame (called by `InstallVoxSculptToolHooks`).
void InstallVoxelToolPickHooks();
