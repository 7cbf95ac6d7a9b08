// Editing clips: crop, resample, smooth, interpolate towards another clip, transform; drawing the
// skeleton; and a played clip kept through the clip file.
#include "AnimTestSupport.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/scene/cSceneCodecs.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <limits>

using namespace animtest;

namespace {

// In the clips made by `Line` the first joint stands at x = frame number, so this value tells
// which original frame a frame came from.
float FirstX(const cAnim& anim, int frame) { return anim.Frames[frame][0].Position.x; }

} // namespace

TEST(cAnimCrop, KeepsTheFramesBetweenTheNearestTimes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Times are in seconds and the clip has 30 frames a second. For 0.5 .. 10 the start is frame
    // 15 and the end is limited to frame 99, which leaves 99 - 15 = 84 frames. A NaN start counts
    // as 0. For 0 .. 0.04 the end, 1.2, rounds to frame 1; one frame is too few, so the clip stays
    // whole, as it does for a reversed range.
    const struct {
        float from, to;
        int count, first;
    } cases[] = {
        {0, 1, 30, 0},     {1, 2, 30, 30},   {0.5f, 10, 84, 15},  // the last frame is never kept
        {nan, 0.5f, 15, 0}, {0, 0.04f, 100, 0},                    // 0 .. 1 keeps under 2 frames
        {2, 1, 100, 0},
    };
    for (const auto& c : cases) {
        cAnim anim = Line(100, 30, 1);
        anim.Crop(c.from, c.to);
        ASSERT_EQ(anim.Frames.Count(), c.count) << c.from << " .. " << c.to;
        EXPECT_EQ(anim.Bounds.Count(), c.count);
        EXPECT_EQ(FirstX(anim, 0), c.first);
        EXPECT_EQ(FirstX(anim, c.count - 1), c.first + c.count - 1);
        // A fresh clip supplies the uncropped boxes, showing that boxes are cut at the same frame
        // as the keys.
        EXPECT_EQ(anim.Bounds[0], Line(100, 30, 1).Bounds[c.first]);
    }
}

// A clip without duration has no times to crop by: a frame rate of 0 or a single frame.
TEST(cAnimCrop, ClipsWithoutDurationStay) {
    // The loop variable is a copy because the elements of an initializer list are const and `Crop`
    // changes the clip.
    for (cAnim anim : {Line(100, 0, 1), Line(1, 30, 1), Line(100, -30, 1)}) {
        const int count = anim.Frames.Count();
        // Reversed and negative ranges come first, then a plain one that would shorten a clip with
        // a duration.
        anim.Crop(0, -1);
        anim.Crop(-1, 0);
        anim.Crop(0, 1);
        EXPECT_EQ(anim.Frames.Count(), count);
    }
}

TEST(cAnimReSample, SpreadsTheDurationOverTheNewFrames) {
    cAnim anim = Line(31, 30, 2);
    // Sets a current pose, so that the end of the test can check that resampling does not disturb
    // it.
    anim.SetFrame(4);
    anim.ReSample(60);
    EXPECT_EQ(anim.FrameRate, 60);
    // The count scales with the rate: 31 * 60 / 30 = 62.
    ASSERT_EQ(anim.Frames.Count(), 62);
    ASSERT_EQ(anim.Bounds.Count(), 62);
    // frame i is the old pose at i / 61 of the old second
    for (int i : {0, 1, 30, 61}) {
        EXPECT_NEAR(FirstX(anim, i), 30.0f * i / 61, 1e-4f) << i;
        EXPECT_NEAR(anim.Frames[i][1].Position.y, 1, 1e-5f);
        EXPECT_NEAR(anim.Bounds[i].minimum.x, 30.0f * i / 61, 1e-4f);
    }
    // The duration is the number of steps over the rate. 62 frames have 61 steps, so the clip now
    // lasts slightly longer than the one second it had.
    EXPECT_NEAR(anim.GetDurationSec(), 61.0f / 60, 1e-6f);
    // the clip's own pose is left as it was
    EXPECT_FLOAT_EQ(anim.CurTime, 4.0f / 30);
    ExpectVec(Translation(anim.CurJoints[0]), cVec3(4, 0, 0));
}

