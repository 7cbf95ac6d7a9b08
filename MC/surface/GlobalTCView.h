/// `GlobalTCRender`: the per-frame drawing and key handling of the global triangulation view,
/// called from the voxel tool's draw hook. The view itself has not landed: nothing is drawn.
#pragma once

void GlobalTCRender();
