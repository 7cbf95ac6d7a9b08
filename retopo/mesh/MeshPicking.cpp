// Picking on the retopology mesh (a ray against its own faces, then vertex, edge or face by the
// distances at the hit point), the mirrored-edge search, snapping onto the reference surface
// and the split parameter along an edge. Linear scans; the mesh is small next to the model.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/core/cSeg.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "framework/core/TriangleQueries.h"
#include "ui/tools/ModificatorState.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/mesh/ScreenDistance.h"
#include "ui/options/AppOptions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Whether the paint-mesh face of a retopology face (when it has one) is shown.
bool CounterpartVisible(const ClusteredMesh& m, int face) {
    // A face with no counterpart gives an index outside the paint mesh and counts as shown.
    if (m.RetopoMode) return true;
    const unsigned int f = PMS.GetInvParent(face);
    return f >= unsigned(PMS.Faces.NValues) || PMS.Faces[int(f)].Visible;
}

float LineDistance(const comms::cVec3& a, const comms::cVec3& b, const comms::cSeg& ray) {
    comms::cSeg edge;
    edge.SetFromEnds(a, b, comms::cMath::Epsilon);
    return comms::cSeg::Distance(comms::cSeg::Line, edge, ray);
}

} // namespace

// Finds the nearest face under the cursor first. A close enough vertex is then returned at once;
// otherwise vertex, edge and face compete within the hit face. Nothing found leaves the result as
// `SetNone` made it.
PickResult ClusteredMesh::Pick(int x, int y, bool verts, bool edges, bool faces, bool hideBySurface,
                               unsigned int ignoredVert) {
    PickResult result;
    result.Pos = comms::cVec3(0, 0, 0);
    result.SetNone();
    const comms::cVec3& mul = SurfaceModificatorState::SymmMul;
    comms::cSeg ray;
    bool haveRay = comms::cRender::s_Viewer != nullptr;
    // Without a viewer there is no ray and so no hit face; only the vertex search, based on the
    // last paint-mesh pick, can still succeed.
    if (haveRay) {
        const comms::cSeg view = IRS->GetPickRay(comms::cVec2(float(x), float(y)));
        comms::cVec3 origin = view.start;
        // The ray is carried into the active mirror copy; a multiplier of (-1, 1, 1) flips the x
        // direction.
        GeneralPen::TransformSymm(origin, mul);
        const comms::cVec3 dir(view.direction.x * mul.x, view.direction.y * mul.y, view.direction.z * mul.z);
        ray.SetFromRay(origin, dir, comms::cMath::Epsilon);
    }
    // The face under the cursor: the nearest fan triangle of a pickable face.
    int hitFace = -1;
    comms::cVec3 hit(0, 0, 0);
    float bestT = FLT_MAX;
    for (int f = 0; haveRay && f < Faces.NValues; ++f) {
        if (!Faces[f].Visible || Faces[f].UVSet != CurUVSet || !CounterpartVisible(*this, f)) continue;
        hash_context ctx;
        FaceVerts.start_scan(unsigned(f), ctx);
        unsigned int* first = FaceVerts.next(ctx);
        unsigned int* previous = nullptr;
        while (unsigned int* v = first != nullptr ? FaceVerts.next(ctx) : nullptr) {
            // The fan turns corners A, B, C, D into ABC and ACD. Skipping a repeat of the first
            // corner avoids a flat triangle when the ring closes on itself.
            if (*v == *first) continue;
            if (previous != nullptr) {
                const comms::cVec3 a = Verts[int(*first)], b = Verts[int(*previous)], c = Verts[int(*v)];
                float u = 0, w = 0;
                const float t = RayTri(ray.start, ray.direction, a, b, c, u, w);
                if (t > 0 && t < bestT) {
                    bestT = t;
                    hitFace = f;
                    // u and w are the weights of b and c, so the hit point is rebuilt from the
                    // corners.
                    hit = a + (b - a) * u + (c - a) * w;
                }
            }
            previous = v;
        }
    }
    if (verts) {
        comms::cVec3 r = PMS.LastPick.Pos;
        // The search starts from the last paint-mesh pick unless the retopology face lies nearer
        // along the ray.
        if (hitFace >= 0 && comms::cVec3::Dot(ray.direction, hit) < comms::cVec3::Dot(ray.direction, r)) r = hit;
        int best = -1;
        float bestDistance = FLT_MAX;
        for (int v = 0; v < Verts.NValues; ++v) {
            if (unsigned(v) == ignoredVert || !VisibleVerts.get(v)) continue;
            const float d = AnisotropicDist(Verts[v], r, SurfaceModificatorState::ViewDir);
            if (d < bestDistance) {
                bestDistance = d;
                best = v;
            }
        }
        if (best >= 0) {
            RetopoToolState* tool = ActiveRetopoTool();
            const bool radius = tool != nullptr && tool->NeedRadiusControl();
            // Only the best-ranked vertex is tested: against the pen radius in space when the tool
            // uses a radius, otherwise by its distance on the screen. If it fails, the search goes
            // on to edges and faces.
            const bool accepted = radius ? comms::cVec3::Distance(Verts[best], r) <= GeneralPen::PenRadius
                                         : GetScreenDistance2(r, Verts[best]) <= 8.0f;
            if (accepted) {
                result.Pos = Verts[best];
                result.Vert = best;
                return result;
            }
        }
    }
    if (!edges && !faces) return result;
    if (hideBySurface) {
        if (hitFace < 0) return result;
        // The hit is dropped when the painted surface was picked at a clearly different place on
        // the screen.
        if (PMS.LastPick.Hit && GetScreenDistance2(PMS.LastPick.Pos, hit) > 20.0f) return result;
    }
    if (hitFace < 0) return result;

    // An element kind that is not asked for gets a huge distance, so it cannot win the comparisons
    // below.
    const float faceDistance = faces ? comms::cVec3::Distance(hit, GetFaceCenter(hitFace)) : 1000000.0f;
    float vertDistance = 1000000.0f, edgeDistance = 1000000.0f;
    int nearest = -1;
    DWORDS2 nearestEdge{0xFFFFFFFFu, 0xFFFFFFFFu};
    hash_context ctx;
    FaceVerts.start_scan(unsigned(hitFace), ctx);
    unsigned int* previous = FaceVerts.next(ctx);
    bool first = true;
    while (unsigned int* v = previous != nullptr ? FaceVerts.next(ctx) : nullptr) {
        // The loop measures the later corner of each pair, so the very first corner needs this
        // extra step.
        if (first) {
            const float d = comms::cVec3::Distance(hit, Verts[int(*previous)]);
            if (d < vertDistance) {
                vertDistance = d;
                nearest = int(*previous);
            }
            first = false;
        }
        const float d = comms::cVec3::Distance(hit, Verts[int(*v)]);
        if (d < vertDistance) {
            vertDistance = d;
            nearest = int(*v);
        }
        // Repeated or coincident corners form no usable edge and are skipped.
        if (*previous != *v && Verts[int(*previous)] != Verts[int(*v)]) {
            const float e = LineDistance(Verts[int(*previous)], Verts[int(*v)], ray);
            if (e < edgeDistance) {
                edgeDistance = e;
                nearestEdge = EdgeKey(*previous, *v);
            }
        }
        previous = v;
    }
    // Edges are handicapped so that corners and the face centre stay easy to hit. With an edge at
    // 1.0 and the centre at 2.0, the edge counts as 1.6: it beats a vertex at 1.8 but loses to one
    // at 1.5.
    const float e = edgeDistance * 1.6f;
    result.Pos = hit;
    result.HitFace = hitFace;
    if (edges && e < faceDistance && (e < vertDistance || !verts)) {
        result.Edge = nearestEdge;
    } else if (verts && vertDistance < e && vertDistance < faceDistance) {
        result.Vert = nearest;
    } else if (faces) {
        result.Face = hitFace;
    }
    return result;
}

