/// The upkeep steps of the voxel tool's frame, each one step of `VoxelSculptTool::Process`: a
/// mode that the current volume's surface state allows, a visible current volume, and the files
/// chosen in the tool's browsers and the pen's folders.
#pragma once

class VoxelSculptTool;

/// While the current volume is in surface mode, a mode that cannot edit the surface is left for
/// `SurfPrevTool` (`SCULPT_DRAW` when that cannot either) and remembered in `VoxPrevTool`.
void KeepSurfaceCapableMode();
/// A hidden current volume gives way, between strokes, to the nearest visible volume after it in
/// render order, else to the nearest one before it; with none visible it stays.
void KeepVisibleCurrentVolume();
/// A mesh chosen for the curves (the tool's curve-mesh browser, the pen's spline folder) goes to
/// the mode's curve set and the spline-stroke set after one volume undo record; a model chosen in
/// the object browser or the pen's object folder is opened for merging. Folder choices are
/// cleared.
void TakeChosenFiles(VoxelSculptTool& tool, int mode);
