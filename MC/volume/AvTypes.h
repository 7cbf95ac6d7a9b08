/// `AvTypes`: the neighbour weight tables of the resolution doubling, one per parity pattern
/// 4 z + 2 y + x of a fine voxel: word 0 the entry count, then entries (dx, dy, dz, weight) of
/// the coarse voxels around it, weight 12 minus the squared fine distance (at most 11).
#pragma once

extern int AvTypes[8][257];

/// Fills the tables once per run; later calls change nothing.
void SetupAvTypes();
