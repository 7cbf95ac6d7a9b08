// Mouse input turned into curve points: picking a point or segment under the mouse, placing
// points on the surface or at the depth of a point, inserting into a curve, and the radius drag.
#include "MC/curves/SplineBox.h"

#include "MC/curves/CurveSpace.h"
#include "MC/curves/SplineBoxHooks.h"
#include "MC/picking/ScreenRects.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeUndo.h"
#include "framework/core/cSeg.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

using S = VoxelSculptToolState;

namespace {

bool ValidIndex(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

comms::cVec2 MouseNow() { return comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)); }

float MeanRadius(const SplineBoxPoint& p) { return (p.Size.x + p.Size.y + p.Size.z) / 3; }

// With `CurvInvertShiftAction` clear, holding Shift switches from points to segments; with it set,
// points need Shift. Rotate mode picks segments either way.
bool PointPicking() { return !S::cmRotateMode && _SHIFT() == S::CurvInvertShiftAction; }

// The paint mesh's surface pick under the mouse; false when it is not valid.
bool SurfacePick(comms::cVec3& p) { return ToolSelectionHooks::PickPoint != nullptr && ToolSelectionHooks::PickPoint(p); }

// The depth is dropped so that distances between screen positions are measured in the plane of the
// screen.
comms::cVec3 ScreenPos(comms::cVec3 p) {
    if (PickingHooks::WorldToScreenSpace != nullptr) PickingHooks::WorldToScreenSpace(p);
    return comms::cVec3(p.x, p.y, 0);
}

}  // namespace

// Meets the mouse ray with the plane through `point` that faces the view, so the result keeps that
// point's depth. `point` itself comes back when there is no ray or the ray does not reach the
// plane.
comms::cVec3 GetScreenPointPos(comms::cVec3 point, float x, float y) {
    comms::cSeg ray;
    if (!CurvePickRay(comms::cVec2(x, y), ray)) return point;
    const comms::cVec3 f = CurveViewForward();
    const comms::cVec3 o = ray.start, far = ray.start + ray.direction * 40000.0f;
    const float s0 = comms::cVec3::Dot(o - point, f), s1 = comms::cVec3::Dot(far - point, f);
    if ((s0 > 0 && s1 > 0) || (s0 < 0 && s1 < 0)) return point;
    // The signed distances of the ray's two ends give the crossing: s0 = -10 and s1 = 30 give t =
    // 0.25. A ray lying in the plane makes this 0 / 0, which fails the range test and returns
    // `point`.
    const float t = s0 / (s0 - s1);
    return t >= 0 && t <= 1 ? o + (far - o) * t : point;
}

