// The edge of a whole-surface triangulation under the mouse pointer.
#include "MC/surface/TriangulationContext.h"

#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/Widgets.h"

#include <limits>

DWORDS2 TriangulationContext::Pick() const {
    const comms::cVec2 mouse(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
    return PickEdge(IRS->GetPickRay(mouse));
}

// Finds the nearest live face hit by the ray and chooses among its candidate sides by their
// distance to the ray.
DWORDS2 TriangulationContext::PickEdge(const comms::cSeg& ray) const {
    constexpr float kFar = std::numeric_limits<float>::max();
    constexpr unsigned kNone = 0xFFFFFFFFu;
    DWORDS2 picked{kNone, kNone};
    float best = kFar;
    for (int f = 0; f + 2 < Faces.NValues; f += 3) {
        if (DeadFaces.get(f / 3)) continue;
        const int corner[3] = {Faces[f] & kFaceVertexMask, Faces[f + 1] & kFaceVertexMask, Faces[f + 2] & kFaceVertexMask};
        float u = 0, v = 0, t = kFar;
        if (!comms::cMath::RayTri(ray.start, ray.direction, Verts[corner[0]], Verts[corner[1]], Verts[corner[2]], u, v, t,
                                  false)) {
            // A miss counts as infinitely far; the strict comparison with best, which also starts
            // at kFar, then rejects it.
            t = kFar;
        }
        if (!(t < best)) continue;
        // Restarts for each nearer face, so a side of a farther face cannot win by lying closer to
        // the ray.
        float side = kFar;
        for (int i = 0; i < 3; ++i) {
            const int a = corner[i], b = corner[(i + 1) % 3];
            // Each shared side is considered once, from the face that lists it downwards.
            if (a <= b || comms::cVec3::Distance(Verts[a], Verts[b]) <= 0) continue;
            comms::cSeg edge;
            edge.SetFromEnds(Verts[a], Verts[b], comms::cMath::Epsilon);
            const float d = comms::cSeg::Distance(comms::cSeg::Line, edge, ray);
            if (d < side) {
                side = d;
                picked = DWORDS2{unsigned(a), unsigned(b)};
            }
        }
        best = t;
    }
    // No side was recorded, and the marker value must not be used to index Verts below.
    if (picked.a == kNone) return picked;
    const unsigned larger = picked.a > picked.b ? picked.a : picked.b;
    const unsigned smaller = picked.a > picked.b ? picked.b : picked.a;
    const float toSmaller = comms::cSeg::Distance(comms::cSeg::Line, ray, Verts[int(smaller)]);
    const float toLarger = comms::cSeg::Distance(comms::cSeg::Line, ray, Verts[int(larger)]);
    // The end farther from the ray comes first: distances of 0.4 for the smaller index and 0.1 for
    // the larger give {smaller, larger}. A tie puts the larger index first.
    return toSmaller > toLarger ? DWORDS2{smaller, larger} : DWORDS2{larger, smaller};
}
