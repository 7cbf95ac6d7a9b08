/// `comms::cAnim`, the skeletal animation clip: joints, one model-space key per joint and frame,
/// one box per frame and the current pose that playback writes. Readers fill `Hierarchy`,
/// `Frames` and `FrameRate` and call `UpdateBounds()`; players call `SetFrame` or `Step` and hand
/// `CurJoints` to the model's skinning.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"

namespace comms {

class cAnim {
public:
    /// One joint of the skeleton; `Parent` is the index of the parent joint, -1 for a root.
    struct Hierarchy {
        cStr Name;
        int Parent = -1;
    };
    /// One joint's model-space transform in one frame.
    struct Key {
        cVec3 Position = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
        cVec3 Scale = cVec3(1, 1, 1);
    };
    /// One matrix of a pose: three rows of four, the last of each row the translation; a point
    /// maps to (row0 . (p, 1), row1 . (p, 1), row2 . (p, 1)).
    struct Joint {
        float m0 = 1, m1 = 0, m2 = 0, m3 = 0;
        float m4 = 0, m5 = 1, m6 = 0, m7 = 0;
        float m8 = 0, m9 = 0, m10 = 1, m11 = 0;
    };

    cList<Hierarchy> Hierarchy;
    /// One list of keys per frame, one key per `Hierarchy` entry in its order.
    cList<cList<Key>> Frames;
    /// One box per frame.
    cList<cBounds> Bounds;
    /// Frames per second.
    int FrameRate = 0;
    mutable cList<Joint> CurJoints;
    mutable cBounds CurBounds = cBounds::Empty;
    /// Seconds.
    mutable float CurTime = 0;

    /// What `SetFrame` returns when it cannot build a pose.
    static constexpr float NoPose = -1e30f;

    /// (frame count - 1) / `FrameRate`; 0 when `FrameRate` <= 0 or there are fewer than 2 frames.
    float GetDurationSec() const;

    // Posing. Every `SetFrame` first empties the current pose; it returns the pose's time, or
    // `NoPose` with the pose left empty when the clip has no frame or, with a model, the model's
    // joint count differs from the `Hierarchy` count. The model variants multiply each key by
    // the model's inverse bind matrix, filling the model's cache of them on first use; they take
    // any model type with the members of `comms::cModel` that they read (`Joints`,
    // `InvBindMatrices`).

    /// The keys of one frame (clamped to the clip).
    float SetFrame(int frame) const;
    /// The pose at a time, interpolated between frames; before the start frame 0, past the end
    /// the last frame, each with its own time. A time that is not a number shows frame 0.
    float SetFrame(float time) const;
    template <class Model>
    float SetFrame(int frame, const Model& model) const;
    template <class Model>
    float SetFrame(float time, const Model& model) const;

    /// Advances `CurTime` by dt, wrapping it past the end, and poses the clip there; true when
    /// it wrapped. A clip of duration 0 (fewer than 2 frames, or `FrameRate` <= 0) changes
    /// nothing and gives false.
    bool Step(float dt) const;
    template <class Model>
    bool Step(const Model& model, float dt) const;

    /// Samples each clip at its time, blends them (weights[d] is clip d's share against the blend
    /// of all later clips) and writes the skinning matrices for the model into `joints`; returns
    /// the blended box. `cBounds::Empty` and no joints when the inputs do not fit: fewer than
    /// two clips, as many times as clips, at least one weight fewer, every clip with a frame and
    /// the model's joint count of `Hierarchy` entries, every sampled frame with a key per joint.
    template <class Model>
    static cBounds Blend(const cList<const cAnim*>& clips, const cList<float>& times, const cList<float>& weights,
                         cList<Joint>& joints, const Model& model);

    /// One box per frame around the frame's key positions.
    void UpdateBounds();
    /// One box per frame around the model skinned at that frame; the key positions for a static
    /// model or one with another joint count. The model's posed copies are cleared afterwards
    /// and the current pose is left at the last frame.
    template <class Model>
    void UpdateBounds(Model& model);

    // Editing. Each keeps the clip unchanged when its inputs do not fit.

    /// Keeps the frames from the one nearest `from` up to, not including, the one nearest `to`;
    /// nothing when fewer than 2 frames would stay or the clip has duration 0.
    void Crop(float from, float to);
    /// Resamples the clip's duration evenly into count * rate / `FrameRate` frames (at least 2)
    /// at the new rate; nothing for a rate below 1 or equal to `FrameRate`, or a clip of
    /// duration 0.
    void ReSample(int rate);
    /// Every inner frame, in order, becomes the midpoint of its (already smoothed) predecessor
    /// and its successor.
    void Smooth();
    /// Moves every key towards the same key of `other` by t; nothing when the joint or frame
    /// counts differ.
    void LerpFrames(const cAnim& other, float t);
    /// Transforms the key positions and orientations (scales kept), recomputes the boxes from
    /// the keys, and transforms the current pose and the corners of its box.
    void Transform(const cMat4& m);
    /// Transforms every key's whole matrix and every frame box by m; nothing unless there is a
    /// box per frame and at least one frame.
    void TransformFrames(const cMat4& m);
    /// Transforms the current pose and its box by m.
    void TransformJoints(const cMat4& m) const;

