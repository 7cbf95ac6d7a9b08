/// `InstallStrokeStepHooks`: wires the voxel tool's stroke operations, gizmo post-step, wrap
/// preview and wrap and axial copy lists into the frame step and the layer-tree walk.
#pragma once

/// Called once from the voxel tool's hook installation.
void InstallStrokeStepHooks();
