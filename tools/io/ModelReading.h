/// The reading of a mesh container into the paint mesh: the common first stage of putting a
/// model into a paint mesh, before it is centred, subdivided or given texel storage.
#pragma once

class PolyMesh;
namespace comms {
class cMeshConatainer;
}

/// `PolyMesh::InternalReadObj`: fills the empty `mesh` with one vertex per container position,
/// one normal slot per container normal, and one face per polygon with its material and object
/// numbers and its corners. A corner without a texture coordinate gets (0, 0) and sets
/// `noTexCoords` (never cleared); without usable normals every vertex gets a slot computed from
/// the faces. A container whose polygon stream is cut short or names a position it lacks is
/// logged by name and leaves the mesh empty. `name` names the import; unused here.
void InternalReadObj(PolyMesh& mesh, comms::cMeshConatainer* container, const char* name, bool& noTexCoords);
