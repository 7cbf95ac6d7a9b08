/*
 * Turns camera keys into a path sampled by one parameter from 0 to 1. `SetupSplines` spaces the
 * keys by distance and gives the direction splines and the Bezier segments the same parameters.
 * `PlaceCamera` then reads both splines and `PositionAt` at one t, so a successful setup must come
 * first; after a failed one it leaves the viewer alone.
 */
#include "MC/render/CameraTracker.h"

#include "MC/render/RenderParams.h"
#include "framework/core/cMat3.h"
#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"

#include <algorithm>

namespace {

constexpr int kOrbitSteps = 64;
constexpr float kOrbitStep = 5.625f;  // 64 steps make one turn

// The generated orbit: the current view turned about the vertical axis through the origin.
void MakeOrbit(CameraTracker& t) {
    t.Positions.Clear();
    t.Forwards.Clear();
    t.Ups.Clear();
    const comms::cViewer* viewer = GetViewer();
    if (viewer == nullptr) return;
    comms::cVec3 p = viewer->Pos, f = viewer->Forward, u = viewer->Up;
    comms::cMat4 r;
    r.RotationAt(comms::cVec3::Zero, comms::cVec3::AxisY, RParam.CCW ? -kOrbitStep : kOrbitStep);
    // The keys run from 0 to 354.375 degrees; the closing key added in `SetupSplines` completes
    // the turn.
    for (int i = 0; i < kOrbitSteps; ++i) {
        t.Positions.Add(p);
        t.Forwards.Add(f);
        t.Ups.Add(u);
        p.TransformCoordinate(r);
        f.TransformNormal(r);
        u.TransformNormal(r);
    }
}

} // namespace

bool CameraTracker::SetupSplines(bool closed) {
    const bool generated = Positions.NValues < 2;
    if (generated) {
        MakeOrbit(*this);
        closed = true;
    }
    UpSpline.Free();
    ForwardSpline.Free();
    PathSegments.clear();
    const bool addedClosing = closed && Positions.NValues > 0;
    if (addedClosing) {
        // The value is copied first, since `Add` may move the storage the element lives in.
        Positions.Add(comms::cVec3(Positions[0]));
        Forwards.Add(comms::cVec3(Forwards[0]));
        Ups.Add(comms::cVec3(Ups[0]));
    }
    // Each return below goes through this, so closing keys don't pile up over repeated calls and
    // an orbit is made afresh from the current view.
    auto finish = [&](bool result) {
        if (addedClosing) {
            Positions.Del(Positions.NValues - 1, 1);
            Forwards.Del(Forwards.NValues - 1, 1);
            Ups.Del(Ups.NValues - 1, 1);
        }
        if (generated) {
            Positions.Clear();
            Forwards.Clear();
            Ups.Clear();
        }
        return result;
    };
    const int n = Positions.NValues;
    if (n < 2 || Forwards.NValues != n || Ups.NValues != n) return finish(false);
    std::vector<float> t(static_cast<size_t>(n), 0.0f);
    // Distances of 10 and 30 give 0, 10, 40 here and 0, 0.25, 1 after the division by the total.
    for (int k = 1; k < n; ++k) t[k] = t[k - 1] + comms::cVec3::Distance(Positions[k], Positions[k - 1]);
    const float total = t[n - 1];
    if (!(total > 0)) return finish(false);
    for (int k = 1; k < n; ++k) t[k] /= total;
    for (int k = 0; k < n; ++k) {
        UpSpline.AddValue(t[k], Ups[k], 0, 0, 0);
        ForwardSpline.AddValue(t[k], Forwards[k], 0, 0, 0);
    }
    const DynArray<comms::cVec3, 15>& P = Positions;
    for (int k = 0; k + 1 < n; ++k) {
        // In a closed path the last key repeats key 0 and must be skipped as a neighbour: with n =
        // 5, segment 0 looks back to key 3 and segment 3 ahead to key 1.
        const int before = k > 0 ? k - 1 : closed ? n - 2 : 0;
        const int after = k + 2 < n ? k + 2 : closed ? 1 : n - 1;
        const comms::cVec3 tk = (k == 0 && !closed) ? P[1] - P[0] : (P[k + 1] - P[before]) * 0.5f;
        const comms::cVec3 tk1 = (k + 2 >= n && !closed) ? P[n - 1] - P[n - 2] : (P[after] - P[k]) * 0.5f;
        Segment s;
        s.P0 = P[k];
        // Keys at 0, 6 and 12 on a line give the middle one a tangent of 6 and handles at 4 and 8,
        // so adjoining segments meet without a kink.
        s.P1 = P[k] + tk * (1.0f / 3);
        s.P2 = P[k + 1] - tk1 * (1.0f / 3);
        s.P3 = P[k + 1];
        s.TEnd = t[k + 1];
        PathSegments.push_back(s);
    }
    return finish(true);
}

comms::cVec3 CameraTracker::PositionAt(float t) const {
    if (PathSegments.empty()) return comms::cVec3::Zero;
    size_t s = 0;
    while (s < PathSegments.size() && t > PathSegments[s].TEnd) ++s;
    float u = 1;
    if (s >= PathSegments.size()) {
        s = PathSegments.size() - 1;
    } else {
        const float prev = s > 0 ? PathSegments[s - 1].TEnd : 0.0f;
        const float span = PathSegments[s].TEnd - prev;
        // With ends at 0.25 and 1, t = 0.625 gives 0.375 / 0.75 = 0.5. Coinciding keys make a zero
        // span, which takes the segment's end instead of dividing by zero.
        u = span > 0 ? std::clamp((t - prev) / span, 0.0f, 1.0f) : 1.0f;
    }
    const Segment& g = PathSegments[s];
    const float v = 1 - u;
    return g.P0 * (v * v * v) + g.P1 * (3 * u * v * v) + g.P2 * (3 * u * u * v) + g.P3 * (u * u * u);
}

void CameraTracker::PlaceCamera(float t) const {
    comms::cViewer* viewer = GetViewer();
    if (viewer == nullptr || PathSegments.empty()) return;
    comms::cVec3 up = UpSpline.GetCurrentValue(t), forward = ForwardSpline.GetCurrentValue(t);
    // Interpolating between unit vectors generally shortens them, so the length is restored before
    // the axes are built.
    up.Normalize();
    forward.Normalize();
    const comms::cVec3 side = comms::cVec3::Cross(forward, up);
    viewer->Pos = PositionAt(t);
    viewer->Update();
    comms::cMat3 rows;
    rows.FromVectors(forward, side, up);
    viewer->Orient = rows.ToQuat();
    viewer->Update();
}
