// Mirror flip of a whole volume. Stand-in until the symmetry and copy operations land: it
// records the flip as the real one does and moves no voxel yet.
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"

void VolumeObject::Flip(bool x, bool y, bool z) { VoxFlipUndo::Drop(x, y, z); }
