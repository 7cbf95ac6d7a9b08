/// `comms::cCodecFbxAnim` decodes the skeleton of an FBX file into a `comms::cAnim` clip: every
/// limb-node joint's model-space transform at each frame of the scene's last take.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/platform/cIO.h"
#include "framework/scene/cAnim.h"
#include "framework/scene/fbx/KFbxScene.h"

namespace comms {

class cFile;

class cCodecFbxAnim : public cIO::AnimCodec {
public:
    bool Encodes() const override { return false; }
    /// `cCodecFbxAnim_Decode` of the file's name (the file is read again from disk).
    bool Decode(const cFile& file, cAnim* anim) override;
    bool Encode(const cAnim&, cFile*) override { return false; }
};

/// Clears the clip, reads the file and samples it; false when the file cannot be read or the
/// scene has no take (the clip then stays clear).
bool cCodecFbxAnim_Decode(const char* path, cAnim* anim);
/// Samples the joints over the last take's span; false when the scene has no take, and (with a
/// warning) when the span holds more than `cCodecFbx_MaxFrames` frames or the clip would hold
/// more than `cCodecFbx_MaxKeys` keys.
bool cCodecFbxAnim_GetAnim(KFbxScene* scene, cAnim* anim);
/// Walks one subtree at one time, collecting each joint's matrix (and on the first pass its
/// hierarchy entry and parent name).
void cCodecFbxAnim_NodeRecursive(KFbxScene* scene, KFbxNode* node, KTime& time, cAnim* anim,
                                 cList<cMat4>* matrices, bool first, cList<cStr>* parentNames);
/// Hands a node with a skeleton attribute to `cCodecFbxAnim_Skeleton`.
void cCodecFbxAnim_Node(KFbxNode* node, KFbxXMatrix& global, cAnim* anim, cList<cMat4>* matrices, bool first,
                        cList<cStr>* parentNames);
/// Records a limb node under a node without attribute (a root joint) or under a skeleton.
void cCodecFbxAnim_Skeleton(KFbxNode* node, KFbxXMatrix& global, cAnim* anim, cList<cMat4>* matrices, bool first,
                            cList<cStr>* parentNames);
/// The index of the joint before `joint` named `parentName`; when none, 0, or -1 for joint 0,
/// so that no joint is its own parent.
int cCodecFbx_ResolveParent(const cList<cStr>& names, const cStr& parentName, int joint);

} // namespace comms
