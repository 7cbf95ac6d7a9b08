// Hit tests of the retopology mesh in UV space: the nearest UV vertex, the nearest UV edge, the
// face under a point and the combined pick of the hover and the tweak.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/core/NumericHelpers.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "ui/tools/PenSelection.h"

#include <algorithm>
#include <cfloat>

using comms::cVec2;

namespace {

constexpr float kVertRadius = 0.05f;
constexpr float kEdgeRadius = 0.1f;
const DWORDS2 kNoEdge{0xFFFFFFFFu, 0xFFFFFFFFu};

bool DrawingShape() { return PenSelectionState::SelectionMode != 0; }

// In the UV room face k is paint face k: a face whose paint face is hidden shows no edges.
bool Shown(const ClusteredMesh& m, int face) {
    if (m.RetopoMode) return true;
    const unsigned int f = PMS.GetInvParent(face);
    return f >= unsigned(PMS.Faces.NValues) || PMS.Faces[int(f)].Visible;
}

// The distance from p to the segment ab and the foot's place along it (clamped to 0..1; 0.5
// for a segment of length 0, whose distance is to a).
float SegmentDistance(cVec2 p, cVec2 a, cVec2 b, float& t) {
    const cVec2 d = b - a;
    const float length2 = d.x * d.x + d.y * d.y;
    if (length2 == 0) {
        t = 0.5f;
        return (p - a).Length();
    }
    t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0f, 1.0f);
    return (p - (a + d * t)).Length();
}

DWORDS2 Ordered(unsigned a, unsigned b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

// The UV edges of shown faces of the current UV set, in face and ring order.
template <class F>
void ForEachShownUVEdge(ClusteredMesh& m, F edge) {
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].UVSet != m.CurUVSet || !Shown(m, f)) continue;
        meshrings::ForEachEdge(m.FaceUVVerts, unsigned(f), edge);
    }
}

int NearestVert(ClusteredMesh& m, cVec2 p, float& best) {
    best = kVertRadius;
    int found = -1;
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        if (m.UVVerts[i].UVSet != m.CurUVSet) continue;
        const float d = (m.UVVerts[i].UV - p).Length();
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

int FaceUnder(ClusteredMesh& m, cVec2 p) {
    int found = -1;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].UVSet != m.CurUVSet) continue;
        meshrings::ToArray(m.FaceUVVerts, unsigned(f), ring);
        const cVec2 first = ring.NValues > 0 ? m.UVVerts[int(ring[0])].UV : cVec2(0, 0);
        for (int k = 2; k < ring.NValues; ++k) {
            const cVec2 b = m.UVVerts[int(ring[k - 1])].UV, c = m.UVVerts[int(ring[k])].UV;
            comms::cVec3 w;
            if (!BaryCoords(first.x, first.y, b.x, b.y, c.x, c.y, p.x, p.y, w)) continue;
            // The two coordinates that lie along the triangle's sides from the first corner.
            if (w.y > 0 && w.z > 0 && w.y + w.z < 1) {
                found = f;
                break;
            }
        }
    }
    return found;
}

} // namespace

int ClusteredMesh::GetNearVert(cVec2 p) {
    if (DrawingShape()) return -1;
    float best;
    return NearestVert(*this, p, best);
}

DWORDS2 ClusteredMesh::GetNearEdge(cVec2 p) {
    if (DrawingShape()) return kNoEdge;
    float best = kEdgeRadius;
    DWORDS2 found = kNoEdge;
    ForEachShownUVEdge(*this, [&](unsigned a, unsigned b) {
        float t;
        const float d = SegmentDistance(p, UVVerts[int(a)].UV, UVVerts[int(b)].UV, t);
        if (d < best) {
            best = d;
            found = Ordered(a, b);
        }
    });
    return found;
}

int ClusteredMesh::GetNearFace(cVec2 p) {
    if (DrawingShape()) return -1;
    return FaceUnder(*this, p);
}

bool ClusteredMesh::GetNearSomething(cVec2 p, PickResult& r) {
    float dv;
    int vert = NearestVert(*this, p, dv);
    if (vert < 0) dv = FLT_MAX;
    int face = FaceUnder(*this, p);
    if (face >= 0) {
        DynArray<unsigned int, 15> ring;
        const int n = meshrings::ToArray(FaceUVVerts, unsigned(face), ring);
        cVec2 centre(0, 0);
        for (int k = 0; k < n; ++k) centre += UVVerts[int(ring[k])].UV;
        if (n > 0) centre = centre * (1.0f / float(n));
        const float dc = (p - centre).Length();
        if (dc < dv) {
            dv = dc;
            vert = -1;
        } else {
            face = -1;
        }
    }
    float best = kEdgeRadius;
    DWORDS2 edge = kNoEdge;
    ForEachShownUVEdge(*this, [&](unsigned a, unsigned b) {
        float t;
        const float d = SegmentDistance(p, UVVerts[int(a)].UV, UVVerts[int(b)].UV, t);
        if (d < best && d < dv && t > 0.2f && t < 0.8f) {
            best = d;
            edge = Ordered(a, b);
        }
    });
    if (edge.a != kNoEdge.a) vert = face = -1;
    r.Vert = vert;
    r.Face = face;
    r.Edge = edge;
    return vert >= 0 || face >= 0 || edge.a != kNoEdge.a;
}