// Finds the edge whose ends best match the positions a and b, in either order. The two end
// distances are summed and must stay below 0.2: 0.05 at each end passes, 0.12 at each end does
// not.
void ClusteredMesh::FindClosestEdge(comms::cVec3 a, comms::cVec3 b, PickResult& result) {
    result.SetNone();
    float best = 0.2f;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (!Faces[f].Visible || !CounterpartVisible(*this, f)) continue;
        hash_context ctx;
        FaceVerts.start_scan(unsigned(f), ctx);
        unsigned int* previous = FaceVerts.next(ctx);
        while (unsigned int* v = previous != nullptr ? FaceVerts.next(ctx) : nullptr) {
            const comms::cVec3& p = Verts[int(*previous)];
            const comms::cVec3& c = Verts[int(*v)];
            const float match = std::min(comms::cVec3::Distance(a, c) + comms::cVec3::Distance(b, p),
                                         comms::cVec3::Distance(a, p) + comms::cVec3::Distance(b, c));
            if (match < best) {
                best = match;
                result.Edge = EdgeKey(*previous, *v);
                result.HitFace = f;
            }
            previous = v;
        }
    }
}

// Puts p on the reference surface and reports the outcome in `hit`: -2 when snapping is off, -3
// when the nearest point was used without a projection, -1 when the projection missed.
// `SnapSelectedVerts` reverts on -1 only, so the other two codes keep the returned point.
comms::cVec3 ClusteredMesh::Snap(comms::cVec3 p, comms::cVec3 direction, unsigned int& hit, bool viewFallback) {
    if (!RetopoToolState::AutoSnap) {
        hit = unsigned(-2);
        return p;
    }
    hit = unsigned(-3);
    const int method = AppOptions::SnappingMethod;
    if (method == 2) {
        comms::cVec3 closest = p;
        if (PMS.FindClosestPointOnMesh(closest) < FLT_MAX) return closest;
    }
    comms::cVec3 dir = direction;
    // For unit vectors, -0.5 means the direction points towards the viewer within 60 degrees; the
    // projection then follows the line of sight.
    if (viewFallback && comms::cVec3::Dot(direction, SurfaceModificatorState::ViewDir) <= -0.5f) {
        dir = -SurfaceModificatorState::ViewDir;
    }
    comms::cVec3 candidate = PMS.PutPointOnSurface(p, dir, hit, nullptr, method == 0, false, false);
    // The nearest surface point replaces a failed projection, but `hit` is left alone, so the
    // caller can still see the miss.
    if (int(hit) == -1 || int(hit) == -3) {
        comms::cVec3 closest = p;
        if (PMS.FindClosestPointOnMesh(closest) < FLT_MAX) candidate = closest;
    }
    // The second try uses the direction first given, and its result replaces the nearest point
    // found above.
    if (int(hit) == -1 && viewFallback) {
        return PMS.PutPointOnSurface(p, direction, hit, nullptr, method == 0, false, false);
    }
    return candidate;
}

