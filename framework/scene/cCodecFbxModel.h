/// `comms::cCodecFbxModel` decodes an FBX file into a `comms::cModel`: limb-node joints in their
/// bind pose, and every mesh triangulated and split by material, static or skinned.
#pragma once

#include "framework/meshes/cModel.h"
#include "framework/platform/cIO.h"
#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

class cFile;

class cCodecFbxModel : public cIO::ModelCodec {
public:
    bool Encodes() const override { return false; }
    /// `cCodecFbxModel_Decode` of the file's name (the file is read again from disk).
    bool Decode(const cFile& file, cModel* model) override;
    bool Encode(const cModel&, cFile*) override { return false; }

    /// Skip the skeleton: the model is static and takes only meshes without skin clusters.
    static bool Static;
    /// Tangents computed on the finished model instead of on the raw mesh.
    static bool PostTangents;
};

/// Clears the model, reads the file, triangulates its meshes and extracts the model; false
/// (the model left clear) when the file cannot be read.
bool cCodecFbxModel_Decode(const char* path, cModel* model);
/// Turns every mesh of the scene into triangles.
void cCodecFbxModel_TriangulateMeshes(KFbxScene* scene);
void cCodecFbxModel_TriangulateMeshesRecursive(KFbxNode* node);
/// Fills the model from the imported scene.
void cCodecFbxModel_GetModel(KFbxScene* scene, cModel* model);

} // namespace comms
