// The md5anim reader: frames applied over the base frame, joints chained into model space,
// the conversion into the framework's frame, boxes of the converted keys, and refused files.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/scene/cCodecMd5Anim.h"
#include "framework/scene/cSceneCodecs.h"

#include <gtest/gtest.h>

#include <string>

using comms::cAnim;
using comms::cQuat;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// The root moves along x; the arm turns about z. Frame 1 turns the arm a quarter.
const char* const kAnim = R"(MD5Version 10
commandline ""

numFrames 3
numJoints 2
frameRate 24
numAnimatedComponents 4

hierarchy {
	"root"	-1 1 0	// position x
	"arm"	0 56 1	// orientation x, y, z
}

bounds {
	( -90 -90 -90 ) ( 90 90 90 )
	( -90 -90 -90 ) ( 90 90 90 )
	( -90 -90 -90 ) ( 90 90 90 )
}

baseframe {
	( 0 0 10 ) ( 0 0 0 )
	( 2 0 0 ) ( 0 0 0 )
}

frame 0 {
	0 0 0 0
}

frame 1 {
	4 0 0 0.70710678
}

frame 2 {
	-2
	0 0 0
}
)";

// Changes the first occurrence only. A pattern that is not found fails the test, since the case
// would otherwise run on undamaged text without anyone noticing.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Runs the codec directly on text in memory, without cIO or a file on disk.
bool Decode(const std::string& text, cAnim* anim) {
    comms::cFile file;
    file.Copy(text.data(), static_cast<int>(text.size()), "test.md5anim");
    return comms::cCodecMd5Anim().Decode(file, anim);
}

void ExpectNear(const cVec3& a, const cVec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(Md5Anim, FramesBecomeModelSpaceKeysInTheFrameworksFrame) {
    cAnim anim;
    ASSERT_TRUE(Decode(kAnim, &anim));
    EXPECT_EQ(anim.FrameRate, 24);
    ASSERT_EQ(anim.Hierarchy.Count(), 2);
    EXPECT_EQ(anim.Hierarchy[1].Name, "arm");
    EXPECT_EQ(anim.Hierarchy[1].Parent, 0);
    ASSERT_EQ(anim.Frames.Count(), 3);
    // The conversion halves lengths and turns the file's z into y. In frame 1 the root is at (4,
    // 0, 10) in the file, the 4 from the frame and the 10 from the base frame, which gives (2, 5,
    // 0).
    const cVec3 root[3] = {cVec3(0, 5, 0), cVec3(2, 5, 0), cVec3(-1, 5, 0)};
    // The arm's base offset of 2 along x becomes 1, added to the root. Its own turn in frame 1
    // does not move its origin.
    const cVec3 arm[3] = {cVec3(1, 5, 0), cVec3(3, 5, 0), cVec3(0, 5, 0)};
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(anim.Frames[f].Count(), 2);
        ExpectNear(anim.Frames[f][0].Position, root[f]);
        ExpectNear(anim.Frames[f][1].Position, arm[f]);
        EXPECT_EQ(anim.Frames[f][1].Scale, cVec3(1, 1, 1));
    }
    // The arm's quarter turn under the root's (0, 0, 0, -1), then the conversion's turn about x.
    const cQuat q = anim.Frames[1][1].Orient;
    // Two quarter turns combine here, so each component has the size 0.7071 * 0.7071 = 0.5. The
    // signs are checked as well, although the negated quaternion would be the same rotation.
    EXPECT_NEAR(q.x, -0.5f, 1e-5f);
    EXPECT_NEAR(q.y, -0.5f, 1e-5f);
    EXPECT_NEAR(q.z, -0.5f, 1e-5f);
    EXPECT_NEAR(q.w, 0.5f, 1e-5f);
    // The file's boxes are ignored: each frame's box holds its converted keys.
    ASSERT_EQ(anim.Bounds.Count(), 3);
    // The keys (2, 5, 0) and (3, 5, 0) differ only in x, so the box is flat in y and z.
    ExpectNear(anim.Bounds[1].minimum, cVec3(2, 5, 0));
    ExpectNear(anim.Bounds[1].maximum, cVec3(3, 5, 0));
}

// numFrames still says 3, so the gap is filled rather than refused. The root lands at x = 0 from
// the base frame; blending its neighbours 0 and -1 would give -0.5.
TEST(Md5Anim, AFrameInBetweenWithoutItsBlockShowsTheBaseFrame) {
    cAnim anim;
    ASSERT_TRUE(Decode(Replaced(kAnim, "frame 1 {\n\t4 0 0 0.70710678\n}", ""), &anim));
    ASSERT_EQ(anim.Frames.Count(), 3);
    ExpectNear(anim.Frames[1][0].Position, cVec3(0, 5, 0));
    ExpectNear(anim.Frames[1][1].Position, cVec3(1, 5, 0));
}

