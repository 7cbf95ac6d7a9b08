// Camera path playback and transformation.
#include "framework/render/cCamera.h"

#include "framework/render/cRender.h"

#include <cmath>

namespace comms {

bool cCamera::IsPlayable(int index) const {
    // Playback reads a path's first and last frames, so a path without frames cannot be played.
    return index >= 0 && index < Cameras.Count() && Cameras[index].Frames.Count() > 0;
}

float cCamera::GetStartTimeSec(int index) const {
    if (index < 0 || index >= Cameras.Count() || Fps <= 0) return 0;
    return static_cast<float>(Cameras[index].StartFrame) / Fps;
}

float cCamera::GetEndTimeSec(int index) const {
    if (index < 0 || index >= Cameras.Count() || Fps <= 0) return 0;
    // The end is the time of the last frame itself, hence the minus one: StartFrame 30 with 61
    // frames at 30 Fps gives (30 + 61 - 1) / 30 = 3 seconds.
    return static_cast<float>(Cameras[index].StartFrame + Cameras[index].Frames.Count() - 1) / Fps;
}

float cCamera::CalcDurationSec() const {
    if (Fps <= 0) return 0;
    float sum = 0;
    // Frames are counted here, not the gaps between them, so a path of 61 frames at 30 Fps adds
    // 2.033 seconds although its start and end times lie 2 seconds apart.
    for (int i = 0; i < Cameras.Count(); i++) sum += static_cast<float>(Cameras[i].Frames.Count()) / Fps;
    return sum;
}

void cCamera::FillFrom(const Camera& path, float t, float start) {
    CurState.InfiniteFar = true;
    CurState.FixedAspect = 0;
    if (cRender::s_Viewer) CurState.Viewport = cRender::s_Viewer->Viewport;
    CurState.zNear = path.zNear;
    CurState.zFar = path.zFar;
    const int count = path.Frames.Count();
    // Fractional index into the path's own frames: 0.55 seconds after the start at 30 Fps gives
    // 16.5, halfway between frames 16 and 17.
    const float f = Fps * (t - start);
    // The strict bounds keep i + 1 inside the list; a path with one frame falls through to the
    // clamped case below.
    if (f > 0 && f < count - 1) {
        const int i = static_cast<int>(std::floor(f));
        const float u = f - i;
        const Frame& a = path.Frames[i];
        const Frame& b = path.Frames[i + 1];
        CurState.Pos = a.Pos + (b.Pos - a.Pos) * u;
        CurState.Orient = cQuat::Slerp(a.Orient, b.Orient, u, true);
        CurState.FovDeg = a.FovDeg + (b.FovDeg - a.FovDeg) * u;
        return;
    }
    // Needs at least one frame, which callers ensure through IsPlayable.
    const Frame& k = path.Frames[f <= 0 ? 0 : count - 1];
    CurState.Pos = k.Pos;
    CurState.Orient = k.Orient;
    CurState.FovDeg = k.FovDeg;
}

void cCamera::FillCurState() {
    if (!IsPlayable(CurCamera)) return;
    const float s = GetStartTimeSec(CurCamera), e = GetEndTimeSec(CurCamera);
    float t = CurTime < s ? s : CurTime;
    if (t > e) t = e;
    FillFrom(Cameras[CurCamera], t, s);
}

bool cCamera::Step(float dt) {
    const int last = Cameras.Count() - 1;
    if (CurCamera == -1) {
        if (Cameras.Count() == 0) return true;
        // A zero step while rewound shows the first path's opening frame but leaves CurCamera at
        // -1, so playback has still not begun.
        if (dt == 0) {
            if (IsPlayable(0)) FillFrom(Cameras[0], GetStartTimeSec(0), GetStartTimeSec(0));
            return false;
        }
        CurCamera = dt > 0 ? 0 : last;
        CurTime = dt > 0 ? GetStartTimeSec(CurCamera) : GetEndTimeSec(CurCamera);
        FillCurState();
        return false;
    }
    bool wrapped = false;
    CurTime += dt;
    if (dt >= 0) {
        // Time past the end is dropped, not carried over: with an end of 3.0, stepping from 2.98
        // by 0.1 lands exactly on the next path's start. One call therefore crosses at most one
        // path boundary.
        if (CurTime > GetEndTimeSec(CurCamera)) {
            CurCamera++;
            if (CurCamera > last) {
                CurCamera = 0;
                wrapped = true;
            }
            CurTime = GetStartTimeSec(CurCamera);
        }
    } else if (CurTime < GetStartTimeSec(CurCamera)) {
        CurCamera--;
        if (CurCamera < 0) {
            CurCamera = last;
            wrapped = true;
        }
        CurTime = GetEndTimeSec(CurCamera);
    }
    FillCurState();
    return wrapped;
}

void cCamera::Transform(const cMat4& m) {
    const cQuat r = m.ToQuat();
    float smin = 0, smax = 0;
    // Row lengths are the scale factors of m. Near takes the smallest and far the largest, so the
    // depth range still covers the scene under uneven scaling: factors 1, 2 and 3 turn 0.1 to 100
    // into 0.1 to 300.
    for (int row = 0; row < 3; row++) {
        const float l = cVec3(m(row, 0), m(row, 1), m(row, 2)).Length();
        if (row == 0 || l < smin) smin = l;
        if (row == 0 || l > smax) smax = l;
    }
    for (int i = 0; i < Cameras.Count(); i++) {
        Camera& c = Cameras[i];
        c.zNear *= smin;
        c.zFar *= smax;
        for (int k = 0; k < c.Frames.Count(); k++) {
            c.Frames[k].Pos.TransformCoordinate(m);
            c.Frames[k].Orient = c.Frames[k].Orient * r;
        }
    }
    CurState.zNear *= smin;
    CurState.zFar *= smax;
    CurState.Pos.TransformCoordinate(m);
    CurState.Orient = CurState.Orient * r;
}

} // namespace comms
