/// The skin side of the FBX model import: the influences of a mesh's control points gathered
/// from its skin clusters, their bind deformation, and the four joint indices and weights per
/// control point that a skinned vertex carries.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec4.h"
#include "framework/scene/fbx/KFbxScene.h"

#include <vector>

namespace comms {

class cModel;

/// The skin data of one mesh, one entry per control point in each list.
struct cCodecFbxModel_Args {
    /// One influence: the joint's name and its weight.
    struct JointValue {
        cStr Name;
        float Weight = 0;
        /// Heaviest first: -1 when a weighs more than b, 1 when less, else 0.
        static int Compare(const JointValue* a, const JointValue* b);
    };
    cList<cList<JointValue>> Influences;
    /// The bind deformation of each control point (weighted sum, not divided by the weights).
    cList<cMat4> Matrices;
    cList<cMat3> NormalMatrices;
};

/// One entry per control point of the mesh, listing every non-zero weight of every cluster
/// that names a joint; indices outside the control points are ignored.
void cCodecFbxModel_Cluster(const KFbxMesh* mesh, cCodecFbxModel_Args* args);
/// The bind deformation of each control point in the link mode of the mesh's first cluster:
/// in normalize mode the weighted sum of the clusters' bind transforms, else (and for a point
/// without weight) the identity.
void cCodecFbxModel_ComputeClusterDeformationBindPose(const KFbxScene& scene, const KFbxXMatrix& nodeMatrix,
                                                      const KFbxNode* meshNode,
                                                      const std::vector<const KFbxPose*>& bindPoses,
                                                      cCodecFbxModel_Args* args);
/// Per control point the four heaviest influences that name a joint of the model: their joint
/// indices (x to w) and weights divided by the sum of all the point's weights; when fewer were
/// kept than the point has, weight x becomes 1 minus the other three. Influences are sorted in
/// place.
void cCodecFbxModel_FillWeights(cList<cVec4>* jointIndices, cList<cVec4>* jointWeights, const cModel& model,
                                cCodecFbxModel_Args* args);

/// The pose's matrix at the index, copied.
KFbxXMatrix cCodecFbxModel_GetPoseMatrix(const KFbxPose& pose, int index);
/// The node's matrix in the first bind pose that holds it, else its transform in the current
/// take at time 0.
KFbxXMatrix cCodecFbxModel_GetBindPoseGlobalPosition(const KFbxScene& scene, const KFbxNode* node,
                                                     const std::vector<const KFbxPose*>& bindPoses);
/// a += b, all sixteen elements.
void cCodecFbxModel_MatrixAdd(KFbxXMatrix& a, const KFbxXMatrix& b);
/// v added to the four diagonal elements.
void cCodecFbxModel_MatrixAddToDiagonal(KFbxXMatrix& m, double v);
/// All sixteen elements times s.
void cCodecFbxModel_MatrixScale(KFbxXMatrix& m, double s);

} // namespace comms