// Depending on `PointPicking`, finds either the shared point or the curve segment under the mouse,
// the one nearest along the view direction. `exclude` matters for points only.
bool SplineBox::Pick(CurvPickResult& result, comms::cVec2 mouse, int exclude) {
    result.Point = -1;
    result.Segment = false;
    comms::cSeg ray;
    if (!CurvePickRay(mouse, ray)) return false;
    const comms::cVec3 f = CurveViewForward();
    if (PointPicking()) {
        float best = 0;
        for (size_t k = 0; k < SharedPoints.size(); ++k) {
            if (static_cast<int>(k) == exclude) continue;
            const comms::cVec3 p = SharedPoints[k].Pos;
            // Points are easier to hit than their size suggests: a mean radius of 4 catches rays
            // passing within 5.
            if (!(1.25f * MeanRadius(SharedPoints[k]) > comms::cSeg::Distance(comms::cSeg::Line, ray, p))) continue;
            const float depth = comms::cVec3::Dot(f, p);
            if (result.Point < 0 || depth < best) {
                best = depth;
                result.Point = static_cast<int>(k);
            }
        }
        return result.Point >= 0;
    }
    float best = 0;
    for (const SplineCurve& c : Curves)
        for (size_t i = 1; i < c.Refs.size(); ++i) {
            const SplineBoxPoint& pa = SharedPoints[c.Refs[i].Index];
            const SplineBoxPoint& pb = SharedPoints[c.Refs[i - 1].Index];
            const comms::cVec3 a = pa.Pos, b = pb.Pos;
            // Coincident ends have no direction and would make the division by the squared length
            // below a division by zero.
            if (a == b) continue;
            comms::cSeg seg;
            seg.SetFromEnds(a, b, 0);
            comms::cVec3 onSeg, onRay;
            comms::cSeg::ClosestPoints(comms::cSeg::Line, seg, ray, onSeg, onRay);
            // t is 0 at record i and 1 at record i - 1. At t = 0.2 the mouse is nearer record i,
            // so the swap below puts record i - 1 in `Point` and record i in `Point2`.
            const float t = comms::cVec3::Dot(onSeg - a, b - a) / (b - a).LengthSq();
            if (t < 0 || t > 1) continue;
            // The segment is as thick as its ends, blended: radii 4 and 8 at t = 0.25 give 5.
            const float r = (1 - t) * MeanRadius(pa) + t * MeanRadius(pb);
            if (!(r > comms::cVec3::Distance(onRay, onSeg))) continue;
            const float depth = comms::cVec3::Dot(f, onSeg);
            if (result.Segment && !(depth < best)) continue;
            best = depth;
            result.Segment = true;
            result.Point = c.Refs[i].Index;  // the far end, and the near one second
            result.Point2 = c.Refs[i - 1].Index;
            if (t < 0.5f) std::swap(result.Point, result.Point2);
        }
    return result.Segment;
}

// Prefers the surface under the mouse. Failing that, it uses the depth of the current point, then
// of the current curve's last point, then of the origin. Only this fallback is snapped to the
// symmetry plane. An invalid `CurrCurve` is set to the last curve on the way.
comms::cVec3 SplineBox::GetNextFreePickPoint() {
    comms::cVec3 p;
    if (SurfacePick(p)) return p;
    comms::cVec3 ref = comms::cVec3::Zero;
    if (!Curves.empty()) {
        if (!ValidIndex(CurrCurve, Curves.size())) CurrCurve = static_cast<int>(Curves.size()) - 1;
        const SplineCurve& c = Curves[static_cast<size_t>(CurrCurve)];
        if (ValidIndex(CurrPoint, SharedPoints.size()))
            ref = SharedPoints[static_cast<size_t>(CurrPoint)].Pos;
        else if (!c.Refs.empty())
            ref = SharedPoints[c.Refs.back().Index].Pos;
    }
    p = GetScreenPointPos(ref, float(Widgets::MouseX), float(Widgets::MouseY));
    SnapPointToSymmPlane(p);
    return p;
}

