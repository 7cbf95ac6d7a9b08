/// Install functions of the layer operations and the occlusion tool: each registers its tools with the tool framework under
/// their registry names and priorities (the layer operations not built yet only keep their place).
#pragma once

void InstallLayerOps();
void InstallOcclusionTool();