    /// Draws the current pose: bones as white lines, optionally the box in green and the joint
    /// names in blue; nothing without a pose.
    void DrawJoints(bool names, bool bounds) const;
    /// The same drawing for the keys of one frame (clamped); nothing without frames.
    void DrawFrame(int frame, bool names, bool bounds) const;

    // The matrix forms of a pose; matrices are row-vector `cMat4`s.

    /// Scale, then rotation, then translation of a key.
    static cMat4 KeyMatrix(const Key& key);
    static Joint ToJoint(const cMat4& m);
    static cMat4 ToMatrix(const Joint& joint);
    /// The key of a matrix: its translation, the rotation of its orthonormalised 3 x 3 with w
    /// not negative, and the lengths of its first three rows.
    static Key Decompose(const cMat4& m);
    /// Positions and scales linear, orientations along the shorter arc.
    static Key Lerp(const Key& a, const Key& b, float t);
    /// The other box when one is empty, else both corners interpolated.
    static cBounds LerpBounds(const cBounds& a, const cBounds& b, float t);
    /// Translation(-position) * rotation by the conjugate orientation: the inverse of a joint's
    /// bind transform.
    static cMat4 InvBindMatrix(const cVec3& position, const cQuat& orient);

private:
    /// Empties the current pose: no joints, the empty box, time 0.
    void ResetPose() const;
    /// The pose of one frame, each key passed through bind[j] first when bind is not null.
    float PoseFrame(int frame, const cList<cMat4>* bind) const;
    float PoseTime(float time, const cList<cMat4>* bind) const;
    /// Advances and wraps `CurTime`, then poses the clip there, or only empties the pose when
    /// the model does not fit.
    bool StepTime(float dt, const cList<cMat4>* bind, bool fits) const;
    /// The box of frame i, empty when the clip has no box for it.
    cBounds FrameBox(int i) const;
    /// Samples every clip and blends them into keys and a box; false when the clips do not fit.
    static bool BlendKeys(const cList<const cAnim*>& clips, const cList<float>& times, const cList<float>& weights,
                          int joints, cList<Key>* keys, cBounds* box);

    /// The model's cache of inverse bind matrices, filled when it does not hold one per joint.
    template <class Model>
    static const cList<cMat4>& BindMatrices(const Model& model);
};

template <class Model>
const cList<cMat4>& cAnim::BindMatrices(const Model& model) {
    const int count = model.Joints.Count();
    if (model.InvBindMatrices.Count() != count && model.InvBindMatrices.SetCount(count)) {
        for (int j = 0; j < count; j++) {
            model.InvBindMatrices[j] = InvBindMatrix(model.Joints[j].Position, model.Joints[j].Orient);
        }
    }
    return model.InvBindMatrices;
}

template <class Model>
float cAnim::SetFrame(int frame, const Model& model) const {
    if (model.Joints.Count() != Hierarchy.Count()) {
        ResetPose();
        return NoPose;
    }
    return PoseFrame(frame, &BindMatrices(model));
}

template <class Model>
float cAnim::SetFrame(float time, const Model& model) const {
    if (model.Joints.Count() != Hierarchy.Count()) {
        ResetPose();
        return NoPose;
    }
    return PoseTime(time, &BindMatrices(model));
}

template <class Model>
bool cAnim::Step(const Model& model, float dt) const {
    const bool fits = model.Joints.Count() == Hierarchy.Count();
    return StepTime(dt, fits ? &BindMatrices(model) : nullptr, fits);
}

template <class Model>
cBounds cAnim::Blend(const cList<const cAnim*>& clips, const cList<float>& times, const cList<float>& weights,
                     cList<Joint>& joints, const Model& model) {
    joints.SetCount(0);
    const int count = model.Joints.Count();
    cList<Key> keys;
    cBounds box;
    if (!BlendKeys(clips, times, weights, count, &keys, &box) || !joints.SetCount(count)) {
        joints.SetCount(0);
        return cBounds::Empty;
    }
    const cList<cMat4>& bind = BindMatrices(model);
    if (bind.Count() != count) {
        joints.SetCount(0);
        return cBounds::Empty;
    }
    for (int j = 0; j < count; j++) joints[j] = ToJoint(bind[j] * KeyMatrix(keys[j]));
    return box;
}

template <class Model>
void cAnim::UpdateBounds(Model& model) {
    Bounds.Free();
    if (model.IsStatic || model.Joints.Count() != Hierarchy.Count()) {
        UpdateBounds();
    } else if (Bounds.SetCount(Frames.Count())) {
        for (int k = 0; k < Frames.Count(); k++) {
            SetFrame(k, model);
            model.SetAnim(CurJoints);
            Bounds[k] = model.CalcBounds();
        }
    }
    model.ClearStaticVertices();
}

} // namespace comms
