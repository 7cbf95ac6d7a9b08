/// Tangent frames of a paint mesh's UV vertices: the directions in which u and v grow over the
/// surface, as the normal-map layers and texel frames read them.
#pragma once

class PolyMesh;

/// Rebuilds `Tangent` and `Binormal` of every UV vertex from the faces that use it; a corner of
/// faces without any texture extent keeps zero vectors.
void CreateTangentSpace(PolyMesh& mesh);
