// The curve network as a graph: the neighbours of a point, the branch that hangs on a grabbed
// point, and moving, rotating, twisting or scaling such a branch about its fixed anchor.
#include "MC/curves/SplineBox.h"

#include "MC/curves/CurveSpace.h"

#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cMat4.h"

#include <cmath>

namespace {

// The points a branch walk or a branch transform has reached; one per process, main thread only.
UnlimitedBitset& Visited() {
    // The set outlives each call, so whoever starts a walk must clear it first, or marks from the
    // last walk would hide points.
    static UnlimitedBitset visited;
    return visited;
}

comms::cVec3 Unit(const comms::cVec3& v) { return v.ToNormal(); }

}  // namespace

void ClearSpTempFields() { Visited().clear(); }

void SplineBox::EnumLinks(int point, std::vector<int>& list) {
    for (const SplineCurve& c : Curves) {
        const size_t n = c.Refs.size();
        if (n == 0) continue;
        // An open curve of n records has n - 1 segments, a closed one n, the last wrapping round
        // through i % n. Closed records 3, 5, 8 give the pairs 3-5, 5-8 and 8-3, so point 3 gets
        // the neighbours 5 and 8.
        const size_t last = c.Closed ? n : n - 1;
        for (size_t i = 1; i <= last; ++i) {
            const int a = c.Refs[i - 1].Index, b = c.Refs[i % n].Index;
            if (a == point) list.push_back(b);
            if (b == point) list.push_back(a);
        }
    }
}

float SplineBox::GetRadius(int point) const {
    for (const SplineCurve& c : Curves)
        for (const SplinePointAtrib& r : c.Refs)
            if (r.Index == point) return r.Scale.y * SharedPoints[static_cast<size_t>(point)].Size.y;
    return 0;
}

// This is a depth-first walk with the visited marks as its memory. The caller clears them before
// the first call, not between recursive ones, and puts the starting points into BranchPoints
// itself, since only points found beyond them are added here.
void SplineBox::ProcessDepLink(DepLink& link, int from, int at) {
    std::vector<int> next;
    EnumLinks(at, next);
    UnlimitedBitset& seen = Visited();
    seen.set(from, true);
    seen.set(at, true);
    for (int b : next) {
        if (b == from || seen.get(b)) continue;
        const float r = GetRadius(from) + GetRadius(b);
        link.Weight += r * r *
                       comms::cVec3::Distance(SharedPoints[static_cast<size_t>(from)].Pos, SharedPoints[static_cast<size_t>(b)].Pos);
        link.BranchPoints.push_back(b);
        // The mark is set before descending. In a network with loops this is what ends the
        // recursion and keeps a point from being added twice.
        seen.set(b, true);
        ProcessDepLink(link, at, b);
    }
}

DepLink* SplineBox::FindDependencies(int a) {
    ClearSpTempFields();
    std::vector<int> next;
    EnumLinks(a, next);
    // EnumLinks keeps duplicates, so this counts segments rather than distinct neighbours. The end
    // of an open curve gives 1 and a junction of three gives 3; both are refused.
    if (next.size() != 2) return nullptr;
    // Each candidate is anchored at one neighbour and holds the other neighbour and the grabbed
    // point, so the grabbed point moves whichever is chosen.
    DepLink* l0 = new DepLink;
    l0->AnchorPoint = next[1];
    l0->StartPoint = a;
    l0->BranchPoints = {next[0], a};
    DepLink* l1 = new DepLink;
    l1->AnchorPoint = next[0];
    l1->StartPoint = a;
    l1->BranchPoints = {next[1], a};
    // The marks are not cleared between the two walks, so the second does not walk into points the
    // first has reached.
    ProcessDepLink(*l0, a, next[0]);
    ProcessDepLink(*l1, a, next[1]);
    ClearSpTempFields();
    // After the swap l0 is the lighter link and the heavier is deleted. Equal weights leave the
    // branch through next[0].
    if (l1->Weight < l0->Weight) std::swap(l0, l1);
    delete l1;
    return l0;
}

