// The animated side of the FBX layer: transforms composed and taken apart, skin clusters and
// bind poses read with their links, takes' curves evaluated, and damaged objects refused.
#include "tests/framework/scene/FbxAsciiScene.h"

#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

using namespace comms;
using fbxtest::AsciiScene;
using fbxtest::kFrame30;

namespace {

bool ReadScene(const AsciiScene& s, KFbxScene* scene, std::string* error) {
    // The text is kept in a local because ReadMemory gets a bare pointer into it. Parsing and
    // building the scene share `error`, so a caller sees the message of whichever stage failed.
    const std::string text = s.Text();
    cFbxTree tree;
    if (cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &tree, error) != cFbxReader::Ok)
        return false;
    return cFbxSceneReader::FromTree(tree, scene, error);
}

// The search goes depth first and returns the first match, or null. The pointer leads into the
// tree that was passed in, so it is valid no longer than that tree.
const KFbxNode* Find(const KFbxNode& node, const std::string& name) {
    if (node.Name == name) return &node;
    for (const KFbxNode& c : node.Children)
        if (const KFbxNode* f = Find(c, name)) return f;
    return nullptr;
}

KFbxVector4 V(double x, double y, double z) {
    const double v[3] = {x, y, z};
    return KFbxMakeVector(v);
}

// The translation stands in the last row, element 12 of the 16, which is why the tests read it
// back with Get(3, 0).
std::string Matrix(const char* name, double tx) {
    return AsciiScene::Array(name, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, 0, 0, 1});
}

const std::string kSecondCluster = AsciiScene::Array("Indexes", {2}) + AsciiScene::Array("Weights", {0.5});

// A mesh of 3 control points skinned to joints J1 (points 0 and 1) and J2 (point 2 by
// default: `secondCluster` holds the arrays of J2's cluster), with a bind pose holding J1.
AsciiScene Skinned(const std::string& secondCluster = kSecondCluster) {
    AsciiScene s;
    const int64_t j1 = s.Model("J1", "LimbNode", 0);
    const int64_t j2 = s.Model("J2", "LimbNode", j1);
    const int64_t mesh = s.Model("Body", "Mesh", 0);
    // The ids are drawn before anything is written, since the pose and the connections refer to
    // objects by id.
    const int64_t geometry = s.NewId(), skin = s.NewId(), c1 = s.NewId(), c2 = s.NewId(), pose = s.NewId();
    s.Raw("\tGeometry: " + std::to_string(geometry) + ", \"Geometry::Body\", \"Mesh\" {\n" +
          AsciiScene::Array("Vertices", {0, 0, 0, 1, 0, 0, 0, 1, 0}) + AsciiScene::Array("PolygonVertexIndex", {0, 1, -3}) +
          "\t}\n");
    s.Raw("\tDeformer: " + std::to_string(skin) + ", \"Deformer::Skin\", \"Skin\" {\n\t}\n");
    // The translations 3, 4 and, in the pose, 7 all differ, so a matrix read into the wrong field
    // shows up in the test. This cluster names its mode; the second leaves it out and so tests the
    // default.
    s.Raw("\tDeformer: " + std::to_string(c1) + ", \"SubDeformer::C1\", \"Cluster\" {\n\t\tMode: \"Additive\"\n" +
          AsciiScene::Array("Indexes", {0, 1}) + AsciiScene::Array("Weights", {0.25, 1}) + Matrix("Transform", 3) +
          Matrix("TransformLink", 4) + "\t}\n");
    s.Raw("\tDeformer: " + std::to_string(c2) + ", \"SubDeformer::C2\", \"Cluster\" {\n" + secondCluster + "\t}\n");
    s.Raw("\tPose: " + std::to_string(pose) + ", \"Pose::BIND_POSES\", \"BindPose\" {\n\t\tPoseNode:  {\n\t\t\tNode: " +
          std::to_string(j1) + "\n" + Matrix("Matrix", 7) + "\t\t}\n\t}\n");
    // Connections name the child first, then its parent: geometry to mesh, skin to geometry,
    // clusters to skin. A joint is also connected to its cluster, besides its place in the node
    // tree, and this is where the cluster's link comes from.
    s.Connect("OO", geometry, mesh);
    s.Connect("OO", skin, geometry);
    s.Connect("OO", c1, skin);
    s.Connect("OO", c2, skin);
    s.Connect("OO", j1, c1);
    s.Connect("OO", j2, c2);
    return s;
}

} // namespace

