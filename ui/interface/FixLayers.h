/// Repair of a paint mesh's layer stack after it was loaded or changed from outside: every
/// layer gets an identifier of its own, and the records that name a renumbered layer follow it.
#pragma once

class PolyMesh;

/// Walks the stack from the base up. A layer with a negative identifier, or with one met
/// already lower in the stack, gets the largest identifier of the stack (at least 0) plus 1, and
/// so do the faces' layer records and the texel stores' layer blocks bound to that layer record,
/// so no layer loses its paint. When an identifier was given, the identifier table is rebuilt
/// with -1 for identifiers naming no layer. A null mesh does nothing.
void FixLayers(PolyMesh* mesh);
