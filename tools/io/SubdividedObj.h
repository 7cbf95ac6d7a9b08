/// The subdivided OBJ writer: every paint face cut into a regular grid of quads lying on the
/// painted surface, written line by line, with a material file of one material per UV set and
/// each UV set's colour texture as a TGA file beside it. Main thread only.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "tools/io/OneMtl.h"
#include "tools/io/TangentSpace.h"

#include <string>

class PolyMesh;

/// `PolyMesh::SaveHiPolyObjFile`: the OBJ at `path` with each face side cut into 8 / 2^level
/// segments (level 0 to 3; other levels write nothing and return false). The mesh's own vertices
/// are not changed. `flag` goes to the texture saver. False, with a message naming the path,
/// when the model file could not be written (the old file then stays).
bool SaveHiPolyObjFile(PolyMesh& mesh, const char* path, int level, bool flag);
/// `PolyMesh::SaveMtlFile`: the material file for the OBJ file `path` and the UV sets'
/// textures; `name` receives the text of the "mtllib" line. False when the material file could
/// not be written (then no texture is written either).
bool SaveMtlFile(PolyMesh& mesh, const char* path, std::string& name, bool flag);
/// Appends one entry per UV set of the scene mesh, in order: the UV set's index and
/// "<drive><folder><file name>_<UV set name><extension>" (null `extension`: that of `path`).
void CreateTexList(const char* path, const char* extension, ClassArray<OneMtl>& list);
/// `PolyMesh::SaveObjFile`: the mesh without subdivision over the face table `faces` (source
/// positions with `source` where stored). False, with the box "Unable to write file!", when the
/// file cannot be written.
bool SaveObjFile(PolyMesh& mesh, const char* path, FaceCornerTable& faces, bool flag, bool source);
