// Helpers of the topology-edit tests: snapping switched off while a test runs, ring reads and
// the command frame the tools run after a run of edits.
#pragma once

#include "MeshFixtures.h"

#include <algorithm>
#include <vector>

namespace retopotest {

/// Turns the projection onto the reference surface off for the test's lifetime.
class NoSnap : public ::testing::Test {
protected:
    void SetUp() override { RetopoToolState::AutoSnap = false; }
    void TearDown() override { RetopoToolState::AutoSnap = true; }
};

inline std::vector<unsigned> Ring(ClusteredMesh& m, unsigned face) {
    DynArray<unsigned int, 15> r;
    m.ToDA(face, r);
    return std::vector<unsigned>(r.NValues > 0 ? &r[0] : nullptr, r.NValues > 0 ? &r[0] + r.NValues : nullptr);
}

inline std::vector<unsigned> UVRing(ClusteredMesh& m, unsigned face) {
    DynArray<unsigned int, 15> r;
    m.ToDAUV(face, r);
    return std::vector<unsigned>(r.NValues > 0 ? &r[0] : nullptr, r.NValues > 0 ? &r[0] + r.NValues : nullptr);
}

inline bool Holds(const std::vector<unsigned>& ring, unsigned v) {
    return std::find(ring.begin(), ring.end(), v) != ring.end();
}

/// The faces with a ring, and how many of them have k corners.
inline int FaceCount(ClusteredMesh& m, int corners = -1) {
    int n = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const int k = int(Ring(m, unsigned(f)).size());
        if (k > 0 && (corners < 0 || k == corners)) ++n;
    }
    return n;
}

/// The used vertices (those some face names).
inline int UsedVertCount(ClusteredMesh& m) {
    std::vector<bool> used(size_t(m.Verts.NValues), false);
    for (int f = 0; f < m.Faces.NValues; ++f)
        for (unsigned v : Ring(m, unsigned(f))) used[v] = true;
    return int(std::count(used.begin(), used.end(), true));
}

/// Two unit quads side by side sharing the edge 1-4: 0 1 2 along y = 0, 3 4 5 along y = 1.
inline void TwoQuads(ClusteredMesh& m) {
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) AddVert(m, float(x), float(y), 0);
    AddFace(m, {0, 1, 4, 3});
    AddFace(m, {1, 2, 5, 4});
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

/// What the tools run after their edits.
inline void CommandFrame(ClusteredMesh& m) {
    m.CreateTopoLists();
    m.CalcFacesNormals();
    m.Cleanup(false);
    m.CleanupSel();
}

/// One UV vertex per 3D vertex at (x, y) plus an offset, as the UV ring of the face.
inline void PlanarUVs(ClusteredMesh& m, unsigned face, float du = 0) {
    DynArray<unsigned int, 15> uvs;
    for (unsigned v : Ring(m, face)) {
        uvs.Add(unsigned(m.UVVerts.Add(UVVert{int(v), 0, comms::cVec2(m.Verts[int(v)].x + du, m.Verts[int(v)].y)})));
    }
    m.FromDAUV(face, uvs);
}

/// The same UV vertices for every face: one per 3D vertex, at its (x, y).
inline void SharedUVs(ClusteredMesh& m) {
    m.UVVerts.Clear();
    for (int v = 0; v < m.Verts.NValues; ++v) m.UVVerts.Add(UVVert{v, 0, comms::cVec2(m.Verts[v].x, m.Verts[v].y)});
    for (int f = 0; f < m.Faces.NValues; ++f) {
        DynArray<unsigned int, 15> uvs;
        for (unsigned v : Ring(m, unsigned(f))) uvs.Add(v);
        if (uvs.NValues > 0) m.FromDAUV(unsigned(f), uvs);
    }
}

} // namespace retopotest
