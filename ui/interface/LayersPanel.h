/// The pieces of the layers panel: the two content hashes its per-frame update compares, and the
/// builders of the "Layers" window's controls, rows and toolbar.
#pragma once

class BaseWidget;
class OneLayerInfo;
class PolyMesh;

/// The hash of what "Blending" shows: the current layer's address, the names' lengths and the
/// ids in stack order, and the sizes of both windows (each when it exists).
long long LayersOptionsHash(PolyMesh& mesh, const OneLayerInfo* current, const BaseWidget* blending,
                            const BaseWidget* layers);
/// The hash of the layer list: the layer count, the ids in stack order and the size of "Layers"
/// when it exists.
int LayersListHash(PolyMesh& mesh, const BaseWidget* layers);

/// The two opacity sliders (only when `width` > 200) and the two blend choosers at the top of
/// "Layers"; returns the choosers' left offset c (0 without sliders).
int AddLayerBlendControls(BaseWidget* window, int width);
/// The row of layer `index` of the mesh's stack at list row `row`, with its name label and, for
/// a layer above the base one or with per-texel painting, its menu, eye icon and rename.
void AddLayerRow(BaseWidget* list, PolyMesh& mesh, int index, int row, int width, bool perTexel);
/// The toolbar at the foot of "Layers", `height` high.
void AddLayersToolbar(BaseWidget* window, int width, int height);
