/// `comms::cAnim`, the skeletal animation clip: joints, one key per joint and frame, one box per
/// frame and the current pose that playback writes. For now only its data, as the clip codec uses it.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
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
    /// One matrix of a pose: three rows of four, the last of each row the translation.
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
};

} // namespace comms