// Picks the nearest visible vertex in space and then checks that one on the screen; returns -1
// when it is too far. The point p itself is not moved.
int ClusteredMesh::SnapVertex(comms::cVec3& p, float pixels) {
    int best = -1;
    float bestDistance = FLT_MAX;
    for (int v = 0; v < Verts.NValues; ++v) {
        if (!VisibleVerts.get(v)) continue;
        const float d = comms::cVec3::Distance(Verts[v], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    if (best < 0) return -1;
    return GetScreenDistance(Verts[best], p) < pixels ? best : -1;
}

// Projects p onto the edge: 0 is at `edge.a`, 1 at `edge.b`, and values outside that range are not
// clamped. For ends (0, 0, 0) and (4, 0, 0), p = (1, 2, 0) gives 4 / 16 = 0.25.
float ClusteredMesh::GetSplitPoint(DWORDS2 edge, comms::cVec3 p) {
    if (int(edge.a) == -1 || int(edge.b) == -1) return 0;
    if (edge.a >= unsigned(Verts.NValues) || edge.b >= unsigned(Verts.NValues)) return 0;
    const comms::cVec3 a = Verts[int(edge.a)], b = Verts[int(edge.b)];
    const float l2 = (b - a).LengthSq();
    // A nearly zero-length edge gives 0, since the division below would be meaningless.
    if (std::sqrt(l2) < 0.001f) return 0;
    return comms::cVec3::Dot(p - a, b - a) / l2;
}
