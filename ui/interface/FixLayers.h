/// Repair of a paint mesh's layer stack after it was loaded or changed from outside: every
/// layer gets an identifier of its own, and the records that name a renumbered layer follow it.
#pragma once

class PolyMesh;

/// Walks the stack from the base up. A layer with a negative identifier gets the largest
/// identifier of the stack (at least 0) plus 1, and so do the faces' layer records and the texel
/// stores' layer blocks bound to it. A layer whose identifier was met already is deleted without
/// undo (through `PolyMesh::DeleteLayer`, which takes the first layer of that identifier and its
/// paint), and the walk starts again at position 1. When an identifier was given, the
/// identifier table is rebuilt with -1 for identifiers naming no layer. A null mesh does nothing.
void FixLayers(PolyMesh* mesh);