TEST(FbxTransform, EulerTranslationAndScaleComposeAndComeApart) {
    // A row holds translation, rotation in degrees and scale. The y angles stay within 90 degrees
    // of zero: beyond that the same rotation can also be written with other angles, and the values
    // taken apart need not match the ones put in.
    const double cases[][9] = {
        {1, 2, 3, 0, 0, 0, 1, 1, 1}, {0, 0, 0, 30, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 45, 0, 2, 2, 2},
        {5, -1, 0, 10, 20, 30, 1, 2, 3}, {0, 0, 0, -120, 60, 170, 0.5, 1, 1},
    };
    for (const auto& c : cases) {
        KFbxXMatrix m;
        m.SetT(V(c[0], c[1], c[2]));
        m.SetR(V(c[3], c[4], c[5]));
        m.SetS(V(c[6], c[7], c[8]));
        // The parts are read back after all three have been set, so this also shows that setting
        // one leaves the others alone.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m.GetT().Data[i], c[i], 1e-9);
            EXPECT_NEAR(m.GetR().Data[i], c[3 + i], 1e-9);
            EXPECT_NEAR(m.GetS().Data[i], c[6 + i], 1e-9);
        }
        const KFbxXMatrix identity = m * m.Inverse();
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(identity.Get(r, k), r == k ? 1 : 0, 1e-9);
    }
    // About x first: y turns onto z, then the turn about y carries z onto x.
    KFbxXMatrix r;
    r.SetR(V(90, 90, 0));
    const KFbxVector4 y = r.MultT(V(0, 1, 0));
    EXPECT_NEAR(y.Data[0], 1, 1e-9);
    EXPECT_NEAR(y.Data[1], 0, 1e-9);
    // The product applies its right operand first.
    KFbxXMatrix move, turn;
    move.SetT(V(1, 0, 0));
    turn.SetR(V(0, 0, 90));
    // The turn takes (1, 0, 0) to (0, 1, 0) and the move then gives (1, 1, 0). In the other order
    // the point would go to (2, 0, 0) and end at (0, 2, 0).
    const KFbxVector4 p = (move * turn).MultT(V(1, 0, 0));
    EXPECT_NEAR(p.Data[0], 1, 1e-9);
    EXPECT_NEAR(p.Data[1], 1, 1e-9);
}

