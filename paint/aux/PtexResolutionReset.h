/// The texture-resolution operations the Ptex import calls on the scene paint mesh: changing the
/// texel grids of listed faces, and bringing listed faces up to date after their texels changed.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec.h"

/// Gives each listed face of the scene mesh the (width, height) of its size (each side clamped to
/// 2..256; the third component is unused): nothing when every face already has its size; else the
/// changed faces' texture space is freed and their surface points and layer values resampled.
void ReSetPtexResolution(DynArray<int, 15>& faces, DynArray<comms::cVec<int, 3>, 15>& sizes, bool);
/// Recomposes the listed faces of the scene mesh from their layers, renews their normals and marks
/// them for redraw.
void UpdateSelFaces(DynArray<int, 15>& faces);