TEST(Md5Anim, DamagedFilesAreRefusedWithOneWarningAndLeaveTheClipEmpty) {
    // Limits behind the cases: frames run from 0 to 2 and joints from 0 to 1. Parent 1 would make
    // the arm its own parent, and parent 2 does not exist. Three arm values starting at component
    // 2 would need components 2 to 4, but a frame has only 0 to 3. Unlike a gap in between, a
    // missing last frame is refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a frame index past the frames", Replaced(kAnim, "frame 2 {", "frame 3 {")},
        {"a frame with a value too many", Replaced(kAnim, "4 0 0 0.70710678", "4 0 0 0.70710678 1")},
        {"a frame with a value too few", Replaced(kAnim, "4 0 0 0.70710678", "4 0 0")},
        {"a hierarchy line missing", Replaced(kAnim, "\t\"arm\"\t0 56 1\t// orientation x, y, z\n", "")},
        {"a base frame line too many", Replaced(kAnim, "( 2 0 0 ) ( 0 0 0 )", "( 2 0 0 ) ( 0 0 0 )\n( 1 1 1 ) ( 0 0 0 )")},
        {"a parent that comes after its child", Replaced(kAnim, "\"arm\"\t0", "\"arm\"\t1")},
        {"a parent past the joints", Replaced(kAnim, "\"arm\"\t0", "\"arm\"\t2")},
        {"animated values past the frame", Replaced(kAnim, "\"arm\"\t0 56 1", "\"arm\"\t0 56 2")},
        {"a count that does not parse", Replaced(kAnim, "frameRate 24", "frameRate fast")},
        {"a count beyond the file", Replaced(kAnim, "numAnimatedComponents 4", "numAnimatedComponents 99999999")},
        {"the last frame missing", Replaced(kAnim, "frame 2 {\n\t-2\n\t0 0 0\n}", "")},
        {"the base frame missing", Replaced(kAnim, "baseframe {", "basefrome {")},
        {"more components declared after the frames", std::string(kAnim) + "numAnimatedComponents 6\n"},
    };
    TempDir dir;
    // Must come before LoadAnim, which is given only a path and no codec.
    comms::cSceneCodecs::InstallCodecs();
    const std::string path = dir.File("bad.md5anim");
    for (const auto& c : cases) {
        meshtest::Write(path, c.text);
        cAnim anim;
        // Stale contents show that a failed load clears the clip and does not merely leave it
        // alone.
        anim.FrameRate = 7;
        anim.Frames.SetCount(2);
        // A new mark for each case, because all cases share one path and earlier warnings name it
        // too.
        LogMark mark;
        EXPECT_FALSE(comms::cIO::LoadAnim(path.c_str(), &anim)) << c.what;
        EXPECT_EQ(mark.Lines("\"" + path + "\""), 1) << c.what;
        EXPECT_TRUE(anim.Frames.Count() == 0 && anim.Hierarchy.Count() == 0 && anim.Bounds.Count() == 0) << c.what;
        EXPECT_EQ(anim.FrameRate, 0) << c.what;
    }
}

TEST(Md5Anim, CutFilesFailWithOneWarningNamingThem) {
    TempDir dir;
    comms::cSceneCodecs::InstallCodecs();
    const std::string whole(kAnim);
    const std::string cut = dir.File("cut.md5anim");
    for (int k = 0; k < 16; ++k) {
        // Multiplies before dividing, so the cuts spread evenly over the text. k = 0 writes an
        // empty file, and k = 15 still loses the closing brace of frame 2.
        meshtest::Write(cut, whole.substr(0, whole.size() * k / 16));
        cAnim anim;
        LogMark mark;
        EXPECT_FALSE(comms::cIO::LoadAnim(cut.c_str(), &anim)) << k;
        EXPECT_EQ(mark.Lines("\"" + cut + "\""), 1) << k;
        EXPECT_EQ(anim.Frames.Count(), 0) << k;
    }
    // The uncut text loads from the same path, which shows that the failures above came from the
    // cutting alone.
    meshtest::Write(cut, whole);
    cAnim anim;
    LogMark mark;
    EXPECT_TRUE(comms::cIO::LoadAnim(cut.c_str(), &anim));
    EXPECT_EQ(mark.Lines("Loaded animation file \"" + cut + "\""), 1);
}
