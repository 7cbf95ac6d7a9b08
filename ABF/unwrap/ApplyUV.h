/// Carrying the retopology mesh's UV layout into the scene paint mesh (`ClusteredMesh::ApplyUVSet`
/// asks first, then calls `ApplyUVLayout`), and the clean-up of the paint mesh's subdivision weights.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "paint/mesh/MeshRecords.h"

class ClusteredMesh;

/// Keeps, in order, only the weights of `PMS` strictly between 0.001 and 0.999 whose (derived,
/// source) pair was not kept before.
void TestSubW();
/// Empties `dst` and fills it with `src` in position vertices of `PMS`, the first entry of each
/// (derived, source) pair only; entries naming corners beyond the mesh's corners are left out.
void ConvertUV_w_to_Pos(DynArray<SubdRecord, 15>& src, DynArray<SubdRecord, 15>& dst);
/// The change behind `ApplyUVSet`, without its questions and without touching the undo history:
/// new corners, corner tables, parent list and weights for `PMS`, the paint carried over. A paint
/// face that the retopology mesh cannot give UVs to keeps its own. True when `PMS` was changed.
bool ApplyUVLayout(ClusteredMesh& retopo, bool fromTool, bool useAlternateUV, bool matchByPosition);
