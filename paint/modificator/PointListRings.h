/// What the point-list builders read of a face: its ring entries (corner, vertex, normal slot)
/// checked against the mesh's arrays, the face mark they set and clear within one call, and the
/// visibility rule of the pick-invisible flag.
#pragma once

#include "paint/mesh/PolyMesh.h"

#include <vector>

struct RingEntry {
    unsigned Corner;
    int Vertex;
    int NormalIndex;
};

/// The face's ring in order, the closing repeat included; entries naming a corner or vertex
/// that does not exist are left out. Empty for a face without a ring.
inline void ReadRing(PolyMesh& m, unsigned face, std::vector<RingEntry>& out) {
    out.clear();
    hash_context ctx;
    m.FaceVerts.start_scan(face, ctx);
    while (const unsigned* c = m.FaceVerts.next(ctx)) {
        if (*c >= unsigned(m.UVVerts.NValues)) continue;
        const VertexUV& uv = m.UVVerts[int(*c)];
        if (uv.PosIndex < 0 || uv.PosIndex >= m.Verts.NValues) continue;
        out.push_back(RingEntry{*c, uv.PosIndex, uv.NormalIndex});
    }
}

inline comms::cVec3 StoredPos(PolyMesh& m, int vertex) {
    const VertexPos& v = m.Verts[vertex];
    return comms::cVec3(v.x, v.y, v.z);
}

/// The normal of a slot; zero for a slot that does not exist.
inline comms::cVec3 SlotNormal(PolyMesh& m, int slot) {
    return slot >= 0 && slot < m.Normals.NValues ? m.Normals[slot] : comms::cVec3::Zero;
}

/// The builders' own bit of a face's temporary flags.
constexpr unsigned char kListMark = 0x80;

inline bool Marked(const OneFace& f) { return (f.TempFlags & kListMark) != 0; }
inline void Mark(OneFace& f) { f.TempFlags |= kListMark; }
inline void Unmark(OneFace& f) { f.TempFlags &= static_cast<unsigned char>(~kListMark); }

/// The active tool asks for faces hidden by their material too.
bool PickInvisibleFlag();
