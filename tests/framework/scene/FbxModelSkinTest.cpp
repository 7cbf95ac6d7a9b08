// The skin side of the FBX model import: influences gathered from clusters, the bind
// deformation of each control point, and the four joint indices and weights per point.
#include "framework/meshes/cModel.h"
#include "framework/scene/cCodecFbxModelSkin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comms;

namespace {

KFbxVector4 V(double x, double y, double z) {
    const double v[3] = {x, y, z};
    return KFbxMakeVector(v);
}

KFbxXMatrix Translation(double x) {
    KFbxXMatrix m;
    m.SetT(V(x, 0, 0));
    return m;
}

void AddJoints(cModel& model, const std::vector<const char*>& names) {
    for (const char* n : names) {
        cModel::Joint j;
        j.Name = n;
        model.Joints.Add(j);
    }
}

cCodecFbxModel_Args Influences(const std::vector<std::vector<std::pair<const char*, float>>>& points) {
    cCodecFbxModel_Args args;
    for (const auto& point : points) {
        cList<cCodecFbxModel_Args::JointValue> list;
        for (const auto& [name, weight] : point) {
            cCodecFbxModel_Args::JointValue v;
            v.Name = name;
            v.Weight = weight;
            list.Add(v);
        }
        args.Influences.Add(list);
    }
    return args;
}

} // namespace

TEST(FbxModelSkin, EachPointKeepsItsFourHeaviestJointInfluences) {
    cModel model;
    AddJoints(model, {"a", "b", "c", "d", "e", "f"});
    const struct {
        const char* what;
        std::vector<std::pair<const char*, float>> influences;
        cVec4 indices, weights;
    } cases[] = {
        // Divided by the sum of all six (2), the first then made 1 minus the other three.
        {"six", {{"f", 0.1f}, {"a", 0.6f}, {"e", 0.2f}, {"b", 0.5f}, {"c", 0.4f}, {"d", 0.2f}},
         cVec4(0, 1, 2, 4), cVec4(1 - (0.25f + 0.2f + 0.1f), 0.25f, 0.2f, 0.1f)},
        {"three", {{"c", 1}, {"a", 3}}, cVec4(0, 2, 0, 0), cVec4(0.75f, 0.25f, 0, 0)},
        {"no joint", {{"nobody", 0.3f}}, cVec4(0, 0, 0, 0), cVec4(1, 0, 0, 0)},
        // The unknown heaviest is dropped; its place is not given to a fifth.
        {"one dropped", {{"x", 4.5f}, {"b", 2}, {"c", 2}, {"d", 1}, {"e", 0.5f}},
         cVec4(1, 2, 3, 0), cVec4(1 - (0.2f + 0.1f), 0.2f, 0.1f, 0)},
        {"none", {}, cVec4(0, 0, 0, 0), cVec4(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        cCodecFbxModel_Args args = Influences({c.influences});
        cList<cVec4> indices, weights;
        cCodecFbxModel_FillWeights(&indices, &weights, model, &args);
        ASSERT_EQ(indices.Count(), 1);
        ASSERT_EQ(weights.Count(), 1);
        const float got[2][4] = {{indices[0].x, indices[0].y, indices[0].z, indices[0].w},
                                 {weights[0].x, weights[0].y, weights[0].z, weights[0].w}};
        const float want[2][4] = {{c.indices.x, c.indices.y, c.indices.z, c.indices.w},
                                  {c.weights.x, c.weights.y, c.weights.z, c.weights.w}};
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(got[0][k], want[0][k]) << c.what << " index " << k;
            EXPECT_NEAR(got[1][k], want[1][k], 1e-6f) << c.what << " weight " << k;
        }
    }
}

TEST(FbxModelSkin, ClustersGiveInfluencesAndTheBindDeformation) {
    KFbxScene scene;
    scene.Root.Children.resize(2);
    KFbxNode& joint = scene.Root.Children[0];
    joint.Name = "J";
    KFbxNode& body = scene.Root.Children[1];
    body.Name = "Body";
    body.Mesh = std::make_unique<KFbxMesh>();
    body.Mesh->ControlPoints.resize(3);
    scene.LinkParents();
    KFbxCluster cluster;
    cluster.Link = &joint;
    // Zero weights and indices past the control points count for nothing.
    cluster.Indices = {0, 1, 7, -1};
    cluster.Weights = {0.5, 0.0, 1, 1};
    cluster.TransformLink = Translation(4);
    KFbxCluster unlinked = cluster;
    unlinked.Link = nullptr;
    body.Mesh->Skins.push_back(KFbxSkin{{cluster, unlinked}});

    cCodecFbxModel_Args args;
    cCodecFbxModel_Cluster(body.Mesh.get(), &args);
    ASSERT_EQ(args.Influences.Count(), 3);
    ASSERT_EQ(args.Influences[0].Count(), 1);
    EXPECT_STREQ(args.Influences[0][0].Name.ToCharPtr(), "J");
    EXPECT_EQ(args.Influences[0][0].Weight, 0.5f);
    EXPECT_EQ(args.Influences[1].Count(), 0);
    EXPECT_EQ(args.Influences[2].Count(), 0);

    // Bound at x = 4, posed at x = 6 in the bind pose: the point moves by 2 once the weighted
    // sum is divided by its weight (the fourth component).
    KFbxPose pose;
    pose.IsBindPose = true;
    pose.Nodes.push_back(&joint);
    pose.Matrices.push_back(Translation(6));
    const std::vector<const KFbxPose*> poses = {&pose};
    cCodecFbxModel_ComputeClusterDeformationBindPose(scene, KFbxXMatrix(), &body, poses, &args);
    ASSERT_EQ(args.Matrices.Count(), 3);
    ASSERT_EQ(args.NormalMatrices.Count(), 3);
    EXPECT_NEAR(args.Matrices[0](3, 0) / args.Matrices[0](3, 3), 2, 1e-6);
    EXPECT_NEAR(args.Matrices[0](3, 3), 0.5, 1e-6);
    EXPECT_NEAR(args.Matrices[0](0, 0), 0.5, 1e-6);
    for (int i = 1; i < 3; i++)
        for (int k = 0; k < 16; k++) EXPECT_EQ(args.Matrices[i].m[k], cMat4::Identity.m[k]) << i;

    // Without the pose the joint's own transform (at the origin) is its bind position; in
    // additive mode every point keeps the identity.
    cCodecFbxModel_ComputeClusterDeformationBindPose(scene, KFbxXMatrix(), &body, {}, &args);
    EXPECT_NEAR(args.Matrices[0](3, 0) / args.Matrices[0](3, 3), -4, 1e-6);
    body.Mesh->Skins[0].Clusters[0].LinkMode = KFbxCluster::eAdditive;
    cCodecFbxModel_ComputeClusterDeformationBindPose(scene, KFbxXMatrix(), &body, poses, &args);
    for (int k = 0; k < 16; k++) EXPECT_EQ(args.Matrices[0].m[k], cMat4::Identity.m[k]);
}
