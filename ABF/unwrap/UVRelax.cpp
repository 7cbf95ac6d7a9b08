// Relaxing the temporary UV selection on the temporary UV topology: each pass is a Jacobi step
// of an angle term (UV angles follow the 3D angles) and an area term (UV areas follow the 3D
// areas), then an optional blend of border vertices towards their border neighbours.
#include "ABF/unwrap/UVTempTopology.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoToolState.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec2;
using comms::cVec3;
using UVEdgeTable = uni_hash<unsigned int, DWORDS2, 1024, 256>;

namespace {

constexpr float kPi = 3.14159265358979f;
// The largest displacement of a pass moves its vertex this far in UV units.
constexpr float kStep = 0.02f;

cVec2 Unit(cVec2 v) {
    const float l = v.Length();
    return l > 0.0f ? v / l : v;
}

float Cross(cVec2 a, cVec2 b) { return a.x * b.y - a.y * b.x; }

float Angle(cVec2 a, cVec2 b) { return std::atan2(std::fabs(Cross(a, b)), cVec2::Dot(a, b)); }

float Angle(cVec3 a, cVec3 b) { return std::atan2(cVec3::Cross(a, b).Length(), cVec3::Dot(a, b)); }

// A face taking part in the relaxation: its UV corners and where their displacements start in
// the pass's flat list.
struct RelaxFace {
    unsigned int face;
    int first;
    int count;
};

// One entry of the UV edge table whose edge has an end in the selection, with its edge's faces.
struct Entry {
    DWORDS2 edge;
    int first;
    int count;
};

class Relaxation {
public:
    Relaxation(ClusteredMesh& mesh, uvTempHash& topology, UVEdgeTable& edges)
        : m(mesh), topo(topology), edgeTable(edges) {}

    // False when the selection holds no UV vertex of the mesh.
    bool Collect() {
        const int nuv = m.UVVerts.NValues;
        inSelection.assign(size_t(nuv), 0);
        for (int i = 0; i < m.TempSelUVVerts.NValues; ++i) {
            const unsigned int v = m.TempSelUVVerts[i];
            if (v < unsigned(nuv) && !inSelection[v]) {
                inSelection[v] = 1;
                selection.push_back(v);
            }
        }
        if (selection.empty()) return false;
        DynArray<unsigned int, 15> ring;
        std::vector<int> slot(size_t(m.Faces.NValues), -1);
        for (int f = 0; f < m.Faces.NValues; ++f) {
            const int n = m.ToDAUV(unsigned(f), ring);
            if (!Touches(ring) || !Valid(ring)) continue;
            slot[size_t(f)] = int(faces.size());
            faces.push_back(RelaxFace{unsigned(f), int(corners.size()), n});
            for (int i = 0; i < n; ++i) corners.push_back(ring[i]);
        }
        // The topology does not change while relaxing: each entry keeps its edge's faces.
        DynArray<unsigned int, 15> edgeFaces;
        hash_context ctx;
        edgeTable.start_scan(ctx);
        for (int node; (node = edgeTable.next_i(ctx)) >= 0;) {
            const DWORDS2 e = *edgeTable.key(node);
            // One entry per face of the edge: an edge between two faces is visited twice.
            if (!Selected(e.a) && !Selected(e.b)) continue;
            topo.GetEdgeFaces(e, edgeFaces);
            entries.push_back(Entry{e, int(entryFaces.size()), edgeFaces.NValues});
            for (int k = 0; k < edgeFaces.NValues; ++k)
                entryFaces.push_back(edgeFaces[k] < slot.size() ? slot[edgeFaces[k]] : -1);
        }
        ratios.resize(faces.size());
        return true;
    }

    void Pass() {
        const size_t nuv = size_t(m.UVVerts.NValues);
        D.assign(nuv, cVec2(0, 0));
        W.assign(nuv, 1.0f);
        AngleTerm();
        AreaTerm();
        float L = 0;
        for (unsigned int v : selection) L = std::max(L, D[v].Length());
        if (L <= 0) return;
        for (unsigned int v : selection) m.UVVerts[int(v)].UV += D[v] / L * W[v] * kStep;
    }

