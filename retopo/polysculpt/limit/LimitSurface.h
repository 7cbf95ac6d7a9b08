/// The subdivision limit surface of a paint mesh: its normals and the vertex positions on it,
/// called by the model import once the imported mesh is built, and the numerical tool that
/// derives limit stencils by repeated subdivision.
#pragma once

#include "framework/core/cVec3.h"

class PolyMesh;
struct heEdge2;

/// Recomputes the vertex normals of `mesh`, then replaces those it can by the normals of the
/// limit surface. No result; a mesh without normal slots only gets its normals recomputed.
void CalcLimitNormals(PolyMesh* mesh);

/// Moves the vertices of all-quad regions of `mesh` to their limit positions; boundary and
/// single crease lines take the curve rule along them; crease corners, vertices next to
/// non-quads and valences above 31 stay. No result.
void PerformLimitSubdivision(PolyMesh* mesh);

/// A tangent of the limit surface at the origin vertex of `h`, from the masks of its ring.
comms::cVec3 CalcTangentDir(heEdge2* h);

/// The limit weights of a vertex of the given valence with K = -1, found by five subdivision
/// levels of a double cone: (diagonal, edge, centre) in x, y, z. Writes the cone to
/// "Temp/mesh0.obj" in the user folder.
comms::cVec3 CreateLimitWeights(int valence);

/// The developer's test hooks of subdivision and solving, kept empty: they do nothing.
void TestSubdW();
void TestSolveEq();
