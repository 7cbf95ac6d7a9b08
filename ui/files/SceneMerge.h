/// Adding a model or a scene file to the open scene instead of replacing it.
#pragma once

#include <functional>

class PolyMesh;

/// How a model file enters a paint mesh of its own; `reference` lends its scale and shift.
using ModelImport = std::function<void(PolyMesh& mesh, PolyMesh* reference, const char* path)>;

/// Imports the model into a new paint mesh with the scene mesh as reference and adds that to
/// the scene mesh. The scene keeps its current paint layer and its file name.
void MergeModel(const char* path, const ModelImport& import);
/// `MergeModel`, except that a scene file (extension "hrb" in any case) is loaded into the new mesh as a scene file,
/// with the voxel layers kept (`SkipVoxelClear`) and the added volumes renumbered
/// (`SwizzleVobID`) while it loads.
void MergeFile(const char* path, const ModelImport& import);
/// Loads a scene file into a paint mesh that is to be added to the scene: the voxel layers stay
/// and the file's volumes are renumbered while it loads. False when the file was not loaded.
bool LoadSceneKeepingVoxels(PolyMesh& mesh, const char* path);
