// Takes of version-6100 files, whose curves sit in the "Takes" section as nested channels: a
// moving joint and a camera give the frames of the same scene in the 7.x layout, as ASCII and
// as binary; the frame rate comes from the global settings or the "Settings" block; damaged
// channels refuse the scene.
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/framework/scene/AnimTestSupport.h"
#include "tests/framework/scene/FbxAsciiScene.h"

#include "framework/render/cCamera.h"
#include "framework/scene/cCodecFbxAnim.h"
#include "framework/scene/cCodecFbxCamera.h"
#include "framework/scene/fbx/cFbxReader.h"
#include "framework/scene/fbx/cFbxSceneReader.h"
#include "framework/scene/fbx/cFbxWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;
using fbxtest::AsciiScene;
using fbxtest::kFrame30;
using meshtest::TempDir;

namespace {

// Bone moves along x by one unit a frame through a cubic middle key, holds its z rotation at 0
// up to frame 5 (a constant key) and then turns to 90 degrees; Cam_0_10 rises 2 units a frame
// while its field of view opens from 40 to 60 degrees; a limb under a null is no joint. Keys
// start on the line after "Key:".
const char* const kTakeScene = R"(; FBX 6.1.0 project file
FBXHeaderExtension:  {
	FBXHeaderVersion: 1003
	FBXVersion: 6100
}
GlobalSettings:  {
	Version: 1000
	Properties60:  {
		Property: "UpAxis", "int", "",1
		Property: "TimeMode", "enum", "",6
	}
}
Objects:  {
	Model: "Model::Bone", "LimbNode" {
		Version: 232
		Properties60:  {
			Property: "Lcl Translation", "Lcl Translation", "A+",0,1,0
		}
	}
	Model: "Model::Cam_0_10", "Camera" {
		Version: 232
		Properties60:  {
			Property: "ApertureMode", "enum", "",2
			Property: "FieldOfView", "FieldOfView", "A+",40
			Property: "NearPlane", "double", "",1
			Property: "FarPlane", "double", "",500
		}
		Position: 0,0,0
		Up: 0,1,0
		LookAt: 100,0,0
	}
	Model: "Model::Group", "Null" {
		Version: 232
	}
	Model: "Model::Hidden", "LimbNode" {
		Version: 232
	}
}
Connections:  {
	Connect: "OO", "Model::Bone", "Model::Scene"
	Connect: "OO", "Model::Cam_0_10", "Model::Scene"
	Connect: "OO", "Model::Group", "Model::Scene"
	Connect: "OO", "Model::Hidden", "Model::Group"
}
Takes:  {
	Current: "Take 001"
	Take: "Take 001" {
		FileName: "Take_001.tak"
		LocalTime: 0,15395386000
		ReferenceTime: 0,15395386000
		Model: "Model::Bone" {
			Version: 1.1
			Channel: "Transform" {
				Channel: "T" {
					Channel: "X" {
						Default: 0
						KeyVer: 4005
						KeyCount: 3
						Key: 
							0,0,L,7697693000,5,U,s,0,0,n,15395386000,10,L
						Color: 1,0,0
					}
					Channel: "Y" {
						Default: 1
						KeyVer: 4005
						KeyCount: 0
					}
					LayerType: 1
				}
				Channel: "R" {
					Channel: "Z" {
						Default: 0
						KeyVer: 4005
						KeyCount: 3
						Key: 
							0,0,C,n,7697693000,90,L,
							15395386000,90,L
					}
					LayerType: 2
				}
			}
		}
		Model: "Model::Cam_0_10" {
			Version: 1.1
			Channel: "Transform" {
				Channel: "T" {
					Channel: "Y" {
						Default: 0
						KeyVer: 4005
						KeyCount: 2
						Key: 
							0,0,L,15395386000,20,L
					}
				}
			}
			Channel: "FieldOfView" {
				Default: 40
				KeyVer: 4005
				KeyCount: 2
				Key: 
					0,40,L,15395386000,60,L
			}
		}
	}
}
)";

