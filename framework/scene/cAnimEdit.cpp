// Editing of the animation clip: cropping, resampling, smoothing, interpolating towards another
// clip and transforming by a matrix.
#include "framework/scene/cAnim.h"

#include <climits>
#include <cmath>

namespace comms {

namespace {

/// The frame nearest to a time, clamped to 0 .. last; a time that is not a number gives 0.
int NearestFrame(float time, int rate, int last) {
    const float f = std::floor(time * static_cast<float>(rate) + 0.5f);
    if (!(f > 0)) return 0;
    return f < static_cast<float>(last) ? static_cast<int>(f) : last;
}

int Smallest(int a, int b) { return a < b ? a : b; }

void MulJoints(cList<cAnim::Joint>& joints, const cMat4& m) {
    for (int j = 0; j < joints.Count(); j++) joints[j] = cAnim::ToJoint(cAnim::ToMatrix(joints[j]) * m);
}

} // namespace

void cAnim::Crop(float from, float to) {
    // A clip without duration has no times to crop by.
    if (Frames.Count() < 2 || GetDurationSec() <= 0) return;
    const int last = Frames.Count() - 1;
    const int first = NearestFrame(from, FrameRate, last), end = NearestFrame(to, FrameRate, last);
    if (end - first < 2) return;
    Frames.RemoveAt(end, Frames.Count() - end);
    Frames.RemoveAt(0, first);
    Bounds.RemoveAt(end, Bounds.Count() - end);
    Bounds.RemoveAt(0, first);
}

void cAnim::ReSample(int rate) {
    if (rate < 1 || rate == FrameRate || Frames.Count() < 2 || GetDurationSec() <= 0) return;
    const float count =
        std::floor(static_cast<float>(Frames.Count()) * static_cast<float>(rate) / static_cast<float>(FrameRate) + 0.5f);
    if (!(count < static_cast<float>(INT_MAX / 2))) return;
    const int n = count < 2 ? 2 : static_cast<int>(count);
    const float d = GetDurationSec();

    // The copy is posed so that this clip's own pose stays as it was; the new frames are built
    // aside and taken over only when they all could be had.
    const cAnim copy(*this);
    cList<cList<Key>> frames;
    cList<cBounds> bounds;
    if (!frames.SetCount(n) || !bounds.SetCount(n)) return;
    for (int i = 0; i < n; i++) {
        copy.SetFrame(static_cast<float>(i) / static_cast<float>(n - 1) * d);
        cList<Key>& keys = frames[i];
        if (!keys.SetCount(copy.CurJoints.Count())) return;
        for (int j = 0; j < keys.Count(); j++) keys[j] = Decompose(ToMatrix(copy.CurJoints[j]));
        bounds[i] = copy.CurBounds;
    }
    if (!Frames.Copy(frames) || !Bounds.Copy(bounds)) return;
    FrameRate = rate;
}

void cAnim::Smooth() {
    for (int k = 0; k + 2 < Frames.Count(); k++) {
        const cList<Key>&before = Frames[k], &after = Frames[k + 2];
        cList<Key>& keys = Frames[k + 1];
        const int n = Smallest(keys.Count(), Smallest(before.Count(), after.Count()));
        for (int j = 0; j < n; j++) keys[j] = Lerp(before[j], after[j], 0.5f);
    }
}

void cAnim::LerpFrames(const cAnim& other, float t) {
    if (Hierarchy.Count() != other.Hierarchy.Count() || Frames.Count() != other.Frames.Count()) return;
    for (int f = 0; f < Frames.Count(); f++) {
        cList<Key>& keys = Frames[f];
        const cList<Key>& to = other.Frames[f];
        const int n = Smallest(keys.Count(), to.Count());
        for (int j = 0; j < n; j++) keys[j] = Lerp(keys[j], to[j], t);
    }
}

void cAnim::Transform(const cMat4& m) {
    const cQuat q = m.ToQuat();
    for (int f = 0; f < Frames.Count(); f++) {
        cList<Key>& keys = Frames[f];
        for (int j = 0; j < keys.Count(); j++) {
            keys[j].Position.TransformCoordinate(m);
            // The orientation followed by the matrix's rotation (the product q (x) Orient).
            keys[j].Orient = keys[j].Orient * q;
        }
    }
    UpdateBounds();
    MulJoints(CurJoints, m);
    CurBounds.minimum.TransformCoordinate(m);
    CurBounds.maximum.TransformCoordinate(m);
}

void cAnim::TransformFrames(const cMat4& m) {
    if (Frames.Count() < 1 || Bounds.Count() != Frames.Count()) return;
    for (int f = 0; f < Frames.Count(); f++) {
        Bounds[f].Transform(m);
        cList<Key>& keys = Frames[f];
        for (int j = 0; j < keys.Count(); j++) keys[j] = Decompose(KeyMatrix(keys[j]) * m);
    }
}

void cAnim::TransformJoints(const cMat4& m) const {
    CurBounds.Transform(m);
    MulJoints(CurJoints, m);
}

} // namespace comms
