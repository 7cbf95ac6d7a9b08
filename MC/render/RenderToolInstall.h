/// Install functions of the render tool and the saver of the voxel curves: each registers its tools with the tool framework under
/// their registry names and priorities (the tools themselves do nothing yet).
#pragma once

void InstallRenderTool();
void InstallCurvSaver();