// Looks for the place on a curve's smooth path nearest the mouse ray, first over 8 chords of a
// segment and then over 8 parts of the best chord. A point already under the mouse rules out an
// insertion. `info` may be filled even when the result is false, so test the result before using
// it.
bool SplineBox::CheckInsertPossibility(SplineInsertInfo& info, bool onlyCurrent) {
    CurvPickResult hit;
    if (!PointPicking() || Pick(hit, MouseNow(), -1) || Curves.empty()) return false;
    comms::cSeg ray;
    if (!CurvePickRay(MouseNow(), ray)) return false;
    float best = 1000;
    bool result = false;
    for (size_t ci = 0; ci < Curves.size(); ++ci) {
        if (onlyCurrent && static_cast<int>(ci) != CurrCurve) continue;
        SplineCurve& c = Curves[ci];
        float start = 0;
        for (int s = 0; s < c.Bezier.Segs.Count(); ++s) {
            const comms::cSegBezier<comms::cVec3>& g = c.Bezier.Segs[s];
            const float segStart = start;
            start = g.EndParam;
            // The segment's bounding sphere gives the least distance it could have; a segment that
            // cannot beat the best one so far is skipped without sampling.
            if (!(best > comms::cSeg::Distance(comms::cSeg::Line, ray, g.Sphere.center) - g.Sphere.radius)) continue;
            const float before = best;
            // Distance of the ray to the chord between two samples, and the closest points.
            const auto chord = [&](float ta, float tb, comms::cVec3& onCurve) {
                const comms::cVec3 a = g.GetValue(ta), b = g.GetValue(tb);
                // A chord this short has no usable direction; -1 marks it, and both loops accept
                // only distances from 0 up.
                if (!(comms::cVec3::Distance(a, b) > 0.0001f)) return -1.0f;
                comms::cSeg piece;
                piece.SetFromEnds(a, b, 0);
                comms::cVec3 onRay;
                comms::cSeg::ClosestPoints(comms::cSeg::FirstStart | comms::cSeg::FirstEnd, piece, ray, onCurve, onRay);
                return comms::cVec3::Distance(onCurve, onRay);
            };
            int j = 0;
            comms::cVec3 point;
            for (int k = 1; k <= 8; ++k) {
                const float d = chord((k - 1) / 8.0f, k / 8.0f, point);
                if (d >= 0 && d < best) {
                    best = d;
                    j = k;
                }
            }
            if (j == 0) continue;
            // The fine chords hug the curve and may lie slightly farther from the ray than the
            // coarse one. They must therefore beat the earlier segments' best, not the coarse
            // distance.
            best = before;
            bool improved = false;
            float tHit = 0;
            comms::cVec3 hitPoint;
            for (int i = 1; i <= 8; ++i) {
                // With j = 3 and i = 5 this covers 0.3125 to 0.328125 of the segment.
                const float ta = (j - 1) / 8.0f + (i - 1) / 64.0f, tb = (j - 1) / 8.0f + i / 64.0f;
                const float d = chord(ta, tb, point);
                if (d >= 0 && d < best) {
                    best = d;
                    improved = true;
                    hitPoint = point;
                    tHit = tb;
                }
            }
            if (!improved || c.Refs.empty()) continue;
            const size_t n = c.Refs.size();
            // Segment s joins record s to the next one; the modulo leads the closing segment of a
            // closed curve back to record 0.
            const SplinePointAtrib& r0 = c.Refs[static_cast<size_t>(s) % n];
            const SplinePointAtrib& r1 = c.Refs[(static_cast<size_t>(s) + 1) % n];
            info.Curve = static_cast<int>(ci);
            info.Distance = best;
            info.Pos = hitPoint;
            info.At = static_cast<int>(static_cast<size_t>(s) % n);
            // `tHit` is local to the segment and is mapped to the whole curve: half-way through a
            // segment from 0.5 to 0.75 gives 0.625.
            info.Param = segStart + (g.EndParam - segStart) * tHit;
            info.Atrib.Up = info.Atrib.Tangent = comms::cVec3::Zero;
            info.Atrib.Angles = r0.Angles * (1 - tHit) + r1.Angles * tHit;
            info.Atrib.Scale = r0.Scale * (1 - tHit) + r1.Scale * tHit;
            info.Size = SharedPoints[r0.Index].Size * (1 - tHit) + SharedPoints[r1.Index].Size * tHit;
            info.Radius = info.Size.x;
            // The hit counts only when the ray passes within the curve's radius at that place.
            if (info.Size.x > info.Distance) result = true;
        }
    }
    return result;
}

