// The FBX clip decoder on small hand-made ASCII files: which skeleton nodes become joints and
// whose children they are, the frames a take's span gives at the scene's rate, the keys of
// moved, scaled and turned joints, and the failures of missing, damaged and take-less files.
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/framework/scene/FbxAsciiScene.h"

#include "framework/scene/cCodecFbx.h"
#include "framework/scene/cCodecFbxAnim.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

using namespace comms;
using fbxtest::AsciiScene;
using fbxtest::kFrame30;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

std::string Write(const TempDir& dir, const AsciiScene& scene) {
    const std::string path = dir.File("scene.fbx");
    meshtest::Write(path, scene.Text());
    return path;
}

// A skeleton root with a limb chain A -> B (A moving along x and scaled by 2, B one unit above
// it), a limb under a null node with a limb child, and a limb turned 270 degrees about z right
// under the scene root, animated over frames 0 to 10.
AsciiScene Skeletons() {
    AsciiScene s;
    const int64_t root = s.Model("Root", "Root", 0);
    s.Attribute(root, "Root");
    const int64_t a = s.Model("A", "LimbNode", root, AsciiScene::P("Lcl Scaling", "Lcl Scaling", {2, 2, 2}));
    s.Attribute(a, "LimbNode");
    const int64_t b = s.Model("B", "LimbNode", a, AsciiScene::P("Lcl Translation", "Lcl Translation", {0, 1, 0}));
    s.Attribute(b, "LimbNode");
    const int64_t hidden = s.Model("Hidden", "Null", 0);
    s.Attribute(hidden, "Null");
    const int64_t skipped = s.Model("Skipped", "LimbNode", hidden);
    s.Attribute(skipped, "LimbNode");
    const int64_t orphan = s.Model("Orphan", "LimbNode", skipped);
    s.Attribute(orphan, "LimbNode");
    const int64_t top = s.Model("Top", "LimbNode", 0, AsciiScene::P("Lcl Rotation", "Lcl Rotation", {0, 0, 270}));
    s.Attribute(top, "LimbNode");
    s.Take("Take 001", 0, 10 * kFrame30);
    s.Curves(a, "Lcl Translation", {"d|X"}, {{{0, 0}, {10 * kFrame30, 10}}});
    return s;
}

} // namespace

TEST(FbxAnim, JointsAreLimbNodesUnderSkeletonsOrTheRootAndNoneIsItsOwnParent) {
    TempDir dir;
    cAnim anim;
    ASSERT_TRUE(cCodecFbxAnim_Decode(Write(dir, Skeletons()).c_str(), &anim));
    // A's parent is a skeleton root that is no joint: the placeholder would make joint 0 its
    // own parent, so it stands as a root. Orphan's parent is a limb under a null node.
    const struct {
        const char* name;
        int parent;
    } expected[] = {{"A", -1}, {"B", 0}, {"Orphan", 0}, {"Top", -1}};
    ASSERT_EQ(anim.Hierarchy.Count(), 4);
    for (int j = 0; j < 4; j++) {
        EXPECT_STREQ(anim.Hierarchy[j].Name.ToCharPtr(), expected[j].name);
        EXPECT_EQ(anim.Hierarchy[j].Parent, expected[j].parent) << expected[j].name;
        EXPECT_NE(anim.Hierarchy[j].Parent, j);
    }
}

TEST(FbxAnim, KeysHoldModelSpacePositionScaleAndAnUnsignedOrientation) {
    TempDir dir;
    cAnim anim;
    ASSERT_TRUE(cCodecFbxAnim_Decode(Write(dir, Skeletons()).c_str(), &anim));
    ASSERT_EQ(anim.Frames.Count(), 11);
    EXPECT_EQ(anim.Bounds.Count(), 11);
    for (int f = 0; f < 11; f++) ASSERT_EQ(anim.Frames[f].Count(), 4);
    const cAnim::Key& a = anim.Frames[5][0];
    const cAnim::Key& b = anim.Frames[5][1];
    EXPECT_NEAR(a.Position.x, 5, 1e-4);
    for (float s : {a.Scale.x, a.Scale.y, a.Scale.z, b.Scale.x, b.Scale.y, b.Scale.z}) EXPECT_NEAR(s, 2, 1e-5);
    // B sits one of A's units (scaled by 2) above A.
    EXPECT_NEAR(b.Position.x, 5, 1e-4);
    EXPECT_NEAR(b.Position.y, 2, 1e-4);
    // 270 degrees about z: w is kept positive, and x turns onto -y.
    const cAnim::Key& top = anim.Frames[0][3];
    EXPECT_GE(top.Orient.w, 0);
    const cVec3 x = top.Orient.ToMat3().GetRow(0);
    EXPECT_NEAR(x.x, 0, 1e-5);
    EXPECT_NEAR(x.y, -1, 1e-5);
}

