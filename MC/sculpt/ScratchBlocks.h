/// The double-buffered edit steps shared by the sculpt operations: a per-cell body writes its
/// cell's new densities into the cell's scratch block (`VolumeCell::TempVox`) and records the
/// side and release flags; afterwards, on the calling thread, the scratch blocks replace the
/// blocks, uniform blocks are released and changed cells are marked for surface extraction.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "framework/core/cVec3.h"

class VolumeObject;
struct VolumeCell;

/// Set by the post pass of an intersect edit on every cell the edit reached.
constexpr unsigned char kReachedByIntersect = 0x80;

/// Compacts the densities of the cell's scratch block through a temporary cell record and
/// copies the side flags and the release mark into the cell; sets the changed flag when asked.
/// The cell's uniform value is not touched: other bodies of the same pass may read it.
void CompactScratch(VolumeCell& cell, bool changed);

/// For every listed cell that exists: a scratch block replaces the block (the uniform value
/// becomes its first density); a block marked uniform is released; with `reached` the cell
/// gets `kReachedByIntersect`; a changed cell is marked dirty.
void InstallScratchBlocks(VolumeObject& volume, const DynArray<tri_DWORD, 15>& cells, bool reached);

/// Fetches every cell of the axis-aligned cell range of the ball (centre, radius), creating it
/// and taking its backup, gives it a zero-filled scratch block, runs `body` over them in
/// parallel and installs the results.
void DoubleBufferedPass(VolumeObject& volume, const comms::cVec3& centre, float radius,
                        VolumeCell* (VolumeObject::*body)(int, int, int));
