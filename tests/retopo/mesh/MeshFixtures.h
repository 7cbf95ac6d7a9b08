// Small retopology meshes for the tests, built through the mesh's own slot operations, and a
// tool state the record and selection tests can watch.
#pragma once

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"

#include <gtest/gtest.h>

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

inline std::vector<unsigned char> Bytes(BinStream& s) {
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

inline std::vector<unsigned char> Record(ClusteredMesh& m) {
    MemoryBinStream s;
    m.StoreInfo(s);
    return Bytes(s);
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
