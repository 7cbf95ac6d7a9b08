/// Choosing the current layer of a paint mesh; installed as the paint mesh's `SetActiveLayer`
/// hook, so the layers below reach it.
#pragma once

class PolyMesh;

/// Makes the layer with identifier `id` the mesh's current layer.
void SetActiveLayer(PolyMesh& mesh, int id);
