/// `comms::cCamera`, recorded camera animation: a frame rate shared by a list of camera paths of
/// key frames, and a playback position from which it fills a viewer state block that a viewer
/// can take over. Read and written by the camera codecs through the file service.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"
#include "framework/render/cViewer.h"

namespace comms {

class cCamera {
public:
    struct Frame {
        cVec3 Pos = cVec3::Zero;
        /// In the viewer's convention: matrix rows right, up, backward.
        cQuat Orient = cQuat::Identity;
        float FovDeg = 0;
    };

    struct Camera {
        cStr Name;
        float zNear = 0;
        float zFar = 0;
        /// Number of the first frame on the common time line, at least 0.
        int StartFrame = 0;
        /// One key frame per frame number from `StartFrame` on.
        cList<Frame> Frames;
    };

    /// The path being played; -1 when rewound.
    int CurCamera = -1;
    int Fps = 0;
    float CurTime = 0;
    cList<Camera> Cameras;
    cViewerState CurState;

    /// Start and end (the last frame's) times of a path in seconds; 0 for an invalid index or a
    /// frame rate that is not positive.
    float GetStartTimeSec(int index) const;
    float GetEndTimeSec(int index) const;
    /// Frame counts over the frame rate, summed over the paths; 0 without paths or frame rate.
    float CalcDurationSec() const;
    void Rewind() {
        CurCamera = -1;
        CurTime = 0;
    }
    /// Fills `CurState` from the current path at the current time; nothing when not playing.
    void FillCurState();
    /// Moves the playback by dt seconds (backward when negative) and fills the state; true when
    /// it wrapped around either end of the path list.
    bool Step(float dt);
    /// Moves every path and the current state by m (positions, orientations, near and far).
    void Transform(const cMat4& m);

private:
    bool IsPlayable(int index) const;
    // Steps 2 and 3 of filling the state: the path's planes and the frame at path time t.
    void FillFrom(const Camera& path, float t, float start);
};

} // namespace comms
