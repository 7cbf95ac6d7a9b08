// Limit positions by the stencils of `SubWS` over the quad regions of a paint mesh, and limit
// normals from the tangent masks of each vertex ring.
#include "retopo/polysculpt/limit/LimitSurface.h"

#include "MC/surface/HalfEdgeMesh2.h"
#include "framework/meshes/cMeshConatainer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/polysculpt/limit/LimitRings.h"
#include "retopo/polysculpt/limit/LimitStencils.h"
#include "retopo/polysculpt/limit/PaintMeshRings.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
// Bounds the walks around vertices and faces, so connectivity that never returns to its start
// can't loop forever.
constexpr int kMaxRing = 32;

} // namespace

void PerformLimitSubdivision(PolyMesh* mesh) {
    if (mesh == nullptr) return;
    const int V = mesh->Verts.NValues;
    LimitRings rings(V);
    AddPaintMeshRings(*mesh, rings, false);
    const auto positionOf = [&](unsigned v) {
        const VertexPos& p = mesh->Verts[static_cast<int>(v)];
        return comms::cVec3(p.x, p.y, p.z);
    };
    // New positions are kept apart until all are computed, because each vertex must be averaged
    // from its neighbours' old positions and the ranges run in parallel.
    std::vector<comms::cVec3> moved(static_cast<std::size_t>(V));
    tbb::parallel_for(tbb::blocked_range<int>(0, V, 1024), [&](const tbb::blocked_range<int>& range) {
        for (int v = range.begin(); v < range.end(); ++v) {
            const comms::cVec3 here = positionOf(static_cast<unsigned>(v));
            int e = 0, g = 0;
            const comms::cVec3 ring = rings.Sum(rings.Neighbours, static_cast<unsigned>(v), positionOf, &e);
            const comms::cVec3 corners = rings.Sum(rings.Diagonals, static_cast<unsigned>(v), positionOf, &g);
            // A closed quad ring has as many diagonals as edges. The one exception let through is
            // a curve vertex, with two edge neighbours and no diagonals. A vertex with four edges
            // and three diagonals, for example, stays where it is.
            if (e < kMinStencilValence || e > kMaxStencilValence || (e != g && !(e == 2 && g == 0))) {
                moved[v] = here;
                continue;
            }
            const float* row = SubWS[e - 2];
            // For a curve vertex the divisor is row[0] + 2 * row[1], so the unused diagonal weight
            // doesn't pull the point towards the origin.
            moved[v] = (here * row[0] + ring * row[1] + corners * row[2]) / (row[0] + e * row[1] + g * row[2]);
        }
    });
    for (int v = 0; v < V; ++v) {
        mesh->Verts[v].x = moved[v].x;
        mesh->Verts[v].y = moved[v].y;
        mesh->Verts[v].z = moved[v].z;
    }
}
// Sums the ring with cosine weights: edge ends by the angle 2 * pi * k / n, opposite quad corners
// half a step further and scaled by b. For valence 4, c is 0.7071 and b is (2.1213 - 0.7071) / 4,
// about 0.354. The result isn't normalized, and its direction depends on which half-edge the walk
// starts from.
comms::cVec3 CalcTangentDir(heEdge2* h) {
    const comms::cVec3 v = h->vertex->pos;
    const float n = static_cast<float>(h->vertex->edgeCount);
    const float c = std::cos(kPi / n);
    const float c24 = c * c + 4.0f;
    const float b = static_cast<float>((std::sqrt(static_cast<double>(c24)) - c) / 4.0);
    comms::cVec3 t(0.0f, 0.0f, 0.0f);
    heEdge2* start = h;
    for (int k = 0; k < kMaxRing && h != nullptr; ++k) {
        const comms::cVec3 q = h->next->vertex->pos, r = h->next->next->vertex->pos;
        t += (q - v) * std::cos(kTwoPi * k / n) + (r - v) * (b * std::cos((2 * k + 1) * kPi / n));
        h = h->InvNext();
        if (h == start) break;
    }
    return t;
}

void CalcLimitNormals(PolyMesh* mesh) {
    if (mesh == nullptr) return;
    // These normals are the fallback for slots that get no limit normal below.
    mesh->CalcNormals();
    const int slots = mesh->Normals.NValues;
    if (slots == 0) return;

    comms::cMeshConatainer container;
    for (int v = 0; v < mesh->Verts.NValues; ++v) container.Positions.Add(comms::cVec3(mesh->Verts[v].x, mesh->Verts[v].y, mesh->Verts[v].z));
    for (int s = 0; s < slots; ++s) container.Normals.Add(mesh->Normals[s]);
    std::vector<unsigned> loop;
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        FaceLoop(*mesh, static_cast<unsigned>(f), loop);
        // The last loop entry isn't used as a corner, so 4 entries make a triangle and anything
        // shorter is dropped.
        if (loop.size() < 4) continue;
        container.Raw.Add(comms::cVec<int, 3>(static_cast<int>(loop.size()) - 1, 0, 0));
        for (std::size_t c = 0; c + 1 < loop.size(); ++c) {
            const VertexUV& corner = mesh->UVVerts[static_cast<int>(loop[c])];
            container.Raw.Add(comms::cVec<int, 3>(corner.PosIndex, -1, corner.NormalIndex));
        }
    }
    HalfEdgeMesh2 he;
    he.AddPolyRawMesh(&container, false);

    // The tangents of every half-edge in parallel, then the sums per normal slot in face order,
    // so the result does not depend on the thread count.
    const int count = he.edges.Count();
    std::vector<comms::cVec3> tangent(static_cast<std::size_t>(count));
    tbb::parallel_for(tbb::blocked_range<int>(0, count, 4096), [&](const tbb::blocked_range<int>& range) {
        for (int i = range.begin(); i < range.end(); ++i) tangent[i] = CalcTangentDir(&he.edges[i]);
    });
    std::vector<comms::cVec3> sum(static_cast<std::size_t>(slots), comms::cVec3(0.0f, 0.0f, 0.0f));
    for (int f = 0; f < he.faces.Count(); ++f) {
        heEdge2* h = he.faces[f].edge;
        for (int k = 0; k < kMaxRing && h != nullptr; ++k) {
            heEdge2* other = h->InvNext();
            // The outgoing edges on either side of h must use the same normal slot. Borders, and
            // hard edges that split the slots, add nothing here.
            if (other != nullptr && h->twin != nullptr && h->twin->next->normalIndex == other->normalIndex &&
                static_cast<int>(h->normalIndex) < slots) {
                comms::cVec3 m = comms::cVec3::Cross(tangent[h->index], tangent[other->index]);
                // Normalizing first gives each pair of tangents equal weight, whatever their
                // lengths.
                if (m.Length() > 0.0f) m.Normalize();
                sum[h->normalIndex] += m;
            }
            h = h->next;
            if (h == he.faces[f].edge) break;
        }
    }
    for (int s = 0; s < slots; ++s) {
        // An empty or cancelled sum has no direction, so the slot keeps its normal from
        // CalcNormals.
        if (sum[s].Length() <= 0.0f) continue;
        sum[s].Normalize();
        mesh->Normals[s] = sum[s];
    }
}
