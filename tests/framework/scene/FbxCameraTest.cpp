// The FBX camera decoder on small hand-made ASCII files: which camera nodes give tracks and in
// what order, sampling on whole milliseconds, where a camera looks with and without a target,
// roll, the field of view of each aperture mode, and files without takes or missing ones.
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/framework/scene/FbxAsciiScene.h"

#include "framework/render/cCamera.h"
#include "framework/scene/cCodecFbxCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comms;
using fbxtest::AsciiScene;
using fbxtest::kFrame30;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

int64_t Camera(AsciiScene& s, const std::string& name, const std::string& lens = "", const std::string& model = "") {
    const int64_t id = s.Model(name, "Camera", 0, model);
    s.Attribute(id, "Camera", lens);
    return id;
}

// Decodes the scene's only track's key; false when the file gave no single track.
bool OnlyKey(const AsciiScene& s, cCamera::Frame* key, cCamera::Camera* track = nullptr) {
    TempDir dir;
    const std::string path = dir.File("camera.fbx");
    meshtest::Write(path, s.Text());
    cCamera camera;
    if (!cCodecFbxCamera_Decode(path.c_str(), &camera) || camera.Cameras.Count() != 1 ||
        camera.Cameras[0].Frames.Count() < 1)
        return false;
    *key = camera.Cameras[0].Frames[0];
    if (track != nullptr) *track = camera.Cameras[0];
    return true;
}

cVec3 Row(const cCamera::Frame& key, int r) { return key.Orient.ToMat3().GetRow(r); }

void ExpectNear(const cVec3& a, const cVec3& b, float e = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, e);
    EXPECT_NEAR(a.y, b.y, e);
    EXPECT_NEAR(a.z, b.z, e);
}

} // namespace