TEST(FbxSceneAnim, SkinClustersAndBindPosesLinkTheirJoints) {
    KFbxScene scene;
    std::string error;
    ASSERT_TRUE(ReadScene(Skinned(), &scene, &error)) << error;
    const KFbxNode* body = Find(scene.Root, "Body");
    const KFbxNode* j1 = Find(scene.Root, "J1");
    const KFbxNode* j2 = Find(scene.Root, "J2");
    // The lines below dereference all of these, so a missing node has to stop the test here.
    ASSERT_TRUE(body && body->Mesh && j1 && j2);
    EXPECT_EQ(j2->Parent, j1);
    EXPECT_EQ(j1->Parent, &scene.Root);
    EXPECT_EQ(j1->GetAttributeType(), KFbxNode::eSkeleton);
    ASSERT_EQ(body->Mesh->Skins.size(), 1u);
    const std::vector<KFbxCluster>& clusters = body->Mesh->Skins[0].Clusters;
    ASSERT_EQ(clusters.size(), 2u);
    // Pointers are compared, not names: the link must be the very node in this scene's tree.
    EXPECT_EQ(clusters[0].Link, j1);
    EXPECT_EQ(clusters[0].LinkMode, KFbxCluster::eAdditive);
    EXPECT_EQ(clusters[0].Indices, (std::vector<int>{0, 1}));
    EXPECT_EQ(clusters[0].Weights, (std::vector<double>{0.25, 1}));
    EXPECT_EQ(clusters[0].Transform.Get(3, 0), 3);
    EXPECT_EQ(clusters[0].TransformLink.Get(3, 0), 4);
    EXPECT_EQ(clusters[1].Link, j2);
    EXPECT_EQ(clusters[1].LinkMode, KFbxCluster::eNormalize);
    ASSERT_EQ(scene.Poses.size(), 1u);
    EXPECT_TRUE(scene.Poses[0].IsBindPose);
    // Find gives the position of the node within the pose, which GetMatrix takes below, or -1 for
    // a node the pose does not hold, such as J2.
    ASSERT_EQ(scene.Poses[0].Find(j1), 0);
    EXPECT_EQ(scene.Poses[0].Find(j2), -1);
    EXPECT_EQ(scene.Poses[0].GetMatrix(0).Get(3, 0), 7);

    // Links survive moving the scene.
    KFbxScene moved = std::move(scene);
    // Root is held by value in the scene, so moving gives it a new address and J1's parent pointer
    // must now name the new one. J1 is looked up again from the moved root for the same reason.
    EXPECT_EQ(Find(moved.Root, "J1")->Parent, &moved.Root);
}

TEST(FbxSceneAnim, DamagedClustersCurvesAndMatricesRefuseTheScene) {
    // The cases are two indices with one weight, weights without any indices, and sound arrays
    // followed by a matrix of three values. The messages are matched by a fragment.
    const struct {
        std::string cluster;
        const char* error;
    } clusters[] = {
        {AsciiScene::Array("Indexes", {2, 1}) + AsciiScene::Array("Weights", {0.5}), "indices and weights"},
        {AsciiScene::Array("Weights", {0.5}), "indices and weights"},
        {kSecondCluster + AsciiScene::Array("Transform", {1, 0, 0}), "16 values"},
    };
    for (const auto& c : clusters) {
        KFbxScene scene;
        std::string error;
        EXPECT_FALSE(ReadScene(Skinned(c.cluster), &scene, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refused scene is left without nodes, not half built.
        EXPECT_TRUE(scene.Root.Children.empty());
    }
    // Key times running backwards.
    AsciiScene s;
    const int64_t j = s.Model("J", "LimbNode", 0);
    s.Take("Take", 0, kFrame30);
    // The keys are given as kFrame30 first and 0 second, so the times decrease although both lie
    // within the take.
    s.Curves(j, "Lcl Translation", {"d|X"}, {{{kFrame30, 1}, {0, 2}}});
    KFbxScene scene;
    std::string error;
    EXPECT_FALSE(ReadScene(s, &scene, &error));
    EXPECT_NE(error.find("run backwards"), std::string::npos) << error;
    EXPECT_TRUE(scene.Root.Children.empty());
}

TEST(FbxSceneAnim, RealsBeyondTheIntegerRangeReadAsItsEnds) {
    const struct {
        double real;
        int64_t integer;
    } cases[] = {{1e300, INT64_MAX}, {-1e300, INT64_MIN}, {NAN, 0}, {-2.75, -2}};
    // Converting a double outside the integer's range is undefined in C++, so IntAt has to settle
    // these cases itself: large values stop at the nearest end and NaN gives 0. Ordinary values
    // are cut toward zero, so -2.75 gives -2, not -3.
    for (const auto& c : cases) EXPECT_EQ(cFbxProperty::MakeReal('D', c.real).IntAt(), c.integer) << c.real;
}
