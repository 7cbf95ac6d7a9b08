/// The subdivision limit surface of a paint mesh: its normals and the vertex positions on it,
/// called by the model import once the imported mesh is built.
#pragma once

class PolyMesh;

/// Recomputes the vertex normals of `mesh`; the limit-surface normals replace them where they
/// can be computed. No result; a mesh without faces keeps its normals.
void CalcLimitNormals(PolyMesh* mesh);

/// Moves the vertices of all-quad regions of `mesh` onto the limit surface. No result.
void PerformLimitSubdivision(PolyMesh* mesh);
