// The current layer: the layer that painting, the content commands and the layer panel act on.
#include "paint/layers/ActiveLayer.h"

#include "paint/mesh/PolyMesh.h"

void SetActiveLayer(PolyMesh& mesh, int id) { mesh.CurrLayer = id; }
