/// The texel-grid changes of listed faces of the scene mesh in per-face texture mode: the shared
/// resampling step, the sizes the Ptex import sets, and bringing faces up to date afterwards.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec.h"

#include <vector>

/// (width, height, level) of one face.
using FaceGridSize = comms::cVec<int, 3>;

/// Gives each listed face whose render target has a patch map the listed level and the listed
/// size (each side clamped to 2..256), resampling its surface points and every layer's values;
/// every face is sampled before any is changed. Every listed face is marked dirty.
void ResampleFaces(const std::vector<int>& faces, const std::vector<FaceGridSize>& sizes);

/// The face's render target is in per-face mode (has a patch map).
bool HasPatchMap(int face);
/// Tells the interface that the materials list changed.
void OnChangeMtlList();
/// Renews the normals and geometry of resampled faces, makes `layer` current again and redraws.
void RedrawResampled(const std::vector<int>& faces, int layer);

/// sizes[i] for faces[i]: nothing when every face already has its size; else the faces' patch
/// space is freed, a whole-face undo record written, the faces resampled and their patches
/// placed again; with `updateNow` the faces are recomposed and redrawn too.
void ReSetPtexResolution(DynArray<int, 15>& faces, DynArray<comms::cVec<int, 3>, 15>& sizes, bool updateNow);
/// Recomposes the listed faces from their layers, renews their normals and geometry and
/// redraws them.
void UpdateSelFaces(DynArray<int, 15>& faces);