TEST(FbxCamera, CamerasNamedWithTwoTrailingNumbersGiveTracksInNameOrder) {
    AsciiScene s;
    // Back_4_2 runs backwards; Long's span would need more keys than a track may hold.
    for (const char* name : {"b_1_3", "A_5_5", "Cam__2__4", "Cam_2", "2_4", "Cam_x_4", "Back_4_2", "Long_0_2000000000"})
        Camera(s, name);
    s.Model("Null_1_2", "Null", 0);
    s.Take("Take", 0, 10 * kFrame30);
    TempDir dir;
    const std::string path = dir.File("cameras.fbx");
    meshtest::Write(path, s.Text());
    cCamera camera;
    LogMark mark;
    ASSERT_TRUE(cCodecFbxCamera_Decode(path.c_str(), &camera));
    EXPECT_EQ(mark.Lines("Camera \"Long_0_2000000000\" spans too many frames"), 1) << mark.Since();
    EXPECT_EQ(camera.Fps, 30);
    const struct {
        const char* name;
        int start, keys;
    } expected[] = {{"A_5_5", 5, 1}, {"b_1_3", 1, 3}, {"Cam__2__4", 2, 3}};
    ASSERT_EQ(camera.Cameras.Count(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(camera.Cameras[i].Name.ToCharPtr(), expected[i].name);
        EXPECT_EQ(camera.Cameras[i].StartFrame, expected[i].start);
        EXPECT_EQ(camera.Cameras[i].Frames.Count(), expected[i].keys);
        EXPECT_FLOAT_EQ(camera.Cameras[i].zNear, 10);
        EXPECT_FLOAT_EQ(camera.Cameras[i].zFar, 4000);
    }
}

TEST(FbxCamera, KeysSampleTheTakeOnWholeMillisecondsOfAFrame) {
    AsciiScene s;
    const int64_t cam = Camera(s, "Slide_5_6");
    s.Take("Take", 0, 10 * kFrame30);
    // 1000 units a second along x: key 5 samples 165 ms, not 1/6 s.
    s.Curves(cam, "Lcl Translation", {"d|X"}, {{{0, 0}, {fbxtest::kSecond, 1000}}});
    cCamera::Frame key;
    cCamera::Camera track;
    ASSERT_TRUE(OnlyKey(s, &key, &track));
    EXPECT_NEAR(key.Pos.x, 165, 1e-3);
    ASSERT_EQ(track.Frames.Count(), 2);
    EXPECT_NEAR(track.Frames[1].Pos.x, 198, 1e-3);
}

TEST(FbxCamera, ACameraLooksAtItsTargetElseAlongItsTurnedXAxis) {
    // Untargeted, unturned: forward +x, up +y, so the backward row is -x. The distance of the
    // interest point only scales the look vector.
    {
        AsciiScene s;
        Camera(s, "Free_0_0", AsciiScene::P("InterestPosition", "Vector", {0, 0, 5}));
        s.Take("Take", 0, 0);
        cCamera::Frame key;
        ASSERT_TRUE(OnlyKey(s, &key));
        ExpectNear(Row(key, 2), cVec3(-1, 0, 0));
        ExpectNear(Row(key, 1), cVec3(0, 1, 0));
    }
    // Turned 90 degrees about y: local x points to -z.
    {
        AsciiScene s;
        Camera(s, "Turned_0_0", AsciiScene::P("InterestPosition", "Vector", {0, 0, 5}),
               AsciiScene::P("Lcl Rotation", "Lcl Rotation", {0, 90, 0}));
        s.Take("Take", 0, 0);
        cCamera::Frame key;
        ASSERT_TRUE(OnlyKey(s, &key));
        ExpectNear(Row(key, 2), cVec3(0, 0, 1));
    }
    // Targeted: from (0, 0, 10) at a null node at (0, 0, 0) the camera looks down -z.
    {
        AsciiScene s;
        const int64_t cam = Camera(s, "Aimed_0_0", "", AsciiScene::P("Lcl Translation", "Lcl Translation", {0, 0, 10}));
        const int64_t target = s.Model("Target", "Null", 0);
        s.Connect("OP", target, cam, "LookAtProperty");
        s.Take("Take", 0, 0);
        cCamera::Frame key;
        ASSERT_TRUE(OnlyKey(s, &key));
        ExpectNear(key.Pos, cVec3(0, 0, 10));
        ExpectNear(Row(key, 2), cVec3(0, 0, 1));
        ExpectNear(Row(key, 1), cVec3(0, 1, 0));
    }
}

TEST(FbxCamera, ARollOfNinetyDegreesTurnsUpOntoTheRightAxis) {
    AsciiScene s;
    const int64_t cam = Camera(s, "Roll_0_0", AsciiScene::P("InterestPosition", "Vector", {5, 0, 0}));
    s.Take("Take", 0, 0);
    s.Curves(cam + 1, "Roll", {"d|Roll"}, {{{0, 90}}});
    cCamera::Frame key;
    ASSERT_TRUE(OnlyKey(s, &key));
    // Forward +x and up +y before the roll: right is +z.
    ExpectNear(Row(key, 1), cVec3(0, 0, 1), 1e-4f);
}

TEST(FbxCamera, FieldOfViewFollowsTheApertureMode) {
    // Film 1 x 0.5 inches: aspect 2.
    const struct {
        int mode;
        float fov;
    } cases[] = {{1, 20}, {2, 40}, {0, 30}, {3, 2 * std::atan(25.4f / 70) * 180 / 3.14159265f / 1.333333333f}, {9, 0}};
    for (const auto& c : cases) {
        AsciiScene s;
        Camera(s, "Lens_0_0",
               AsciiScene::P("ApertureMode", "enum", {double(c.mode)}) + AsciiScene::P("FilmWidth", "double", {1}) +
                   AsciiScene::P("FilmHeight", "double", {0.5}) + AsciiScene::P("FieldOfView", "double", {40}) +
                   AsciiScene::P("FieldOfViewX", "double", {60}) + AsciiScene::P("FieldOfViewY", "double", {30}) +
                   AsciiScene::P("FocalLength", "double", {35}));
        s.Take("Take", 0, 0);
        cCamera::Frame key;
        ASSERT_TRUE(OnlyKey(s, &key));
        EXPECT_NEAR(key.FovDeg, c.fov, 1e-3) << "mode " << c.mode;
    }
}

TEST(FbxCamera, NoTakeGivesNoTrackAndAMissingFileOneWarning) {
    AsciiScene s;
    Camera(s, "Shot_1_3");
    TempDir dir;
    const std::string path = dir.File("still.fbx");
    meshtest::Write(path, s.Text());
    cCamera camera;
    camera.Fps = 5;
    camera.CurCamera = 2;
    ASSERT_TRUE(cCodecFbxCamera_Decode(path.c_str(), &camera));
    EXPECT_EQ(camera.Cameras.Count(), 0);
    EXPECT_EQ(camera.Fps, 0);
    EXPECT_EQ(camera.CurCamera, -1);

    const std::string missing = dir.File("missing.fbx");
    LogMark mark;
    EXPECT_FALSE(cCodecFbxCamera_Decode(missing.c_str(), &camera));
    EXPECT_EQ(mark.Lines("Unable to"), 1) << mark.Since();
    EXPECT_NE(mark.Since().find("Unable to open file \"" + missing + "\"\r\n"), std::string::npos) << mark.Since();
}
