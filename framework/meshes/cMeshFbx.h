/// `comms::cMeshFbx`: the registry's codec for FBX files. Reading gathers every mesh node of the
/// scene into one container baked into world space; writing stores one mesh node per object.
#pragma once

#include "framework/meshes/cMeshCodec.h"
#include "framework/core/cMat4.h"
#include "framework/scene/fbx/KFbxScene.h"

#include <vector>

namespace comms {

class cMeshFbx : public cMeshCodec {
public:
    /// Reads the file the stream names (not the stream's bytes). Always a new container; a
    /// missing or damaged file is logged once and gives an empty one with one default material.
    cMeshConatainer* Decode(cData& data) override;
    /// Writes the mesh as binary FBX into `data`; nothing when `data` is null.
    void Encode(cMeshConatainer& mesh, cData* data) override;
    bool CanEncode() override { return true; }
};

/// One collected mesh node: its global matrix, its mesh and the node that owns it.
struct MeshNode {
    KFbxXMatrix Global;
    const KFbxMesh* Mesh = nullptr;
    const KFbxNode* Node = nullptr;
};

/// Appends every descendant of `node` that holds a mesh, depth first, parents before their
/// children; `node` itself is not tested. `global` is `node`'s own global matrix.
void CollectMeshes(const KFbxNode& node, const KFbxXMatrix& global, std::vector<MeshNode>& out);

/// Element (r, c) of the double matrix rounded to the float at (r, c).
void FbxM4toM4(const KFbxXMatrix& in, cMat4& out);

} // namespace comms
