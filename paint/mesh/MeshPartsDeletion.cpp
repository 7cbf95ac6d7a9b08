// Deleting one material or sub-object of the mesh with its faces is not available yet: the
// records stay and nothing is renumbered.
#include "paint/mesh/PolyMesh.h"

void PolyMesh::DeleteMtl(int) {}
void PolyMesh::DeleteObj(int) {}
