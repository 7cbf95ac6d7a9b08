/// `AddVIToMesh`: appends marching-cubes vertices and their indices to a render mesh of
/// positions and normals.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/volume/MCVertex.h"

class StaticMesh;

/// Copies position and normal of each vertex after the mesh's current vertices and appends the
/// indices, each raised by the old vertex count: 32-bit when the mesh's vertex capacity exceeds
/// 64999, else 16-bit (the sum kept to 16 bits). Room is not checked: the caller sizes the mesh
/// for everything it appends.
void AddVIToMesh(StaticMesh* mesh, DynArray<MCVertex, 15>& verts, DynArray<unsigned short, 15>& indices);
