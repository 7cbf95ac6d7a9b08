// Posing and playback of clips: matrix forms, poses by frame and by time, with and without a
// model, stepping, blending and frame boxes.
#include "AnimTestSupport.h"

#include <limits>

using namespace animtest;

// Unequal scale factors and a quarter turn make the order visible. Turning first would take (1, 1,
// 1) to (-1, 1, 1), scale it to (-2, 3, 4) and end at (-1, 5, 7) instead of (-2, 4, 7).
TEST(cAnimMatrices, KeyMatrixScalesRotatesThenTranslates) {
    cAnim::Key key;
    key.Position = cVec3(1, 2, 3);
    key.Orient = RotationZ(90);
    key.Scale = cVec3(2, 3, 4);
    const cMat4 k = cAnim::KeyMatrix(key);
    cVec3 p(1, 1, 1);
    p.TransformCoordinate(k);
    // (2, 3, 4) turned a quarter about z is (-3, 2, 4), then moved by the position
    ExpectVec(p, cVec3(-2, 4, 7));

    // The joint form maps a point by its rows; the round trip gives the matrix back.
    const cAnim::Joint j = cAnim::ToJoint(k);
    const cVec3 q(1, 1, 1);
    ExpectVec(cVec3(j.m0 * q.x + j.m1 * q.y + j.m2 * q.z + j.m3, j.m4 * q.x + j.m5 * q.y + j.m6 * q.z + j.m7,
                    j.m8 * q.x + j.m9 * q.y + j.m10 * q.z + j.m11),
              p);
    EXPECT_EQ(cAnim::ToMatrix(j), k);
}

// An orientation and its negative give the same matrix, so the sign cannot be recovered and w >= 0
// settles it. The third case has a rotation matrix with a zero diagonal, which leaves the whole
// orientation to be read from the off-diagonal entries.
TEST(cAnimMatrices, DecomposeRecoversTheKeyWithNonNegativeW) {
    const struct {
        cQuat orient, expected;
    } cases[] = {
        {RotationZ(40), RotationZ(40)},
        {-RotationZ(40), RotationZ(40)},  // the same rotation, returned with w >= 0
        {cQuat(0.5f, -0.5f, 0.5f, 0.5f), cQuat(0.5f, -0.5f, 0.5f, 0.5f)},
    };
    for (const auto& c : cases) {
        cAnim::Key key;
        key.Position = cVec3(-4, 5, 0.5f);
        key.Orient = c.orient;
        key.Scale = cVec3(0.5f, 2, 3);
        const cAnim::Key back = cAnim::Decompose(cAnim::KeyMatrix(key));
        ExpectVec(back.Position, key.Position);
        ExpectQuat(back.Orient, c.expected);
        ExpectVec(back.Scale, key.Scale);
    }
}

TEST(cAnimMatrices, InverseBindUndoesTheBindKey) {
    cAnim::Key bind;
    bind.Position = cVec3(3, -1, 2);
    bind.Orient = cQuat(0.5f, 0.5f, -0.5f, 0.5f);
    const cMat4 product = cAnim::InvBindMatrix(bind.Position, bind.Orient) * cAnim::KeyMatrix(bind);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(product.m[i], cMat4::Identity.m[i], 1e-5f) << i;
}

// The factor is ignored when one box is empty: 0.1 still gives all of b and 0.9 all of a. Between
// two filled boxes the corners are interpolated one by one, as in maximum y at 0.5: (2 + 6) / 2 =
// 4.
TEST(cAnimMatrices, BoxInterpolationTakesTheOtherOfAnEmptyBox) {
    const cBounds a(cVec3(0, 0, 0), cVec3(2, 2, 2)), b(cVec3(2, 2, 2), cVec3(4, 6, 8));
    EXPECT_EQ(cAnim::LerpBounds(a, b, 0.5f), cBounds(cVec3(1, 1, 1), cVec3(3, 4, 5)));
    EXPECT_EQ(cAnim::LerpBounds(cBounds::Empty, b, 0.1f), b);
    EXPECT_EQ(cAnim::LerpBounds(a, cBounds::Empty, 0.9f), a);
    // only x and y decide emptiness
    const cBounds flat(cVec3(0, 0, 5), cVec3(1, 1, 4));
    // The minimum z of 5 lies above the maximum of 4, yet the box counts as filled. At factor 0 it
    // comes back itself; had it been taken for empty, b would come back.
    EXPECT_EQ(cAnim::LerpBounds(flat, b, 0), flat);
}

