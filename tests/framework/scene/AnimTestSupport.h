// Clips and a skinned stand-in model for the clip tests: a model reduced to the members the
// clip reads and calls, whose points each follow one joint.
#pragma once

#include "framework/scene/cAnim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace animtest {

using comms::cAnim;
using comms::cBounds;
using comms::cList;
using comms::cMat4;
using comms::cQuat;
using comms::cVec3;

struct Model {
    struct Joint {
        comms::cStr Name;
        int Parent = -1;
        cVec3 Position = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
    };
    struct Point {
        cVec3 Position;
        int Joint;
    };

    bool IsStatic = false;
    cList<Joint> Joints;
    mutable cList<cMat4> InvBindMatrices;
    cList<Point> Points;
    /// The skinned copy of the points; empty until posed.
    cList<cVec3> Posed;

    void SetAnim(const cList<cAnim::Joint>& joints) {
        Posed.SetCount(Points.Count());
        for (int i = 0; i < Points.Count(); i++) {
            const cAnim::Joint& m = joints[Points[i].Joint];
            const cVec3& p = Points[i].Position;
            Posed[i] = cVec3(m.m0 * p.x + m.m1 * p.y + m.m2 * p.z + m.m3, m.m4 * p.x + m.m5 * p.y + m.m6 * p.z + m.m7,
                             m.m8 * p.x + m.m9 * p.y + m.m10 * p.z + m.m11);
        }
    }
    cBounds CalcBounds() const {
        cBounds b;
        return Posed.Count() > 0 ? b.FromPoints(&Posed[0], Posed.Count()) : cBounds::Empty;
    }
    void ClearStaticVertices() {
        if (!IsStatic) Posed.SetCount(0);
    }
};

/// A model with `joints` joints in a chain, each at the origin without rotation.
inline Model ChainModel(int joints) {
    Model m;
    m.Joints.SetCount(joints);
    for (int j = 0; j < joints; j++) m.Joints[j].Parent = j - 1;
    return m;
}

inline cQuat RotationZ(float degrees) {
    const float h = degrees * 3.14159265f / 360.0f;
    return cQuat(0, 0, std::sin(h), std::cos(h));
}

/// `frames` frames at `rate`; joint j of frame f stands at (f, j, 0) without rotation, parent
/// j - 1; boxes from the keys.
inline cAnim Line(int frames, int rate, int joints) {
    cAnim anim;
    anim.FrameRate = rate;
    anim.Hierarchy.SetCount(joints);
    for (int j = 0; j < joints; j++) {
        anim.Hierarchy[j].Name = comms::cStr::Format("j%d", j);
        anim.Hierarchy[j].Parent = j - 1;
    }
    anim.Frames.SetCount(frames);
    for (int f = 0; f < frames; f++) {
        anim.Frames[f].SetCount(joints);
        for (int j = 0; j < joints; j++) {
            cAnim::Key& k = anim.Frames[f][j];
            k.Position = cVec3(static_cast<float>(f), static_cast<float>(j), 0);
            k.Orient = cQuat(0, 0, 0, 1);
            k.Scale = cVec3(1, 1, 1);
        }
    }
    anim.UpdateBounds();
    return anim;
}

inline cVec3 Translation(const cAnim::Joint& j) { return cVec3(j.m3, j.m7, j.m11); }

inline void ExpectVec(const cVec3& v, const cVec3& e, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, e.x, tolerance);
    EXPECT_NEAR(v.y, e.y, tolerance);
    EXPECT_NEAR(v.z, e.z, tolerance);
}

inline void ExpectQuat(const cQuat& q, const cQuat& e, float tolerance = 1e-5f) {
    EXPECT_NEAR(q.x, e.x, tolerance);
    EXPECT_NEAR(q.y, e.y, tolerance);
    EXPECT_NEAR(q.z, e.z, tolerance);
    EXPECT_NEAR(q.w, e.w, tolerance);
}

inline void ExpectJoint(const cAnim::Joint& a, const cAnim::Joint& b, float tolerance = 1e-5f) {
    const float x[12] = {a.m0, a.m1, a.m2, a.m3, a.m4, a.m5, a.m6, a.m7, a.m8, a.m9, a.m10, a.m11};
    const float y[12] = {b.m0, b.m1, b.m2, b.m3, b.m4, b.m5, b.m6, b.m7, b.m8, b.m9, b.m10, b.m11};
    for (int i = 0; i < 12; i++) EXPECT_NEAR(x[i], y[i], tolerance) << "element " << i;
}

inline bool PoseIsEmpty(const cAnim& anim) {
    return anim.CurJoints.Count() == 0 && anim.CurTime == 0 && anim.CurBounds == cBounds::Empty;
}

} // namespace animtest
