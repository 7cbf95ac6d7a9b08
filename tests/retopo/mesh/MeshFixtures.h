// Small retopology meshes for the tests, built through the mesh's own slot operations, and a
// tool state the record and selection tests can watch.
#pragma once

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace retopotest {

inline unsigned AddFace(ClusteredMesh& m, std::initializer_list<unsigned> ring, int group = 0, int uvSet = 0) {
    DynArray<unsigned int, 15> verts;
    for (unsigned v : ring) verts.Add(v);
    const unsigned f = m.GetNewFace(group, uvSet);
    m.FromDA(f, verts);
    return f;
}

inline void AddUVRing(ClusteredMesh& m, unsigned face, std::initializer_list<unsigned> ring) {
    DynArray<unsigned int, 15> uvs;
    for (unsigned v : ring) uvs.Add(v);
    m.FromDAUV(face, uvs);
}

inline unsigned AddVert(ClusteredMesh& m, float x, float y, float z) {
    return m.GetNewVert(comms::cVec3(x, y, z), comms::cVec3(0, 0, 1));
}

/// An (n + 1) x (n + 1) grid of unit quads in the plane z = 0, counter-clockwise seen from +z.
inline void Grid(ClusteredMesh& m, int n) {
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) AddVert(m, float(x), float(y), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const unsigned a = unsigned(y * (n + 1) + x);
            AddFace(m, {a, a + 1, a + unsigned(n) + 2, a + unsigned(n) + 1});
        }
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

/// A unit cube of 8 vertices and 6 outward quads.
inline void Cube(ClusteredMesh& m) {
    for (int i = 0; i < 8; ++i) AddVert(m, float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
    AddFace(m, {0, 2, 3, 1});
    AddFace(m, {4, 5, 7, 6});
    AddFace(m, {0, 1, 5, 4});
    AddFace(m, {2, 6, 7, 3});
    AddFace(m, {0, 4, 6, 2});
    AddFace(m, {1, 3, 7, 5});
    m.CreateTopoLists();
    m.CalcFacesNormals();
}

/// One face of `corners` corners over `vertices` new vertices on the unit circle, corner i at
/// the new vertex ring(i) (a hostile record's shapes: corners cycling over a few vertices, a hub
/// between all others); its index. The adjacency is left to the caller.
inline unsigned HugeFace(ClusteredMesh& m, unsigned vertices, unsigned corners, unsigned (*ring)(unsigned i), int uvSet = 0) {
    const unsigned first = unsigned(m.Verts.NValues);
    for (unsigned v = 0; v < vertices; ++v) {
        const float a = float(v) * 6.2831853f / float(vertices);
        AddVert(m, std::cos(a), std::sin(a), 0);
    }
    DynArray<unsigned int, 15> verts;
    for (unsigned i = 0; i < corners; ++i) verts.Add(first + ring(i));
    const unsigned f = m.GetNewFace(0, uvSet);
    m.FromDA(f, verts);
    return f;
}

inline std::vector<unsigned char> Bytes(BinStream& s) {
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

inline std::vector<unsigned char> Record(ClusteredMesh& m) {
    MemoryBinStream s;
    m.StoreInfo(s);
    return Bytes(s);
}

/// Where the counts and sizes of a full record as `StoreInfo` writes it stand ("VER6" with
/// "SEL2"): islands, the seam block's size and count, the two texts, vertices, UVs, faces, the
/// first face's two rings, and the selection's lists.
inline std::vector<size_t> RecordCountOffsets(const std::vector<unsigned char>& r) {
    const auto word = [&](size_t at) {
        return size_t(r[at]) | size_t(r[at + 1]) << 8 | size_t(r[at + 2]) << 16 | size_t(r[at + 3]) << 24;
    };
    std::vector<size_t> at{8};
    size_t p = 12 + 8 * word(8);
    at.insert(at.end(), {p, p + 4});
    p += 4 + word(p) + 4;  // past the seam block and "VER6"
    for (int text = 0; text < 2; ++text) at.push_back(p), p += 4 + word(p);
    at.push_back(p), p += 4 + 12 * word(p);
    at.push_back(p), p += 4 + 8 * word(p);
    at.push_back(p);
    const size_t faces = word(p);
    p += 4;
    for (size_t f = 0; f < faces; ++f) {
        p += 9;  // visibility, group, UV set
        for (int ring = 0; ring < 2; ++ring) {
            if (f == 0) at.push_back(p);
            p += 4 + 4 * word(p);
        }
    }
    p += 4 + 3;  // "SEL2" and the modes
    for (size_t each : {4u, 4u, 4u, 8u, 4u, 28u}) at.push_back(p), p += 4 + each * word(p);
    EXPECT_EQ(p, r.size()) << "the walk reaches the record's end";
    return at;
}

/// A layer of the given name appended to the mesh.
inline void AddLayer(ClusteredMesh& m, const char* name) {
    RetopoGroup* g = new RetopoGroup;
    g->Name.Assign(name);
    g->SetParent(&m.Groups);
    m.Groups.Add(g);
}

/// Tests that fill the scene paint mesh or its import scale and shift: they are emptied after.
class SceneMeshTest : public ::testing::Test {
protected:
    void TearDown() override {
        PMS.Clear(false);
        PMS.Scale = 1.0f;
        PMS.Shift = comms::cVec3(0, 0, 0);
    }
};

/// A tool whose mesh and selection flags the tests set; installed while it lives.
class ToolScope : public RetopoToolState {
public:
    ClusteredMesh* mesh = nullptr;
    ToolScope() {
        current = this;
        RetopoMeshHooks::uvtool = [] { return static_cast<RetopoToolState*>(current); };
    }
    ~ToolScope() override {
        RetopoMeshHooks::uvtool = nullptr;
        current = nullptr;
    }
    ClusteredMesh* GetRetopoMesh() override { return mesh; }

private:
    static inline ToolScope* current = nullptr;
};

} // namespace retopotest
