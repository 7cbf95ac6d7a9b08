// Construction of the cross field from a triangulation: half-edge mesh, face records, curvature
// tensors, and the shared edge and piece helpers of the later stages.
#include "retopo/quad/CrossField.h"

#include "MC/surface/TriangulationContext.h"

#include <cmath>

// Turns a triangulation into the data the later field stages start from. `Create` builds the
// half-edge mesh, fills one record per face and then sums the edge tensors from `CalcT`, which
// measures the bend at an edge with `GetAngle`. The other helpers step round a face's edges and
// group faces by connected piece. That grouping reads `vertCluster`, which `Create` leaves alone,
// so the caller fills it separately.
CrossField* gCF = nullptr;
float gCFR = 0;

CrossField::CrossField() : worldToMesh(comms::cMat4::Zero) {}

CrossField::~CrossField() = default;

heEdge* CrossField::FaceEdge(int f, int k) {
    heEdge* e = mesh.faces[f].edge;
    for (int i = 0; i < k; ++i) e = e->next;
    return e;
}

int CrossField::EdgeIndex(heEdge* e) {
    heEdge* first = e->face->edge;
    if (first->next->next == e) return 2;
    if (first->next == e) return 1;
    return 0;
}

int CrossField::FaceCluster(int f) {
    const int v = static_cast<int>(mesh.faces[f].edge->vertex->index);
    // A corner of a face always has a piece; without the list every face is in piece 0.
    return v < vertCluster.Count() && vertCluster[v] >= 0 ? vertCluster[v] : 0;
}

void CrossField::CollectRoots(comms::cList<int>& roots) {
    UnlimitedBitset seen;
    for (int f = 0; f < FaceCount(); ++f) {
        const int c = FaceCluster(f);
        if (seen.get(c)) continue;
        seen.set(c, true);
        roots.Add(f);
    }
}

float CrossField::GetAngle(comms::cVec3& a, comms::cVec3& b, comms::cVec3& axis) {
    // With a unit axis this covers the full turn: from (1,0,0) to (0,1,0) about (0,0,1) gives
    // +pi/2, and swapping a and b gives -pi/2.
    return std::atan2(comms::cVec3::Dot(comms::cVec3::Cross(a, b), axis), comms::cVec3::Dot(a, b));
}

bool CrossField::CalcT(heEdge* e, comms::cMat3& t) {
    comms::cVec3 d = e->next->vertex->pos - e->vertex->pos;
    const float l = d.Length();
    if (!(l > 0) || e->twin == nullptr) return false;
    comms::cVec3 dir = d / l;
    const float beta = GetAngle(faces[e->face->index].normal, faces[e->twin->face->index].normal, dir);
    const float s = l * beta;
    // The outer product of the edge direction, weighted by length times bend: length 2 bent by 0.5
    // rad weighs 1, a flat edge 0. Seen from the twin, both the direction and the order of the
    // normals flip, so both faces get the same tensor.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t(r, c) = dir[r] * dir[c] * s;
    return true;
}

void CrossField::Create(TriangulationContext* context, bool smoothVertices) {
    ThickTris = false;  // the mesh's collapse costs come from the plain quadric
    mesh.CreateFromTC(context);
    const int nf = static_cast<int>(mesh.faces.NValues);
    const int nv = VertCount();
    faces.EnsureCapacity(nf);
    for (int f = 0; f < nf; ++f) faces.Add(CrossFieldFace{});
    vertType.Add(0, nv);

    // Moves each vertex to the mean centre of its triangles. The sums are finished before a
    // position is written, so the result doesn't depend on vertex order.
    if (smoothVertices) {
        std::vector<comms::cVec3> sum(nv, comms::cVec3(0, 0, 0));
        std::vector<int> count(nv, 0);
        for (int f = 0; f < nf; ++f) {
            heEdge* e = mesh.faces[f].edge;
            const comms::cVec3 c = (e->vertex->pos + e->next->vertex->pos + e->next->next->vertex->pos) * 0.33333334f;
            for (int k = 0; k < 3; ++k, e = e->next) {
                sum[e->vertex->index] += c;
                ++count[e->vertex->index];
            }
        }
        for (int v = 0; v < nv; ++v)
            if (count[v] > 0) mesh.vertices[v].pos = sum[v] / static_cast<float>(count[v]);
    }

    for (int f = 0; f < nf; ++f) {
        heEdge* e = mesh.faces[f].edge;
        const comms::cVec3& p0 = e->vertex->pos;
        const comms::cVec3& p1 = e->next->vertex->pos;
        const comms::cVec3& p2 = e->next->next->vertex->pos;
        CrossFieldFace& r = faces[f];
        r.center = (p0 + p1 + p2) * 0.33333334f;
        const comms::cVec3 n = comms::cVec3::Cross(p1 - p0, p2 - p0);
        const float len = n.Length();
        r.area = len * 0.5f;
        // A triangle without area keeps a zero normal instead of dividing by zero.
        r.normal = len > 0 ? n / len : n;
    }
    // Needs its own pass: `CalcT` reads the neighbour's normal too, so all normals must be set
    // first.
    for (int f = 0; f < nf; ++f) {
        comms::cMat3 sum = comms::cMat3::Zero;
        for (int k = 0; k < 3; ++k) {
            comms::cMat3 t;
            if (!CalcT(FaceEdge(f, k), t)) continue;
            for (int i = 0; i < 9; ++i) sum.m[i] += t.m[i];
        }
        faces[f].tensor = sum;
    }
}