TEST(FbxAnim, TakeSpanGivesOneFrameAtEachFrameTimeUpToItsEnd) {
    const struct {
        int timeMode;
        double customRate;
        int64_t stop;
        int frames, rate;
    } cases[] = {
        {6, 30, 10 * kFrame30, 11, 30},                   // 0 .. 10 frames at 30 fps
        {10, 30, 4 * (fbxtest::kSecond / 25), 5, 25},     // PAL
        {14, 12.4, fbxtest::kSecond, 13, 12},             // custom rate, rounded
        {6, 30, 10 * kFrame30 - 1, 10, 30},               // the end just before frame 10
        {6, 30, -kFrame30, 0, 30},                        // a span that ends before it starts
    };
    // A one-frame span at the very end of the time range.
    {
        AsciiScene s;
        s.Attribute(s.Model("J", "LimbNode", 0), "LimbNode");
        s.Take("Take", INT64_MAX - 10, INT64_MAX);
        TempDir dir;
        cAnim anim;
        ASSERT_TRUE(cCodecFbxAnim_Decode(Write(dir, s).c_str(), &anim));
        EXPECT_EQ(anim.Frames.Count(), 1);
    }
    for (const auto& c : cases) {
        AsciiScene s(c.timeMode, c.customRate);
        const int64_t j = s.Model("J", "LimbNode", 0);
        s.Attribute(j, "LimbNode");
        s.Take("Take", 0, c.stop);
        TempDir dir;
        cAnim anim;
        ASSERT_TRUE(cCodecFbxAnim_Decode(Write(dir, s).c_str(), &anim));
        EXPECT_EQ(anim.Frames.Count(), c.frames) << c.timeMode << " " << c.stop;
        EXPECT_EQ(anim.FrameRate, c.rate) << c.timeMode;
    }
}

TEST(FbxAnim, ASceneWithoutJointsGivesEmptyFramesAndOneWithoutTakesFails) {
    TempDir dir;
    AsciiScene joints;
    joints.Model("Empty", "Null", 0);
    joints.Take("Take", 0, 2 * kFrame30);
    cAnim anim;
    ASSERT_TRUE(cCodecFbxAnim_Decode(Write(dir, joints).c_str(), &anim));
    EXPECT_EQ(anim.Hierarchy.Count(), 0);
    ASSERT_EQ(anim.Frames.Count(), 3);
    EXPECT_EQ(anim.Frames[0].Count(), 0);

    AsciiScene takes;
    const int64_t j = takes.Model("J", "LimbNode", 0);
    takes.Attribute(j, "LimbNode");
    LogMark mark;
    EXPECT_FALSE(cCodecFbxAnim_Decode(Write(dir, takes).c_str(), &anim));
    EXPECT_EQ(anim.Hierarchy.Count(), 0);
    EXPECT_EQ(anim.Frames.Count(), 0);
    EXPECT_EQ(anim.FrameRate, 0);
    EXPECT_EQ(mark.Since(), "");
}

TEST(FbxAnim, MissingOrDamagedFilesFailWithOneWarningNamingThePathAsGiven) {
    TempDir dir;
    AsciiScene damaged = Skeletons();
    // A curve with two key times and one value.
    const int64_t curveNode = damaged.NewId(), curve = damaged.NewId();
    damaged.Raw("\tAnimationCurveNode: " + std::to_string(curveNode) + ", \"AnimCurveNode::T\", \"\" {\n\t}\n" +
                "\tAnimationCurve: " + std::to_string(curve) + ", \"AnimCurve::\", \"\" {\n" +
                AsciiScene::Array("KeyTime", {0, 100}) + AsciiScene::Array("KeyValueFloat", {1}) + "\t}\n");
    const int64_t a = 1002, layer = 1015;
    damaged.Connect("OO", curveNode, layer);
    damaged.Connect("OP", curveNode, a, "Lcl Rotation");
    damaged.Connect("OP", curve, curveNode, "d|X");
    const std::string damagedPath = Write(dir, damaged);
    const struct {
        std::string path;
        const char* warning;
    } cases[] = {{dir.File("missing.fbx"), "Unable to open file \""}, {damagedPath, "Unable to import file \""}};
    for (const auto& c : cases) {
        cAnim anim;
        anim.FrameRate = 7;
        LogMark mark;
        EXPECT_FALSE(cCodecFbxAnim_Decode(c.path.c_str(), &anim));
        EXPECT_EQ(anim.FrameRate, 0);
        EXPECT_EQ(anim.Hierarchy.Count(), 0);
        EXPECT_EQ(mark.Lines("Unable to"), 1) << mark.Since();
        EXPECT_NE(mark.Since().find(std::string(c.warning) + c.path + "\"\r\n"), std::string::npos) << mark.Since();
    }
}

TEST(FbxAnim, ATakeOfMoreFramesThanAClipHoldsIsRefusedWithAWarning) {
    // Spans a file may claim without holding any data: about 4 days at 30 fps, and nearly the
    // whole time range, whose frame steps would overflow.
    for (const int64_t stop : {int64_t(1) << 53, INT64_MAX - 10}) {
        AsciiScene s;
        const int64_t j = s.Model("J", "LimbNode", 0);
        s.Attribute(j, "LimbNode");
        s.Take("Endless", 0, stop);
        TempDir dir;
        cAnim anim;
        LogMark mark;
        EXPECT_FALSE(cCodecFbxAnim_Decode(Write(dir, s).c_str(), &anim));
        EXPECT_EQ(anim.Frames.Count(), 0);
        EXPECT_EQ(mark.Lines("Take \"Endless\" spans too many frames"), 1) << mark.Since();
    }
    // Within the frames a clip may hold, but not with 17 joints.
    AsciiScene s;
    for (int j = 0; j < 17; j++) s.Attribute(s.Model("J" + std::to_string(j), "LimbNode", 0), "LimbNode");
    s.Take("Endless", 0, int64_t(cCodecFbx_MaxFrames - 1) * kFrame30);
    TempDir dir;
    cAnim anim;
    LogMark mark;
    EXPECT_FALSE(cCodecFbxAnim_Decode(Write(dir, s).c_str(), &anim));
    EXPECT_EQ(anim.Hierarchy.Count(), 0);
    EXPECT_EQ(mark.Lines("Take \"Endless\" spans too many frames"), 1) << mark.Since();
}
