/// Whether a right-button drag may change the brush radius in the voxel tool: the answer of the
/// tool's `AllowRadisRMBControl`.
#pragma once

/// The active extension's answer; false over a spline of the curves and text modes; with the
/// background surface in use or edited, a free base-point handle or an empty pick decides;
/// otherwise true off the surface, and on it true unless the stroke draws on a plane and the
/// right button does something else (`WhatToDoWithRMB` not 4).
bool VoxelToolAllowRadisRMBControl();
