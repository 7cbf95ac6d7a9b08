// The curve set under the tools' shared symmetry: one mirror plane (z over y over x) through the
// symmetry centre, in the frame of the active tool's visual guides.
#include "MC/curves/SplineBox.h"

#include "MC/curves/CurveSpace.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenFrameState.h"

namespace {

// With no active tool the guides' frame is the world itself.
comms::cMat4 GuideFrame() {
    BasicTool* tool = BasicTool::ActiveTool();
    return tool != nullptr ? tool->GetTransformForVisualGuides() : comms::cMat4::Identity;
}

// One axis is chosen even when several bits are set: a mask of 6 gives z, and a mask with neither
// 4 nor 2 gives x.
comms::cVec3 MirrorNormal(int mask) {
    return (mask & 4) ? comms::cVec3::AxisZ : (mask & 2) ? comms::cVec3::AxisY : comms::cVec3::AxisX;
}

double DistanceD(const comms::cVec3& a, const comms::cVec3& b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Reflects the point in the guide frame and brings it back. False means that there is no symmetry
// or that the point moved by no more than 0.01, so it lies on the plane and is its own mirror
// image.
bool MirrorPoint(comms::cVec3& point) {
    const int mask = PenFrameState::SymmetryMask;
    if (mask == 0) return false;
    const comms::cMat4 g = GuideFrame();
    comms::cMat4 inv = comms::cMat4::Identity;
    comms::cMat4::Invert(g, &inv);
    const comms::cVec3 n = MirrorNormal(mask);
    comms::cVec3 p = CurveThrough(point, inv);
    // Taking away twice the signed distance lands on the other side: with the centre at 0 and the
    // x axis as normal, x = 3 becomes -3.
    p -= n * (2 * comms::cVec3::Dot(p - PenFrameState::SymmCenter, n));
    const comms::cVec3 old = point;
    point = CurveThrough(p, g);
    return DistanceD(point, old) > 0.01;
}

void SplineBox::ApplySymm() {
    if (PenFrameState::SymmetryMask == 0) return;
    const size_t c0 = SharedPoints.size();
    // For each original point, the index of its mirror image: itself on the plane, an existing
    // point within 0.01, or a newly added one, whose index is c0 or higher.
    std::vector<int> map(c0);
    for (size_t k = 0; k < c0; ++k) {
        comms::cVec3 m = SharedPoints[k].Pos;
        if (!MirrorPoint(m)) {
            map[k] = static_cast<int>(k);
            continue;
        }
        int found = -1;
        for (size_t j = 0; j < SharedPoints.size() && found < 0; ++j)
            if (DistanceD(SharedPoints[j].Pos, m) < 0.01) found = static_cast<int>(j);
        if (found < 0) {
            found = AddPoint(m, SharedPoints[k].Size);
            if (found < 0) return;  // the set is full: no half-mirrored curves
            SharedPoints[static_cast<size_t>(found)].Valid = SharedPoints[k].Valid;
        }
        map[k] = found;
    }
    // The count is fixed beforehand, so the copies appended below are not mirrored in turn.
    const size_t curves = Curves.size();
    for (size_t c = 0; c < curves; ++c) {
        // A curve is copied only if at least one of its mirrored points is new. A second call
        // finds every image in place and therefore adds nothing.
        bool touches = false;
        for (const SplinePointAtrib& r : Curves[c].Refs) touches = touches || static_cast<size_t>(map[r.Index]) >= c0;
        if (!touches) continue;
        SplineCurve copy;
        // This reference into Curves holds only until the push_back below, which may move the
        // elements.
        const SplineCurve& from = Curves[c];
        copy.ProfileKind = from.ProfileKind;
        copy.ProfileValue = from.ProfileValue;
        copy.FilledInside = from.FilledInside;
        copy.LowerHalfScale = from.LowerHalfScale;
        copy.MeshName = from.MeshName;
        copy.MeshPath = from.MeshPath;
        // The curve owns its profile mesh, so the copy loads one of its own from the path.
        if (!copy.MeshPath.empty()) copy.ProfileMesh.reset(comms::cMeshIO::LoadMesh(copy.MeshPath.c_str()));
        for (SplinePointAtrib r : from.Refs) {
            r.Index = static_cast<unsigned short>(map[r.Index]);
            // A reflection reverses the sense of rotation, so the angles change sign.
            r.Angles = r.Angles * -1.0f;
            // Every record counts as one use of its shared point, including points that both
            // curves share on the plane.
            ++SharedPoints[r.Index].UseCount;
            copy.Refs.push_back(r);
        }
        // Makes the next Update sweep the copy, which has no tube yet.
        copy.Changed = true;
        Curves.push_back(std::move(copy));
    }
}

bool SplineBox::SnapPointToSymmPlane(comms::cVec3& v) {
    if (PenFrameState::SymmetryMask == 0 || !VoxelSculptToolState::SnapCurveToSymmPlane) return false;
    const comms::cMat4 g = GuideFrame();
    const comms::cVec3 centre = PenFrameState::SymmCenter;
    comms::cVec3 view;
    const comms::cFreeViewer* free = GetFreeViewer();
    if (free != nullptr && free->Ortho)
        view = free->Forward;
    else
        view = (centre - (GetViewer() != nullptr ? GetViewer()->Pos : comms::cVec3::Zero)).ToNormal();
    const comms::cVec3 c = CurveThrough(centre, g);
    comms::cVec3 n = MirrorNormal(PenFrameState::SymmetryMask);
    n.TransformNormal(g);
    bool decided = false;
    // The first point off the plane decides which side the set lives on, and the normal is turned
    // to point there.
    for (const SplineBoxPoint& p : SharedPoints) {
        const float d = comms::cVec3::Dot(p.Pos - c, n);
        if (d == 0) continue;
        if (d < 0) n = n * -1.0f;
        decided = true;
        break;
    }
    // With no point to decide, the normal is turned against the view direction, so the side facing
    // the viewer is kept.
    if (!decided && comms::cVec3::Dot(view, n) > 0) n = n * -1.0f;
    // A point on the kept side stays untouched. Otherwise s is zero or negative, and removing it
    // along the normal puts the point on the plane: s = -2 moves it by 2.
    const float s = comms::cVec3::Dot(v - c, n);
    if (s > 0) return false;
    v = v - n * s;
    return true;
}
