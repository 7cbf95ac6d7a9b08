/*
 * Checks curves made of timed keys. A cTSpline returns the value of the key it finds for a time
 * and remembers the index in Current, while a cSplineTCB interpolates between keys shaped by
 * parameters such as tension. Adding a key keeps the parallel lists in time order, and reading a
 * value rebuilds Cache from them when Dirty is set. Closed splines get extra cached keys that
 * carry the curve around the loop.
 */
#include "framework/core/cTSpline.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cSplineTCB;
using comms::cTSpline;
using comms::cVec3;

namespace {

// The lookup takes the next key, not the previous one: time 2.5 gives 30 from the key at 3. Times
// before the first key or past the last take the value at that end. The result is a step, so both
// derivatives are 0.
TEST(TSpline, StepLookupTakesTheKeyAtOrAfterTheTime) {
    cTSpline<float> s;
    s.AddValue(1, 10);
    s.AddValue(3, 30);
    s.AddValue(2, 20);  // inserted in time order
    EXPECT_EQ(s.Times[1], 2);
    EXPECT_EQ(s.GetCurrentValue(0), 10);
    EXPECT_EQ(s.GetCurrentValue(2), 20);
    EXPECT_EQ(s.GetCurrentValue(2.5f), 30);
    EXPECT_EQ(s.GetCurrentValue(9), 30);
    EXPECT_EQ(s.GetCurrent1stDerivative(1), 0);
    EXPECT_EQ(s.GetCurrent2ndDerivative(1), 0);
}

// A search may start from the index the last one left in Current. Running each pair of probes
// shows that the answer does not depend on that start.
TEST(TSpline, LookupAgreesWithABinarySearchFromAnyRememberedIndex) {
    cTSpline<float> s;
    for (int i = 0; i < 8; ++i) s.AddValue(float(i), float(i));
    const float probes[] = {-1, 0, 0.5f, 1, 3, 3.5f, 7, 8, 2, 6.5f, 0};
    for (float from : probes)
        for (float t : probes) {
            s.Lookup(from);
            // Counts the keys earlier than t: 3.5 gives 4, and 8 gives 8, one past the last key.
            int expected = 0;
            while (expected < 8 && s.Times[expected] < t) ++expected;
            EXPECT_EQ(s.Lookup(t), expected) << from << " -> " << t;
            EXPECT_EQ(s.Current, expected);
        }
}

// A key with an equal time goes in front of the old one, so 11 takes index 0 and 10 moves to 1.
// The parameter lists must shift along with the values; otherwise 10 would be left with tension
// 0.5 after the removal.
TEST(TSpline, EqualTimesInsertBeforeAndRemovalKeepsListsAligned) {
    cSplineTCB<float> s;
    EXPECT_EQ(s.AddValue(1, 10, 0, 0, 0), 0);
    EXPECT_EQ(s.AddValue(1, 11, 0.5f, 0, 0), 0);
    EXPECT_EQ(s.Values[0], 11);
    EXPECT_EQ(s.Tension[0], 0.5f);
    s.RemoveAt(0);
    EXPECT_EQ(s.Values[0], 10);
    EXPECT_EQ(s.Tension[0], 0);
    EXPECT_EQ(s.Tension.Count(), 1);
    EXPECT_TRUE(s.Dirty);
}

// With two keys the parameters have no effect. Time 0.5 is a quarter of the way from 0 to 2, so x
// is 1 + 4 * 0.25 = 2.
TEST(SplineTCB, OneKeyIsConstantAndTwoKeysAreAStraightLine) {
    cSplineTCB<cVec3> s;
    s.AddValue(0, cVec3(1, 2, 3), 0.3f, 0.2f, 0.1f);
    EXPECT_EQ(s.GetCurrentValue(-5, false, 0), cVec3(1, 2, 3));
    EXPECT_EQ(s.GetCurrentValue(5, false, 0), cVec3(1, 2, 3));
    s.AddValue(2, cVec3(5, 2, 3), 0.9f, -0.7f, 0.4f);
    EXPECT_TRUE(Vec3Near(s.GetCurrentValue(1, false, 0), cVec3(3, 2, 3)));
    EXPECT_TRUE(Vec3Near(s.GetCurrentValue(0.5f, false, 0), cVec3(2, 2, 3)));
    EXPECT_FALSE(s.Dirty);
}

TEST(SplineTCB, ZeroParametersGiveCatmullRomThroughTheKeys) {
    cSplineTCB<float> s;
    const float v[5] = {0, 1, 4, 2, 3};
    for (int i = 0; i < 5; ++i) s.AddValue(float(i), v[i], 0, 0, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.GetCurrentValue(float(i), false, 0), v[i]);
    // Catmull-Rom between keys 1 and 2 at the middle: (-p0 + 9 p1 + 9 p2 - p3) / 16.
    EXPECT_NEAR(s.GetCurrentValue(1.5f, false, 0), (-0 + 9 * 1 + 9 * 4 - 2) / 16.0f, 1e-5f);
}

TEST(SplineTCB, FullTensionFlattensTheKey) {
    cSplineTCB<float> s;
    s.AddValue(0, 0, 0, 0, 0);
    s.AddValue(1, 1, 1, 0, 0);
    s.AddValue(2, 0, 0, 0, 0);
    // Called directly so that Cache can be inspected before a value has been read.
    s.PreCache();
    EXPECT_EQ(s.Cache[1].TD, 0);
    EXPECT_EQ(s.Cache[1].TS, 0);
    // With flat tangents the curve stays below the key's value next to it.
    EXPECT_LT(s.GetCurrentValue(0.9f, false, 0), 1);
    // A straight line would give 0.9 here; the flat tangent brings the curve closer to the key's
    // value of 1.
    EXPECT_GT(s.GetCurrentValue(0.9f, false, 0), 0.9f);
}

TEST(SplineTCB, ClosedSplinesLoopBackToTheFirstKey) {
    cSplineTCB<float> s;
    s.AddValue(0, 0, 0, 0, 0);
    s.AddValue(1, 10, 0, 0, 0);
    s.AddValue(2, 20, 0, 0, 0);
    s.IsClosed = true;
    s.CloseTime = 3;
    s.PreCache();
    // Three keys plus one copy before them and two after. The last key moves back by CloseTime to
    // 2 - 3 = -1, and the first two move forward to 0 + 3 = 3 and 1 + 3 = 4, giving the segments
    // of the loop neighbours on both sides.
    ASSERT_EQ(s.Cache.Count(), 6);
    EXPECT_EQ(s.Cache[0].Time, -1);
    EXPECT_EQ(s.Cache[4].Time, 3);
    EXPECT_EQ(s.Cache[5].Time, 4);
    EXPECT_EQ(s.GetCurrentValue(3, false, 0), 0);  // back at the first key
    EXPECT_GT(s.GetCurrentValue(2.5f, false, 0), 0);
    EXPECT_LT(s.GetCurrentValue(2.5f, false, 0), 20);
    EXPECT_EQ(s.GetCurrentValue(9, false, 0), 10);  // after the loop: the second key's value
}

// A single key gets no wrapped copies even when closed, so the cache holds one entry.
TEST(SplineTCB, ClosedSplinesWithOneKeyStayConstant) {
    cSplineTCB<float> s;
    s.AddValue(1, 7, 0, 0, 0);
    s.IsClosed = true;
    s.CloseTime = 4;
    EXPECT_EQ(s.GetCurrentValue(0, false, 0), 7);
    EXPECT_EQ(s.GetCurrentValue(3, false, 0), 7);
    EXPECT_EQ(s.Cache.Count(), 1);
}

// Copy takes the keys but not the cache or the remembered index. The first read then builds two
// entries, one for each key of an open spline.
TEST(SplineTCB, CopiesRebuildTheirOwnCache) {
    cSplineTCB<float> a;
    a.AddValue(0, 0, 0, 0, 0);
    a.AddValue(1, 2, 0, 0, 0);
    EXPECT_EQ(a.GetCurrentValue(0.5f, false, 0), 1);
    cSplineTCB<float> b;
    b.Copy(a);
    EXPECT_TRUE(b.Dirty);
    EXPECT_EQ(b.Current, -1);
    EXPECT_EQ(b.Cache.Count(), 0);
    EXPECT_EQ(b.GetCurrentValue(0.5f, false, 0), 1);
    EXPECT_EQ(b.Cache.Count(), 2);
    b.Free();
    EXPECT_EQ(b.Times.Count(), 0);
    EXPECT_EQ(b.Bias.Count(), 0);
    EXPECT_FALSE(b.IsClosed);
}

} // namespace
