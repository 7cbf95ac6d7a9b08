/// Installs the pen's entries in the hooks of the lower subsystems: the layer colour and the
/// first frame's palette, the frame step's stroke queries, pen cursor, material overlay and stroke colour, the colour
/// estimator's HSV conversions and texture reads, the pattern placements of the frame step, the measuring scale of the members and of the voxel export, the
/// pen state of the key tests, the stroke trajectory that the symmetric voxel operations mirror,
/// and the pen libraries' object folder, settings save and material previews.
#pragma once

void InstallBrushHooks();
