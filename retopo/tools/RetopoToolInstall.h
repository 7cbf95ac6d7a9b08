/// Install functions of the retopology, UV mapping and baking tools: each registers its tools with the tool framework under
/// their registry names and priorities (the tools themselves do nothing yet).
#pragma once

void InstallUV_map_Tool();
void InstallRetopoTool();
void InstallBakeTextureTool();
