/// Carrying a displacement from the old vertices of a rebuilt mesh onto its new vertices: the
/// first `old.NValues` vertices go back to their old positions and every vertex made by the
/// subdivision (described by the mesh's `SubdRecords`) follows the blend of its sources.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"

class PolyMesh;

/// Normal and tangential parts of the displacement, linear weights.
void PreservePositions(PolyMesh* mesh, DynArray<comms::cVec3, 15>& old);
/// Tangential part only, squared weights; normals from the corners of `CPMS`.
void PreservePositionsUV(PolyMesh* mesh, DynArray<comms::cVec3, 15>& old);
/// The whole displacement, squared weights.
void PreservePositions2(PolyMesh* mesh, DynArray<comms::cVec3, 15>& old);
