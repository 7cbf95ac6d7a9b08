// The surface position as it was before the stroke in progress.
#include "paint/mesh/PolyMesh.h"

comms::cVec3 PolyMesh::GetInterpBackupPointPos(int face, float s, float t) {
    // The stroke history does not keep the grid positions of a stroke's start yet: the current
    // positions stand for them.
    return GetInterpPointPos(face, s, t);
}