TEST(cAnimSetFrame, ByIndexClampsAndTakesTheFrameBox) {
    // The clip is const and SetFrame still changes CurTime, CurJoints and CurBounds, so whoever
    // shares a clip shares its current pose too.
    const cAnim anim = Line(3, 10, 2);
    const struct {
        int frame, shown;
        float time;
    } cases[] = {{1, 1, 0.1f}, {-5, 0, 0}, {99, 2, 0.2f}};
    // An index is clamped to the frames that exist, and the time follows from the frame shown: 99
    // becomes 2, and 2 / 10 gives 0.2 seconds.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(anim.SetFrame(c.frame), c.time) << c.frame;
        EXPECT_FLOAT_EQ(anim.CurTime, c.time);
        ASSERT_EQ(anim.CurJoints.Count(), 2);
        ExpectVec(Translation(anim.CurJoints[1]), cVec3(static_cast<float>(c.shown), 1, 0));
        EXPECT_EQ(anim.CurBounds, anim.Bounds[c.shown]);
    }
}

TEST(cAnimSetFrame, WithoutFramesOrFittingModelLeavesAnEmptyPose) {
    cAnim empty;
    empty.Hierarchy.SetCount(1);
    empty.CurJoints.SetCount(3);
    empty.CurTime = 4;
    empty.CurBounds = cBounds::One;
    EXPECT_EQ(empty.SetFrame(0), cAnim::NoPose);
    EXPECT_TRUE(PoseIsEmpty(empty));
    EXPECT_EQ(empty.SetFrame(0.5f), cAnim::NoPose);
    EXPECT_TRUE(PoseIsEmpty(empty));

    const cAnim anim = Line(3, 10, 2);
    const Model other = ChainModel(3);
    anim.SetFrame(1);
    EXPECT_EQ(anim.SetFrame(1, other), cAnim::NoPose);
    EXPECT_TRUE(PoseIsEmpty(anim));
    anim.SetFrame(1);
    EXPECT_EQ(anim.SetFrame(0.1f, other), cAnim::NoPose);
    EXPECT_TRUE(PoseIsEmpty(anim));
}

TEST(cAnimSetFrame, ByTimeInterpolatesInsideAndClampsOutside) {
    cAnim anim = Line(3, 10, 1);
    anim.Frames[1][0].Orient = RotationZ(90);
    anim.Bounds[2] = cBounds::Empty;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float time, result, x;
    } cases[] = {
        {-1, 0, 0}, {0, 0, 0}, {0.025f, 0.025f, 0.25f}, {0.15f, 0.15f, 1.5f}, {5, 0.2f, 2}, {nan, 0, 0},
    };
    // The time multiplied by the frame rate gives the place between frames: 0.025 * 10 = 0.25 of
    // the way from frame 0 to 1. Five seconds stops at the last frame, 2 / 10 = 0.2. NaN compares
    // false with any bound, so ordinary clamping may let it through; here it has to give the start
    // of the clip.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(anim.SetFrame(c.time), c.result) << c.time;
        EXPECT_FLOAT_EQ(anim.CurTime, c.result);
        ExpectVec(Translation(anim.CurJoints[0]), cVec3(c.x, 0, 0));
    }
    // halfway between no turn and a quarter turn: an eighth, along the shorter arc
    anim.SetFrame(0.05f);
    // m0 and m4 say where the x axis goes. Interpolating the matrices entry by entry would give
    // 0.5 for both and shrink the joint; interpolating the orientation gives 0.7071.
    EXPECT_NEAR(anim.CurJoints[0].m0, std::cos(3.14159265f / 4), 1e-5f);
    EXPECT_NEAR(anim.CurJoints[0].m4, std::sin(3.14159265f / 4), 1e-5f);
    // one of the two boxes is empty: the other is shown as it is
    anim.SetFrame(0.15f);
    EXPECT_EQ(anim.CurBounds, anim.Bounds[1]);
    anim.SetFrame(0.025f);
    EXPECT_EQ(anim.CurBounds, cAnim::LerpBounds(anim.Bounds[0], anim.Bounds[1], 0.25f));
}

