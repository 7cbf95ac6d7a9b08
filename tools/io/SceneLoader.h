/// The loader of the native scene file: the whole file is read and checked first, and only a
/// sound file replaces what the paint mesh (and the tools whose chunks it holds) had.
#pragma once

class PolyMesh;

/// `PolyMesh::LoadMesh`: loads the scene file into `mesh`. False when the file cannot be read,
/// is no scene file or is damaged: then one line "Can't load <path>: <reason>" is logged and the
/// mesh, the tools and the scene's name are left as they were. Only a load into the scene mesh
/// forgets the last saved scene file, adds a recent-file entry and takes the file's symmetry.
bool LoadMesh(PolyMesh& mesh, const char* path);

/// The path of the file being loaded, while a load runs; null otherwise.
const char* SceneFileInLoad();
