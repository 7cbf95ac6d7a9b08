/// Projecting the scene onto another paint mesh's layers: the sources chosen (`AskAboutScan`),
/// the table of voxel layers and the paint layers made for them (`VolLayer`, `VolLayerTuoched`),
/// and the projection globals that `BakeTextureTool::ProjectMeshOnOtherMesh` sets for its
/// per-face work.
#pragma once

#include "ClassEngine/containers/DynArray.h"

#include <atomic>
#include <memory>

class PolyMesh;
struct OcScan;

/// (volume key, paint layer id) pairs, flat; one per voxel layer.
extern DynArray<unsigned, 15> VolLayer;
/// One flag per pair: set once a texel of the pair's layer got colour from its volume.
extern std::unique_ptr<std::atomic<int>[]> VolLayerTuoched;

extern PolyMesh* BakeSrcMesh;
extern PolyMesh* BakeDstMesh;
extern OcScan* GlobalBakeScanner;
extern bool global_bk_normals;
extern int global_bk_dest_layer;
extern int global_bk_dest_layer_color;
extern bool GlobalScanVoxels;
extern bool GlobalScanPolygons;
extern bool dpparam_bake;
extern float dpparam_length;

/// Polygons when the scene mesh has a visible face, voxels when a volume holds surface; voxels
/// alone when both.
void AskAboutScan();
/// A fresh paint layer of `mesh` per voxel layer, named after it (a paint layer of the user that
/// bears the same name is left alone), paired with the volume's key.
void CreateVolLayers(PolyMesh& mesh);
/// Layer 0 of `mesh` copied into every paired layer.
void FillVolLayers(PolyMesh& mesh);
/// The paired layers of the scene mesh: compacted when touched, deleted when not.
void RemoveUntouchedLayers();
void ClearVolLayers();
/// The number of pairs in `VolLayer`.
int VolLayerCount();
/// The per-face work of a projection on face `face` of `BakeDstMesh`.
void BakeOneFaceProc(int face);
