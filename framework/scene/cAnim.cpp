// Posing and playback of the animation clip: the matrix forms of keys and joints, poses of a
// frame or a time, stepping, blending of several clips and the frame boxes.
#include "framework/scene/cAnim.h"

#include "framework/core/cMat3.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

bool IsEmptyBox(const cBounds& b) { return b.minimum.x > b.maximum.x || b.minimum.y > b.maximum.y; }

/// v clamped to 0 .. hi; a value that is not a number counts as 0.
float ClampUpTo(float v, float hi) {
    if (!(v > 0)) return 0;
    return v < hi ? v : hi;
}

int Smallest(int a, int b) { return a < b ? a : b; }

} // namespace

cMat4 cAnim::KeyMatrix(const Key& key) {
    const cMat3 r = key.Orient.ToMat3();
    // Matrices act on row vectors, so scaling whole rows gives scale * rotation; scaling the
    // columns would apply the scale after the rotation.
    const cVec3 rows[3] = {r.GetRow(0) * key.Scale.x, r.GetRow(1) * key.Scale.y, r.GetRow(2) * key.Scale.z};
    return cMat4(rows[0].x, rows[0].y, rows[0].z, 0, rows[1].x, rows[1].y, rows[1].z, 0, rows[2].x, rows[2].y,
                 rows[2].z, 0, key.Position.x, key.Position.y, key.Position.z, 1);
}

cAnim::Joint cAnim::ToJoint(const cMat4& m) {
    Joint j;
    // A joint is the transpose of the matrix without its fourth column: the translation in row 3
    // lands in m3, m7 and m11. `ToMatrix` puts the constant column 0, 0, 0, 1 back.
    j.m0 = m(0, 0), j.m1 = m(1, 0), j.m2 = m(2, 0), j.m3 = m(3, 0);
    j.m4 = m(0, 1), j.m5 = m(1, 1), j.m6 = m(2, 1), j.m7 = m(3, 1);
    j.m8 = m(0, 2), j.m9 = m(1, 2), j.m10 = m(2, 2), j.m11 = m(3, 2);
    return j;
}

cMat4 cAnim::ToMatrix(const Joint& j) {
    return cMat4(j.m0, j.m4, j.m8, 0, j.m1, j.m5, j.m9, 0, j.m2, j.m6, j.m10, 0, j.m3, j.m7, j.m11, 1);
}

cAnim::Key cAnim::Decompose(const cMat4& m) {
    Key key;
    key.Position = m.GetTranslation();
    cQuat q = m.ToQuat();
    // q and -q are the same rotation. Only x, y and z are negated here because w is rebuilt below
    // from the unit length: x = 0.6, w = -0.8 becomes x = -0.6, w = 0.8. The clamp keeps rounding
    // from handing sqrt a negative number.
    if (q.w < 0) q = cQuat(-q.x, -q.y, -q.z, q.w);
    const float r = 1 - (q.x * q.x + q.y * q.y + q.z * q.z);
    q.w = std::sqrt(std::min(1.0f, std::max(0.0f, r)));
    key.Orient = q;
    const cMat3 s = m.ToMat3();
    key.Scale = cVec3(s.GetRow(0).Length(), s.GetRow(1).Length(), s.GetRow(2).Length());
    return key;
}

cAnim::Key cAnim::Lerp(const Key& a, const Key& b, float t) {
    Key key;
    key.Position = a.Position + (b.Position - a.Position) * t;
    key.Orient = cQuat::Slerp(a.Orient, b.Orient, t, true);
    key.Scale = a.Scale + (b.Scale - a.Scale) * t;
    return key;
}

cBounds cAnim::LerpBounds(const cBounds& a, const cBounds& b, float t) {
    // An empty box has its corners inverted, so interpolating with it would distort the other one.
    // With both empty the result is empty too.
    if (IsEmptyBox(a)) return b;
    if (IsEmptyBox(b)) return a;
    return cBounds(a.minimum + (b.minimum - a.minimum) * t, a.maximum + (b.maximum - a.maximum) * t);
}