// The duration counts the gaps between frames, not the frames: 21 frames at 10 per second last 20
// / 10 = 2 seconds, and one frame lasts none. A rate of 0 also gives 0, where a plain division
// would not be finite.
TEST(cAnimSetFrame, ClipsWithoutDurationShowFrameZero) {
    const cAnim single = Line(1, 30, 1);
    EXPECT_EQ(single.GetDurationSec(), 0);
    EXPECT_EQ(single.SetFrame(7.0f), 0);
    EXPECT_EQ(single.CurJoints.Count(), 1);
    const cAnim still = Line(4, 0, 1);
    EXPECT_EQ(still.GetDurationSec(), 0);
    EXPECT_EQ(still.SetFrame(1.0f), 0);
    EXPECT_EQ(still.SetFrame(3), 0);
    ExpectVec(Translation(still.CurJoints[0]), cVec3(3, 0, 0));
    EXPECT_FLOAT_EQ(Line(21, 10, 1).GetDurationSec(), 2);
}

TEST(cAnimSetFrame, WithModelPassesEachKeyThroughItsInverseBind) {
    cAnim anim = Line(3, 10, 2);
    Model model = ChainModel(2);
    model.Joints[1].Position = cVec3(0, 1, 0);  // the bind pose is frame 0
    ASSERT_EQ(anim.SetFrame(0, model), 0);
    ASSERT_EQ(model.InvBindMatrices.Count(), 2);
    for (int j = 0; j < 2; j++) ExpectJoint(anim.CurJoints[j], cAnim::Joint());
    // frame 2 moves every joint by 2 in x: the skinning matrix is that translation alone
    anim.SetFrame(2, model);
    ExpectVec(Translation(anim.CurJoints[1]), cVec3(2, 0, 0));
    EXPECT_FLOAT_EQ(anim.SetFrame(0.05f, model), 0.05f);
    ExpectVec(Translation(anim.CurJoints[1]), cVec3(0.5f, 0, 0));

    // a filled cache is used as it stands
    model.InvBindMatrices[1] = cMat4().Translation(cVec3(0, 0, 5));
    anim.SetFrame(2, model);
    // The replaced matrix moves by 5 in z and the key then by (2, 1, 0). The key's y is no longer
    // cancelled, because the bind position in Joints is not consulted again; a bind pose changed
    // after the first use needs the cache emptied.
    ExpectVec(Translation(anim.CurJoints[1]), cVec3(2, 1, 5));
}

TEST(cAnimStep, WrapsPastTheEndOfTheClip) {
    const cAnim anim = Line(21, 10, 1);  // 2 seconds
    const struct {
        float start, dt, time;
        bool wrapped;
    } cases[] = {
        {0, 2.5f, 0.5f, true}, {0.5f, 0.3f, 0.8f, false}, {1, 1, 2, false}, {1.5f, 5, 0.5f, true},
    };
    // Whole rounds are dropped and the rest kept: 1.5 + 5 = 6.5 seconds is three rounds of 2 and
    // 0.5 over. Landing exactly on the end, 1 + 1 = 2, is not a wrap, so the last frame is still
    // shown.
    for (const auto& c : cases) {
        anim.CurTime = c.start;
        EXPECT_EQ(anim.Step(c.dt), c.wrapped) << c.start << " + " << c.dt;
        EXPECT_NEAR(anim.CurTime, c.time, 1e-5f);
        ExpectVec(Translation(anim.CurJoints[0]), cVec3(c.time * 10, 0, 0), 1e-4f);
    }
    const Model model = ChainModel(1);
    anim.CurTime = 1.5f;
    EXPECT_TRUE(anim.Step(model, 1));
    EXPECT_NEAR(anim.CurTime, 0.5f, 1e-5f);
    EXPECT_EQ(model.InvBindMatrices.Count(), 1);
    ExpectVec(Translation(anim.CurJoints[0]), cVec3(5, 0, 0), 1e-4f);
}

