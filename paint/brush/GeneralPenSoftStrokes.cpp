// Soft strokes: the frame step queues every pen position, and the stroke is applied at a point
// that lags behind the cursor along the smoothed queue. A queued point is one the frame step
// appended while the left button was held (its `LMB`).
#include "paint/brush/GeneralPen.h"

#include "paint/brush/PenHooks.h"
#include "framework/core/cVec4.h"
#include "framework/platform/KeyState.h"
#include "framework/render/DrawFrame.h"

#include <algorithm>
#include <cmath>

namespace {

using Queue = DynArray<OneSoftStrokePoint, 15>;

void RemoveFront(Queue& q, int n) {
    for (int i = n; i < q.NValues; ++i) q[i - n] = q[i];
    q.NValues -= n;
}

// Drops the points at the front that the frame step did not queue.
void DropUnqueuedFront(Queue& q) {
    int n = 0;
    while (n < q.NValues && !q[n].LMB) ++n;
    RemoveFront(q, n);
}

void Smooth(Queue& q) {
    for (int i = 1; i + 1 < q.NValues; ++i)
        if (q[i].LMB == q[i - 1].LMB && q[i].LMB == q[i + 1].LMB) q[i].Pos = (q[i - 1].Pos + q[i + 1].Pos) / 2;
}

// The number of points kept between the released point and the cursor at distance d.
int Keep(float d) { return std::max(3, int(GeneralPen::SoftStrokeDegree - d)); }

} // namespace

bool GeneralPen::GetNextStrokePoint(OneSoftStrokePoint& out) {
    Queue& q = SoftStrokes;
    const bool overMesh = PenHooks::MeshPickValid != nullptr && PenHooks::MeshPickValid();
    if (q.NValues == 0) return false;
    if (!_KEY(1) || !overMesh) {
        out = q[0];
        RemoveFront(q, 1);
        DropUnqueuedFront(q);
        return true;
    }
    out = q[0];
    Smooth(q);
    const comms::cVec3 H = q[q.NValues - 1].Pos;
    float prevD = (q[0].Pos - H).Length();
    if (Keep(prevD) < q.NValues) {
        comms::cVec3 prevPos = out.Pos, prevDir = comms::cVec3::Zero;
        for (int pass = 0; pass < 3 && q.NValues > 1; ++pass) {
            RemoveFront(q, 1);
            const OneSoftStrokePoint& P = q[0];
            const float d = (P.Pos - H).Length();
            if (pass > 0 && d < prevD) break;
            comms::cVec3 dir = P.Pos - prevPos;
            const float len = dir.Length();
            if (len > 0) dir /= len;
            if (pass > 0 && comms::cVec3::Dot(dir, prevDir) < 0.95f) break;
            out = P;
            if (Keep(d) >= q.NValues) break;
            prevD = d;
            prevPos = P.Pos;
            prevDir = dir;
        }
    }
    DropUnqueuedFront(q);
    return true;
}

void GeneralPen::DrawStrokePreview() {
    const unsigned c = V4D2DW(Color * 255.f);
    for (int i = 1; i < SoftStrokes.NValues; ++i)
        if (SoftStrokes[i - 1].LMB && SoftStrokes[i].LMB) DrawThickLine(SoftStrokes[i - 1].Pos, SoftStrokes[i].Pos, c, c, 4);
}