// It reads the marks, so it must run after the points are marked and before they are cleared.
void SplineBox::MarkCurvesOfVisited() {
    const UnlimitedBitset& seen = Visited();
    for (SplineCurve& c : Curves)
        for (const SplinePointAtrib& r : c.Refs)
            if (seen.get(r.Index)) {
                c.Changed = true;
                break;
            }
}

void SplineBox::TransformWholeBranch(DepLink* link, comms::cVec3 from, comms::cVec3 to, bool move, bool rotate,
                                     bool scale, bool twist) {
    if (link == nullptr) return;
    const auto valid = [&](int i) { return i >= 0 && static_cast<size_t>(i) < SharedPoints.size(); };
    // Runs f once on every branch point, then marks the curves that use them.
    const auto step = [&](auto f) {
        // Clearing at the start lets each operation reach the whole branch again; within one
        // operation the marks keep a point listed twice from being transformed twice.
        ClearSpTempFields();
        for (int p : link->BranchPoints) {
            if (!valid(p) || Visited().get(p)) continue;
            Visited().set(p, true);
            f(SharedPoints[static_cast<size_t>(p)]);
        }
        MarkCurvesOfVisited();
        ClearSpTempFields();
    };
    // The position is read again for each operation rather than once at the start. An anchor index
    // out of range makes the world origin the pivot.
    const auto anchor = [&] {
        return valid(link->AnchorPoint) ? SharedPoints[static_cast<size_t>(link->AnchorPoint)].Pos : comms::cVec3::Zero;
    };
    const auto rotateAbout = [&](const comms::cVec3& a, const comms::cVec3& axis, float degrees) {
        comms::cMat4 m;
        m.RotationAt(a, axis, degrees);
        step([&](SplineBoxPoint& p) { p.Pos = CurveThrough(p.Pos, m); });
    };
    if (twist) {
        const comms::cVec3 a = anchor();
        const comms::cVec3 start = valid(link->StartPoint) ? SharedPoints[static_cast<size_t>(link->StartPoint)].Pos : a;
        const comms::cVec3 u = Unit(start - a);
        // The side direction is perpendicular to both the view and the twist axis. The hand's
        // travel along it is taken directly as degrees: 10 units sideways turn the branch by 10
        // degrees, while travel along the axis turns it by none.
        const comms::cVec3 side = Unit(comms::cVec3::Cross(CurveViewForward(), u));
        rotateAbout(a, u, comms::cVec3::Dot(to - from, side));
    }
    if (rotate) {
        const comms::cVec3 a = anchor();
        const comms::cVec3 u = Unit(from - a), v = Unit(to - a);
        // For unit vectors the cross product's length is the sine and the dot product the cosine,
        // so atan2 gives 0 to 180 degrees and the axis carries the sense of rotation. From (1, 0,
        // 0) to (0, 1, 0) the axis is (0, 0, 1) and the angle 90. Parallel or opposite directions
        // give no axis and are skipped.
        const comms::cVec3 w = comms::cVec3::Cross(u, v);
        const float lw = w.Length();
        if (lw > 0) {
            const double deg = std::atan2(double(lw), double(comms::cVec3::Dot(u, v))) * 180.0 / 3.1415927410125732;
            rotateAbout(a, w / lw, static_cast<float>(deg));
        }
    }
    if (move) step([&](SplineBoxPoint& p) { p.Pos += to - from; });
    if (scale) {
        const comms::cVec3 a = anchor();
        // A hand moving from distance 2 to distance 3 gives a factor of 1.5. If the hand starts on
        // the anchor the division gives infinity or NaN, and both fail the range test below, as
        // does a factor of 0, which would collapse the branch onto the anchor.
        const float f = comms::cVec3::Distance(a, to) / comms::cVec3::Distance(a, from);
        if (f > 0 && f < 1000)
            step([&](SplineBoxPoint& p) {
                p.Pos = a + (p.Pos - a) * f;
                // The radii grow with the distances, so the branch keeps its proportions.
                p.Size = p.Size * f;
            });
    }
}
