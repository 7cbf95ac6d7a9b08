/// The counts a face-to-corner table implies: the largest face, corner, position and normal
/// index it reaches plus one, as the model writers size their lists.
#pragma once

#include "tools/io/TangentSpace.h"

struct FaceTableCounts {
    int faces = 0, corners = 0, positions = 0, normals = 0;
};

/// All 0 for an empty table. Corners beyond the mesh's corner records are not counted, and no
/// count exceeds the mesh's own array it indexes.
FaceTableCounts CountFaceTable(PolyMesh& mesh, FaceCornerTable& table);
