/// Helpers that mirror the contents of one cell about the volume's voxel-space origin: block
/// samples (index i to E - 1 - i on each mirrored axis), surface vertices (sign of position and
/// normal) and triangle winding. Used by the flip, the mirrored copy and the symmetry command.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/volume/VolumeCell.h"

/// Axis flags of a mirror, bit 0 x, bit 1 y, bit 2 z.
inline int MirrorMask(bool x, bool y, bool z) { return (x ? 1 : 0) | (y ? 2 : 0) | (z ? 4 : 0); }
/// True when the mirror turns the winding of triangles over (an odd number of axes).
inline bool MirrorTurnsFaces(int mask) { return (((mask & 1) + ((mask >> 1) & 1) + ((mask >> 2) & 1)) & 1) != 0; }
/// The cell key mirrored on the axes of the mask: each mirrored coordinate c becomes -c - 1.
inline tri_DWORD MirrorKey(const tri_DWORD& c, int mask) {
    return tri_DWORD{(mask & 1) ? ~c.x : c.x, (mask & 2) ? ~c.y : c.y, (mask & 4) ? ~c.z : c.z};
}
/// Writes the block `src` into `dst` (distinct blocks of 729 samples) mirrored on the mask's axes.
void MirrorBlock(const unsigned short* src, unsigned short* dst, int mask);
/// Mirrors a block in place.
void MirrorBlockInPlace(unsigned short* block, int mask);
/// Negates position and normal components of the mirrored axes.
void MirrorVertices(DynArray<MCVertex, 15>& vertices, int mask);
/// Exchanges the second and third index of every triangle.
void TurnTriangles(DynArray<unsigned short, 15>& indices);