// A clip that lasts no time has nothing to wrap around: stepping it keeps its pose and time.
TEST(cAnimStep, ClipsWithoutDurationDoNothing) {
    cAnim clips[3] = {Line(0, 30, 1), Line(1, 30, 1), Line(5, 0, 1)};
    const Model model = ChainModel(1);
    for (const cAnim& anim : clips) {
        // Two joints although the clips have one: posing again would change the count.
        anim.CurJoints.SetCount(2);
        anim.CurTime = 0.7f;
        EXPECT_FALSE(anim.Step(0.5f));
        EXPECT_FALSE(anim.Step(model, 0.5f));
        EXPECT_EQ(anim.CurTime, 0.7f);
        EXPECT_EQ(anim.CurJoints.Count(), 2);
    }
}

namespace {

// Clips of one joint standing still at x = position, sampled at 10 frames per second.
cAnim Still(float x, int frames = 2) {
    cAnim anim = Line(frames, 10, 1);
    // The joint moves one unit per frame, so times inside the clip can be told apart: at 0.05
    // seconds a clip with x = 0 is at 0.5.
    for (int f = 0; f < frames; f++) anim.Frames[f][0].Position = cVec3(x + f, 0, 0);
    anim.UpdateBounds();
    return anim;
}

cList<float> Floats(std::initializer_list<float> values) {
    cList<float> list;
    for (float v : values) list.Add(v);
    return list;
}

} // namespace

TEST(cAnimBlend, WeightsShareThePoseBetweenClips) {
    const cAnim a = Still(0), b = Still(10), c = Still(20);
    const Model model = ChainModel(1);
    cList<const cAnim*> two, three;
    two.Add(&a);
    two.Add(&b);
    three.Add(&a);
    three.Add(&b);
    three.Add(&c);
    const struct {
        const cList<const cAnim*>* clips;
        cList<float> times, weights;
        float x;
    } cases[] = {
        {&two, Floats({0, 0}), Floats({1}), 0},
        {&two, Floats({0, 0}), Floats({0}), 10},
        {&two, Floats({0, 0}), Floats({0.25f}), 7.5f},
        {&two, Floats({0, 0}), Floats({2}), 0},   // clamped to 1
        {&two, Floats({0, 0}), Floats({-1}), 10},  // clamped to 0
        {&two, Floats({0.05f, 0.1f}), Floats({0.5f, 0.9f}), 5.75f},  // a at 0.5, b at 11
        {&three, Floats({0, 0, 0}), Floats({0.5f, 0.5f}), 7.5f},     // half of a, half of (b + c) / 2
        {&three, Floats({0, 0, 0}), Floats({0, 1}), 10},
    };
    // Each weight is the share of its clip against the blend of the later ones, so n clips need n
    // - 1 weights. For 0.5 and 0.5 over three clips that is 0.5 * 0 + 0.5 * (0.5 * 10 + 0.5 * 20)
    // = 7.5. A surplus weight, such as the 0.9 for two clips, has no effect.
    for (const auto& k : cases) {
        cList<cAnim::Joint> joints;
        const cBounds box = cAnim::Blend(*k.clips, k.times, k.weights, joints, model);
        ASSERT_EQ(joints.Count(), 1);
        EXPECT_NEAR(Translation(joints[0]).x, k.x, 1e-5f);
        EXPECT_NEAR(box.minimum.x, k.x, 1e-5f);
    }
}

