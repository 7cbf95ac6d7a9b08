// The FBX model decoder: static meshes triangulated, placed and split by material, joints and
// skinned meshes from limb nodes and skin clusters, missing files, and a Blender-made cube
// through the file service's built-in "Fbx" model entry.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/scene/cCodecFbxModel.h"
#include "framework/scene/cSceneCodecs.h"
#include "framework/scene/fbx/cFbxSceneWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace comms;
using meshtest::TempDir;

namespace {

// A unit quad in z = 0 with +z normals per control point and the one material `material`.
KFbxNode Quad(const std::string& name, const std::string& material) {
    KFbxNode node;
    node.Name = name;
    node.Mesh = std::make_unique<KFbxMesh>();
    KFbxMesh& mesh = *node.Mesh;
    // The corners run counter-clockwise as seen from +z, which agrees with the +z normals set
    // below.
    for (auto [x, y] : {std::pair<double, double>{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
        KFbxVector4 v;
        v.Data[0] = x;
        v.Data[1] = y;
        v.Data[2] = 0;
        mesh.ControlPoints.push_back(v);
    }
    // The four indices belong to one polygon of size 4, so once triangulated a quad yields two
    // triangles, or six indices. The index counts expected in the tests rest on this.
    mesh.PolygonVertices = {0, 1, 2, 3};
    mesh.PolygonSizes = {4};
    KFbxLayer layer;
    layer.Normals.emplace();
    layer.Normals->MappingMode = KFbxLayerElement::eByControlPoint;
    layer.Normals->Direct.assign(4, KFbxVector4{{0, 0, 1, 0}});
    layer.Materials.emplace();
    layer.Materials->MappingMode = KFbxLayerElement::eByPolygon;
    layer.Materials->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    layer.Materials->Direct = {KFbxSurfacePhong{material}};
    // Mapping by polygon needs one index per polygon: polygon 0 takes entry 0 of Direct, the
    // single material.
    layer.Materials->Index = {0};
    mesh.Layers.push_back(std::move(layer));
    return node;
}

// The height `y` is local to the parent, so nested limbs add up: "Hip" at 1 with "Child" at 2
// below it puts the child at 3 in the scene. SkeletonType keeps its default here, and a test that
// needs a skeleton root sets it afterwards.
KFbxNode Limb(const std::string& name, double y) {
    KFbxNode node;
    node.Name = name;
    node.Skeleton = std::make_unique<KFbxSkeleton>();
    node.LclTranslation[1] = y;
    return node;
}

// Summing over all meshes makes the total independent of how the decoder splits the geometry by
// material.
int Triangles(const cModel& m) {
    int n = 0;
    for (int i = 0; i < m.Meshes.Count(); ++i) n += m.Meshes[i].Indices.Count() / 3;
    return n;
}

} // namespace

TEST(FbxModel, StaticMeshesAreTriangulatedPlacedAndSharedByMaterial) {
    TempDir dir;
    KFbxScene scene;
    KFbxNode a = Quad("A", "Stone");
    // Moving A away from B and C makes the placement visible: x can reach 11 in the result if the
    // node's translation has been applied to the vertices, and stays at 1 otherwise.
    a.LclTranslation[0] = 10;
    scene.Root.Children.push_back(std::move(a));
    scene.Root.Children.push_back(Quad("B", "Stone"));
    scene.Root.Children.push_back(Quad("C", "Wood"));
    const std::string path = dir.File("quads.fbx");
    // Going through a file on disk puts the writer, the reader and the decoder under test
    // together.
    ASSERT_TRUE(cFbxSceneWriter::Write(scene, path.c_str()));
    cModel model;
    ASSERT_TRUE(cCodecFbxModel_Decode(path.c_str(), &model));
    EXPECT_TRUE(model.IsStatic);
    // Three nodes but two materials: A and B share "Stone" and merge into one mesh of 2 quads * 2
    // triangles * 3 = 12 indices, while C adds two triangles as "Wood", six in all.
    ASSERT_EQ(model.Meshes.Count(), 2);
    EXPECT_STREQ(model.Meshes[0].MaterialName.ToCharPtr(), "Stone");
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 2 * 2 * 3);
    EXPECT_EQ(Triangles(model), 6);
    // A's quad lies at x 10..11; normals stay +z.
    float maxX = -1e9f;
    for (int i = 0; i < model.Meshes[0].StaticVertices.Count(); ++i) {
        const cVertex::Bump& v = model.Meshes[0].StaticVertices[i];
        maxX = std::max(maxX, v.Pos.x);
        EXPECT_EQ(v.Normal, cVec3(0, 0, 1));
    }
    EXPECT_EQ(maxX, 11);
    EXPECT_EQ(model.Bounds.maximum.x, 11);
    // The lower bound comes from B and C, which stay at the origin.
    EXPECT_EQ(model.Bounds.minimum.x, 0);
}

TEST(FbxModel, MissingFileLogsOneWarningAndLeavesTheModelClear) {
    TempDir dir;
    const std::string given = "no_such_folder_here/none.fbx";
    cModel model;
    // The model is made dirty on purpose, with a cleared flag and a leftover joint, so the checks
    // at the end show that a failed decode also resets it.
    model.IsStatic = false;
    model.Joints.Add(cModel::Joint());
    meshtest::LogMark mark;
    EXPECT_FALSE(cCodecFbxModel_Decode(given.c_str(), &model));
    EXPECT_EQ(mark.Lines("Unable to"), 1) << mark.Since();
    // The path must appear exactly as it was given, in quotes, with the line ending straight after
    // it.
    EXPECT_NE(mark.Since().find("Unable to open file \"" + given + "\"" + cLog::EndLn.ToCharPtr()), std::string::npos) << mark.Since();
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Joints.Count(), 0);
    EXPECT_EQ(model.Meshes.Count(), 0);
}

