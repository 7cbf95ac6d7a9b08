/// The Ptex maps of the paint mesh: one Ptex face per sub-face grid (patch) of the mesh, holding
/// one channel group of its texels, written to and read from the file at a `comms::cData`'s path.
/// Modes: 0 colour and opacity, 1 specular, 2 displacement along the normal, 3 absolute
/// position, 4 vector displacement.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"

class PolyMesh;
namespace comms {
class cData;
}

/// Writes the file at data's path (the stream is closed first); false, with the failure logged
/// naming it and the old file kept, when it could not be written or the mode is unknown.
bool cMeshPtex_Encode(PolyMesh* mesh, comms::cData* data, int mode);
/// Reads the file at data's path into the mesh's current layer; a file that cannot be read is
/// reported by name and changes nothing.
void cMeshPtex_Decode(PolyMesh* mesh, comms::cData& data, int mode);

/// The smallest k >= 0 with 2^k >= n.
int GetPow2(int n);
/// Edge (smaller vertex, larger vertex) -> (patch, edge 0-3) of every patch edge.
using PtexEdgeHash = uni_hash<bi_DWORD, DWORDS2, 3517, 512>;
/// The first entry stored for the edge (a, b) whose patch is not `patch`; null when none.
bi_DWORD* getadj(PtexEdgeHash& hash, int patch, int a, int b);
/// 1, 2 or 3 when `other` is the face's fourth, second or third neighbour; 0 otherwise (also for
/// the first neighbour, and for face -1 or a face outside the mesh).
int GetAdj(PolyMesh* mesh, int face, int other);