// Handles the mouse position in a fixed order: find the target, select what is already there,
// insert into a curve, move the last point of a stroke, and only then add a new point. Each step
// that applies ends the call.
void SplineBox::AddScreenPoint(float radius, bool inSpace, comms::cVec3* normal) {
    if (Curves.empty()) AddCurve();
    if (!ValidIndex(CurrCurve, Curves.size())) CurrCurve = static_cast<int>(Curves.size()) - 1;
    SplineCurve* curve = &Curves[static_cast<size_t>(CurrCurve)];
    comms::cVec3 target;
    // With `inSpace` set, only a curve's first point is taken from the surface; later ones are
    // placed at the depth of the current or last point.
    if (!(SurfacePick(target) && (!inSpace || curve->Refs.empty()))) {
        comms::cVec3 ref = comms::cVec3::Zero;
        if (ValidIndex(CurrPoint, SharedPoints.size()))
            ref = SharedPoints[static_cast<size_t>(CurrPoint)].Pos;
        else if (!curve->Refs.empty())
            ref = SharedPoints[curve->Refs.back().Index].Pos;
        target = GetScreenPointPos(ref, float(Widgets::MouseX), float(Widgets::MouseY));
        SnapPointToSymmPlane(target);
        if (SplineBoxHooks::SetSurfacePick != nullptr) SplineBoxHooks::SetSurfacePick(target);
    }
    if (MinSpacing == 0) {
        CurvPickResult hit;
        if (Pick(hit, MouseNow(), -1)) {
            // A hit segment clears the current point. No record's index equals -1, so the search
            // below then finds nothing and `CurrCurve` stays as it was.
            CurrPoint = hit.Segment ? -1 : hit.Point;
            for (size_t c = 0; c < Curves.size(); ++c) {
                bool uses = false;
                for (const SplinePointAtrib& r : Curves[c].Refs) uses = uses || r.Index == CurrPoint;
                if (uses) {
                    CurrCurve = static_cast<int>(c);
                    break;
                }
            }
            return;
        }
    }
    SplineInsertInfo info;
    if (CheckInsertPossibility(info, false)) {
        CurrCurve = info.Curve;
        const int n = AddPoint(info.Pos, info.Size);
        if (n < 0) return;
        SplineCurve& c = Curves[static_cast<size_t>(CurrCurve)];
        SplinePointAtrib r = info.Atrib;
        r.Index = static_cast<unsigned short>(n);
        r.Flags = S::JaggedLineByDefault ? SplinePointAtrib::kSharp : 0;
        // The record goes between its segment's two ends: after record 2 it becomes record 3. On
        // the closing segment it goes at the end of the list, which is still between the last and
        // the first.
        if (info.At + 1 >= 0 && static_cast<size_t>(info.At + 1) <= c.Refs.size()) {
            c.Refs.insert(c.Refs.begin() + (info.At + 1), r);
            ++SharedPoints[static_cast<size_t>(n)].UseCount;
        }
        DragState = 3;
        CurrPoint = n;
        c.Changed = true;
        return;
    }
    curve = &Curves[static_cast<size_t>(CurrCurve)];
    const size_t count = curve->Refs.size();
    // The distance is taken from the point before the last, so the last one follows the mouse
    // until it is far enough away. With `MinSpacing` 5, a target 3 away moves the last point and
    // one 6 away adds a new one.
    if (count > 1 && MinSpacing > comms::cVec3::Distance(target, SharedPoints[curve->Refs[count - 2].Index].Pos)) {
        SplineBoxPoint& last = SharedPoints[curve->Refs.back().Index];
        last.Pos = target;
        last.Size = comms::cVec3(radius, radius, radius);
        curve->Changed = true;
        return;
    }
    const int p = AddPoint(target, comms::cVec3(radius, radius, radius));
    if (p < 0) return;
    AttachPoint(CurrCurve, p, normal);
    // Cleared only after `AttachPoint`, which reads `CurrPoint` to decide where the new point
    // joins.
    CurrPoint = -1;
}

// Starts a radius drag on the point under the mouse by storing the press position and its screen
// distance from the point, which `Process` then measures against. A segment hit only clears the
// current point.
void SplineBox::OnRmb() {
    CurrPoint = -1;
    CurvPickResult hit;
    if (!Pick(hit, MouseNow(), -1) || hit.Segment || hit.Point < 0) return;
    CurrPoint = hit.Point;
    Volume_Undo::Drop();
    RadiusScaling = true;
    RmbScaling = 1;
    DragState = 1;
    ScaleMouse = MouseNow();
    const comms::cVec3 s = ScreenPos(SharedPoints[static_cast<size_t>(CurrPoint)].Pos);
    const float d = comms::cVec3::Distance(s, comms::cVec3(ScaleMouse.x, ScaleMouse.y, 0));
    // A press exactly on the point's centre uses 1 as its reference distance.
    ScaleRefDistance = d == 0 ? 1.0f : d;
}