TEST(cAnimReSample, KeepsOrientationAndScaleOfTheFramesItMeets) {
    cAnim anim = Line(31, 30, 1);
    for (int f = 0; f < 31; f++) {
        // A quaternion and its negative give the same rotation, so flipping the sign on odd frames
        // changes no pose.
        anim.Frames[f][0].Orient = (f % 2 ? -1.0f : 1.0f) * RotationZ(10.0f * f);
        anim.Frames[f][0].Scale = cVec3(1 + 0.1f * f, 2, 0.5f);
    }
    const cAnim before = anim;
    anim.ReSample(15);  // 31 * 15 / 30 = 15.5, rounded to 16 frames one fifteenth of a second apart
    ASSERT_EQ(anim.Frames.Count(), 16);
    for (int i = 0; i < 16; i++) {
        // New frame i lies at i / 15 of a second, which is old frame 2 * i, so the old keys can be
        // compared directly without blending.
        const cAnim::Key &k = anim.Frames[i][0], &old = before.Frames[2 * i][0];
        // Frame 2 * i was turned by 10 degrees per frame, so 20 * i, up to 300 degrees. At 200
        // degrees w is the cosine of 100 degrees and negative, so the expected value has to be
        // negated.
        const cQuat e = RotationZ(20.0f * i);
        ExpectQuat(k.Orient, e.w < 0 ? -e : e, 1e-4f);  // past a half turn, given with w >= 0
        ExpectVec(k.Scale, old.Scale, 1e-4f);
        ExpectVec(k.Position, old.Position, 1e-4f);
    }
}

TEST(cAnimReSample, ChangesNothingItCannotResample) {
    // The resampler needs a new positive rate, a positive clip rate and at least two frames. Each
    // case breaks one of these conditions.
    const struct {
        const char* name;
        cAnim anim;
        int rate;
    } cases[] = {
        {"same rate", Line(31, 30, 1), 30}, {"rate 0", Line(31, 30, 1), 0},   {"negative", Line(31, 30, 1), -5},
        {"one frame", Line(1, 30, 1), 60},  {"clip rate 0", Line(31, 0, 1), 60}, {"clip rate < 0", Line(31, -30, 1), 60},
    };
    for (const auto& c : cases) {
        // Works on a copy, so the table entry remains as the reference for the comparison.
        cAnim anim = c.anim;
        anim.ReSample(c.rate);
        EXPECT_EQ(anim.Frames.Count(), c.anim.Frames.Count()) << c.name;
        EXPECT_EQ(anim.FrameRate, c.anim.FrameRate) << c.name;
    }
    // a resampled count below 2 becomes 2: the first and the last pose
    cAnim anim = Line(3, 30, 1);
    // 3 * 1 / 30 = 0.1 rounds to no frames at all, which is where the lower limit of 2 applies.
    anim.ReSample(1);
    ASSERT_EQ(anim.Frames.Count(), 2);
    EXPECT_NEAR(FirstX(anim, 1), 2, 1e-5f);
}

TEST(cAnimSmooth, InnerFramesBecomeMidpointsInOrder) {
    cAnim anim = Line(4, 30, 1);
    const float x[4] = {0, 10, 0, 10};
    for (int f = 0; f < 4; f++) anim.Frames[f][0].Position.x = x[f];
    // Smoothing runs forward in place and leaves both ends alone. Frame 1 becomes (0 + 0) / 2 = 0,
    // then frame 2 becomes (0 + 10) / 2 = 5. Working from a copy of the old frames would give 10
    // for frame 2.
    anim.Smooth();
    // frame 2 already sees the smoothed frame 1
    const float expected[4] = {0, 0, 5, 10};
    for (int f = 0; f < 4; f++) EXPECT_FLOAT_EQ(FirstX(anim, f), expected[f]) << f;

    // Two frames have no inner frame, so nothing moves.
    cAnim two = Line(2, 30, 1);
    two.Frames[1][0].Position.x = 7;
    two.Smooth();
    EXPECT_EQ(FirstX(two, 1), 7);
}

