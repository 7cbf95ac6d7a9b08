/// The steps of the unified export after its dialog: the state they share and the functions
/// that fill the mesh container from the paint mesh (geometry) and write the maps (surfaces).
#pragma once

#include "framework/core/cVec3.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tools/io/ExportPathParts.h"
#include "tools/io/FaceTableCounts.h"

#include <string>
#include <vector>

class PolyMesh;

struct UnifiedExportRun {
    PolyMesh& mesh;
    comms::cMeshConatainer& container;
    ExportPathParts target;
    /// Drive and folder the maps go to.
    std::string textureFolder;
    int mode = 0;
    bool lowPoly = false;
    /// Some texture keeps a per-texel point store.
    bool perPixel = false;
    /// Some render target holds Ptex patches.
    bool ptex = false;
    /// The face table of the resolution and what it reaches.
    FaceCornerTable* faces = nullptr;
    FaceTableCounts counts;
    /// The polygons came from the stored import UV set.
    bool storedUV = false;
    /// The positions of the model as imported, one per container position.
    std::vector<comms::cVec3> sources;
};

/// Steps 8 to 14 and 16: texture coordinates and polygons (from the stored import UV set when
/// it applies), names, objects, positions, morph targets, normals, vertex maps.
void FillExportGeometry(UnifiedExportRun& run);
/// The polygons of the chosen face table (skipped when the stored set gave them).
void FillExportPolygons(UnifiedExportRun& run);
/// One surface per material with the maps of its UV set, written once per UV set and listed in
/// `UsedTextures` when their files were written.
void FillExportSurfaces(UnifiedExportRun& run);
/// The Ptex records: per paint face on a Ptex target its grid width and height and its texel
/// colours in grid order, keyed by the face.
void FillExportPtex(UnifiedExportRun& run);