TEST(FbxModel, LimbNodesBecomeJointsAndOnlySkinnedMeshesAreKept) {
    KFbxScene scene;
    KFbxNode root = Limb("Root", 0), child = Limb("Child", 2), under = Limb("UnderMesh", 0);
    root.Skeleton->SkeletonType = KFbxSkeleton::eRoot; // not a joint itself
    KFbxNode hip = Limb("Hip", 1);
    hip.Children.push_back(std::move(child));
    root.Children.push_back(std::move(hip));
    KFbxNode skinned = Quad("Skinned", "Skin"), rigid = Quad("Rigid", "Skin");
    rigid.Children.push_back(std::move(under)); // a limb under a mesh gives no joint
    scene.Root.Children.push_back(std::move(root));
    scene.Root.Children.push_back(std::move(skinned));
    scene.Root.Children.push_back(std::move(rigid));
    scene.LinkParents();
    // These references, and the cluster links made from them, point into the Children lists. They
    // are taken after the last push_back, because a later one could move the nodes and leave the
    // pointers dangling.
    KFbxNode& hipNode = scene.Root.Children[0].Children[0];
    KFbxNode& childNode = hipNode.Children[0];
    KFbxSkin skin;
    KFbxCluster c1, c2;
    c1.Link = &hipNode;
    // Point 2 is shared between the joints, 0.25 here and 0.75 for the child. Point 3 has weight 0
    // here, so the child alone moves it.
    c1.Indices = {0, 1, 2, 3};
    c1.Weights = {1, 1, 0.25, 0};
    // The bind positions equal where the limbs stand, y = 1 for the hip and 1 + 2 = 3 for the
    // child, so skinning must leave the vertices in place.
    c1.TransformLink.SetT(KFbxVector4{{0, 1, 0, 1}});
    c2.Link = &childNode;
    // Index 9 lies past the quad's four control points and must have no effect.
    c2.Indices = {2, 3, 9};
    c2.Weights = {0.75, 1, 1};
    c2.TransformLink.SetT(KFbxVector4{{0, 3, 0, 1}});
    skin.Clusters = {c1, c2};
    scene.Root.Children[1].Mesh->Skins.push_back(skin);
    // The scene goes straight to GetModel below instead of through a file, so the quads are cut
    // into triangles here first.
    cCodecFbxModel_TriangulateMeshes(&scene);

    cModel model;
    cCodecFbxModel_GetModel(&scene, &model);
    ASSERT_FALSE(model.IsStatic);
    // Four limbs exist, but "Root" is a skeleton root and "UnderMesh" hangs below a mesh, which
    // leaves "Hip" and "Child".
    ASSERT_EQ(model.Joints.Count(), 2);
    EXPECT_STREQ(model.Joints[0].Name.ToCharPtr(), "Hip");
    EXPECT_EQ(model.Joints[0].Parent, -1); // its parent "Root" is no joint, and it is joint 0
    EXPECT_STREQ(model.Joints[1].Name.ToCharPtr(), "Child");
    EXPECT_EQ(model.Joints[1].Parent, 0);
    EXPECT_EQ(model.Joints[1].Position, cVec3(0, 3, 0));
    // The rigid quad has no skin, so it is left out of a model that has joints.
    ASSERT_EQ(model.Meshes.Count(), 1);
    EXPECT_EQ(model.Meshes[0].Indices.Count(), 6);
    // Bound where it stands: the bind deformation is the identity, positions stay.
    bool sawCorner = false;
    for (int i = 0; i < model.Meshes[0].AnimVertices.Count(); ++i) {
        const cVertex::Anim& v = model.Meshes[0].AnimVertices[i];
        // Corner (1, 1, 0) is control point 2. Its influences come heaviest first: joint 1 with
        // 0.75, then joint 0 with 0.25.
        if (v.Pos == cVec3(1, 1, 0)) {
            sawCorner = true;
            EXPECT_EQ(v.Indices[0], 1);
            EXPECT_FLOAT_EQ(v.Weights[0], 0.75f);
            EXPECT_FLOAT_EQ(v.Weights[1], 0.25f);
        }
    }
    // Without this check the loop above would pass even if no vertex matched.
    EXPECT_TRUE(sawCorner);

    // The switch is static and so shared by the whole program. It is set back right after the
    // call, before any assertion can leave the test, so that later tests see the default.
    cCodecFbxModel::Static = true;
    cModel still;
    cCodecFbxModel_GetModel(&scene, &still);
    cCodecFbxModel::Static = false;
    EXPECT_TRUE(still.IsStatic);
    EXPECT_EQ(still.Joints.Count(), 0);
    ASSERT_EQ(still.Meshes.Count(), 1); // the rigid quad only
    EXPECT_EQ(still.Meshes[0].Indices.Count(), 6);
}

TEST(FbxModel, BlenderCubeLoadsThroughTheBuiltInEntry) {
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    TempDir dir;
    const std::string path = dir.File("cube.fbx");
    int status = 0;
    const std::string out = meshtest::BlenderCube(dir, path, &status);
    // Blender's exit status is checked before the file is loaded, and its output is shown if the
    // export failed.
    ASSERT_EQ(status, 0) << out;
    cSceneCodecs::InstallCodecs();
    cModel model;
    ASSERT_TRUE(cIO::LoadModel(path.c_str(), &model));
    EXPECT_TRUE(model.IsStatic);
    // Six faces of two triangles each.
    EXPECT_EQ(Triangles(model), 12);
    const cVec3 size = model.Bounds.maximum - model.Bounds.minimum;
    EXPECT_GT(size.x, 0);
    // The tolerance scales with the size because the test fixes the proportions of the cube, not
    // its units.
    EXPECT_NEAR(size.x, size.y, 1e-3f * size.x);
    EXPECT_NEAR(size.y, size.z, 1e-3f * size.x);
}
