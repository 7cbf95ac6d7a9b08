// Node placement in the FBX layer: a node's translation, rotation and scaling written to a file
// and read back.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"
#include "framework/scene/fbx/cFbxSceneWriter.h"

#include <gtest/gtest.h>

using namespace comms;

// The three values of each part differ from one another, so swapped axes or parts would show.
// Neither node has a mesh, so this also covers plain nodes being kept.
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
    // The child goes into the parent before the parent is moved into the scene; afterwards
    // `parent` is a moved-from object and must not be filled further.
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
        // Exact comparison is intended: the values are expected back unrounded.
        EXPECT_EQ(p.LclTranslation[i], t[i]);
        EXPECT_EQ(p.LclRotation[i], r[i]);
        EXPECT_EQ(p.LclScaling[i], s[i]);
    }
    ASSERT_EQ(p.Children.size(), 1u);
    EXPECT_EQ(p.Children[0].LclTranslation[1], 7);
    // Only the child's y translation was set, so its scaling must return as the default 1.
    EXPECT_EQ(p.Children[0].LclScaling[0], 1);
}
