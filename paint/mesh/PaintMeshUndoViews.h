/// The views of the scene mesh's faces, vertices and corners that the paint-side undo records
/// read and write (each filled afresh per call, valid until the mesh's arrays change).
#pragma once

#include "ui/tools/PaintUndoState.h"

#include <vector>

/// Null for an index outside the scene mesh.
UndoFaceState* SceneFaceView(int face);
UndoVertexState* SceneVertexView(int vertex);
UndoCornerState* SceneCornerView(int corner);
/// The face's ring entries in table order (the closing repeat included).
std::vector<int> SceneFaceCorners(int face);
/// Gives a face of the scene mesh a w x h point grid and `layers` layer grids (the old paint
/// freed) and returns its view; null for a face out of range, a size a face cannot hold, or when
/// memory is out (the face then keeps no grid).
UndoFaceState* ResizeSceneFace(int face, int width, int height, int layers);
