/// `MergeCurrRawMesh`: the merge mode's raw mesh placed by `LastDrawTM` into a volume, as the
/// options ask: into an instance layer of its own, as a shell, or as solid voxels.
#pragma once

class VolumeObject;

/// `kind` 0 adds, 1 subtracts, 2 intersects (a shell takes any non-zero as subtract). The
/// instance merge also releases the left button, so one click makes one instance.
void MergeCurrRawMesh(VolumeObject& v, int kind);