TEST(cAnimLerpFrames, MovesEveryKeyTowardsTheOtherClip) {
    cAnim anim = Line(3, 30, 2);
    cAnim other = Line(3, 30, 2);
    // Only joint 1 differs between the clips, so joint 0 must stay where it is.
    for (int f = 0; f < 3; f++) other.Frames[f][1].Position = cVec3(8, 9, 4);
    anim.LerpFrames(other, 0.25f);
    // A quarter of the way from (2, 1, 0) to (8, 9, 4) is (3.5, 3, 1).
    ExpectVec(anim.Frames[2][1].Position, cVec3(2 + 6 * 0.25f, 1 + 8 * 0.25f, 1));
    ExpectVec(anim.Frames[2][0].Position, cVec3(2, 0, 0));

    // One clip has a frame too many, the other a joint too many. Either mismatch leaves the clip
    // as it was, even at full weight.
    for (const cAnim& misfit : {Line(4, 30, 2), Line(3, 30, 3)}) {
        cAnim kept = Line(3, 30, 2);
        kept.LerpFrames(misfit, 1);
        ExpectVec(kept.Frames[2][1].Position, cVec3(2, 1, 0));
    }
}

// After `Transform` each frame poses as its old pose followed by the matrix.
TEST(cAnimTransform, KeysBoxesAndPoseFollowTheMatrix) {
    cAnim anim = Line(3, 10, 2);
    anim.Frames[1][1].Orient = RotationZ(30);
    anim.SetFrame(1);
    // The left factor applies first: the turn by 90 degrees, then the move.
    const cMat4 m = cMat4().RotationZ(90) * cMat4().Translation(cVec3(1, 2, 3));
    // The expected pose is worked out from the current one before `Transform` changes it.
    cList<cAnim::Joint> expected = anim.CurJoints;
    for (int j = 0; j < 2; j++) expected[j] = cAnim::ToJoint(cAnim::ToMatrix(expected[j]) * m);
    cVec3 lo = anim.CurBounds.minimum;
    lo.TransformCoordinate(m);

    anim.Transform(m);
    // The current pose has to follow at once, without another `SetFrame`.
    for (int j = 0; j < 2; j++) ExpectJoint(anim.CurJoints[j], expected[j]);
    ExpectVec(anim.CurBounds.minimum, lo);
    // The key's own 30 degrees and the matrix's 90 add up to 120.
    ExpectQuat(anim.Frames[1][1].Orient, RotationZ(120));
    ExpectVec(anim.Frames[2][1].Position, cVec3(0, 4, 3));  // (2, 1, 0) turned to (-1, 2, 0), moved
    ExpectVec(anim.Bounds[2].minimum, cVec3(0, 4, 3));
    ExpectVec(anim.Bounds[2].maximum, cVec3(1, 4, 3));
    // Keeps the pose that `Transform` left. Posing frame 1 again from the changed keys must give
    // the same joints, or the pose would jump at the next `SetFrame`.
    const cList<cAnim::Joint> moved = anim.CurJoints;
    anim.SetFrame(1);
    for (int j = 0; j < 2; j++) ExpectJoint(anim.CurJoints[j], moved[j]);
}

TEST(cAnimTransform, FramesRederiveTheirKeys) {
    cAnim anim = Line(2, 10, 1);
    anim.Frames[0][0].Orient = -RotationZ(50);  // w < 0
    anim.Frames[0][0].Scale = cVec3(2, 3, 4);
    anim.TransformFrames(cMat4().Translation(cVec3(5, 0, -1)));
    ExpectVec(anim.Frames[0][0].Position, cVec3(5, 0, -1));
    // The key started as the negated quaternion and comes back with w >= 0, the same rotation in
    // the other sign.
    ExpectQuat(anim.Frames[0][0].Orient, RotationZ(50));
    ExpectVec(anim.Frames[0][0].Scale, cVec3(2, 3, 4), 1e-5f);
    // With one joint the box of frame 1 is the single point (1, 0, 0), which moves to (6, 0, -1).
    EXPECT_EQ(anim.Bounds[1], cBounds(cVec3(6, 0, -1), cVec3(6, 0, -1)));

    // boxes that do not match the frames: nothing happens
    anim.Bounds.SetCount(1);
    anim.TransformFrames(cMat4().Translation(cVec3(1, 0, 0)));
    ExpectVec(anim.Frames[0][0].Position, cVec3(5, 0, -1));
}

