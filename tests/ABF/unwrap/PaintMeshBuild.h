// Small paint meshes for the unwrap tests: polygons given by their positions, each corner with
// the texture coordinates it is given (shared where the same coordinate index repeats).
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/MeshRings.h"

#include <algorithm>
#include <vector>

namespace unwraptest {

struct Corner {
    int pos;
    int uv;  // index into the coordinate list; equal indices share one corner record
};

/// Fills `m` (emptied first) with the positions, one corner record per coordinate index, and the
/// faces of UV set `sets[f]` (0 when the list is short), material 0, render target 0.
inline void BuildPaintMesh(PolyMesh& m, const std::vector<comms::cVec3>& positions,
                           const std::vector<comms::cVec2>& uvs, const std::vector<std::vector<Corner>>& faces,
                           const std::vector<int>& sets = {}) {
    m.Clear(&m != &PMS);
    for (const comms::cVec3& p : positions) {
        m.AddVertexPos(p);
        m.AddVertexN(comms::cVec3(0, 0, 1));
    }
    std::vector<int> record(uvs.size(), -1);
    for (const auto& face : faces)
        for (const Corner& c : face)
            if (record[size_t(c.uv)] < 0) {
                VertexUV r{};
                r.PosIndex = c.pos;
                r.NormalIndex = 0;
                r.u = r.U0 = uvs[size_t(c.uv)].x;
                r.v = r.V0 = uvs[size_t(c.uv)].y;
                record[size_t(c.uv)] = int(m.AddVertexUV(&r));
            }
    for (size_t f = 0; f < faces.size(); ++f) {
        std::vector<unsigned> ring;
        for (const Corner& c : faces[f]) ring.push_back(unsigned(record[size_t(c.uv)]));
        ring.push_back(ring.front());
        for (unsigned c : ring) {
            m.AddFaceVertex(unsigned(f), c);
            m.BaseFaceVerts.add(unsigned(f), c);
        }
        OneFace& face = m.Faces[int(f)];
        face.MtlIdx = face.ObjIdx = 0;
        face.RTIdx = 0;
        face.UVSetIdx = short(f < sets.size() ? sets[f] : 0);
    }
    for (size_t f = 0; f < faces.size(); ++f) m.FinalizeFace(unsigned(f));
}

/// The (u, v) of each corner of a face, in ring order without the closing repeat.
inline std::vector<comms::cVec2> FaceUVs(PolyMesh& m, int face) {
    std::vector<unsigned> ring = RingOf(m, unsigned(face));
    if (!ring.empty()) ring.pop_back();
    std::vector<comms::cVec2> out;
    for (unsigned c : ring) out.emplace_back(m.UVVerts[int(c)].u, m.UVVerts[int(c)].v);
    return out;
}

struct UVBox {
    float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
    float Width() const { return u1 - u0; }
    float Height() const { return v1 - v0; }
    void Add(comms::cVec2 p) { u0 = std::min(u0, p.x), v0 = std::min(v0, p.y), u1 = std::max(u1, p.x), v1 = std::max(v1, p.y); }
    /// Whether the insides of the two boxes meet (touching edges do not count).
    bool Overlaps(const UVBox& o, float eps = 1e-4f) const {
        return u0 < o.u1 - eps && o.u0 < u1 - eps && v0 < o.v1 - eps && o.v0 < v1 - eps;
    }
};

inline UVBox BoxOf(PolyMesh& m, const std::vector<int>& faces) {
    UVBox b;
    for (int f : faces)
        for (const comms::cVec2& p : FaceUVs(m, f)) b.Add(p);
    return b;
}

/// Groups of faces that share corner records, each listed by its faces in index order.
inline std::vector<std::vector<int>> IslandsByCorners(PolyMesh& m) {
    std::vector<int> label(size_t(m.Faces.NValues));
    for (int f = 0; f < m.Faces.NValues; ++f) label[size_t(f)] = f;
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> owner(size_t(m.UVVerts.NValues), -1);
        for (int f = 0; f < m.Faces.NValues; ++f)
            for (unsigned c : RingOf(m, unsigned(f))) {
                int& o = owner[c];
                if (o < 0) o = label[size_t(f)];
                else if (o != label[size_t(f)]) {
                    const int low = std::min(o, label[size_t(f)]);
                    o = label[size_t(f)] = low;
                    changed = true;
                }
            }
        for (int f = 0; f < m.Faces.NValues; ++f)
            for (unsigned c : RingOf(m, unsigned(f)))
                if (owner[c] < label[size_t(f)]) label[size_t(f)] = owner[c], changed = true;
    }
    std::vector<std::vector<int>> out;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (label[size_t(f)] != f) continue;
        out.emplace_back();
        for (int g = 0; g < m.Faces.NValues; ++g)
            if (label[size_t(g)] == f) out.back().push_back(g);
    }
    return out;
}

} // namespace unwraptest
