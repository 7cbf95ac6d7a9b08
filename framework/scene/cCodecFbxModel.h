/// `comms::cCodecFbxModel` decodes an FBX file into a `comms::cModel`: limb-node joints in their
/// bind pose, and every mesh triangulated and split by material, static or skinned.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/meshes/cModel.h"
#include "framework/platform/cIO.h"
#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

class cFile;
class cRawMesh;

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

/// The skin data of one mesh, one entry per control point.
struct cCodecFbxModel_Args {
    struct JointValue {
        cStr Name;
        float Weight = 0;
        /// Heaviest first: -1 when a is heavier than b, 1 when lighter, else 0.
        static int Compare(const JointValue* a, const JointValue* b);
    };
    cList<cList<JointValue>> Influences;
    cList<cMat4> Matrices;
    cList<cMat3> NormalMatrices;
};

/// Clears the model, reads the file, triangulates its meshes and extracts the model; false
/// (the model left clear) when the file cannot be read.
bool cCodecFbxModel_Decode(const char* path, cModel* model);
/// Turns every mesh of the scene into triangles.
void cCodecFbxModel_TriangulateMeshes(KFbxScene* scene);
void cCodecFbxModel_TriangulateMeshesRecursive(KFbxNode* node);
/// Fills the model from the imported scene.
void cCodecFbxModel_GetModel(KFbxScene* scene, cModel* model);
/// The node's matrix in the first bind pose holding it, else its transform at time 0.
KFbxXMatrix cCodecFbxModel_GetBindPoseGlobalPosition(const KFbxScene& scene, const KFbxNode* node,
                                                     const cList<const KFbxPose*>& bindPoses);
/// Each control point's four heaviest joints (packed as floats) and weights summing to 1.
void cCodecFbxModel_FillWeights(cList<cVec4>* jointIndices, cList<cVec4>* jointWeights, const cModel& model,
                                cCodecFbxModel_Args& args);

} // namespace comms
