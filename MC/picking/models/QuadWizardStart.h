/// The first step of the quad-remeshing wizard: the freeze paint that marks the areas to get
/// denser quads, with the box that leads on to the guide strokes.
#pragma once

/// The voxel tool's mode before the wizard started.
extern int PrevVsMethod;

/// Activates the voxel tool in its surface-freeze mode (silently), keeps the back-face setting
/// of the surface picks and shows the box "MarkDenseAreas", whose answer goes to `QuadWizard2`.
void QuadWizard1();