// The same scene in the 7.x layout.
std::string Scene7x() {
    AsciiScene s;
    const int64_t bone = s.Model("Bone", "LimbNode", 0, AsciiScene::P("Lcl Translation", "Lcl Translation", {0, 1, 0}));
    s.Attribute(bone, "LimbNode");
    const int64_t cam = s.Model("Cam_0_10", "Camera", 0);
    const int64_t lens = s.Attribute(cam, "Camera",
                                     AsciiScene::P("ApertureMode", "enum", {2}) + AsciiScene::P("FieldOfView", "FieldOfView", {40}) +
                                         AsciiScene::P("NearPlane", "double", {1}) + AsciiScene::P("FarPlane", "double", {500}) +
                                         AsciiScene::P("InterestPosition", "Vector", {100, 0, 0}));
    const int64_t group = s.Model("Group", "Null", 0);
    s.Attribute(group, "Null");
    s.Attribute(s.Model("Hidden", "LimbNode", group), "LimbNode");
    s.Take("Take 001", 0, 10 * kFrame30);
    s.Curves(bone, "Lcl Translation", {"d|X"}, {{{0, 0}, {5 * kFrame30, 5}, {10 * kFrame30, 10}}});
    s.Curves(cam, "Lcl Translation", {"d|Y"}, {{{0, 0}, {10 * kFrame30, 20}}});
    s.Curves(lens, "FieldOfView", {"d|FieldOfView"}, {{{0, 40}, {10 * kFrame30, 60}}});
    // The rotation's first key holds (flag 2) until the second.
    const int64_t node = s.NewId(), curve = s.NewId();
    s.Raw("\tAnimationCurveNode: " + std::to_string(node) + ", \"AnimCurveNode::R\", \"\" {\n\t}\n");
    s.Raw("\tAnimationCurve: " + std::to_string(curve) + ", \"AnimCurve::\", \"\" {\n" +
          AsciiScene::Array("KeyTime", {0, double(5 * kFrame30), double(10 * kFrame30)}) +
          AsciiScene::Array("KeyValueFloat", {0, 90, 90}) + AsciiScene::Array("KeyAttrFlags", {2, 4}) +
          AsciiScene::Array("KeyAttrRefCount", {1, 2}) + "\t}\n");
    s.Connect("OO", node, s.Layer());
    s.Connect("OP", node, bone, "Lcl Rotation");
    s.Connect("OP", curve, node, "d|Z");
    return s.Text();
}

struct Decoded {
    cAnim Anim;
    cCamera Camera;
};

void Decode(const std::string& bytes, Decoded* out) {
    TempDir dir;
    const std::string path = dir.File("take.fbx");
    meshtest::Write(path, bytes);
    ASSERT_TRUE(cCodecFbxAnim_Decode(path.c_str(), &out->Anim));
    ASSERT_TRUE(cCodecFbxCamera_Decode(path.c_str(), &out->Camera));
}

std::string Binary6100(const std::string& text) {
    cFbxTree tree;
    std::string error;
    EXPECT_EQ(cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &tree, &error), cFbxReader::Ok)
        << error;
    EXPECT_EQ(tree.Version, 6100);
    const std::vector<uint8_t> bytes = cFbxWriter::ToBytes(tree);
    return std::string(bytes.begin(), bytes.end());
}

void ExpectSameFrames(const Decoded& got, const Decoded& want) {
    ASSERT_EQ(got.Anim.FrameRate, want.Anim.FrameRate);
    ASSERT_EQ(got.Anim.Frames.Count(), want.Anim.Frames.Count());
    ASSERT_EQ(got.Anim.Hierarchy.Count(), want.Anim.Hierarchy.Count());
    for (int f = 0; f < got.Anim.Frames.Count(); f++)
        for (int j = 0; j < got.Anim.Hierarchy.Count(); j++) {
            SCOPED_TRACE("frame " + std::to_string(f));
            animtest::ExpectVec(got.Anim.Frames[f][j].Position, want.Anim.Frames[f][j].Position);
            animtest::ExpectQuat(got.Anim.Frames[f][j].Orient, want.Anim.Frames[f][j].Orient);
            animtest::ExpectVec(got.Anim.Frames[f][j].Scale, want.Anim.Frames[f][j].Scale);
        }
    ASSERT_EQ(got.Camera.Cameras.Count(), 1);
    ASSERT_EQ(want.Camera.Cameras.Count(), 1);
    const cCamera::Camera& a = got.Camera.Cameras[0];
    const cCamera::Camera& b = want.Camera.Cameras[0];
    EXPECT_EQ(a.zNear, b.zNear);
    EXPECT_EQ(a.zFar, b.zFar);
    ASSERT_EQ(a.Frames.Count(), b.Frames.Count());
    for (int f = 0; f < a.Frames.Count(); f++) {
        SCOPED_TRACE("camera frame " + std::to_string(f));
        animtest::ExpectVec(a.Frames[f].Pos, b.Frames[f].Pos);
        animtest::ExpectQuat(a.Frames[f].Orient, b.Frames[f].Orient);
        EXPECT_NEAR(a.Frames[f].FovDeg, b.Frames[f].FovDeg, 1e-4);
    }
}

} // namespace

