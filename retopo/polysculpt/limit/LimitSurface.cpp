// Until the limit-surface stencils land, the normals are the mesh's own averaged vertex normals
// and the vertices stay where the subdivision put them.
#include "retopo/polysculpt/limit/LimitSurface.h"

#include "paint/mesh/PolyMesh.h"

void CalcLimitNormals(PolyMesh* mesh) {
    if (mesh != nullptr) mesh->CalcNormals();
}

void PerformLimitSubdivision(PolyMesh*) {}
