/// The voxel room's render helpers as the voxel tool reaches them (the tool is built below them).
#pragma once

void InstallRenderRoomHooks();
