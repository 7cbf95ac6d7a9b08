// The per-face normal computation of the surface points is not available yet: the points keep
// the normals they were given.
#include "paint/mesh/PolyMesh.h"

void PolyMesh::CreateFaceNormals(int, bool) {}