TEST(cAnimTransform, JointsOnlyMoveTheCurrentPose) {
    // The clip is const, yet it can be posed and its pose transformed: the current pose is
    // playback state, kept apart from the keys.
    const cAnim anim = Line(2, 10, 2);
    anim.SetFrame(1);
    anim.TransformJoints(cMat4().Scaling(2));
    // Joint 1 of frame 1 stands at (1, 1, 0) and doubles to (2, 2, 0). The scale also enters the
    // joint's matrix, as the next check shows.
    ExpectVec(Translation(anim.CurJoints[1]), cVec3(2, 2, 0));
    EXPECT_NEAR(anim.CurJoints[1].m0, 2, 1e-6f);
    EXPECT_EQ(anim.CurBounds, cBounds(cVec3(2, 0, 0), cVec3(2, 2, 0)));
    // The key behind the pose keeps its old position, so another `SetFrame` would drop the
    // scaling.
    EXPECT_EQ(anim.Frames[1][1].Position, cVec3(1, 1, 0));
}

namespace {

// Runs the renderer on a device that records its calls, so tests can read the vertices that were
// drawn. The order in `SetUp` matters: the source folder is set and the font written to it before
// the renderer starts.
class cAnimDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in `SetUp` makes gtest skip the test body, so nothing is drawn without a
        // folder.
        ASSERT_FALSE(folder.Path().empty());
        comms::cIO::SetDefaultSourceFolder(folder.Path().c_str());
        WriteFont();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cRender::SetViewer(&viewer);
        // Forgets the calls made while starting up, so each test counts from zero.
        device->ClearCalls();
    }
    void TearDown() override {
        // The viewer is a member and goes away with the fixture, while this pointer is static and
        // would otherwise be left dangling.
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(true);
    }

    /// The font that joint names are written with, every glyph a plain 8 x 8 cell.
    void WriteFont() const {
        comms::cRender::FontFormat format;
        format.LineHeight = 10;
        for (comms::cRender::Glyph& g : format.Glyphs) {
            g.u1 = g.v0 = 0.1f;
            g.width = g.height = g.xAdvance = 8;
        }
        comms::cFile file;
        ASSERT_TRUE(format.Write(&file));
        std::filesystem::create_directories(folder / "Fonts");
        // The temporary stream closes at the end of the statement, so the font is completely on
        // disk when the function returns.
        std::ofstream(folder / "Fonts/Calibri 11.ff", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.Data), file.Count);
    }

    /// The end points of every line drawn.
    std::vector<std::pair<cVec3, cVec3>> Lines() const {
        std::vector<std::pair<cVec3, cVec3>> lines;
        // Takes each such call as one line with two coloured vertices. A call with another vertex
        // layout would be misread here.
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            const auto* v = reinterpret_cast<const comms::cVertex::PositionColored*>(c->Vertices.data());
            lines.emplace_back(v[0].Pos, v[1].Pos);
        }
        return lines;
    }

    TempFolder folder;
    comms::cViewer viewer;
    // Handed to the renderer in `SetUp`; the fixture uses it to look at the calls and does not
    // delete it.
    comms::cRecordingDevice* device = nullptr;
};

} // namespace

TEST_F(cAnimDraw, BonesRunFromParentToJoint) {
    cAnim anim = Line(3, 10, 3);
    anim.DrawJoints(true, true);
    EXPECT_TRUE(device->Calls.empty());  // no pose yet

    anim.SetFrame(1);
    const cMat4 world = cMat4().Translation(cVec3(0, 0, 9));
    comms::cRender::SetWorldMatrix(world);
    device->ClearCalls();
    // The first flag asks for names. None appear with the world moved to z = 9, although the same
    // flags draw three in the next test at z = -10.
    anim.DrawJoints(true, false);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);  // the root has no line
    // The end points are in the clip's own space: the shift of 9 along z is in the world matrix
    // and not in the vertices.
    EXPECT_EQ(lines[0].first, cVec3(1, 0, 0));
    EXPECT_EQ(lines[0].second, cVec3(1, 1, 0));
    EXPECT_EQ(lines[1].second, cVec3(1, 2, 0));
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 0);
    EXPECT_EQ(comms::cRender::GetWorldMatrix(), world);  // restored after the names

    device->ClearCalls();
    // The second flag adds a single indexed draw.
    anim.DrawJoints(false, true);
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 1);

    device->ClearCalls();
    // Frame 99 is past the end and is taken as the last frame, 2, so the lines stand at x = 2. The
    // pose set earlier, frame 1, is not used.
    anim.DrawFrame(99, false, true);
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].first, cVec3(2, 1, 0));
    EXPECT_EQ(lines[1].second, cVec3(2, 2, 0));
    EXPECT_EQ(device->CountCalls("DrawIndexedFromMemory"), 1);

    device->ClearCalls();
    // A clip without frames draws nothing, whichever flags are set.
    Line(0, 10, 3).DrawFrame(0, true, true);
    EXPECT_TRUE(device->Calls.empty());
}