TEST(Fbx6100Take, ChannelsGiveTheFramesOfThe7xLayoutAsAsciiAndAsBinary) {
    Decoded want;
    ASSERT_NO_FATAL_FAILURE(Decode(Scene7x(), &want));
    // The 7.x form itself: 11 frames at 30 fps of a bone moving a unit a frame, holding its
    // rotation up to frame 5; a camera track of 11 keys rising 2 units a frame (sampled on
    // whole milliseconds) with its field of view opening. The limb under the null is no joint.
    ASSERT_EQ(want.Anim.FrameRate, 30);
    ASSERT_EQ(want.Anim.Frames.Count(), 11);
    ASSERT_EQ(want.Anim.Hierarchy.Count(), 1);
    animtest::ExpectVec(want.Anim.Frames[7][0].Position, cVec3(7, 1, 0), 1e-4f);
    EXPECT_NEAR(want.Anim.Frames[4][0].Orient.z, 0, 1e-5);
    EXPECT_NEAR(want.Anim.Frames[5][0].Orient.z, std::sin(3.14159265f / 4), 1e-5);
    ASSERT_EQ(want.Camera.Cameras.Count(), 1);
    ASSERT_EQ(want.Camera.Cameras[0].Frames.Count(), 11);
    EXPECT_NEAR(want.Camera.Cameras[0].Frames[10].Pos.y, 20 * 0.99f, 1e-3);
    EXPECT_NEAR(want.Camera.Cameras[0].Frames[10].FovDeg, 40 + 20 * 0.99f, 1e-3);
    EXPECT_EQ(want.Camera.Cameras[0].zFar, 500);

    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "ascii");
        Decoded got;
        ASSERT_NO_FATAL_FAILURE(Decode(binary ? Binary6100(kTakeScene) : std::string(kTakeScene), &got));
        ExpectSameFrames(got, want);
    }
}

TEST(Fbx6100Take, FrameRateComesFromTheTimeModeElseFromTheSettingsBlock) {
    const char* const mode = "\t\tProperty: \"TimeMode\", \"enum\", \"\",6\n";
    const char* const settings = "Settings:  {\n\tFrameRate: \"24\"\n}\n";
    const struct {
        const char* timeMode;
        const char* settings;
        int rate;
    } cases[] = {
        {"\t\tProperty: \"TimeMode\", \"enum\", \"\",10\n", "", 25},
        {"", "", 30}, // no time mode: the first one's rate
        {"", settings, 24},
        {mode, settings, 30},
    };
    for (const auto& c : cases) {
        std::string text = kTakeScene;
        text.replace(text.find(mode), std::string(mode).size(), c.timeMode);
        text.insert(text.find("GlobalSettings:"), c.settings);
        Decoded got;
        ASSERT_NO_FATAL_FAILURE(Decode(text, &got)) << c.timeMode << c.settings;
        EXPECT_EQ(got.Anim.FrameRate, c.rate) << c.timeMode << c.settings;
    }
}

TEST(Fbx6100Take, DamagedChannelsRefuseTheScene) {
    const std::string keys = "0,0,L,7697693000,5,U,s,0,0,n,15395386000,10,L";
    const struct {
        const char* count;
        std::string keys;
        const char* error;
    } cases[] = {
        {"4", keys, "counts more keys"},                                           // one key short
        {"-1", keys, "counts more keys"},
        {"\"many\"", keys, "counts more keys"},
        {"9999999999", keys, "counts more keys"},
        {"3", "0,0,L,abc,5,L,15395386000,10,L", "damaged key"},                     // a time that is a word
        {"3", "0,\"five\",L,7697693000,5,L,15395386000,10,L", "damaged key"},       // a value that is a string
        {"3", "0,0,7697693000,5,15395386000,10", "damaged key"},                    // no interpolation
        {"1", "0,0,U,s,0,0,nine", "damaged key"},                                   // a word among the fields
        {"3", "15395386000,0,L,0,5,L,7697693000,10,L", "run backwards"},
    };
    for (const auto& c : cases) {
        std::string text = kTakeScene;
        const size_t at = text.find("KeyCount: 3");
        text.replace(at, 11, std::string("KeyCount: ") + c.count);
        text.replace(text.find(keys, at), keys.size(), c.keys);
        for (const bool binary : {false, true}) {
            const std::string bytes = binary ? Binary6100(text) : text;
            cFbxTree tree;
            std::string error;
            ASSERT_EQ(cFbxReader::ReadMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &tree, &error),
                      cFbxReader::Ok)
                << error;
            KFbxScene scene;
            EXPECT_FALSE(cFbxSceneReader::FromTree(tree, &scene, &error)) << c.keys;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.keys << ": " << error;
            EXPECT_TRUE(scene.Root.Children.empty());
            EXPECT_TRUE(scene.Takes.empty());
        }
    }
}
