/// Tangent frames (tangent, binormal, normal) at the corners of a paint mesh, built from the
/// directions in which the texture coordinates grow over the faces, and their inverse for the
/// conversion of world vectors into frame coordinates. Main thread only.
#pragma once

#include "ClassEngine/containers/uni_hash.h"

class PolyMesh;

/// A face-to-corner table: per face its corner indices in order, the first repeated at the end.
using FaceCornerTable = uni_hash<unsigned int, unsigned int, 1470993, 512>;

/// Rebuilds `Tangent` and `Binormal` of every corner from the faces of `faces` (the mesh's own
/// table, or the base table of a subdivided mesh, whose other corners then follow the
/// subdivision records; the normals are rebuilt too in that case). Unit frames with the binormal
/// leading, or with `keepMagnitude` the texture gradients averaged over the corner's faces and
/// made orthogonal by `AppOptions::TBN_Normalisation`. Nothing for a table whose largest face or
/// corner index is 0, nor for unit frames while the current target keeps a texel store. The
/// middle flag is not used.
void CreateTangentSpace(PolyMesh& mesh, FaceCornerTable& faces, bool, bool keepMagnitude);
/// The texture-resolution change's form: the mesh's own table, magnitudes kept.
void CreateTangentSpace(PolyMesh& mesh);
/// Sets the corner normals to the faces' base normals at the corners, then builds unit frames
/// (not orthogonal to each other) from the faces' edge triangles; render meshes already built
/// are rewritten with them. The flag is not used.
void CreateTangentSpaceFromBasicNormals(PolyMesh& mesh, bool);
/// Unit frames of the surface that layer 0 describes; the vertices keep their positions, the
/// normal slots keep the normals of that surface.
void CreateTangentSpaceBYLayer0(PolyMesh& mesh);
/// Replaces every corner's tangent and binormal by the first two rows of the inverse transpose
/// of its frame (rows T, B, N); a frame that cannot be inverted stays.
void InvertTangentSpace(PolyMesh& mesh);
