/// The voxel room's surface export to model files (binary STL written from the cell meshes, any
/// other format through the mesh codecs), and the clean-up of mesh containers that drops
/// objects and materials no polygon uses.
#pragma once

#include "framework/core/cMat4.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

/// The export matrix into the paint mesh's units: measure scale over scene scale, then its shift.
comms::cMat4 ExportUnits();
/// Every visible volume as quads (`ExportGlobalQuads`) saved with the codec of the path's
/// extension; false when there are no quads or the file could not be written.
bool SaveGlobalQuads(VolumeObject& volume, const char* path);
/// Writes the current volume (`onlyThis`) or all volumes to `path` in the paint mesh's units;
/// an STL name asks first whether to simplify. Failures are reported by the writers.
void ExportVoxMesh(bool onlyThis, const char* path);
/// `ToRawMesh(flag, onlyThis, ..., m, true, 0)` saved with the codec of the path's extension;
/// false when there is no surface or the file could not be written.
bool SaveSurfaceMesh(VolumeObject& volume, bool flag, bool onlyThis, const comms::cMat4& m, const char* path);
/// `ToSTL` into `path`; the file replaces an earlier one only when complete, and a failure is
/// reported with the path.
void SaveSurfaceSTL(VolumeObject& volume, bool onlyThis, const comms::cMat4& m, const char* path);

/// Drops the objects no polygon uses, except those whose name contains "NewInstance|".
void RemoveEmptyObjects(comms::cMeshConatainer* mesh);
/// Drops the materials no polygon uses.
void RemoveEmptyMaterials(comms::cMeshConatainer* mesh);
/// `RemoveEmptyObjects`, then `RemoveEmptyMaterials`.
void RemoveEmpty(comms::cMeshConatainer* mesh);
