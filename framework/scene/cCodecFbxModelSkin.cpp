/*
 * Gathers, for the control points of a mesh, which joints pull on them and how strongly, and works
 * out the matrix that brings each point into the bind pose. Influences are collected first, by
 * joint name; the deformation is then blended separately from the same clusters, and the names are
 * finally matched to the model's joints to give four indices and weights. The argument structure
 * carries the results between these steps, with its lists indexed by control point. The small
 * matrix helpers work element by element, because a weighted blend is not itself a rigid
 * transform.
 */
#include "framework/scene/cCodecFbxModelSkin.h"

#include "framework/meshes/cModel.h"
#include "framework/scene/cCodecFbx.h"

#include <algorithm>

namespace comms {

namespace {

// Starting value for a weighted sum; scaling by 0 clears whatever a new matrix holds.
KFbxXMatrix Zero() {
    KFbxXMatrix m;
    cCodecFbxModel_MatrixScale(m, 0);
    return m;
}

// The clusters that name a joint, skin after skin.
template <class F>
void ForEachLinkedCluster(const KFbxMesh& mesh, F f) {
    for (const KFbxSkin& skin : mesh.Skins)
        for (const KFbxCluster& cluster : skin.Clusters)
            if (cluster.Link != nullptr) f(cluster);
}

// The cluster's non-zero weights of control points 0 .. count - 1, as (index, weight).
template <class F>
void ForEachWeight(const KFbxCluster& cluster, int count, F f) {
    // The two lists may differ in length; an index without a weight, or the reverse, is ignored.
    const size_t n = std::min(cluster.Indices.size(), cluster.Weights.size());
    for (size_t k = 0; k < n; k++) {
        const int index = cluster.Indices[k];
        const double weight = cluster.Weights[k];
        if (weight != 0.0 && index >= 0 && index < count) f(index, weight);
    }
}

} // namespace

int cCodecFbxModel_Args::JointValue::Compare(const JointValue* a, const JointValue* b) {
    return a->Weight > b->Weight ? -1 : a->Weight < b->Weight ? 1 : 0;
}

void cCodecFbxModel_Cluster(const KFbxMesh* mesh, cCodecFbxModel_Args* args) {
    const int count = int(mesh->ControlPoints.size());
    args->Influences.Free();
    // Points that no cluster touches get an empty entry too, so the position in the list is the
    // control point's number.
    args->Influences.SetCount(count);
    ForEachLinkedCluster(*mesh, [&](const KFbxCluster& cluster) {
        ForEachWeight(cluster, count, [&](int index, double weight) {
            cCodecFbxModel_Args::JointValue value;
            // The name is stored because joint numbers belong to the model, which isn't known
            // here. A joint linked by two clusters can appear twice for one point.
            value.Name = cluster.Link->Name.c_str();
            value.Weight = float(weight);
            args->Influences[index].Add(value);
        });
    });
}

void cCodecFbxModel_ComputeClusterDeformationBindPose(const KFbxScene& scene, const KFbxXMatrix& nodeMatrix,
                                                      const KFbxNode* meshNode,
                                                      const std::vector<const KFbxPose*>& bindPoses,
                                                      cCodecFbxModel_Args* args) {
    const KFbxMesh& mesh = *meshNode->Mesh;
    const int count = int(mesh.ControlPoints.size());
    // The mode of the first cluster; a mesh whose first skin has none takes the first found.
    KFbxCluster::ELinkMode mode = KFbxCluster::eNormalize;
    for (const KFbxSkin& skin : mesh.Skins)
        if (!skin.Clusters.empty()) {
            mode = skin.Clusters.front().LinkMode;
            break;
        }
    std::vector<KFbxXMatrix> deformation(size_t(count), Zero());
    std::vector<double> sum(size_t(count), 0.0);
    // In the other link modes nothing is summed, and the loop below gives identity matrices.
    if (mode == KFbxCluster::eNormalize) {
        ForEachLinkedCluster(mesh, [&](const KFbxCluster& cluster) {
            const KFbxXMatrix referenceInit = cluster.Transform * cCodecFbx_GetGeometry(meshNode);
            const KFbxXMatrix& referenceCurrent = nodeMatrix;
            const KFbxXMatrix& clusterInit = cluster.TransformLink;
            const KFbxXMatrix clusterCurrent = cCodecFbxModel_GetBindPoseGlobalPosition(scene, cluster.Link, bindPoses);
            // Read from the right: mesh space to joint space as it was at binding, then back to
            // mesh space with the joint and mesh as they stand in the bind pose. If neither has
            // moved between the two, the product is the identity.
            const KFbxXMatrix v = (clusterCurrent.Inverse() * referenceCurrent).Inverse() *
                                  (clusterInit.Inverse() * referenceInit);
            ForEachWeight(cluster, count, [&](int index, double weight) {
                // A copy is scaled, since v is needed unscaled for the next point. Weights 0.75
                // and 0.25 give three quarters of one cluster's transform plus a quarter of the
                // other's.
                KFbxXMatrix weighted = v;
                cCodecFbxModel_MatrixScale(weighted, weight);
                cCodecFbxModel_MatrixAdd(deformation[size_t(index)], weighted);
                sum[size_t(index)] += weight;
            });
        });
    }
    args->Matrices.Free();
    args->NormalMatrices.Free();
    for (int i = 0; i < count; i++) {
        // sum only tells whether the point received weight; without it the matrix would still be
        // all zero and collapse the point to the origin.
        if (mode == KFbxCluster::eNormalize && sum[size_t(i)] != 0) {
            cMat4 m;
            cCodecFbx_Convert(deformation[size_t(i)], &m);
            args->Matrices.Add(m);
            args->NormalMatrices.Add(m.ToNormalMatrix());
        } else {
            args->Matrices.Add(cMat4::Identity);
            args->NormalMatrices.Add(cMat3::Identity);
        }
    }
}

void cCodecFbxModel_FillWeights(cList<cVec4>* jointIndices, cList<cVec4>* jointWeights, const cModel& model,
                                cCodecFbxModel_Args* args) {
    const int count = args->Influences.Count();
    jointIndices->SetCount(count);
    jointWeights->SetCount(count);
    for (int i = 0; i < count; i++) {
        cList<cCodecFbxModel_Args::JointValue>& influences = args->Influences[i];
        // Sorting puts the heaviest first, so the loop below can stop after four.
        influences.Sort(cCodecFbxModel_Args::JointValue::Compare);
        float total = 0;
        // The total covers all influences of the point, including those that are dropped later.
        for (int k = 0; k < influences.Count(); k++) total += influences[k].Weight;
        // Weights of opposite signs may cancel; there is then nothing to divide by.
        if (total != 0)
            for (int k = 0; k < influences.Count(); k++) influences[k].Weight /= total;
        float index[4] = {0, 0, 0, 0}, weight[4] = {0, 0, 0, 0};
        int stored = 0;
        for (int k = 0; k < influences.Count() && k < 4; k++) {
            int joint = -1;
            for (int j = 0; j < model.Joints.Count() && joint < 0; j++)
                if (cStr::Compare(model.Joints[j].Name.ToCharPtr(), influences[k].Name.ToCharPtr()) == 0) joint = j;
            // stored moves on only for a joint that was found, so the kept entries have no gaps. A
            // fifth influence does not move up to replace a missing one.
            if (joint < 0) continue;
            index[stored] = float(joint);
            weight[stored] = influences[k].Weight;
            stored++;
        }
        // The first slot absorbs what was dropped, so the four add up to 1. Weights 0.4, 0.3, 0.1,
        // 0.1, 0.1 lose the last, and the first becomes 1 - 0.5 = 0.5. If no joint was found,
        // joint 0 gets weight 1.
        if (stored < influences.Count()) weight[0] = 1 - (weight[1] + weight[2] + weight[3]);
        (*jointIndices)[i] = cVec4(index[0], index[1], index[2], index[3]);
        (*jointWeights)[i] = cVec4(weight[0], weight[1], weight[2], weight[3]);
    }
}

KFbxXMatrix cCodecFbxModel_GetPoseMatrix(const KFbxPose& pose, int index) {
    KFbxXMatrix m;
    const KFbxXMatrix& source = pose.GetMatrix(index);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) m.Set(r, c, source.Get(r, c));
    return m;
}

KFbxXMatrix cCodecFbxModel_GetBindPoseGlobalPosition(const KFbxScene& scene, const KFbxNode* node,
                                                     const std::vector<const KFbxPose*>& bindPoses) {
    for (const KFbxPose* pose : bindPoses) {
        const int index = pose->Find(node);
        if (index >= 0) return cCodecFbxModel_GetPoseMatrix(*pose, index);
    }
    // A default time stands for the start of the take; this covers files without a bind pose and
    // nodes that their poses leave out.
    return scene.GetGlobalFromCurrentTake(*node, KTime());
}

void cCodecFbxModel_MatrixAdd(KFbxXMatrix& a, const KFbxXMatrix& b) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) a.Set(r, c, a.Get(r, c) + b.Get(r, c));
}

void cCodecFbxModel_MatrixAddToDiagonal(KFbxXMatrix& m, double v) {
    for (int i = 0; i < 4; i++) m.Set(i, i, m.Get(i, i) + v);
}

// The bottom corner is scaled as well, so a blend of affine matrices whose weights sum to 1 has 1
// there again.
void cCodecFbxModel_MatrixScale(KFbxXMatrix& m, double s) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) m.Set(r, c, m.Get(r, c) * s);
}

} // namespace comms
