/// The UV set import: the layout of a model with the paint mesh's topology at import carried
/// over to the paint mesh, subdivided and smoothed like the mesh when it was subdivided.
#pragma once

class PolyMesh;

/// The subdivision levels that bring a layout of `importedFaces` faces holding `importedCorners`
/// corners to `sceneFaces` faces: 0 when it has as many or more, else the levels (the first
/// turning every corner into a face, each further one multiplying by 4); -1 when no number of
/// levels gives exactly `sceneFaces`.
int UVSubdivisionLevels(int importedFaces, int importedCorners, int sceneFaces);

/// Subdivides `imported` `levels` times with the UV smoothing `smoothType`, then gives every
/// corner of `scene` the smoothed coordinate of the imported corner at its position whose base
/// coordinate is nearest its own (the first of equals); a corner without one keeps its
/// coordinate, which becomes its base coordinate too.
void MatchSmoothedUVs(PolyMesh& scene, PolyMesh& imported, int levels, int smoothType);
