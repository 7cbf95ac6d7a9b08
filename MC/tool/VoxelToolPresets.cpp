/*
 * Writes and reads the voxel tool's whole option set as one file and passes the pen presets of
 * each mode to the tool registry's hooks. A read goes through two stages, parse and class name
 * first, then a load that is rolled back from a copy if it reports an error.
 */
#include "MC/tool/VoxelToolPresets.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "framework/platform/cLog.h"
#include "ui/tools/ToolHooks.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Every option takes part while the file is written or read, whatever the mode.
struct AllMembers {
    AllMembers() { VoxelSculptToolState::ShowAllMembers = true; }
    // The flag goes to false, not back to its earlier value, so two of these guards must not be
    // nested.
    ~AllMembers() { VoxelSculptToolState::ShowAllMembers = false; }
};

}  // namespace

bool WriteVoxelToolSets(VoxelSculptTool& tool, const char* path) {
    if (path == nullptr) return false;
    // The first run has no presets folder yet.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(BinFile::SystemName(path).ToCharPtr()).parent_path(), ignored);
    AllMembers all;
    return tool.WriteToFile(path);
}

bool ReadVoxelToolSets(VoxelSculptTool& tool, const char* path) {
    std::error_code ignored;
    if (path == nullptr || !std::filesystem::exists(BinFile::SystemName(path).ToCharPtr(), ignored)) return false;
    AllMembers all;
    xmlQuote file;
    // The parse comes first, because the record's name can be compared with the tool's class only
    // after it.
    if (!file.ReadFromFile(path) || std::strcmp(file.GetQuoteName(), tool.GetClassName()) != 0) {
        comms::cLog::Warning("The voxel tool settings \"%s\" are damaged; the current settings stay.", path);
        return false;
    }
    // A value that fails to load half-way must not leave a mixture of old and new options.
    xmlQuote kept;
    // The copy is taken while all members are shown, so a rollback also covers options the current
    // mode hides.
    tool.Save(kept, &tool, nullptr);
    ErrorPager pager(false);
    // Either sign counts as failure: a false answer or any text collected by the pager.
    if (!tool.Load(file, &tool, &pager, nullptr) || pager.GetText().GetText()[0] != 0) {
        tool.Load(kept, &tool, nullptr, nullptr);
        comms::cLog::Warning("The voxel tool settings \"%s\" are damaged; the current settings stay.", path);
        return false;
    }
    return true;
}

std::string VoxelModePresetName(int mode) {
    char name[32];
    // The longest int still fits: 9 characters, 11 for the number and the terminator make 21 of
    // the 32 bytes.
    std::snprintf(name, sizeof name, "VOXTOOL_#%02d", mode);
    return name;
}

void StoreVoxelModePreset(int mode) {
    if (ToolRegistryHooks::StoreToolPreset != nullptr) ToolRegistryHooks::StoreToolPreset(VoxelModePresetName(mode).c_str());
}

void ActivateVoxelModePreset(int mode) {
    if (ToolRegistryHooks::ActivateToolPreset != nullptr)
        ToolRegistryHooks::ActivateToolPreset(VoxelModePresetName(mode).c_str());
}
