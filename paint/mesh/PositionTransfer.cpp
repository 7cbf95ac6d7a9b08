// The displacement transfer from old to new vertices of a rebuilt mesh. Records whose corners
// lie outside the mesh, and sources that nothing has reached yet, carry nothing.
#include "paint/mesh/PositionTransfer.h"

#include "paint/mesh/MeshRings.h"

#include <algorithm>
#include <vector>

namespace {

comms::cVec3 PosOfVertex(PolyMesh& m, size_t i) { return PosOf(m.Verts[int(i)]); }

void SetPos(PolyMesh& m, size_t i, const comms::cVec3& p) {
    VertexPos& v = m.Verts[int(i)];
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
}

// Vertex normals from the face corners; `skipFirst` walks each corner once (from the second
// ring entry), else the first corner counts twice. Corners and normals come from `source`.
std::vector<comms::cVec3> VertexNormals(PolyMesh& m, PolyMesh& source, bool skipFirst) {
    std::vector<comms::cVec3> n(size_t(m.Verts.NValues), comms::cVec3::Zero);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const std::vector<unsigned> ring = RingOf(m, unsigned(f));
        for (size_t k = skipFirst ? 1 : 0; k < ring.size(); ++k) {
            if (ring[k] >= unsigned(source.UVVerts.NValues)) continue;
            const VertexUV& c = source.UVVerts[int(ring[k])];
            if (c.PosIndex < 0 || c.PosIndex >= int(n.size())) continue;
            if (c.NormalIndex < 0 || c.NormalIndex >= source.Normals.NValues) continue;
            n[size_t(c.PosIndex)] += source.Normals[c.NormalIndex];
        }
    }
    for (comms::cVec3& v : n) v.Normalize();
    return n;
}

// Old vertices return to `old` with their displacement in `d` and weight 1; each record whose
// target vertex is new adds its source's value per weight, times `weight(record weight)`.
template <class T, class Split, class Weight>
void Transfer(PolyMesh& m, DynArray<comms::cVec3, 15>& old, std::vector<T>& d, std::vector<float>& w, Split split,
              Weight weight) {
    const size_t count = size_t(m.Verts.NValues);
    const size_t kept = std::min(size_t(std::max(old.NValues, 0)), count);
    d.assign(count, T{});
    w.assign(count, 0.0f);
    for (size_t i = 0; i < kept; ++i) {
        d[i] = split(i, old[int(i)] - PosOfVertex(m, i));
        w[i] = 1;
        SetPos(m, i, old[int(i)]);
    }
    const int corners = m.UVVerts.NValues;
    for (int k = 0; k < m.SubdRecords.NValues; ++k) {
        const SubdRecord& r = m.SubdRecords[k];
        if (r.Target >= unsigned(corners) || r.Source >= unsigned(corners)) continue;
        const size_t a = size_t(m.UVVerts[int(r.Target)].PosIndex), b = size_t(m.UVVerts[int(r.Source)].PosIndex);
        if (a < kept || a >= count || b >= count || !(w[b] > 0)) continue;
        const float s = weight(r.Weight);
        d[a] = d[a] + d[b] * (s / w[b]);
        w[a] += s;
    }
}

// Height along the normal and the tangential rest of a displacement.
struct HeightAndSlide {
    float h = 0;
    comms::cVec3 t = comms::cVec3::Zero;
    HeightAndSlide operator+(const HeightAndSlide& o) const { return HeightAndSlide{h + o.h, t + o.t}; }
    HeightAndSlide operator*(float s) const { return HeightAndSlide{h * s, t * s}; }
};

float Linear(float x) { return x; }
float Squared(float x) { return x * x; }

} // namespace

void PreservePositions(PolyMesh* mesh, DynArray<comms::cVec3, 15>& old) {
    PolyMesh& m = *mesh;
    const std::vector<comms::cVec3> n = VertexNormals(m, m, false);
    std::vector<HeightAndSlide> d;
    std::vector<float> w;
    Transfer(m, old, d, w, [&](size_t i, const comms::cVec3& D) {
        const float h = comms::cVec3::Dot(D, n[i]);
        return HeightAndSlide{h, D - n[i] * h};
    }, Linear);
    for (size_t i = size_t(std::max(old.NValues, 0)); i < d.size(); ++i) {
        if (!(w[i] > 0)) continue;
        SetPos(m, i, PosOfVertex(m, i) + n[i] * (d[i].h / w[i]) + d[i].t / w[i]);
    }
}

void PreservePositionsUV(PolyMesh* mesh, DynArray<comms::cVec3, 15>& old) {
    PolyMesh& m = *mesh;
    std::vector<comms::cVec3> d;
    std::vector<float> w;
    Transfer(m, old, d, w, [](size_t, const comms::cVec3& D) { return D; }, Squared);
    const std::vector<comms::cVec3> n = VertexNormals(m, *CPMS, true);
    for (size_t i = size_t(std::max(old.NValues, 0)); i < d.size(); ++i) {
        if (!(w[i] > 0)) continue;
        const comms::cVec3 D = d[i] / w[i];
        SetPos(m, i, PosOfVertex(m, i) + D - n[i] * comms::cVec3::Dot(D, n[i]));
    }
}

void PreservePositions2(PolyMesh* mesh, DynArray<comms::cVec3, 15>& old) {
    PolyMesh& m = *mesh;
    std::vector<comms::cVec3> d;
    std::vector<float> w;
    Transfer(m, old, d, w, [](size_t, const comms::cVec3& D) { return D; }, Squared);
    for (size_t i = size_t(std::max(old.NValues, 0)); i < d.size(); ++i) {
        if (w[i] > 0) SetPos(m, i, PosOfVertex(m, i) + d[i] / w[i]);
    }
}