cMat4 cAnim::InvBindMatrix(const cVec3& position, const cQuat& orient) {
    // The left factor acts first on a row vector: the joint's position moves to the origin, then
    // the rotation is undone around it.
    return cMat4().Translation(-position) * cQuat(-orient.x, -orient.y, -orient.z, orient.w).ToMat4();
}

float cAnim::GetDurationSec() const {
    if (FrameRate <= 0 || Frames.Count() < 2) return 0;
    // n frames enclose n - 1 intervals: 31 frames at 30 per second last 1 second.
    return static_cast<float>(Frames.Count() - 1) / static_cast<float>(FrameRate);
}

void cAnim::ResetPose() const {
    CurTime = 0;
    CurJoints.SetCount(0);
    CurBounds = cBounds::Empty;
}

cBounds cAnim::FrameBox(int i) const { return i >= 0 && i < Bounds.Count() ? Bounds[i] : cBounds::Empty; }

float cAnim::SetFrame(int frame) const { return PoseFrame(frame, nullptr); }

// The argument's type picks the overload: SetFrame(1) shows frame 1, SetFrame(1.0f) the pose at
// one second.
float cAnim::SetFrame(float time) const { return PoseTime(time, nullptr); }

float cAnim::PoseFrame(int frame, const cList<cMat4>* bind) const {
    ResetPose();
    if (Frames.Count() == 0) return NoPose;
    const int i = std::min(std::max(frame, 0), Frames.Count() - 1);
    const cList<Key>& keys = Frames[i];
    // The bind list can be shorter than the keys, so the smaller count bounds both indexes.
    const int n = bind ? Smallest(keys.Count(), bind->Count()) : keys.Count();
    if (!CurJoints.SetCount(n)) return NoPose;
    for (int j = 0; j < n; j++) {
        const cMat4 k = KeyMatrix(keys[j]);
        // The inverse bind matrix comes first: it takes a vertex into the joint's space, and the
        // key then carries it to the posed place.
        CurJoints[j] = ToJoint(bind ? (*bind)[j] * k : k);
    }
    CurBounds = FrameBox(i);
    // Frame times need a rate; without one every frame stands at 0.
    CurTime = FrameRate > 0 ? static_cast<float>(i) / static_cast<float>(FrameRate) : 0;
    return CurTime;
}

float cAnim::PoseTime(float time, const cList<cMat4>* bind) const {
    ResetPose();
    if (Frames.Count() == 0) return NoPose;
    const float f = static_cast<float>(FrameRate) * time;
    // Written as a negation so that NaN lands here too, along with negative times and a frame rate
    // of 0.
    if (!(f > 0)) return PoseFrame(0, bind);
    // This also guarantees that frame i + 1 exists below, and it catches clips of a single frame.
    if (f >= static_cast<float>(Frames.Count() - 1)) return PoseFrame(Frames.Count() - 1, bind);
    const int i = static_cast<int>(std::floor(f));
    // At 10 frames per second, time 0.25 gives f = 2.5: halfway between frames 2 and 3.
    const float t = f - static_cast<float>(i);
    const cList<Key>&a = Frames[i], &b = Frames[i + 1];
    int n = Smallest(Hierarchy.Count(), Smallest(a.Count(), b.Count()));
    if (bind) n = Smallest(n, bind->Count());
    if (!CurJoints.SetCount(n)) return NoPose;
    for (int j = 0; j < n; j++) {
        const cMat4 k = KeyMatrix(Lerp(a[j], b[j], t));
        CurJoints[j] = ToJoint(bind ? (*bind)[j] * k : k);
    }
    CurBounds = LerpBounds(FrameBox(i), FrameBox(i + 1), t);
    CurTime = time;
    return time;
}

bool cAnim::Step(float dt) const { return StepTime(dt, nullptr, true); }

bool cAnim::StepTime(float dt, const cList<cMat4>* bind, bool fits) const {
    // Wrapping needs a positive duration: a clip without one keeps its pose and time.
    const float d = GetDurationSec();
    if (!(d > 0)) return false;
    CurTime += dt;
    bool wrapped = false;
    if (CurTime > d) {
        // Removes whole durations, however large dt was: with d = 2, time 5 becomes 5 - 2 * 2 = 1.
        // A time equal to d is not wrapped, so the last frame can be shown. A negative time is not
        // wrapped either; `PoseTime` shows frame 0 for it and sets the time to 0.
        CurTime -= static_cast<float>(std::floor(static_cast<double>(CurTime) / static_cast<double>(d))) * d;
        wrapped = true;
    }
    if (fits) {
        // The time goes in by value, which matters because `PoseTime` resets `CurTime` to 0 before
        // storing it again.
        PoseTime(CurTime, bind);
    } else {
        // The reset also zeroes `CurTime`, so a clip that does not fit the model makes no progress
        // from step to step.
        ResetPose();
    }
    return wrapped;
}