    void SmoothBorder(float s) {
        std::vector<cVec2> target(selection.size());
        DynArray<unsigned int, 15> around, edgeFaces, border;
        for (size_t i = 0; i < selection.size(); ++i) {
            const unsigned int x = selection[i];
            target[i] = m.UVVerts[int(x)].UV;
            topo.GetNeighbours(x, around);
            if (around.NValues <= 2) continue;
            border.NValues = 0;
            for (int k = 0; k < around.NValues; ++k) {
                topo.GetEdgeFaces(EdgeKey(x, around[k]), edgeFaces);
                if (edgeFaces.NValues == 1) border.Add(around[k]);
            }
            if (border.NValues != 2) continue;
            cVec2 sum(0, 0);
            float total = 0;
            for (int k = 0; k < 2; ++k) {
                const unsigned int w = border[k];
                if (w >= unsigned(m.UVVerts.NValues)) continue;
                const float d = cVec3::Distance(Position(x), Position(w));
                if (d <= 0) continue;
                sum += m.UVVerts[int(w)].UV / d;
                total += 1.0f / d;
            }
            if (total > 0) target[i] = sum / total;
        }
        for (size_t i = 0; i < selection.size(); ++i) {
            cVec2& uv = m.UVVerts[int(selection[i])].UV;
            uv = target[i] * s + uv * (1.0f - s);
        }
    }

private:
    bool Selected(unsigned int v) const { return v < inSelection.size() && inSelection[v]; }

    bool Touches(const DynArray<unsigned int, 15>& ring) const {
        for (int i = 0; i < ring.NValues; ++i)
            if (Selected(ring[i])) return true;
        return false;
    }

    // Every corner names a UV vertex whose 3D vertex exists.
    bool Valid(const DynArray<unsigned int, 15>& ring) const {
        for (int i = 0; i < ring.NValues; ++i) {
            if (ring[i] >= unsigned(m.UVVerts.NValues)) return false;
            if (unsigned(m.UVVerts[int(ring[i])].Vert) >= unsigned(m.Verts.NValues)) return false;
        }
        return true;
    }

    cVec3 Position(unsigned int uv) const { return m.Verts[m.UVVerts[int(uv)].Vert]; }

    // Each face adds to the displacements of its own corners only, so the faces run in
    // parallel into their own slots and are summed in face order: the result does not depend
    // on the number of threads.
    void AngleTerm() {
        faceShare.assign(corners.size(), cVec2(0, 0));
        tbb::parallel_for(tbb::blocked_range<size_t>(0, faces.size(), 64), [&](const tbb::blocked_range<size_t>& r) {
            for (size_t i = r.begin(); i != r.end(); ++i) FaceAngles(faces[i]);
        });
        for (const RelaxFace& f : faces)
            for (int j = 0; j < f.count; ++j) D[corners[size_t(f.first + j)]] += faceShare[size_t(f.first + j)];
    }

    void FaceAngles(const RelaxFace& f) {
        const int n = f.count;
        if (n < 3) return;
        // Faces of up to 16 corners, nearly all of them, need no allocation.
        cVec2 pSmall[16];
        cVec3 PSmall[16];
        std::vector<cVec2> pLarge;
        std::vector<cVec3> PLarge;
        if (n > 16) {
            pLarge.resize(static_cast<size_t>(n));
            PLarge.resize(static_cast<size_t>(n));
        }
        cVec2* p = n > 16 ? pLarge.data() : pSmall;
        cVec3* P = n > 16 ? PLarge.data() : PSmall;
        for (int i = 0; i < n; ++i) {
            const unsigned int uv = corners[size_t(f.first + i)];
            p[i] = m.UVVerts[int(uv)].UV;
            P[i] = Position(uv);
        }
        // The UV winding of the face: the sign of the summed fan crosses.
        float sigma = 0;
        ForEachFan(n, [&](int i, int k, int k1) { sigma += Cross(Unit(p[k] - p[i]), Unit(p[k1] - p[i])); });
        cVec2* share = &faceShare[size_t(f.first)];
        ForEachFan(n, [&](int i, int k, int k1) {
            const float alpha = Angle(P[k] - P[i], P[k1] - P[i]);
            const cVec2 d1 = Unit(p[k] - p[i]), d2 = Unit(p[k1] - p[i]);
            const float c = Cross(d1, d2);
            float r = 0;
            if (alpha != 0) {
                const float beta = Angle(d1, d2);
                r = (sigma * c < 0 ? 2 * kPi - beta : beta) / alpha - 1;
            }
            if (c < 0) r = -r;
            const float t = r * 0.25f;
            const cVec2 a = cVec2(-d1.y, d1.x) * t, b = cVec2(d2.y, -d2.x) * t;
            share[k] += a;
            share[k1] += b;
            share[i] -= a + b;
        });
    }

