/// The volume's own surface pick pool as other subsystems reach it: made on first use, its
/// cell table written into and read from the volume undo record.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/volume/VolumeObject.h"

/// The volume's pool, made when missing; null when memory is out.
PickedPool* GetPickPool(VolumeObject& v);
/// Appends (x, y, z, value) for every cell of the pool's touched-cell set.
void GetPickTable(VolumeObject& v, DynArray<int, 15>& entries);
/// Rebuilds the pool from such entries: every vertex of each listed cell that exists with a
/// surface, the freeze weight read from the normal's length, and the cell's triangles.
void SetPickTable(VolumeObject& v, const DynArray<int, 15>& entries);