bool cAnim::BlendKeys(const cList<const cAnim*>& clips, const cList<float>& times, const cList<float>& weights,
                      int joints, cList<Key>* keys, cBounds* box) {
    const int n = clips.Count();
    // The last clip needs no weight, as it receives whatever the earlier ones leave.
    if (n < 2 || times.Count() != n || weights.Count() < n - 1) return false;
    cList<cList<Key>> samples;
    cList<cBounds> boxes;
    if (!samples.SetCount(n) || !boxes.SetCount(n) || !keys->SetCount(joints)) return false;
    for (int d = 0; d < n; d++) {
        const cAnim* clip = clips[d];
        if (clip == nullptr || clip->Frames.Count() < 1 || clip->Hierarchy.Count() != joints) return false;
        const int last = clip->Frames.Count() - 1;
        // Times are clamped here, not wrapped: a clip past its end contributes its last frame.
        const float f = ClampUpTo(static_cast<float>(clip->FrameRate) * times[d], static_cast<float>(last));
        const int i = static_cast<int>(std::floor(f));
        // On the last frame both samples are that same frame and t is 0.
        const int next = std::min(i + 1, last);
        const float t = f - static_cast<float>(i);
        const cList<Key>&a = clip->Frames[i], &b = clip->Frames[next];
        if (a.Count() < joints || b.Count() < joints || !samples[d].SetCount(joints)) return false;
        for (int j = 0; j < joints; j++) samples[d][j] = Lerp(a[j], b[j], t);
        boxes[d] = LerpBounds(clip->FrameBox(i), clip->FrameBox(next), t);
    }
    // factor[d] is how far the blend moves from clip d towards the blend of the later clips.
    cList<float> factor;
    if (!factor.SetCount(n - 1)) return false;
    // The blend folds from the last clip back to the first. Weights 0.5 and 0.25 over three clips
    // give factors 0.5 and 0.75, so positions and scales mix as 0.5, 0.125 and 0.375. Orientations
    // are slerped pairwise in the same order, so the order of the clips can affect them.
    for (int d = 0; d < n - 1; d++) factor[d] = 1 - ClampUpTo(weights[d], 1);
    for (int j = 0; j < joints; j++) {
        Key k = Lerp(samples[n - 2][j], samples[n - 1][j], factor[n - 2]);
        for (int d = n - 3; d >= 0; d--) k = Lerp(samples[d][j], k, factor[d]);
        (*keys)[j] = k;
    }
    // The boxes follow the same fold as the keys, so box and pose stay in step.
    cBounds b = LerpBounds(boxes[n - 2], boxes[n - 1], factor[n - 2]);
    for (int d = n - 3; d >= 0; d--) b = LerpBounds(boxes[d], b, factor[d]);
    *box = b;
    return true;
}

void cAnim::UpdateBounds() {
    if (!Bounds.SetCount(Frames.Count())) return;
    for (int k = 0; k < Frames.Count(); k++) {
        // A frame without keys keeps the empty box. Only key positions are enclosed, so skin can
        // reach outside; the overload taking a model measures the skinned vertices instead.
        cBounds b = cBounds::Empty;
        const cList<Key>& keys = Frames[k];
        for (int j = 0; j < keys.Count(); j++) {
            const cVec3& p = keys[j].Position;
            b.minimum = cVec3(std::min(b.minimum.x, p.x), std::min(b.minimum.y, p.y), std::min(b.minimum.z, p.z));
            b.maximum = cVec3(std::max(b.maximum.x, p.x), std::max(b.maximum.y, p.y), std::max(b.maximum.z, p.z));
        }
        Bounds[k] = b;
    }
}

} // namespace comms
