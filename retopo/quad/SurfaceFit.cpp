// Fitting an output polygon mesh to the surface: greedy nearest-vertex descent over the work
// mesh, projection along the volume density, the radius collection that rescues a lost
// descent, and the smoothing and subdivision passes built on them.
#include "retopo/quad/MCExtender.h"

#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace {

constexpr int kMaxMoves = 200;
constexpr int kMarchSteps = 20;

/// The measure that counts offsets along d less than across it.
float Measure(const comms::cVec3& P, const comms::cVec3& p, const comms::cVec3& d) {
    const comms::cVec3 o = P - p;
    return (o - d * (0.7f * comms::cVec3::Dot(o, d))).LengthSq();
}

bool ValidVertex(const comms::cList<ExtVertex>& verts, int v) { return v >= 0 && v < verts.Count(); }

/// Greedy descent from hint: moves to the neighbour of smallest measure while it is strictly
/// smaller (the first of equals), at most 200 moves; returns the measure reached.
template <class M>
float Descend(const comms::cList<ExtVertex>& verts, const comms::cList<int>& vnvList, int& hint, M measure) {
    float d = measure(hint);
    for (int move = 0; move < kMaxMoves; ++move) {
        const ExtVertex& v = verts[hint];
        int best = -1;
        float bestD = d;
        for (int i = 0; i < v.nbrCount; ++i) {
            const int w = vnvList[v.nbrStart + i];
            const float dw = measure(w);
            if (dw < bestD) {
                bestD = dw;
                best = w;
            }
        }
        if (best < 0) break;
        hint = best;
        d = bestD;
    }
    return d;
}

} // namespace

float MCExtender::FindBestLocationForVertex(int& hint, comms::cVec3 p) {
    if (mesh == nullptr || !ValidVertex(verts, hint)) return FLT_MAX;
    return Descend(verts, vnvList, hint, [&](int w) { return comms::cVec3::Distance(mesh->Positions[w], p); });
}

float MCExtender::FindBestLocationForVertex(int& hint, comms::cVec3 p, comms::cVec3 n, comms::cVec3& out) {
    comms::cVec3 d = n;
    if (volume != nullptr) {
        comms::cVec3 q = p;
        volume->TransformPtInv(q);
        comms::cVec3 s = n;
        volume->TransformNrmInv(s);
        s *= 0.5f;
        float K = volume->GetInterpValue(q, false) - 32768.0f;
        // Inside the solid march outwards until the density drops below the surface value,
        // outside march inwards until it rises above it.
        const bool inside = K > 0;
        const float dir = inside ? 1.0f : -1.0f;
        for (int step = 0; step < kMarchSteps; ++step) {
            const comms::cVec3 next = q + s * dir;
            const float e = volume->GetInterpValue(next, false) - 32768.0f;
            if (inside ? e < 0 : e > 0) {
                out = (next * K - q * e) / (K - e);
                volume->TransformPt(out);
                return comms::cVec3::DistanceSq(out, p);
            }
            const comms::cVec3 g = volume->GetInterpNormal(next, false);
            if (g.LengthSq() > 0) s = g * -0.5f;
            q = next;
            K = e;
        }
        d = s;
    }
    if (mesh == nullptr || !ValidVertex(verts, hint)) {
        out = p;
        return FLT_MAX;
    }
    const int start = hint;
    auto measure = [&](int w) { return Measure(mesh->Positions[w], p, d); };
    float D = Descend(verts, vnvList, hint, measure);
    if (D > 1e8f) {
        static DynArray<int, 15> nb;
        hint = start;
        const float r = comms::cVec3::Distance(p, mesh->Positions[hint]);
        nb.NValues = 0;
        CollectInRadius(mesh->Positions[hint], r * r + 4, hint, nb, 0);
        EndCollect(nb);
        D = measure(hint);
        for (int i = 0; i < nb.NValues; ++i) {
            const float dw = measure(nb[i]);
            if (dw < D) {
                D = dw;
                hint = nb[i];
            }
        }
        nb.Clear();
    }
    out = mesh->Positions[hint];
    return D;
}

void MCExtender::CollectInRadius(comms::cVec3 centre, float r2, int vertex, DynArray<int, 15>& out, int depth) {
    // Depth first in neighbour order, on an explicit stack of (vertex, next neighbour, depth).
    struct Frame {
        int vertex, next, count, depth;
    };
    std::vector<Frame> stack;
    auto enter = [&](int v, int d) {
        out.Add(v);
        const int count = verts[v].nbrCount;
        if (count > 0) verts[v].nbrCount = ~count;
        stack.push_back(Frame{v, 0, count < 0 ? ~count : count, d});
    };
    if (!ValidVertex(verts, vertex)) return;
    enter(vertex, depth);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.count) {
            stack.pop_back();
            continue;
        }
        const int w = vnvList[verts[f.vertex].nbrStart + f.next++];
        const int d = f.depth;
        if (verts[w].nbrCount < 0) continue;
        if (d == 0 || comms::cVec3::DistanceSq(mesh->Positions[w], centre) < r2) enter(w, d + 1);
    }
}

void MCExtender::EndCollect(DynArray<int, 15>& list) {
    for (int i = 0; i < list.NValues; ++i) {
        ExtVertex& v = verts[list[i]];
        if (v.nbrCount < 0) v.nbrCount = ~v.nbrCount;
    }
}
