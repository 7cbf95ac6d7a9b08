/// The automatic unwrap of a whole paint mesh (seams, unwrap, packing) into one new UV set.
#pragma once

class PolyMesh;

/// Gives `mesh` one new UV set with automatic UVs for a texture whose height divided by its
/// width is `aspect`; `smooth` smooths the surface copy whose face directions are used.
void PerformFullUnwrap(PolyMesh* mesh, bool smooth, float aspect);
