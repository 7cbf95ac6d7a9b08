/// The voxel tool's preset files: every option in "ToolsPresets/VoxelToolSets.xml", and the pen
/// settings kept per mode as the tool presets "VOXTOOL_#%02d".
#pragma once

#include <string>

class VoxelSculptTool;

/// The tool's option file, relative to the user folder.
constexpr const char* kVoxelToolSetsFile = "ToolsPresets/VoxelToolSets.xml";

/// Writes every option, whatever the mode, to `path`; false when it cannot be written (the old
/// file then stays).
bool WriteVoxelToolSets(VoxelSculptTool& tool, const char* path = kVoxelToolSetsFile);
/// Reads the options from `path`. A missing file leaves the options as they are and answers
/// false; a damaged one (no parse, another class's record, a value that does not load) is
/// reported by name, leaves every option as it was and answers false.
bool ReadVoxelToolSets(VoxelSculptTool& tool, const char* path = kVoxelToolSetsFile);

/// "VOXTOOL_#" and the mode in two digits or more ("VOXTOOL_#03").
std::string VoxelModePresetName(int mode);
/// Keeps the pen settings as the preset of `mode`, and makes the preset of `mode` the pen's.
void StoreVoxelModePreset(int mode);
void ActivateVoxelModePreset(int mode);
