/// Install functions of the retopology, UV mapping and baking tools, and the hooks through which
/// lower subsystems reach the UV and retopology tools.
#pragma once

void InstallUV_map_Tool();
void InstallRetopoTool();
void InstallBakeTextureTool();
/// Sets the hooks the retopology mesh and the other lower subsystems call into the tools with.
void InstallUVToolHooks();
