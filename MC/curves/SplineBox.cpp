// The curve set's points and curves: adding, deleting, renumbering, moving and scaling them.
#include "MC/curves/SplineBox.h"

#include "framework/core/cMat4.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <algorithm>
#include <cmath>

namespace {

// The sign is tested before the cast. An index of -1, the value for "none", fails for each size,
// and with n = 0 no index passes, so callers need no separate test for an empty list.
bool ValidIndex(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

}  // namespace

// MeshName and DefaultProfile are left alone, so curves added after a clear still get the chosen
// profile and profile mesh. The three indices must go with the lists they point into.
void SplineBox::Clear() {
    SharedPoints.clear();
    Curves.clear();
    CurrCurve = CurrPoint = SecondPoint = -1;
    DragState = 0;
}

void SplineBox::SetMesh(const char* path) {
    MeshName = path != nullptr ? path : "";
    if (!ValidIndex(CurrCurve, Curves.size())) return;
    SplineCurve& curve = Curves[static_cast<size_t>(CurrCurve)];
    curve.ProfileMesh.reset();
    curve.MeshName.clear();
    curve.MeshPath.clear();
    // The mark is set before the early return for a null path, because losing the profile mesh
    // changes the tube just as gaining one does.
    curve.Changed = true;
    if (path == nullptr) return;
    curve.MeshName = curve.MeshPath = path;
    curve.ProfileMesh.reset(comms::cMeshIO::LoadMesh(path));
}

void SplineBox::Invalidate() {
    for (SplineCurve& c : Curves) c.Changed = true;
}

void SplineBox::DelCurve(int curve) {
    if (!ValidIndex(curve, Curves.size())) return;
    // UseCount counts records, not curves: a point named three times by this curve gives back
    // three. This has to happen before the erase, while the records can still be read.
    for (const SplinePointAtrib& r : Curves[static_cast<size_t>(curve)].Refs) --SharedPoints[r.Index].UseCount;
    Curves.erase(Curves.begin() + curve);
    RemoveUnusedPoints();
}

int SplineBox::AddPointToCurve(int curve, int point, comms::cVec3* up) {
    if (!ValidIndex(curve, Curves.size()) || !ValidIndex(point, SharedPoints.size())) return -1;
    SplineCurve& c = Curves[static_cast<size_t>(curve)];
    // Only the last record is compared. After points 4, 7 another 7 is refused, but 4 is accepted
    // and the curve returns to its start as 4, 7, 4.
    if (!c.Refs.empty() && c.Refs.back().Index == point) return -1;
    SplinePointAtrib ref;
    // The cast loses nothing, because AddPoint keeps the list within kMaxPoints and the highest
    // index is therefore 65535.
    ref.Index = static_cast<unsigned short>(point);
    if (up != nullptr) ref.Up = *up;
    c.Refs.push_back(ref);
    ++SharedPoints[static_cast<size_t>(point)].UseCount;
    c.Changed = true;
    return static_cast<int>(c.Refs.size()) - 1;
}

void SplineBox::SetPointPos(int point, comms::cVec3 pos, bool skipIfUnmoved) {
    if (!ValidIndex(point, SharedPoints.size())) return;
    comms::cVec3& at = SharedPoints[static_cast<size_t>(point)].Pos;
    // This is an exact comparison without tolerance, so the smallest real displacement still marks
    // the curves for rebuilding.
    if (skipIfUnmoved && at == pos) return;
    at = pos;
    for (SplineCurve& c : Curves)
        if (std::any_of(c.Refs.begin(), c.Refs.end(), [point](const SplinePointAtrib& r) { return r.Index == point; }))
            c.Changed = true;
}

void SplineBox::TransformCurve(int curve, const comms::cMat4& m) {
    if (!ValidIndex(curve, Curves.size())) return;
    SplineCurve& c = Curves[static_cast<size_t>(curve)];
    // A curve may name one shared point in several records. The flags are kept per shared point,
    // not per record, so that the matrix is not applied to the same position twice.
    std::vector<bool> moved(SharedPoints.size(), false);
    for (const SplinePointAtrib& r : c.Refs) {
        if (moved[r.Index]) continue;
        moved[r.Index] = true;
        comms::cVec3 p = SharedPoints[r.Index].Pos;
        p.TransformCoordinate(m);
        // The test is on the length of the displacement: a translation by (0.03, 0.04, 0) has
        // length 0.05 and leaves the point, one by (0.3, 0.4, 0) has length 0.5 and moves it. The
        // curve is marked changed only if some point really moved.
        const comms::cVec3 d = p - SharedPoints[r.Index].Pos;
        // A point that would move by 0.1 or less stays: small drifts of the gizmo do not creep.
        if (std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z) <= 0.1) continue;
        SharedPoints[r.Index].Pos = p;
        c.Changed = true;
    }
}

// Twist is the y component of the angles and accumulates over calls. A reset clears all three
// components and ignores the angle passed in.
void SplineBox::RotateSpline(int curve, int point, float angle, bool reset) {
    ForRecords(curve, point, [&](SplinePointAtrib& r) {
        if (reset)
            r.Angles = comms::cVec3::Zero;
        else
            r.Angles.y += angle;
    });
}

// The factor multiplies all three components of the present scale, so calls compound: from (1, 1,
// 1), factors 2 and 1.5 give (3, 3, 3).
void SplineBox::ScaleSpline(int curve, int point, float factor, bool reset) {
    ForRecords(curve, point, [&](SplinePointAtrib& r) { r.Scale = reset ? comms::cVec3(1, 1, 1) : r.Scale * factor; });
}