    // Calls fan(i, k, k + 1) for every corner i and every triangle of the other corners taken
    // cyclically from i.
    template <class F>
    static void ForEachFan(int n, F fan) {
        for (int i = 0; i < n; ++i)
            for (int j = 1; j + 1 < n; ++j) fan(i, (i + j) % n, (i + j + 1) % n);
    }

    void AreaTerm() {
        // The stretch ratios do not change within a pass: every face computes its own once.
        tbb::parallel_for(tbb::blocked_range<size_t>(0, faces.size(), 64), [&](const tbb::blocked_range<size_t>& r) {
            for (size_t i = r.begin(); i != r.end(); ++i) {
                m.CalcPolySqTrash(int(faces[i].face));
                ratios[i] = m.Faces[int(faces[i].face)].AreaRatio;
            }
        });
        for (const Entry& entry : entries) {
            const DWORDS2 edge = entry.edge;
            int b = -1;
            bool known = true;
            float lo = 0, hi = 0;
            for (int k = 0; k < entry.count; ++k) {
                const int face = entryFaces[size_t(entry.first + k)];
                if (face < 0) {
                    known = false;
                    break;
                }
                const float ratio = ratios[size_t(face)];
                if (b < 0 || ratio < lo) {
                    lo = ratio;
                    b = face;
                }
                if (k == 0 || ratio > hi) hi = ratio;
            }
            const unsigned int ends[2] = {edge.a, edge.b};
            // A face without UV area has no ratio to push towards: the edge holds still.
            if (!known || b < 0 || !(hi > lo) || lo <= 0) {
                for (unsigned int v : ends)
                    if (v < W.size()) W[v] = 0;
                continue;
            }
            const cVec2 push = IntoFace(edge, faces[size_t(b)]) * (hi / lo - 1);
            const float length = cVec2::Distance(m.UVVerts[int(ends[0])].UV, m.UVVerts[int(ends[1])].UV);
            for (unsigned int v : ends) {
                D[v] += push;
                W[v] = std::min(W[v], length);
            }
        }
    }

    // The unit normal of the edge (smaller end first) that points into the face by its UV winding.
    cVec2 IntoFace(DWORDS2 edge, const RelaxFace& face) {
        const unsigned int* ring = &corners[size_t(face.first)];
        const int n = face.count;
        float area = 0;
        bool forward = true;
        for (int i = 0; i < n; ++i) {
            const unsigned int a = ring[i], b = ring[(i + 1) % n];
            area += Cross(m.UVVerts[int(a)].UV, m.UVVerts[int(b)].UV);
            if (b == edge.a && a == edge.b) forward = false;
        }
        const cVec2 d = m.UVVerts[int(edge.b)].UV - m.UVVerts[int(edge.a)].UV;
        const cVec2 left = Unit(cVec2(-d.y, d.x));
        return (forward == (area > 0)) ? left : -left;
    }

    ClusteredMesh& m;
    uvTempHash& topo;
    UVEdgeTable& edgeTable;
    std::vector<char> inSelection;
    std::vector<unsigned int> selection;
    std::vector<RelaxFace> faces;
    std::vector<unsigned int> corners;
    std::vector<Entry> entries;
    /// The faces of each entry's edge, as positions in `faces` (-1: a face not relaxed).
    std::vector<int> entryFaces;
    std::vector<float> ratios;
    std::vector<cVec2> faceShare;
    std::vector<cVec2> D;
    std::vector<float> W;
};

} // namespace

void uvTempHash::RelaxTempSelected(float, int passes) {
    if (Mesh == nullptr) return;
    Relaxation relax(*Mesh, *this, EdgeFaces);
    if (!relax.Collect()) return;
    for (int i = 0; i < passes; ++i) relax.Pass();
    if (!RetopoToolState::PreserveEdges) relax.SmoothBorder(std::min(1.0f, GeneralPen::SmoothDegree / 15));
}
