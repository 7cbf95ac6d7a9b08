/// The voxel tool's member-group mask: which registered options take part in the panel and the
/// preset file for a mode and the current settings.
#pragma once

/// The mask of `mode` with the current options; every bit while `showAll` is set.
unsigned VoxelToolClassMask(int mode, bool showAll);