// The pointer leads into the curve's Refs vector, so it must not be kept across adding or removing
// records. When the point occurs more than once in the curve, the first record is the answer.
SplinePointAtrib* SplineBox::GetCurrAtrib() {
    if (!ValidIndex(CurrCurve, Curves.size())) return nullptr;
    for (SplinePointAtrib& r : Curves[static_cast<size_t>(CurrCurve)].Refs)
        if (r.Index == CurrPoint) return &r;
    return nullptr;
}

void SplineBox::AddScreenPoint2(comms::cVec3 point, float radius, float depth, comms::cVec3 normal) {
    // AddCurve sets CurrCurve to the new curve, which makes the index on the next line valid.
    if (!ValidIndex(CurrCurve, Curves.size())) AddCurve();
    SplineCurve& curve = Curves[static_cast<size_t>(CurrCurve)];
    // The comparison is strict, so with MinSpacing at 0 no point is dropped, not even one at the
    // same position.
    if (!curve.Refs.empty() &&
        comms::cVec3::Distance(SharedPoints[curve.Refs.back().Index].Pos, point) < MinSpacing)
        return;
    const int p = AddPoint(point, comms::cVec3(radius, radius, depth));
    if (p < 0) return;
    SplinePointAtrib ref;
    ref.Index = static_cast<unsigned short>(p);
    ref.Up = normal;
    curve.Refs.push_back(ref);
    // AddPoint hands out the point with a count of 0. Without this increment the next
    // RemoveUnusedPoints would drop it while the record still names it.
    ++SharedPoints[static_cast<size_t>(p)].UseCount;
    // A stroke point carries the surface normal as its own frame.
    curve.Changed = curve.StoredFrames = true;
    CurrPoint = p;
}

int SplineBox::AddCurve() {
    Curves.emplace_back();
    Curves.back().ProfileKind = DefaultProfile;
    CurrCurve = static_cast<int>(Curves.size()) - 1;
    // SetMesh assigns MeshName from the pointer it receives, so it gets a temporary copy rather
    // than a pointer into the string being written. CurrCurve must already name the new curve,
    // since SetMesh gives the mesh to the current one.
    if (!MeshName.empty()) SetMesh(std::string(MeshName).c_str());
    return CurrCurve;
}

int SplineBox::AddPoint(comms::cVec3 pos, comms::cVec3 size) {
    if (SharedPoints.size() >= kMaxPoints) return -1;  // a record names its point in 16 bits
    // The new point starts with a count of 0 and lasts only until the next RemoveUnusedPoints
    // unless a record is added and counted.
    SharedPoints.push_back(SplineBoxPoint{pos, size, 0, 1});
    return static_cast<int>(SharedPoints.size()) - 1;
}

void SplineBox::DelLastPoint() {
    if (!ValidIndex(CurrCurve, Curves.size())) return;
    SplineCurve& curve = Curves[static_cast<size_t>(CurrCurve)];
    if (curve.Refs.empty()) return;
    // The count is lowered before pop_back because the index is read from the record about to go.
    --SharedPoints[curve.Refs.back().Index].UseCount;
    curve.Refs.pop_back();
    curve.Changed = true;
    RemoveUnusedPoints();
}

void SplineBox::DelPoint(int point) {
    if (!ValidIndex(point, SharedPoints.size())) return;
    for (SplineCurve& curve : Curves) {
        const auto removed = std::remove_if(curve.Refs.begin(), curve.Refs.end(),
                                            [point](const SplinePointAtrib& r) { return r.Index == point; });
        // Curves without the point are skipped so that they are not marked changed and rebuilt for
        // nothing.
        if (removed == curve.Refs.end()) continue;
        SharedPoints[static_cast<size_t>(point)].UseCount -= static_cast<int>(curve.Refs.end() - removed);
        curve.Refs.erase(removed, curve.Refs.end());
        curve.Changed = true;
    }
    RemoveUnusedPoints();
}

// This depends on exact use counts. A point still named by a record must have a count above 0,
// otherwise its new index is -1 and the cast below turns that into 65535.
void SplineBox::RemoveUnusedPoints() {
    std::vector<int> newIndex(SharedPoints.size(), -1);
    size_t kept = 0;
    for (size_t i = 0; i < SharedPoints.size(); ++i) {
        if (SharedPoints[i].UseCount <= 0) continue;
        newIndex[i] = static_cast<int>(kept);
        // The survivors move down in their old order. Since kept never exceeds i, a write lands on
        // a slot already examined. Counts of 1, 0, 2 give the new indices 0, -1, 1, and a record
        // naming point 2 then names point 1.
        SharedPoints[kept++] = SharedPoints[i];
    }
    SharedPoints.resize(kept);
    for (SplineCurve& curve : Curves)
        for (SplinePointAtrib& r : curve.Refs) r.Index = static_cast<unsigned short>(newIndex[r.Index]);
    // An index whose point was dropped, or that was -1 before, ends as -1, so the selection never
    // slides onto a neighbouring point.
    const auto renumber = [&](int& i) { i = ValidIndex(i, newIndex.size()) ? newIndex[static_cast<size_t>(i)] : -1; };
    renumber(CurrPoint);
    renumber(SecondPoint);
}