TEST(cAnimBlend, InputsThatDoNotFitGiveNothing) {
    const cAnim a = Still(0), b = Still(10), none = Line(0, 10, 1), wide = Line(2, 10, 2);
    const Model model = ChainModel(1);
    const struct {
        const char* name;
        std::initializer_list<const cAnim*> clips;
        cList<float> times, weights;
    } cases[] = {
        {"one clip", {&a}, Floats({0}), Floats({1})},
        {"times", {&a, &b}, Floats({0}), Floats({1})},
        {"weights", {&a, &b, &b}, Floats({0, 0, 0}), Floats({1})},
        {"no frames", {&a, &none}, Floats({0, 0}), Floats({1})},
        {"joints", {&a, &wide}, Floats({0, 0}), Floats({1})},
        {"model", {&wide, &wide}, Floats({0, 0}), Floats({1})},
    };
    // A blend needs at least two clips, a time for each, one weight fewer than clips, and frames
    // in each clip. The two wide clips agree with each other and fail only against the model's
    // single joint.
    for (const auto& c : cases) {
        cList<const cAnim*> clips;
        for (const cAnim* clip : c.clips) clips.Add(clip);
        cList<cAnim::Joint> joints;
        joints.SetCount(4);
        EXPECT_EQ(cAnim::Blend(clips, c.times, c.weights, joints, model), cBounds::Empty) << c.name;
        EXPECT_EQ(joints.Count(), 0) << c.name;
    }
}

TEST(cAnimBlend, EmptyBoxesGiveWayToTheOthers) {
    cAnim a = Still(0), b = Still(10), c = Still(20);
    for (cAnim* clip : {&b, &c}) clip->Bounds[0] = clip->Bounds[1] = cBounds::Empty;
    cList<const cAnim*> clips;
    clips.Add(&a);
    clips.Add(&b);
    clips.Add(&c);
    cList<cAnim::Joint> joints;
    // Blending b with c gives an empty box, since both are empty; a's box then stands whole, even
    // though a has a share of only 0.2. The joints keep their normal shares.
    const cBounds box = cAnim::Blend(clips, Floats({0, 0, 0}), Floats({0.2f, 0.5f}), joints, ChainModel(1));
    EXPECT_EQ(box, a.Bounds[0]);
    EXPECT_NEAR(Translation(joints[0]).x, 0.2f * 0 + 0.8f * 15, 1e-4f);
}

TEST(cAnimBounds, FromKeysOrFromTheSkinnedModel) {
    cAnim anim = Line(3, 10, 2);
    anim.Frames[2].SetCount(0);
    anim.UpdateBounds();
    ASSERT_EQ(anim.Bounds.Count(), 3);
    EXPECT_EQ(anim.Bounds[1], cBounds(cVec3(1, 0, 0), cVec3(1, 1, 0)));
    EXPECT_EQ(anim.Bounds[2], cBounds::Empty);

    // a point 3 above joint 1 follows it; the joint's keys alone would never reach y = 4
    anim = Line(3, 10, 2);
    Model model = ChainModel(2);
    model.Joints[1].Position = cVec3(0, 1, 0);
    // The second member is the joint the point hangs on. In frame 2 this point goes to (2, 4, 0)
    // and the next, on joint 0, to (1, 0, 0), which are the corners expected below.
    model.Points.Add(Model::Point{cVec3(0, 4, 0), 1});
    model.Points.Add(Model::Point{cVec3(-1, 0, 0), 0});
    anim.UpdateBounds(model);
    ASSERT_EQ(anim.Bounds.Count(), 3);
    EXPECT_EQ(anim.Bounds[2], cBounds(cVec3(1, 0, 0), cVec3(2, 4, 0)));
    EXPECT_EQ(model.Posed.Count(), 0);  // posed copies cleared
    // The frames are posed one after another to measure them, so the clip is left at the last one,
    // 2 / 10 seconds. Set the frame again where the old pose matters.
    EXPECT_FLOAT_EQ(anim.CurTime, 0.2f);

    // a static model, or one with another joint count, gives the boxes of the keys
    const cAnim keys = Line(3, 10, 2);
    model.IsStatic = true;
    anim.UpdateBounds(model);
    EXPECT_EQ(anim.Bounds[2], keys.Bounds[2]);
    Model wider = ChainModel(3);
    anim.UpdateBounds(wider);
    EXPECT_EQ(anim.Bounds[2], keys.Bounds[2]);
}
