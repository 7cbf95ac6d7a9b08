/*
 * Turns one brush step, the path from the previous to the current pen state in
 * `SurfaceModificatorState`, into spaced stroke points with radius, axes, pressure, colour and
 * variation factors. `Create` walks the path in short segments, drops a point each time the
 * travelled distance completes one spacing, and carries the remainder to the next call in
 * `SM::StartSp`. Curve hooks supply position, radius and direction when set; otherwise the path is
 * a straight line with a linear radius. The points are built in `NewPoints` and published in
 * `Points`, which the hit tests read and `ApplySymm` mirrors in place. `Clear` empties both lists,
 * so the next `Create` has no earlier point to join to.
 */
#include "paint/brush/Trajectory.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/volume/MCVertex.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/StrokeCurveHooks.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

TrajectoryMaster TMaster;
// The first colour of the stroke, for shapes that keep one colour. A zero w marks it as unset,
// which works because `PointColor` returns w = 1 on every path.
comms::cVec4 fcolor0 = comms::cVec4(0, 0, 0, 0);
int ntot = 0;

namespace {

using SM = SurfaceModificatorState;
using comms::cVec3;

// A random draw of the brush engine: an integer 0..32768.
int Draw() { return static_cast<int>(std::floor(comms::cMath::Rand01() * 32768 + 0.5f)); }

cVec3 Mul(const cVec3& a, const cVec3& b) { return cVec3(a.x * b.x, a.y * b.y, a.z * b.z); }

// A zero vector is left as it is, since it has no direction to normalize.
void NormalizeIfLong(cVec3& v) {
    if (v.Length() > 0) v.Normalize();
}

// The fallback radius stays above zero because `Create` divides by the mean of two radii and
// `Taper` by one of them.
float CubicR(float t) {
    if (StrokeCurveHooks::GetCubicR != nullptr) return StrokeCurveHooks::GetCubicR(t, true);
    return std::max(1e-10f, SM::PrevR + (SM::Radius - SM::PrevR) * t);
}

// The point of the step's curve at t.
cVec3 CurveAt(float t) {
    if (StrokeCurveHooks::GetCubicDV != nullptr) return SM::PrevPos - StrokeCurveHooks::GetCubicDV(cVec3::Zero, t);
    return SM::PrevPos + (SM::CurrPos - SM::PrevPos) * t;
}

cVec3 CurveDir(float t) {
    if (StrokeCurveHooks::GetRodeDir != nullptr) return StrokeCurveHooks::GetRodeDir(t);
    cVec3 d = SM::CurrPos - SM::PrevPos;
    NormalizeIfLong(d);
    return d;
}

void PenAxes(cVec3& x, cVec3& y) {
    cVec3 n;
    if (StrokeCurveHooks::GetTNB != nullptr) {
        StrokeCurveHooks::GetTNB(x, n, y, true);
        return;
    }
    x = SM::RightDir;
    y = SM::UpDir;
}

bool PickInUV() { return ToolSelectionHooks::PickInUV != nullptr && ToolSelectionHooks::PickInUV(); }

BasicPenShape* CurrentShape() { return static_cast<BasicPenShape*>(GeneralPen::CurrentShapePtr); }

// The relative change of radius per unit of length between u and k, limited to 0.1 either way.
// Radii 2 and 2.1 at distance 1 give 0.05; 2 and 2.5 would give 0.25 and are cut to 0.1.
// Coinciding points or a zero radius give 0 instead of a division by zero.
float Taper(float u, float k) {
    const float ru = CubicR(u), rk = CubicR(k);
    const float d = cVec3::Distance(CurveAt(k), CurveAt(u));
    if (d == 0 || ru == 0) return 0;
    return std::clamp((rk - ru) / ru / d, -0.1f, 0.1f);
}

// The colour of one point, with its random choice or blend and the jitters of the shape.
comms::cVec4 PointColor(const BasicPenShape* shape) {
    if (!GeneralPen::EnableColor) return comms::cVec4(1, 1, 1, 1);
    comms::cVec4 c = GeneralPen::Color;
    if (GeneralPen::ColorUsage == 1) {
        if (Draw() <= 16383) c = GeneralPen::Color2;
    } else if (GeneralPen::ColorUsage == 2) {
        const float a = Draw() / 32767.f;
        c = c * a + GeneralPen::Color2 * (1 - a);
    }
    c.w = 1;
    const float hue = shape ? shape->HueJitter : 0, bright = shape ? shape->BrightJitter : 0;
    const float sat = shape ? shape->SaturationJitter : 0;
    if (hue == 0 && bright == 0 && sat == 0) return c;
    cVec3 rgb(c.x, c.y, c.z), hsv;
    RGBtoHSV(rgb, hsv);
    // The draw minus 16384 spans -16384..16384, so hue moves by up to plus or minus `hue`.
    // Brightness and saturation jitters are percentages: 20 shifts by at most 0.2, and the result
    // is clamped to 0..1.
    if (hue != 0) hsv.x += (Draw() - 16384) * hue / 16384;
    if (bright != 0) hsv.z = std::clamp(hsv.z + (Draw() - 16384) * bright / 16384 / 100, 0.f, 1.f);
    if (sat != 0) hsv.y = std::clamp(hsv.y + (Draw() - 16384) * sat / 16384 / 100, 0.f, 1.f);
    HSVtoRGB(hsv, rgb);
    return comms::cVec4(rgb.x, rgb.y, rgb.z, 1);
}

// With several shapes selected, each point draws its own. An index outside `RadialShapes` falls
// back to the current shape.
BasicPenShape* PointShape() {
    const DynArray<int, 15>& sel = GeneralPen::SelectedShapes;
    if (sel.NValues <= 1) return CurrentShape();
    const int index = sel[Draw() % sel.NValues];
    if (index < 0 || index >= GeneralPen::RadialShapes.NValues) return CurrentShape();
    return GeneralPen::RadialShapes[index];
}

// Sorts by rising pressure. `Order` grows by 0.0001 per path segment, so points of equal pressure
// stay in stroke order.
int CompareTE(const TrajectoryPoint* a, const TrajectoryPoint* b) {
    const float ka = a->Pressure + a->Order, kb = b->Pressure + b->Order;
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

// Keeps R2 equal to R squared, which `PointIn` relies on. In `SnapPoints` a radius of 0 also marks
// a point for removal.
void SetRadius(TrajectoryPoint& p, float r) {
    p.R = r;
    p.R2 = r * r;
}

// Moves the points onto the paint mesh along the view direction: every few points are
// snapped and the ones between follow the interpolated displacement; unsnappable points go.
void SnapPoints(comms::cList<TrajectoryPoint>& pts) {
    const int count = pts.Count();
    const int jump = std::clamp(count / 8, 5, 8);
    comms::cList<int> hits;
    comms::cList<cVec3> moves;
    auto tryHit = [&](int k) {
        cVec3 p = pts[k].Pos;
        if (!StrokeCurveHooks::PutPointOnSurface(p, SM::ViewDir)) return false;
        hits.Add(k);
        moves.Add(p - pts[k].Pos);
        pts[k].Pos = p;
        return true;
    };
    int last = -1;
    int k = 0;
    while (k < count) {
        if (tryHit(k)) {
            last = k;
            // The next probe is jump + 1 points ahead, capped so that the last point is also
            // probed. With 20 points and a jump of 5 the probes are 0, 6, 12, 18 and 19.
            if (k != count - 1) k = std::min(k + jump, count - 2);
            k += 1;
        } else if (last < 0) {
            SetRadius(pts[k], 0);
            k += 1;
        } else {
            bool found = false;
            // A miss after a hit means the surface ended somewhere between them. Walking back
            // finds the last point that still lands on it, and the misses passed on the way are
            // marked for removal.
            for (int b = k - 1; b > last; --b) {
                if (tryHit(b)) {
                    found = true;
                    k = b + 1;
                    break;
                }
                SetRadius(pts[b], 0);
            }
            if (!found) {
                SetRadius(pts[k], 0);
                k += 1;
            }
            // Forgetting the hit makes the search go on one point at a time. Otherwise a further
            // miss at b + 1 would walk back to b, hit it again and never advance.
            last = -1;
        }
    }
    // The recorded hits were found out of order on the way back: sort them by index.
    for (int a = 1; a < hits.Count(); ++a)
        for (int b = a; b > 0 && hits[b - 1] > hits[b]; --b) {
            std::swap(hits[b - 1], hits[b]);
            std::swap(moves[b - 1], moves[b]);
        }
    // Points between two hits move by a blend of both displacements, weighted by index. Between
    // hits 0 and 6, point 2 takes 4/6 of the first and 2/6 of the second.
    for (int h = 0; h + 1 < hits.Count(); ++h) {
        const int i = hits[h], j = hits[h + 1];
        for (int m = i + 1; m < j; ++m)
            if (pts[m].R != 0) pts[m].Pos = pts[m].Pos + (moves[h] * float(j - m) + moves[h + 1] * float(m - i)) * (1.f / (j - i));
    }
    if (hits.Count() > 0 && count > 1) {
        for (int m = 0; m < count; ++m) {
            cVec3 d = m == 0 ? pts[1].Pos - pts[0].Pos : pts[m].Pos - pts[m - 1].Pos;
            NormalizeIfLong(d);
            pts[m].Dir = d;
            GrammShmidt(pts[m].N, d);
            NormalizeIfLong(pts[m].N);
        }
    }
    // Removal runs from the end so that the indices still to be visited stay valid. If nothing was
    // hit, every point goes.
    for (int m = pts.Count() - 1; m >= 0; --m)
        if (pts[m].R == 0) pts.RemoveAt(m);
}

} // namespace

void TrajectoryMaster::Create(bool InSurface, bool Publish, float Step, bool ForceEnd) {
    BasicTool* tool = BasicTool::ActiveTool();
    SharpShape = tool->SupportsSharpShape();
    PointsCreated = false;
    const bool snap = tool->NeedSnapMidPoints() && !PickInUV() && _KEY(1) && !_CTRL() &&
                      StrokeCurveHooks::PutPointOnSurface != nullptr;

    // The last point of the previous call is saved before the list is emptied; sharp shapes put it
    // back in front at the end.
    bool havePrevious = NewPoints.Count() > 0;
    TrajectoryPoint previous;
    if (havePrevious) {
        previous = NewPoints[NewPoints.Count() - 1];
        fcolor0 = NewPoints[0].Color;
    }
    NewPoints.SetCount(0);

    VolumeObject* volume = InSurface ? nullptr : CurVObj;
    // A lower bound for the radius used in the segment count, so that a tiny brush does not cause
    // a huge number of segments. With a volume it is one volume unit, converted to the space in
    // which the path is measured.
    float minStep = 0.01f;
    if (volume != nullptr) {
        minStep = 1;
        volume->TransformScalar(minStep);
    }
    Aspect = GeneralPen::CurrentStripPtr != nullptr ? GeneralPen::CurrentStripPtr->GetAspect() : 1;
    BasicPenShape* shape = CurrentShape();
    const float step = (shape != nullptr && shape->UseSpacing) ? 1 / shape->Spacing : Step;

    const float D = cVec3::Distance(SM::PrevPos, SM::CurrPos);
    const float Rm = (SM::Radius + SM::PrevR) / 2;
    // About three segments per spacing, so that a segment normally completes at most one point. A
    // distance of 10 with mean radius 2 and step 0.5 gives 30 segments for points 1 apart.
    int count = static_cast<int>(3 * D / std::max(minStep, Rm) / step);
    if (D > 0) {
        if (shape != nullptr && shape->DrawBySpots) {
            count = 0;
            SM::StartSp = 0;
        } else {
            count = std::max(count, 1);
        }
    } else {
        count = 0;
    }
    if (!InSurface && StrokeCurveHooks::PrepareCubic != nullptr) StrokeCurveHooks::PrepareCubic();

    // n counts spacings, and f, in -1..0, is how far the path still is from the next point. A
    // `StartSp` of 2.6 gives n = 3 and f = -0.4, so the first point comes after 0.4 of a spacing.
    float n = std::ceil(SM::StartSp);
    float f = SM::StartSp - n;
    // Seeding from the mouse position makes the random choices repeat for the same position.
    // Adding or reordering draws changes the ones after them.
    comms::cMath::Randomize(static_cast<unsigned>(737 * Widgets::MouseY + Widgets::MouseX));
    cVec3 penX, penY;
    PenAxes(penX, penY);
    const bool keepColor = shape != nullptr && shape->KeepColorAlongStroke;
    const bool uvPick = PickInUV();
    const cVec3 m = SM::SymmMul;

    cVec3 runPos = SM::PrevPos;
    float runR = CubicR(0);
    for (int e = 0; e <= count; ++e) {
        const float t = count > 0 ? float(e) / count : 0;
        const float tp = count > 0 ? float(e - 1) / count : 0;
        const cVec3 P = CurveAt(t);
        const float R = CubicR(t);
        const float l = cVec3::Distance(P, runPos);
        float s = l / ((runR + R) / 2) / step + f;
        // Guarantees one point at the end of the path when the caller asks for it and the spacing
        // produced none.
        const bool forced = e == count && ForceEnd && !PointsCreated && s < 0;
        if (s >= 0 || forced) {
            // The fraction of the segment at which s crosses zero. From f = -0.4 to s = 0.2 it is
            // 0.4 / 0.6, two thirds of the way from `runPos` to P. The test for s == f avoids
            // dividing by zero on a segment without length.
            const float o = forced ? 1 : (s == f ? f : -f / (s - f));
            const float u = forced ? 1 : t * o + tp * (1 - o);
            TrajectoryPoint q;
            q.Pos = P * o + runPos * (1 - o);
            SetRadius(q, (1 - o) * runR + o * R);
            q.Pressure = std::max(0.f, (1 - u) * SM::PrevPressure + u * SM::Pressure);
            q.SpotPos = n + s;
            q.StrokeLen = (forced ? n + 1 + s : n + 1) * step;
            q.Order = e / 10000.f;
            q.N = SM::LastNormal * u + SM::PrevN * (1 - u);
            NormalizeIfLong(q.N);
            q.Dir = CurveDir(u);
            if (q.Dir.LengthSq() != 0) {
                GrammShmidt(q.Dir, q.N);
                NormalizeIfLong(q.Dir);
            }
            // The product of the mirror factors flips the side for an odd number of reflections.
            // After `ApplySymm` with factors of 1 or -1, it is again the cross product of the
            // mirrored direction and normal.
            q.Side = cVec3::Cross(q.Dir, q.N) * (m.x * m.y * m.z);
            q.PenX = penX;
            q.PenY = penY;
            if (!uvPick) {
                GrammShmidt(q.PenX, q.N);
                GrammShmidt(q.PenY, q.N);
                GrammShmidt(q.PenY, q.PenX);
            }
            q.Shape = PointShape();
            q.Color = PointColor(shape);
            q.Taper = Taper(u, forced ? 1.01f : u + 0.01f);
            q.DepthFactor = 1;
            if (shape != nullptr && shape->DepthVariation > 0 && GeneralPen::PenPressureType != 6) {
                const float v = shape->DepthVariationDependsOnPressure ? shape->DepthVariation * SM::RealPressure
                                                                        : shape->DepthVariation;
                // A variation of 100 gives a factor from about 0 to 2. Opacity below only
                // decreases, and its pressure-scaled variation is capped at 100 so that the factor
                // cannot turn negative.
                q.DepthFactor = 1 + v * (Draw() - 16384) / 1639000.f;
            }
            if (q.Shape != nullptr) q.DepthFactor *= q.Shape->DepthModulator;
            q.OpacityFactor = 1;
            if (shape != nullptr && shape->OpacityVariation > 0 && GeneralPen::PenPressureType != 6) {
                const float v = shape->OpacityVariationDependsOnPressure
                                    ? std::min(shape->OpacityVariation * SM::RealPressure, 100.f)
                                    : shape->OpacityVariation;
                q.OpacityFactor = 1 - v * Draw() / 3276900.f;
            }
            const float extra = (1 - u) * SM::BrushExtraPressurePrev + u * SM::BrushExtraPressure;
            q.DepthFactor *= extra;
            q.OpacityFactor *= extra;
            if (fcolor0.w == 0) fcolor0 = q.Color;
            if (keepColor) q.Color = fcolor0;
            NewPoints.Add(q);
            PointsCreated = true;
            // A forced point has s below 0 and does not use up a spacing, so the rhythm of the
            // stroke continues undisturbed.
            if (s >= 0) {
                s -= 1;
                n += 1;
            }
        }
        runPos = P;
        runR = R;
        f = s;
    }

    // Snapping must come before the conversion to volume space, because it works along
    // `SM::ViewDir` with the unconverted positions.
    if (snap) SnapPoints(NewPoints);

    if (volume != nullptr) {
        for (int i = 0; i < NewPoints.Count(); ++i) {
            TrajectoryPoint& q = NewPoints[i];
            if (BasicPenShape::FadeOnEdge) {
                // Fades by the squared cosine between normal and view: a surface turned 60 degrees
                // away keeps a quarter of the pressure, and one facing away gets none. It has to
                // use the normal before it is converted below.
                const float c = -cVec3::Dot(SM::ViewDir, q.N);
                q.Pressure *= c < 0 ? 0 : (c > 1 ? 1 : c * c);
            }
            for (cVec3* d : {&q.N, &q.Dir, &q.PenX, &q.PenY, &q.Side}) volume->TransformNrmInv(*d);
            volume->TransformPtInv(q.Pos);
            float r = q.R;
            volume->TransformScalarInv(r);
            SetRadius(q, r);
        }
    }
    for (int i = 0; i < NewPoints.Count(); ++i) {
        TrajectoryPoint& q = NewPoints[i];
        // The volume transform can leave the axes no longer perpendicular, so both frames are
        // rebuilt around the normal.
        GrammShmidt3(q.N, q.PenX, q.PenY);
        GrammShmidt3(q.N, q.Dir, q.Side);
    }
    // The small excess keeps a point that fell exactly on the end from being repeated. With n = 3
    // and f = -1, a plain 2 would start the next call at f = 0 and place it again.
    SM::StartSp = n + f + 0.000001f;

    Points.SetCount(0);
    if (Publish) Points = NewPoints;
    if (!SharpShape) {
        if (Publish) Points.Sort(CompareTE);
        return;
    }
    // Sharp shapes keep stroke order instead of sorting, and begin with the previous point so that
    // successive steps join. It was converted in its own call, so it is inserted only after the
    // conversion here.
    if (havePrevious) {
        Points.Insert(0, previous);
        NewPoints.Insert(0, previous);
    }
}

void TrajectoryMaster::Clear() {
    Points.SetCount(0);
    NewPoints.SetCount(0);
    PointsCreated = false;
}

bool TrajectoryMaster::PointIn(const comms::cVec3& p) const {
    for (int i = 0; i < Points.Count(); ++i)
        if (Points[i].R2 > cVec3::DistanceSq(p, Points[i].Pos)) return true;
    return false;
}

// Tests against the sphere around the box, so it can report a near miss as a hit. For a box of
// side 2, a point of radius 1 at 2.5 from the centre along an axis passes, as 2.5 < 1.73 + 1,
// though it stops short of the face.
bool TrajectoryMaster::IntersectsWith(const AABoundBox& box) const {
    const cVec3 c = (box.Min + box.Max) * 0.5f;
    const float h = cVec3::Distance(box.Max, box.Min) * 0.5f;
    for (int i = 0; i < Points.Count(); ++i)
        if (cVec3::Distance(Points[i].Pos, c) < h + Points[i].R) return true;
    return false;
}

// Positions are mirrored about the centre, directions only scaled by the factors. With centre 2
// and factor -1, a coordinate of 5 becomes -1. `NewPoints` is not touched here, so the point
// carried into the next step comes from the unmirrored list.
void TrajectoryMaster::ApplySymm() {
    const cVec3 m = SM::SymmMul, c = GeneralPen::SymmCenter;
    for (int i = 0; i < Points.Count(); ++i) {
        TrajectoryPoint& q = Points[i];
        q.Pos = Mul(q.Pos - c, m) + c;
        for (cVec3* d : {&q.N, &q.PenX, &q.PenY, &q.Dir, &q.Side}) *d = Mul(*d, m);
    }
}
