// The point of the visible paint mesh and voxel surfaces closest to a given point.
#include "paint/mesh/FaceFan.h"
#include "framework/core/TriangleQueries.h"

#include "MC/surface/MCMeshInCell.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"

#include <cfloat>

using comms::cVec3;

// Searches the visible faces of the paint mesh, then the triangles of the volumes in the last
// visible tree, for the surface point nearest to the given one. Both passes compete for the same
// best distance, so a close hit on the paint mesh lets whole volume cells be passed over. The
// point is replaced by the winner, or stays as it was when nothing is found, and the distance is
// returned.
float PolyMesh::FindClosestPointOnMesh(cVec3& point) {
    static FaceFan fan;
    float best = 1e7f;
    cVec3 found = point;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (!Faces[f].Visible || !fan.Read(*this, unsigned(f), Scale, false)) continue;
        // The face is read as a fan around corner 0: with Last() at 3 the triangles are (0, 1, 2)
        // and (0, 2, 3).
        for (int k = 2; k <= fan.Last(); ++k) {
            if (fan.Skips(k)) continue;
            const cVec3 q = GetNearestPointToTriangle(point, fan.Pos[0], fan.Pos[size_t(k - 1)], fan.Pos[size_t(k)]);
            const float d = cVec3::Distance(q, point);
            if (d < best) {
                best = d;
                found = q;
            }
        }
    }
    for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
        const VORenderQueue& entry = VORenderQueue::LastVisTree[e];
        if (entry.Volume == nullptr) continue;
        cVec3 local = point;
        entry.TransformPtInv(local);
        // The cell test below works in the volume's own space, so the best distance so far is
        // brought there as well.
        float localBest = best;
        if (best != FLT_MAX) entry.TransformScalarInv(localBest);
        bool won = false;
        cVec3 winner;
        hash_context ctx;
        entry.Volume->MeshCells.start_scan(ctx);
        while (MCMeshInCell** cell = entry.Volume->MeshCells.next(ctx)) {
            const MCMeshInCell* c = *cell;
            // Only a mesh whose arrays are still in memory (not yet moved to the renderer) can be read.
            if (c == nullptr || c->Mesh == nullptr || c->Mesh->VertexData == nullptr || c->Mesh->VertexSize < 12 ||
                (c->Mesh->Indices == nullptr && c->Mesh->Indices4 == nullptr))
                continue;
            const cVec3 centre = (c->Box.Min + c->Box.Max) * 0.5f;
            const float radius = cVec3::Distance(c->Box.Min, c->Box.Max) * 0.5f;
            // No triangle inside the box can be nearer than the distance to its centre less half
            // its diagonal. With the centre 10 away, a radius of 3 and a best of 6, the cell is
            // skipped because 7 >= 6.
            if (cVec3::Distance(centre, local) - radius >= localBest) continue;
            const BaseMesh& m = *c->Mesh;
            const auto vertex = [&](unsigned i) {
                const float* p = reinterpret_cast<const float*>(m.VertexData + size_t(i) * size_t(m.VertexSize));
                return cVec3(p[0], p[1], p[2]);
            };
            for (int i = 0; i + 2 < m.NInd; i += 3) {
                const auto index = [&](int k) { return m.Indices4 != nullptr ? m.Indices4[k] : unsigned(m.Indices[k]); };
                const unsigned a = index(i), b = index(i + 1), d = index(i + 2);
                if (a >= unsigned(m.NVert) || b >= unsigned(m.NVert) || d >= unsigned(m.NVert)) continue;
                const cVec3 q = GetNearestPointToTriangle(local, vertex(a), vertex(b), vertex(d));
                float dist = cVec3::Distance(q, local);
                const float localDist = dist;
                // Distances are compared in scene units, since volumes may differ in scale; the
                // local value is kept for the cell test.
                entry.TransformScalar(dist);
                if (dist < best) {
                    best = dist;
                    localBest = localDist;
                    winner = q;
                    won = true;
                }
            }
        }
        // The winner is still in the volume's space and is transformed once, after all cells have
        // been scanned.
        if (won) {
            entry.TransformPt(winner);
            found = winner;
        }
    }
    point = found;
    // The search starts from 1e7, so finding nothing is reported as FLT_MAX, and so is a distance
    // above 100000.
    return best > 100000.0f ? FLT_MAX : best;
}
