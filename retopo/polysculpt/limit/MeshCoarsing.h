/// The coarsening of a polygon mesh to the control mesh of its limit surface: control positions
/// whose limit stencils give back the given positions. Used by the exports that ask for a
/// coarse mesh.
#pragma once

namespace comms {
class cMeshConatainer;
class cVec3;
}
class PolyMesh;
class SparseMartixD;

/// Replaces the container's positions by the control positions; polygons and everything else
/// stay. When the solve fails (the solver prints why) the positions are kept.
void PerformCoarsing(comms::cMeshConatainer& mesh);

/// The same for the paint mesh's vertices, in single precision: `targets` (one position per
/// vertex) are replaced by the control positions; the mesh is not changed, the third argument
/// is not used. Failing, the targets are kept.
void PerformCoarsing(PolyMesh* mesh, comms::cVec3* targets, int);

/// The container form's system: one equation per position (its limit stencil equals the
/// position), three right-hand-side columns x, y, z.
void BuildCoarsingSystem(comms::cMeshConatainer& mesh, SparseMartixD& system);