// Every joint, the root too, gets its name in blue, centred where the world matrix puts it.
TEST_F(cAnimDraw, NamesStandAtTheJointsInTheWorld) {
    const cAnim anim = Line(2, 10, 3);
    anim.SetFrame(0);
    comms::cRender::SetWorldMatrix(cMat4().Translation(cVec3(0, 0, -10)));
    // The same three names must come out whether the joints are taken from the current pose or
    // straight from frame 0.
    for (int pass = 0; pass < 2; pass++) {
        device->ClearCalls();
        if (pass == 0) anim.DrawJoints(true, false);
        if (pass == 1) anim.DrawFrame(0, true, false);
        const auto names = device->CallsNamed("DrawIndexedFromMemory");
        // This must stop the test on a mismatch, since three heights are read after the loop.
        ASSERT_EQ(names.size(), 3u) << pass;
        std::vector<float> ys;
        for (const auto* call : names) {
            const auto* v = reinterpret_cast<const comms::cVertex::PositionColoredTextured*>(call->Vertices.data());
            // The top byte is alpha and the next one blue, so red is in the lowest byte.
            EXPECT_EQ(v[0].Color, 0xFFFF0000u);
            // the joints stand one above the other over the screen's centre
            float lo = 1e9f, hi = -1e9f, y = 0;
            // The middle between the smallest and largest x gives the centre of the text, and y is
            // the mean over the same eight vertices.
            for (int i = 0; i < 8; i++) {
                lo = std::min(lo, v[i].Pos.x);
                hi = std::max(hi, v[i].Pos.x);
                y += v[i].Pos.y / 8;
            }
            EXPECT_NEAR((lo + hi) / 2, 320, 1);
            ys.push_back(y);
        }
        // The root stands at the origin, straight ahead of the viewer, so its name falls on the
        // centre at (320, 240).
        EXPECT_NEAR(ys[0], 240, 1);
        EXPECT_GT(ys[1] - ys[0], 10);
        // The joints are one unit apart at the same depth, so perspective keeps their distances on
        // the screen equal.
        EXPECT_NEAR(ys[2] - ys[1], ys[1] - ys[0], 0.5f);
    }
}

// A clip edited here goes through the clip file and plays back the same, within the file's
// 16-bit steps.
TEST(cAnimFile, ResampledClipPlaysBackAfterSaving) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    comms::cSceneCodecs::InstallCodecs();
    cAnim anim = Line(31, 30, 2);
    for (int f = 0; f < 31; f++) anim.Frames[f][1].Orient = RotationZ(3.0f * f);
    // 31 * 20 / 30 is about 20.7 and gives 21 frames, most of them blends between old frames, so
    // the file has to keep uneven values.
    anim.ReSample(20);
    const std::string path = folder / "walk.cAnim";
    ASSERT_TRUE(comms::cIO::SaveAnim(path.c_str(), anim));
    cAnim back;
    ASSERT_TRUE(comms::cIO::LoadAnim(path.c_str(), &back));
    ASSERT_EQ(back.Frames.Count(), anim.Frames.Count());
    EXPECT_EQ(back.FrameRate, 20);
    // About 0.0078, the allowed error for positions, scales and box corners. Orientations get a
    // tighter limit, as the parts of a unit quaternion do not exceed 1.
    const float step = 256.0f / 32767;
    for (int f = 0; f < anim.Frames.Count(); f++) {
        for (int j = 0; j < 2; j++) {
            ExpectVec(back.Frames[f][j].Position, anim.Frames[f][j].Position, step);
            ExpectQuat(back.Frames[f][j].Orient, anim.Frames[f][j].Orient, 2e-4f);
            ExpectVec(back.Frames[f][j].Scale, anim.Frames[f][j].Scale, step);
        }
        ExpectVec(back.Bounds[f].maximum, anim.Bounds[f].maximum, step);
    }
    // A time between frames 0 and 1, so the comparison covers blended poses as well as the stored
    // keys.
    anim.SetFrame(0.33f);
    back.SetFrame(0.33f);
    for (int j = 0; j < 2; j++) ExpectJoint(back.CurJoints[j], anim.CurJoints[j], 1e-2f);
}
