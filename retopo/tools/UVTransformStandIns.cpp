// Stand-in until the relaxing of the UV pen's temporary selection lands: it moves nothing.
#include "retopo/mesh/ClusteredMesh.h"

void ClusteredMesh::SmoothTempSelVerts(float) {}
