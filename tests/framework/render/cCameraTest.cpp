// Camera path times, playback with wrapping, interpolation and transformation.
#include "framework/render/cCamera.h"

#include <gtest/gtest.h>

using namespace comms;

namespace {

// Checks the playback of cCamera on two short paths whose numbers can be worked out by hand. Path
// puts frame i at x0 + i with a field of view of 40 + i degrees, so a sampled position tells which
// frame it came from. The fixture plays them at 10 frames per second and leaves a gap from 3 s to
// 4 s between them, which stepping has to jump.
cCamera::Camera Path(int startFrame, int frames, float x0) {
    cCamera::Camera c;
    c.zNear = 0.5f;
    c.zFar = 500;
    c.StartFrame = startFrame;
    for (int i = 0; i < frames; i++) {
        cCamera::Frame f;
        f.Pos = cVec3(x0 + i, 0, 0);
        f.Orient = cQuat::Identity;
        f.FovDeg = 40 + i;
        c.Frames.Add(f);
    }
    return c;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        cam.Fps = 10;
        cam.Cameras.Add(Path(20, 11, 0));   // 2 s to 3 s
        cam.Cameras.Add(Path(40, 6, 100));  // 4 s to 4.5 s
    }
    cCamera cam;
};

TEST_F(CameraTest, PathTimes) {
    EXPECT_FLOAT_EQ(cam.GetStartTimeSec(0), 2);
    EXPECT_FLOAT_EQ(cam.GetEndTimeSec(0), 3);
    // The duration counts frames, 11 / 10 + 6 / 10, while an end time is that of the last frame:
    // (20 + 10) / 10 = 3.
    EXPECT_FLOAT_EQ(cam.CalcDurationSec(), 1.1f + 0.6f);
    // An index outside the list, on either side, answers 0.
    EXPECT_EQ(cam.GetStartTimeSec(2), 0);
    EXPECT_EQ(cam.GetEndTimeSec(-1), 0);
    cam.Fps = 0;
    EXPECT_EQ(cam.GetStartTimeSec(0), 0);
    EXPECT_EQ(cam.CalcDurationSec(), 0);
}

TEST_F(CameraTest, ZeroStepPreviewsTheStartAndStaysRewound) {
    EXPECT_FALSE(cam.Step(0));
    EXPECT_EQ(cam.CurCamera, -1);
    EXPECT_EQ(cam.CurState.Pos, cVec3(0, 0, 0));
    EXPECT_TRUE(cam.CurState.InfiniteFar);
    EXPECT_FLOAT_EQ(cam.CurState.zFar, 500);
    EXPECT_FALSE(cam.Step(0.5f));
    EXPECT_EQ(cam.CurCamera, 0);
    EXPECT_FLOAT_EQ(cam.CurTime, 2);  // the first path's start, not 0.5 s later
}

TEST_F(CameraTest, ForwardAndBackwardWrapAround) {
    // From the rewound state the first step only enters path 0 at 2 s, whatever its length. The
    // next reaches 3.5 s, beyond the end at 3 s, and the excess is dropped: path 1 begins at
    // exactly 4 s.
    cam.Step(1);
    EXPECT_FALSE(cam.Step(1.5f));  // past path 0's end: on to path 1
    EXPECT_EQ(cam.CurCamera, 1);
    EXPECT_FLOAT_EQ(cam.CurTime, 4);
    EXPECT_EQ(cam.CurState.Pos, cVec3(100, 0, 0));
    EXPECT_TRUE(cam.Step(1));  // past the last path
    EXPECT_EQ(cam.CurCamera, 0);
    EXPECT_FLOAT_EQ(cam.CurTime, 2);
    // 2 - 0.1 lies before path 0, so playback goes to the end of the last path, whose sixth frame
    // is at 100 + 5.
    EXPECT_TRUE(cam.Step(-0.1f));  // before the first path's start
    EXPECT_EQ(cam.CurCamera, 1);
    EXPECT_FLOAT_EQ(cam.CurTime, 4.5f);
    EXPECT_EQ(cam.CurState.Pos, cVec3(105, 0, 0));

    cCamera empty;
    EXPECT_TRUE(empty.Step(1));
    cam.Rewind();
    // Entering the last path backwards from the rewound state is a start, not a wrap, hence false.
    EXPECT_FALSE(cam.Step(-1));
    EXPECT_EQ(cam.CurCamera, 1);
    EXPECT_FLOAT_EQ(cam.CurTime, 4.5f);
}

TEST_F(CameraTest, HalfwayBetweenFramesAverages) {
    cCamera::Frame& a = cam.Cameras[0].Frames[3];
    cCamera::Frame& b = cam.Cameras[0].Frames[4];
    a.Orient = cQuat::Identity;
    b.Orient = cQuat(0, std::sin(45 * cMath::RadsPerDeg), 0, std::cos(45 * cMath::RadsPerDeg));  // 90 degrees about y
    cam.CurCamera = 0;
    // (2.35 - 2) * 10 = 3.5, halfway between frames 3 and 4.
    cam.CurTime = 2.35f;
    cam.FillCurState();
    EXPECT_NEAR(cam.CurState.Pos.x, 3.5f, 1e-4f);
    EXPECT_NEAR(cam.CurState.FovDeg, 43.5f, 1e-4f);
    const float half = std::sin(22.5f * cMath::RadsPerDeg);
    EXPECT_NEAR(cam.CurState.Orient.y, half, 1e-4f);
    EXPECT_NEAR(cam.CurState.Orient.w, std::cos(22.5f * cMath::RadsPerDeg), 1e-4f);

    cam.CurTime = 99;  // clamped to the end
    cam.FillCurState();
    EXPECT_EQ(cam.CurState.Pos, cVec3(10, 0, 0));
    const cViewerState before = cam.CurState;
    cam.CurCamera = 7;  // not a path: nothing
    cam.FillCurState();
    EXPECT_EQ(cam.CurState.Pos, before.Pos);
}

TEST_F(CameraTest, TransformScalesPlanesAndMovesFrames) {
    cam.CurState.zNear = 1;
    cam.CurState.zFar = 10;
    cMat4 m;
    m.Scaling(2);
    // Points are rows, so the scaling acts first and the translation is not doubled: x goes 2 to
    // 4, y goes 0 to 1.
    m.Mul(cMat4().Translation(0, 1, 0));
    cam.Transform(m);
    EXPECT_FLOAT_EQ(cam.Cameras[0].zNear, 1);
    EXPECT_FLOAT_EQ(cam.Cameras[1].zFar, 1000);
    EXPECT_FLOAT_EQ(cam.CurState.zNear, 2);
    EXPECT_FLOAT_EQ(cam.CurState.zFar, 20);
    EXPECT_EQ(cam.Cameras[0].Frames[2].Pos, cVec3(4, 1, 0));

    cMat4 turn;
    turn.RotationY(90);
    cam.Transform(turn);
    const cMat3 o = cam.Cameras[0].Frames[0].Orient.ToMat3();
    const cVec3 forward = o.ToForward();
    EXPECT_NEAR(forward.x, -1, 1e-4f);  // -z turned 90 degrees about y
    EXPECT_NEAR(forward.z, 0, 1e-4f);
}

} // namespace
