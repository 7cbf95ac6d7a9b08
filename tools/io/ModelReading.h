/// The reading of a mesh container into the paint mesh: the common first stage of putting a
/// model into a paint mesh, before it is centred, subdivided or given texel storage.
#pragma once

class PolyMesh;
namespace comms {
class cMeshConatainer;
}

/// `PolyMesh::InternalReadObj`: fills the empty `mesh` with one vertex per container position,
/// one unit normal per container normal, one corner record per distinct (position, texture
/// coordinate, normal, material, UV orientation), one face per kept polygon (see
/// `PolygonAccepted`) with its material, sub-object and render target, and the materials,
/// sub-objects, UV sets, vertex maps and import-UV record of the container. Repairs the
/// container's polygon stream in place (dropped polygons removed, missing texture coordinates
/// and normals supplied); callers read nothing of it afterwards. A corner given an appended
/// (0, 0) texture coordinate sets `noTexCoords` (never cleared). `name` names the material and
/// the sub-object made for polygons that have none. A container that fails `ContainerDamage`
/// is logged by name and leaves the mesh empty.
void InternalReadObj(PolyMesh& mesh, comms::cMeshConatainer* container, const char* name, bool& noTexCoords);
