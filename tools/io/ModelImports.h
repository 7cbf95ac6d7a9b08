/// The model imports into a paint mesh: vertex-paint (`PolyMesh::ReadObj`), per-pixel
/// (`PolyMesh::ImportDPMesh`) and reference (`PolyMesh::ImportRefMesh`) imports, the UV set
/// import and the high-polygon transfer. `reference`, when given, lends its scale and shift.
#pragma once

class PolyMesh;

/// `PolyMesh::ReadObj(path, fromRecent, reference, ptex)`: reads a model file into `mesh` for
/// vertex painting (Ptex painting when `ptex`), replacing what it held.
bool ReadObj(PolyMesh& mesh, const char* path, bool fromRecent, PolyMesh* reference, bool ptex);
// Per-pixel and reference imports
/// `PolyMesh::ImportDPMesh(reference, path)`: a model for per-pixel painting, one render target
/// with a texel store per UV set; true when imported. A model that cannot be read, is damaged or
/// gives no face is refused with a warning naming the file, the mesh left as it was; a cancelled
/// dialog leaves the mesh empty.
bool ImportDPMesh(PolyMesh& mesh, PolyMesh* reference, const char* path);
/// `PolyMesh::ImportRefMesh(reference, path)`: a model as reference mesh, shown with its own
/// textures; refused as by `ImportDPMesh`.
void ImportRefMesh(PolyMesh& mesh, PolyMesh* reference, const char* path);
/// `PolyMesh::ImportUVSet(path)`: the UV layout of a model with the mesh's topology at import;
/// true when carried over or the smoothing question was declined, false (after
/// "INCORRECT_UV_INPUT" when the model does not fit) with the mesh unchanged otherwise.
bool ImportUVSet(PolyMesh& mesh, const char* path);
/// `PolyMesh::ApplyHPMesh(path)`: the surface points of the current layer moved onto a
/// high-polygon model that shares the mesh's UV layout; false when the file cannot be loaded.
bool ApplyHPMesh(PolyMesh& mesh, const char* path);
