/// Install functions of the layer operations and the occlusion tool: each registers its tools with the tool framework under
/// their registry names and priorities.
#pragma once

void InstallLayerOps();
void InstallOcclusionTool();
