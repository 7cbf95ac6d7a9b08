// The voxel tool's activation and leaving, and the preset file of its settings.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/surface/VoxelFrame.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "ui/tools/ToolHooks.h"

#include <string>
#include <sys/stat.h>

namespace {

const char* const kPresetFile = "ToolsPresets/VoxelToolSets.xml";

std::string PresetPath() { return GetSafeFolder(kPresetFile); }

} // namespace

void VoxelSculptTool::StoreState() {
    ShowAllMembers = true;
    SHandler.ShowAllMembers = true;
    WriteToFile(PresetPath().c_str());
    ShowAllMembers = false;
    SHandler.ShowAllMembers = false;
}

void VoxelSculptTool::RestoreState() {
    const std::string path = PresetPath();
    struct stat st;
    ShowAllMembers = true;
    // A damaged preset is parsed whole before anything loads, so the options stay as they were.
    if (!SafeReadFromFile(path.c_str()) && stat(path.c_str(), &st) == 0) {
        comms::cCoreHooks::LogMessage("Can't load the tool settings \"%s\": the file is damaged", path.c_str());
    }
    ShowAllMembers = false;
}

void VoxelSculptTool::Activate() {
    RestoreState();
    Activated = true;
    Active = true;
    ++VolumeObject::RenderStamp;
}

void VoxelSculptTool::DeActivate() {
    ++VolumeObject::RenderStamp;
    StoreState();
    FreeGizmos();
    Active = false;
    if (ToolRegistryHooks::DestroyToolParam != nullptr) ToolRegistryHooks::DestroyToolParam();
    if (!HaveVoxels()) OnClear();
}
