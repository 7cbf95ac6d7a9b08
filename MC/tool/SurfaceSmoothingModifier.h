/// `SmoothSurfaceUnderPen`: what Shift does to a surface in the voxel tool's frame step, installed
/// as the frame step's surface smoothing at start-up.
#pragma once

struct VoxelStrokeContext;

/// With a flat round pen (depth 0, the first radial shape): the transpose mode (16) smooths the
/// selection weights around the pick point, the freeze mode (51) the freeze weights, every other
/// mode flattens the current volume's surface towards its local plane. The caller puts the pen
/// values back. Nothing without a current volume.
void SmoothSurfaceUnderPen(int mode, const VoxelStrokeContext& context);
