/// Staging of cells into the host buffer shared with the device kernels: 1480-byte records
/// (coordinates, status, uniform density, 729 samples), up to 4096 of them in `cuHostRawCells`.
/// The buffer is allocated by the device initialisation; while it is null nothing is staged.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/volume/VolumeCell.h"

class VolumeObject;

constexpr int kHostCellCapacity = 4096;
/// Largest coordinate difference along an axis inside one batch (31 cells).
constexpr int kHostBatchSpan = 30;

/// Status bits of a host record.
enum HostCellStatus : unsigned short { HCS_OUTSIDE = 1, HCS_INSIDE = 2, HCS_UNIFORM = 4 };

struct HostCellRecord {
    int x, y, z;
    unsigned short Status;
    unsigned short Uniform;
    unsigned short Samples[kCellSamples];
    unsigned char Reserved[6];
};
static_assert(sizeof(HostCellRecord) == 1480, "host records are shared with the device code");

extern HostCellRecord* cuHostRawCells;

/// Stages the next batch of the list, from `start` on: the cells that qualify by `mode` (bit 0
/// surface cells, bit 1 cells with a block, bit 2 uniform cells; bit 7 only cells that need
/// extraction), at most 4096 and at most 31 cells along each axis. `start` moves past what was
/// examined and becomes -1 once the whole list has been. Returns the number of records.
int CreateFromCells(VolumeObject* v, DynArray<tri_DWORD, 15>& cells, int& start, int mode);
/// Writes the first `count` records back into the volume's existing cells.
void ApplyHostCells(VolumeObject* v, int count);
/// Replaces the samples of records first .. first + count - 1 by their cells' pre-edit samples.
void ReplaceWithBackupCells(VolumeObject* v, int first, int count);
