/// The unified export: the paint mesh (or, when it is empty, the visible voxel surface) written
/// as a model file through the mesh codec of the path's extension, with the colour, specular,
/// displacement and normal maps that the export settings ask for, one set per UV set. Main
/// thread only; the export dialog is modal.
#pragma once

#include <string>
#include <vector>

class PolyMesh;

/// The maps the last export wrote, four texts per map and material: the material's name, the
/// UV set's name, the kind ("color", "specular", "normalmap", "displacement <scale>") and the
/// map's full path. Emptied when an export starts. Only maps whose file was written are listed.
inline std::vector<std::string> UsedTextures;
/// Appends a copy of `text` (null counts as "").
void AddUsedTexture(const char* text);

/// Result of `PerformUnifiedExport` when the model file could not be written or would hold no
/// polygon; the failure has been reported with the path and the file at `path` is as it was.
constexpr int kUnifiedExportFailed = -1;

/// Writes `mesh` to `path`. `mode`: 0 a normal export, 1 the UV layout export (no maps, the
/// low-polygon mesh, no dialog), 2 like 0 with the source positions preselected. Returns 0 when
/// the model file was written, the pressed button's number - 1 (1 and up) when the dialog was
/// left with anything but OK (nothing is written), `kUnifiedExportFailed` when the model file
/// could not be written or would hold no polygon. The UV layout export leaves the settings in
/// memory as it found them.
int PerformUnifiedExport(PolyMesh* mesh, const char* path, int mode);
/// `PolyMesh::SaveSrcObj`: the export of the scene mesh, mode 2 with `source`, else mode 0; the
/// middle flag is not used. Returns what `PerformUnifiedExport` does.
int SaveSrcObj(PolyMesh& mesh, const char* path, bool, bool source);
/// `PolyMesh::SaveDiffuseAndSpecular`: at the current texture size, the colour map to
/// `colourPath` and the specular map to `specularPath` (each skipped when null), with progress.
void SaveDiffuseAndSpecular(PolyMesh& mesh, const char* colourPath, const char* specularPath, bool currentOnly);