// Carries on the radius drag while a button is held, and ends it once neither is. A stale
// `CurrPoint` is reset to -1 before it is used as an index.
void SplineBox::Process() {
    if (!Widgets::lPressed && !_KEY(2)) {
        RadiusScaling = false;
        RmbScaling = 0;
    }
    if (!ValidIndex(CurrPoint, SharedPoints.size())) {
        CurrPoint = -1;
        return;
    }
    if (!RadiusScaling) return;
    SplineBoxPoint& p = SharedPoints[static_cast<size_t>(CurrPoint)];
    const comms::cVec3 s = ScreenPos(p.Pos);
    comms::cVec3 u = comms::cVec3(ScaleMouse.x, ScaleMouse.y, 0) - s;
    u.Normalize();
    // The mouse is measured along the line from the point through the press position, so moving
    // sideways to it changes nothing. The distance turns negative beyond the point.
    const float d = comms::cVec3::Dot(comms::cVec3(float(Widgets::MouseX), float(Widgets::MouseY), 0) - s, u);
    // The exponential keeps the factor positive: 80 pixels outward multiply the size by e, about
    // 2.72, and the same way back undoes it. The reference is updated after each step, so two
    // steps of 40 equal one of 80.
    p.Size = p.Size * static_cast<float>(std::exp((double(d) - ScaleRefDistance) / 80.0));
    ScaleRefDistance = d;
    SetPointPos(CurrPoint, p.Pos, false);  // the radius changed: its curves are rebuilt
}

// The current point decides where the new one joins. On a curve 4, 7, 9, current point 4 puts it
// in front, 7 starts a new curve from 7 to it, and 9 or none appends it.
void SplineBox::AttachPoint(int curve, int point, comms::cVec3* normal) {
    if (!ValidIndex(curve, Curves.size())) return;
    const auto record = [&](int index) {
        SplinePointAtrib r;
        r.Index = static_cast<unsigned short>(index);
        r.Flags = JaggedLine ? SplinePointAtrib::kSharp : 0;
        if (normal != nullptr) {
            r.Up = *normal;
            // The flag marks the given normal as the record's own up direction.
            r.Flags |= SplinePointAtrib::kOwnUp;
        }
        return r;
    };
    int at = -1;
    if (ValidIndex(CurrCurve, Curves.size())) {
        const std::vector<SplinePointAtrib>& refs = Curves[static_cast<size_t>(CurrCurve)].Refs;
        for (size_t i = 0; i < refs.size(); ++i)
            if (refs[i].Index == CurrPoint) at = static_cast<int>(i);
        if (at > 0 && static_cast<size_t>(at) + 1 < refs.size()) {
            // The current point lies inside its curve: a branch starts there.
            const int from = CurrPoint;
            // `AddCurve` may move the curves in memory, so `refs` must not be used after it, and
            // `target` below is bound only once the branch exists.
            curve = AddCurve();
            Curves[static_cast<size_t>(curve)].Refs.push_back(record(from));
            // The branch point now belongs to one more record, and its use count has to follow.
            ++SharedPoints[static_cast<size_t>(from)].UseCount;
            Curves[static_cast<size_t>(curve)].Changed = true;
        }
    }
    SplineCurve& target = Curves[static_cast<size_t>(curve)];
    // A point that already ends the curve is not attached twice, which would give a segment of no
    // length.
    if (!target.Refs.empty() && target.Refs.back().Index == point) return;
    if (at == 0)
        target.Refs.insert(target.Refs.begin(), record(point));
    else
        target.Refs.push_back(record(point));
    ++SharedPoints[static_cast<size_t>(point)].UseCount;
    target.Changed = true;
}
