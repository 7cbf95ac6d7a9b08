/// The steps that the per-pixel and the reference imports share: the import name of a file,
/// reading the model into the cleared mesh, placing it, the texture maps its UV sets name and
/// their render targets.
#pragma once

#include "framework/core/cVec3.h"

#include <string>

class PolyMesh;
class MRenderTarget;
struct AABoundBox;

/// The file name without folder (either slash) and extension.
std::string ImportNameOf(const char* path);
/// Loads the model and, only when it can be trusted and converts into at least one face,
/// empties the mesh (the scene's state too for the scene mesh) and converts the model into it
/// under its import name. False, the mesh as it was, after a warning naming the file, when
/// the file cannot be read, is damaged or holds no face. `noTexCoords` as the conversion
/// reports it.
bool ReadModelInto(PolyMesh& mesh, const char* path, bool& noTexCoords);
/// The centre that an import moves to the origin: per axis the middle of the box, 0 on an axis
/// whose minimum is exactly 0.
comms::cVec3 ImportCentre(const AABoundBox& box);
/// `Shift` becomes `shift`, subtracted from every vertex and from the box.
void MoveByShift(PolyMesh& mesh, const comms::cVec3& shift);
/// 1024 divided by the length of the box's diagonal; 1 for a box without size.
float ImportScale(const AABoundBox& box);

/// The last non-empty map names of each kind among the materials a UV set lists.
struct UVSetMaps {
    std::string Color, Specular, Normal, Displacement;
};
/// Nothing for a UV set the mesh lacks; material indices the mesh lacks are passed over.
UVSetMaps MapsOfUVSet(PolyMesh& mesh, int uvSet);
/// Appends a render target named after UV set `uvSet`, 0 x 0, showing an external texture,
/// parented to the mesh's list; returns it.
MRenderTarget* AppendImportTarget(PolyMesh& mesh, int uvSet);
