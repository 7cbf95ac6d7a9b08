// Stand-ins until the double-click selections in UV space land: they take the click and change
// nothing.
#include "retopo/mesh/ClusteredMesh.h"

int ClusteredMesh::OnLMB_DBL(float, float) { return 1; }

int ClusteredMesh::OnMMB_DBL(float, float) { return 1; }
