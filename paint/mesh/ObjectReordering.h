/// `ReorderObjects`: rebuilds a paint mesh grouped by sub-object, in the order of the
/// sub-objects of a third mesh.
#pragma once

class PolyMesh;

/// Appends to `dst` the vertices, normals, corners and faces of `src` sub-object by sub-object in
/// the order of `order`'s sub-objects (matched by name), then copies `src`'s sub-object and
/// material lists onto `dst`. False, with `dst` partly filled, when a name is missing from `src`
/// or a corner refers to an element that was not carried over.
bool ReorderObjects(PolyMesh* src, PolyMesh* dst, PolyMesh* order);
