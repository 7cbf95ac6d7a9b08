// The stroke operations on a curve: smoothing its points, tapering it into a spike and pushing
// an end into or out of the volume's surface.
#include "MC/curves/SplineCurve.h"

#include "MC/curves/SplineBox.h"
#include "MC/curves/SplineBoxHooks.h"
#include "framework/render/BaseMesh.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"

void StaticMeshDeleter::operator()(StaticMesh* mesh) const { delete mesh; }

// These are defaulted here and not in the header because the class holds `unique_ptr` members to
// `cMeshConatainer`, which the header only forward-declares; destroying one needs the complete
// type.
SplineCurve::SplineCurve() = default;
SplineCurve::~SplineCurve() = default;
SplineCurve::SplineCurve(SplineCurve&&) noexcept = default;
SplineCurve& SplineCurve::operator=(SplineCurve&&) noexcept = default;

namespace {

// The curve's point loop: its records, and the first again when it is closed.
std::vector<const SplinePointAtrib*> Loop(const SplineCurve& c) {
    // The pointers lead into `c.Refs`, so the list is good only until that vector changes. A
    // closed curve of n records gives n + 1 entries, an open one n.
    std::vector<const SplinePointAtrib*> out;
    for (const SplinePointAtrib& r : c.Refs) out.push_back(&r);
    if (c.Closed && !c.Refs.empty()) out.push_back(&c.Refs[0]);
    return out;
}

}  // namespace

// The point and its radius are taken into the volume's own space, moved there by one radius along
// the interpolated normal (against it when `inside` is false), and the point is taken back.
void SplineCurve::PushInside(SplineCurve* curve, SplineBox* box, VolumeObject* volume, bool end, bool inside) {
    if (curve == nullptr || box == nullptr || volume == nullptr || curve->Refs.empty()) return;
    SplineBoxPoint& point = box->SharedPoints[(end ? curve->Refs.back() : curve->Refs.front()).Index];
    comms::cVec3 p = point.Pos;
    volume->TransformPtInv(p);
    float r = point.Size.x;
    volume->TransformScalarInv(r);
    const comms::cVec3 n = volume->GetInterpNormal(p).ToNormal();
    // A zero normal gives no direction to move in, so the point keeps its place.
    if (!(n == comms::cVec3::Zero)) {
        p += n * (inside ? r : -r);
        volume->TransformPt(p);
        point.Pos = p;
    }
    curve->Changed = true;
}

// The largest radius R found on the curve falls off as a parabola over the travelled length s.
// With R = 2 and total length L, the start gets 2, the half-way point (1 - 0.25) * 2 = 1.5 and the
// end 0.
void SplineCurve::CreateSpike(SplineCurve* curve, SplineBox* box) {
    if (curve == nullptr || box == nullptr) return;
    const std::vector<const SplinePointAtrib*> loop = Loop(*curve);
    if (loop.empty()) return;
    float R = 0, L = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        R = std::max(R, box->SharedPoints[loop[i]->Index].Size.x);
        if (i > 0) L += comms::cVec3::Distance(box->SharedPoints[loop[i]->Index].Pos, box->SharedPoints[loop[i - 1]->Index].Pos);
    }
    // A single point or coincident points have no length, and the falloff below divides by L
    // squared.
    if (!(L > 0)) return;
    float s = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        if (i > 0) s += comms::cVec3::Distance(box->SharedPoints[loop[i]->Index].Pos, box->SharedPoints[loop[i - 1]->Index].Pos);
        const float r = (1 - s * s / (L * L)) * R;
        box->SharedPoints[loop[i]->Index].Size = comms::cVec3(r, r, r);
    }
}

void SplineCurve::Smooth(SplineCurve* curve, SplineBox* box, float w, bool ontoSurface) {
    if (curve == nullptr || box == nullptr) return;
    std::vector<const SplinePointAtrib*> loop = Loop(*curve);
    const size_t N = loop.size();
    // Positions and up directions are copied first, so each point is averaged from its neighbours'
    // old values and not from ones already moved in this call.
    std::vector<comms::cVec3> pos(N), up(N);
    for (size_t i = 0; i < N; ++i) {
        pos[i] = box->SharedPoints[loop[i]->Index].Pos;
        up[i] = loop[i]->Up;
    }
    // The first and last loop entries stay fixed. Stopping before the last also keeps `l` a valid
    // index into `Refs`, since a closed curve's loop is one entry longer than its records.
    if (N >= 3)
        for (size_t l = 1; l + 1 < N; ++l) {
            const size_t prev = (l - 1) % N, next = (l + 1) % N;
            // The neighbours weigh w each and the point itself 1: w = 0 leaves it in place, w = 1
            // gives the plain mean of the three.
            comms::cVec3 p = ((pos[prev] + pos[next]) * w + pos[l]) / (2 * w + 1);
            SplinePointAtrib& r = curve->Refs[l];
            r.Up = ((up[prev] + up[next]) / 2).ToNormal();
            if (ontoSurface && SplineBoxHooks::PutPointOnSurface != nullptr)
                p = SplineBoxHooks::PutPointOnSurface(p, r.Up);
            box->SharedPoints[r.Index].Pos = p;
        }
    curve->Changed = true;
}
