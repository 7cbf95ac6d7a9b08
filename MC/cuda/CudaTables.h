/// The lookup tables of the device marching cubes, built on the host from the standard tables:
/// edge slots of the cube edges, packed corner pairs, the per-case slot and pair tables and the
/// boundary-edge codes of a cell.
#pragma once

#include "MC/cuda/CudaState.h"

#include <cstdint>

/// Slot of each of the twelve cube edges relative to the cube's low corner: 3 x grid index + axis.
extern const int cuEdgesOffset[12];

/// (table offset << 6) | (corner a << 3) | corner b of cube edge e, corners numbered x + 2y + 4z
/// and the offset being axis x 729 + the grid index of the edge's owner.
std::uint32_t PackedCornerPair(int e);

/// The three standard tables as the device reads them: per case the edge flags, the vertex count,
/// and 16 triangle entries with 255 ending the case.
void BuildStandardTables(std::uint32_t edges[256], std::uint32_t numVerts[256], std::uint32_t tri[256 * 16]);
/// Per case 16 entries: entry 0 the vertex count, entry 1 + k the slot (and packed pair) of vertex k.
void BuildCaseTables(std::uint32_t slots[256 * 16], Uint2 pairs[256 * 16]);
/// Entry axis x 729 + x + 9y + 81z: its own number for an edge on the cell's boundary, else 65535.
void BuildEdgeTable(std::uint32_t table[3 * 729]);
