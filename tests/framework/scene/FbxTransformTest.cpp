// Node placement in the FBX layer: the matrix of a node's parts, and the parts written to a file
// and read back.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/scene/fbx/KFbxMatrix.h"
#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"
#include "framework/scene/fbx/cFbxSceneWriter.h"

#include <gtest/gtest.h>

using namespace comms;

namespace {

void Apply(const KFbxMatrix& m, const double p[3], double out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = p[0] * m.Get(0, c) + p[1] * m.Get(1, c) + p[2] * m.Get(2, c) + m.Get(3, c);
}

} // namespace

TEST(FbxMatrix, PartsApplyScalingThenRotationXYZThenTranslation) {
    struct Case {
        const char* what;
        double t[3], r[3], s[3], point[3], expect[3];
    };
    const Case cases[] = {
        {"translation only", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 2, 3}},
        {"90 about z takes x to y", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"90 about x takes y to z", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
        {"90 about y takes z to x", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        // x first: y goes to z, then z (about y) goes to x.
        {"x before y", {0, 0, 0}, {90, 90, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}},
        {"scaled before rotated and moved", {0, 0, 5}, {0, 0, 90}, {2, 3, 1}, {1, 0, 0}, {0, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double out[3];
        Apply(KFbxMatrix::FromParts(c.t, c.r, c.s), c.point, out);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.expect[i], 1e-12);
    }
}

TEST(FbxMatrix, ProductAppliesTheLeftFirst) {
    const double t[3] = {10, 0, 0}, none[3] = {0, 0, 0}, r[3] = {0, 0, 90}, one[3] = {1, 1, 1}, p[3] = {1, 0, 0};
    double out[3];
    Apply(KFbxMatrix::FromParts(t, none, one) * KFbxMatrix::FromParts(none, r, one), p, out);
    EXPECT_NEAR(out[0], 0, 1e-12);
    EXPECT_NEAR(out[1], 11, 1e-12);
}

TEST(FbxTransforms, NodePartsSurviveTheFile) {
    KFbxScene scene;
    KFbxNode parent, child;
    parent.Name = "Parent";
    const double t[3] = {10, -2, 0.5}, r[3] = {30, 0, -45}, s[3] = {2, 1, 0.25};
    for (int i = 0; i < 3; ++i) {
        parent.LclTranslation[i] = t[i];
        parent.LclRotation[i] = r[i];
        parent.LclScaling[i] = s[i];
    }
    child.Name = "Child";
    child.LclTranslation[1] = 7;
    parent.Children.push_back(std::move(child));
    scene.Root.Children.push_back(std::move(parent));

    meshtest::TempDir dir;
    const std::string path = dir.File("placed.fbx");
    ASSERT_TRUE(cFbxSceneWriter::Write(scene, path.c_str()));
    cFbxTree tree;
    ASSERT_TRUE(cFbxReader::Load(path.c_str(), &tree));
    KFbxScene back;
    std::string error;
    ASSERT_TRUE(cFbxSceneReader::FromTree(tree, &back, &error)) << error;
    ASSERT_EQ(back.Root.Children.size(), 1u);
    const KFbxNode& p = back.Root.Children[0];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.LclTranslation[i], t[i]);
        EXPECT_EQ(p.LclRotation[i], r[i]);
        EXPECT_EQ(p.LclScaling[i], s[i]);
    }
    ASSERT_EQ(p.Children.size(), 1u);
    EXPECT_EQ(p.Children[0].LclTranslation[1], 7);
    EXPECT_EQ(p.Children[0].LclScaling[0], 1);
}

TEST(FbxTransforms, GeometricOffsetIsReadFromAsciiFiles) {
    const std::string text = R"(; FBX 7.4.0 project file
Objects:  {
	Model: 20, "Model::Box", "Null" {
		Properties70:  {
			P: "GeometricTranslation", "Vector3D", "Vector", "",0,0,4
			P: "GeometricScaling", "Vector3D", "Vector", "",3,3,3
			P: "Lcl Rotation", "Lcl Rotation", "", "A",0,90,0
		}
	}
}
Connections:  {
	C: "OO",20,0
}
)";
    cFbxTree tree;
    std::string error;
    ASSERT_EQ(cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &tree, &error), cFbxReader::Ok) << error;
    KFbxScene scene;
    ASSERT_TRUE(cFbxSceneReader::FromTree(tree, &scene, &error)) << error;
    const KFbxNode& box = scene.Root.Children.at(0);
    EXPECT_EQ(box.GeometricTranslation[2], 4);
    EXPECT_EQ(box.GeometricScaling[1], 3);
    EXPECT_EQ(box.GeometricRotation[0], 0);
    EXPECT_EQ(box.LclRotation[1], 90);
    const double p[3] = {1, 0, 0};
    double out[3];
    Apply(KFbxMatrix::Geometric(box), p, out);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[2], 4);
}
