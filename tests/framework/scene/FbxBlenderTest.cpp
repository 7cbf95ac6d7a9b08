// A file made at test time by an independent FBX writer (Blender, run headless): a cube, a
// camera and a two-bone armature with one 10-frame take, read here through the FBX layer and the
// file service's built-in "Fbx" clip and camera entries. Skipped when Blender is not installed.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/platform/cIO.h"
#include "framework/render/cCamera.h"
#include "framework/scene/cAnim.h"
#include "framework/scene/cSceneCodecs.h"
#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace comms;
using meshtest::TempDir;

namespace {

const char* const kMakeScene =
    "import bpy, sys\n"
    "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
    "sc = bpy.context.scene\n"
    "sc.render.fps = 30\n"
    "sc.frame_start = 0\n"
    "sc.frame_end = 10\n"
    "bpy.ops.mesh.primitive_cube_add(size=2)\n"
    "bpy.ops.object.camera_add(location=(0, -10, 0))\n"
    "cam = bpy.context.object\n"
    "cam.name = 'Shot_0_10'\n"
    "cam.keyframe_insert('location', frame=0)\n"
    "cam.location.x = 5\n"
    "cam.keyframe_insert('location', frame=10)\n"
    "bpy.ops.object.armature_add(location=(0, 0, 0))\n"
    "arm = bpy.context.object\n"
    "bpy.ops.object.mode_set(mode='EDIT')\n"
    "b1 = arm.data.edit_bones[0]\n"
    "b1.name = 'Bone1'\n"
    "b2 = arm.data.edit_bones.new('Bone2')\n"
    "b2.head = b1.tail\n"
    "b2.tail = (0, 0, 2)\n"
    "b2.parent = b1\n"
    "bpy.ops.object.mode_set(mode='POSE')\n"
    "pb = arm.pose.bones['Bone2']\n"
    "pb.rotation_mode = 'XYZ'\n"
    "pb.keyframe_insert('rotation_euler', frame=0)\n"
    "pb.rotation_euler = (0.5, 0, 0)\n"
    "pb.keyframe_insert('rotation_euler', frame=10)\n"
    "bpy.ops.object.mode_set(mode='OBJECT')\n"
    "bpy.ops.export_scene.fbx(filepath=sys.argv[-1], add_leaf_bones=False, bake_anim_use_all_actions=False,\n"
    "                         bake_anim_use_nla_strips=False, armature_nodetype='ROOT')\n";

bool HaveBlender() {
    int status = 0;
    meshtest::Run("blender --version", &status);
    return status == 0;
}

bool MakeBlenderFile(const TempDir& dir, const std::string& path) {
    int status = 0;
    meshtest::RunBlender(dir, "make", kMakeScene, "'" + path + "'", &status);
    return status == 0 && !meshtest::Read(path).empty();
}

const KFbxNode* FindNode(const KFbxNode& node, const std::function<bool(const KFbxNode&)>& test) {
    if (test(node)) return &node;
    for (const KFbxNode& child : node.Children)
        if (const KFbxNode* found = FindNode(child, test)) return found;
    return nullptr;
}

} // namespace

TEST(FbxBlender, BlenderFileReadsWithItsCubeArmatureTakeAndCamera) {
    if (!HaveBlender()) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    TempDir dir;
    const std::string path = dir.File("scene.fbx");
    ASSERT_TRUE(MakeBlenderFile(dir, path));

    cFbxTree tree;
    ASSERT_EQ(cFbxReader::Read(path.c_str(), &tree, nullptr), cFbxReader::Ok);
    KFbxScene scene;
    std::string error;
    ASSERT_TRUE(cFbxSceneReader::FromTree(tree, &scene, &error)) << error;
    const KFbxNode* cube = FindNode(scene.Root, [](const KFbxNode& n) { return n.Mesh != nullptr; });
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->Mesh->ControlPoints.size(), 8u);
    ASSERT_EQ(cube->Mesh->PolygonSizes.size(), 6u);
    for (int size : cube->Mesh->PolygonSizes) EXPECT_EQ(size, 4);
    ASSERT_EQ(scene.Takes.size(), 1u);

    cSceneCodecs::InstallCodecs();
    cAnim anim;
    ASSERT_TRUE(cIO::LoadAnim(path.c_str(), &anim));
    // The armature is written as a skeleton root that is no joint itself: Bone1's parent names
    // no joint, and as the first joint it becomes a root rather than its own parent.
    ASSERT_EQ(anim.Hierarchy.Count(), 2);
    EXPECT_STREQ(anim.Hierarchy[0].Name.ToCharPtr(), "Bone1");
    EXPECT_EQ(anim.Hierarchy[0].Parent, -1);
    EXPECT_STREQ(anim.Hierarchy[1].Name.ToCharPtr(), "Bone2");
    EXPECT_EQ(anim.Hierarchy[1].Parent, 0);
    EXPECT_EQ(anim.Frames.Count(), 11);
    EXPECT_EQ(anim.FrameRate, 30);
    ASSERT_EQ(anim.Bounds.Count(), 11);
    // Bone2 turns by 0.5 radians between the first and the last frame; Bone1 stays.
    const cQuat a = anim.Frames[0][1].Orient, b = anim.Frames[10][1].Orient;
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(2 * std::acos(std::min(1.0f, std::fabs(dot))), 0.5f, 1e-3f);
    EXPECT_NEAR(cVec3::Distance(anim.Frames[0][0].Position, anim.Frames[10][0].Position), 0, 1e-4f);

    cCamera camera;
    ASSERT_TRUE(cIO::LoadCamera(path.c_str(), &camera));
    EXPECT_EQ(camera.Fps, 30);
    ASSERT_EQ(camera.Cameras.Count(), 1);
    EXPECT_STREQ(camera.Cameras[0].Name.ToCharPtr(), "Shot_0_10");
    EXPECT_EQ(camera.Cameras[0].StartFrame, 0);
    ASSERT_EQ(camera.Cameras[0].Frames.Count(), 11);
    // The camera moves 5 m (500 file units of 1 cm) along x over the take, easing in and out;
    // key 10 samples it at 330 ms, just before frame 10 at 333 ms.
    const cCamera::Frame& first = camera.Cameras[0].Frames[0];
    const cCamera::Frame& last = camera.Cameras[0].Frames[10];
    EXPECT_GT(cVec3::Distance(first.Pos, last.Pos), 490);
    EXPECT_LT(cVec3::Distance(first.Pos, last.Pos), 500);
    EXPECT_GT(last.FovDeg, 0);
}
