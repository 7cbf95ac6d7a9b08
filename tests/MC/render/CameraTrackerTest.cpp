// The camera path of frame sequences: the generated orbit, chord-length parameters, the
// tangents of open and closed paths, and the cases that give no path.
#include "MC/render/CameraTracker.h"
#include "MC/render/RenderParams.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using comms::cVec3;

class Tracker : public ::testing::Test {
protected:
    // The viewer stands 100 from the vertical axis at height 10, which are the radius and height
    // of the orbit made when there are no keys.
    void SetUp() override {
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(cVec3(0, 10, 100), cVec3(0, 10, 0), 60, comms::cRect(0, 0, 64, 64), 1, 1000);
        comms::cRender::s_Viewer = viewer.get();
        RParam.CCW = false;
    }
    // The viewer pointer and RParam are global; a direction left on CCW would turn the orbits of
    // later tests.
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        RParam.CCW = false;
    }
    // The three lists run in parallel, one entry per key, so they must grow together.
    static void Key(CameraTracker& t, const cVec3& p) {
        t.Positions.Add(p);
        t.Forwards.Add(cVec3(0, 0, -1));
        t.Ups.Add(cVec3(0, 1, 0));
    }
    std::unique_ptr<comms::cViewer> viewer;
};

TEST_F(Tracker, NoKeysMakeAClosedOrbitOfSixtyFourEqualSteps) {
    CameraTracker t;
    // The argument asks for an open path, yet the generated orbit is closed.
    ASSERT_TRUE(t.SetupSplines(false));
    ASSERT_EQ(t.PathSegments.size(), 64u);
    // Equal steps have equal chords, so segment s ends at (s + 1) / 64 of the whole length.
    for (size_t s = 0; s < t.PathSegments.size(); ++s) EXPECT_NEAR(t.PathSegments[s].TEnd, (s + 1) / 64.0f, 1e-4f) << s;
    EXPECT_EQ(t.Positions.NValues, 0) << "the generated keys are dropped again";
    // Frame f of N sits f / N of the way round, at the orbit's radius and height.
    const cVec3 quarter = t.PositionAt(0.25f);
    EXPECT_NEAR(std::sqrt(quarter.x * quarter.x + quarter.z * quarter.z), 100, 0.5f);
    EXPECT_NEAR(quarter.y, 10, 1e-3f);
    // A quarter of the way round from z = 100 the camera is on the x axis. The sign is left open
    // here; the CCW run below checks that it flips.
    EXPECT_NEAR(std::fabs(quarter.x), 100, 0.5f);
    const cVec3 start = t.PositionAt(0), end = t.PositionAt(1);
    EXPECT_NEAR(cVec3::Distance(start, cVec3(0, 10, 100)), 0, 1e-3f);
    EXPECT_NEAR(cVec3::Distance(end, start), 0, 1e-2f) << "the closing key returns to the start";

    RParam.CCW = true;
    CameraTracker back;
    ASSERT_TRUE(back.SetupSplines(false));
    EXPECT_NEAR(back.PositionAt(0.25f).x, -quarter.x, 1e-2f) << "CCW turns the other way";
}

TEST_F(Tracker, TwoKeysOnAnOpenPathAreAStraightLineAtConstantSpeed) {
    CameraTracker t;
    Key(t, cVec3(0, 0, 0));
    Key(t, cVec3(30, 0, 0));
    ASSERT_TRUE(t.SetupSplines(false));
    ASSERT_EQ(t.PathSegments.size(), 1u);
    for (float u : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        const cVec3 p = t.PositionAt(u);
        // The position is linear in u: 0.25 gives 7.5 and 0.9 gives 27, with no slowing down at
        // the ends.
        EXPECT_NEAR(p.x, 30 * u, 1e-4f);
        EXPECT_NEAR(p.y, 0, 1e-6f);
    }
    EXPECT_NEAR(t.PositionAt(2).x, 30, 1e-4f) << "beyond the end: the last key";
    EXPECT_EQ(t.Positions.NValues, 2);
}

TEST_F(Tracker, ClosedPathThroughThreeKeys) {
    CameraTracker t;
    Key(t, cVec3(0, 0, 0));
    Key(t, cVec3(10, 0, 0));
    Key(t, cVec3(10, 10, 0));
    ASSERT_TRUE(t.SetupSplines(true));
    // Three keys give three segments, the last one leading back to the first key; an open path
    // would have two.
    ASSERT_EQ(t.PathSegments.size(), 3u);
    // The tangent at the first key uses the last key before the closing key.
    const CameraTracker::Segment& first = t.PathSegments[0];
    // Half the vector from the previous key to the next: ((10, 0, 0) - (10, 10, 0)) / 2 = (0, -5,
    // 0). The inner control point lies a third of the tangent from the key, and as the key is at
    // the origin, P1 itself is (0, -1.667, 0).
    const cVec3 tangent = (cVec3(10, 0, 0) - cVec3(10, 10, 0)) * 0.5f;
    EXPECT_NEAR(cVec3::Distance(first.P1, tangent * (1.0f / 3)), 0, 1e-5f);
    EXPECT_NEAR(t.PathSegments[2].TEnd, 1, 1e-6f);
    EXPECT_EQ(t.Positions.NValues, 3) << "the closing key is removed again";
}

TEST_F(Tracker, CoincidentKeysGiveNoPath) {
    CameraTracker t;
    Key(t, cVec3(5, 5, 5));
    Key(t, cVec3(5, 5, 5));
    // Different view directions do not help: the parameters come from distances between positions,
    // and here the whole length is 0.
    t.Forwards[1] = cVec3(1, 0, 0);
    EXPECT_FALSE(t.SetupSplines(false));
    // Above the origin the orbit radius is 0, so the generated keys would coincide as well.
    viewer->SetLookAtViewProjection(cVec3(0, 10, 0), cVec3(0, 0, 0), 60, comms::cRect(0, 0, 64, 64), 1, 1000);
    CameraTracker onAxis;
    EXPECT_FALSE(onAxis.SetupSplines(false)) << "a viewer on the vertical axis cannot orbit";
}

TEST_F(Tracker, PlacingTheCameraSetsPositionAndView) {
    CameraTracker t;
    Key(t, cVec3(0, 0, 50));
    Key(t, cVec3(20, 0, 50));
    ASSERT_TRUE(t.SetupSplines(false));
    // Halfway between x = 0 and x = 20 gives 10. The result is read from the fixture's viewer,
    // which the tracker reaches through cRender::s_Viewer.
    t.PlaceCamera(0.5f);
    EXPECT_NEAR(viewer->Pos.x, 10, 1e-3f);
    EXPECT_NEAR(viewer->Forward.z, -1, 1e-3f);
    EXPECT_NEAR(viewer->Up.y, 1, 1e-3f);
}

} // namespace
