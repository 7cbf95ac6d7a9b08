// Slots, rings, the adjacency and free-list rebuilds and the geometry queries of the mesh.
#include "MeshFixtures.h"

#include "framework/core/cMath.h"
#include "framework/render/BaseMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using comms::cVec3;
using namespace retopotest;

namespace {

// Builds tiny meshes by hand and checks the tables that are derived from their face rings. The
// tests change rings through AddFace and FromDA, and the edge, neighbour and free lists catch up
// when CreateTopoLists or ValidateFreeObjects runs, so a list is read after such a rebuild.
// EdgeCount scans EdgeFaces and counts its entries, one per face on an edge, so an edge between
// two faces counts twice.
int EdgeCount(ClusteredMesh& m) {
    int n = 0;
    hash_context all;
    m.EdgeFaces.start_scan(all);
    while (m.EdgeFaces.next(all) != nullptr) ++n;
    return n;
}

} // namespace

TEST(ClusteredMeshSlots, RingsAreStoredClosedAndShortRingsDeleteTheFace) {
    ClusteredMesh m;
    for (int i = 0; i < 4; ++i) AddVert(m, float(i & 1), float(i >> 1), 0);
    // The vertices lie row by row, so 0, 1, 3, 2 walks round the square, while 0, 1, 2, 3 would
    // cross itself.
    const unsigned quad = AddFace(m, {0, 1, 3, 2});
    const unsigned pair = AddFace(m, {0, 1});
    EXPECT_EQ(m.FaceVerts.size(quad), 5);
    EXPECT_EQ(*m.FaceVerts.get(quad, 4, false), 0u) << "the first vertex closes the ring";
    DynArray<unsigned int, 15> ring;
    // ToDA hands back the open ring: the closing copy of vertex 0 is stored but not returned.
    EXPECT_EQ(m.ToDA(quad, ring), 4);
    EXPECT_EQ(ring[3], 2u);
    EXPECT_EQ(m.ToDA(pair, ring), 0) << "two vertices make no face";
    EXPECT_EQ(m.FaceVerts.size(pair), 0);
    m.CreateTopoLists();
    EXPECT_EQ(EdgeCount(m), 4);
}

TEST(ClusteredMeshSlots, SharedEdgesAreListedPerFaceAndNeighboursOnce) {
    ClusteredMesh m;
    for (int i = 0; i < 4; ++i) AddVert(m, float(i & 1), float(i >> 1), 0);
    AddFace(m, {0, 1, 3});
    AddFace(m, {0, 3, 2});
    m.CreateTopoLists();
    EXPECT_EQ(m.EdgeFaces.size(EdgeKey(0, 3)), 2);
    EXPECT_EQ(*m.EdgeFaces.get(EdgeKey(3, 0), 0, false), 0u) << "entries come in face order";
    EXPECT_EQ(*m.EdgeFaces.get(EdgeKey(3, 0), 1, false), 1u);
    // Vertex 0 lies on the diagonal and meets 1, 2 and 3; both triangles contain 3, yet it is
    // listed once.
    EXPECT_EQ(m.VertNeibs.size(0), 3);
    EXPECT_EQ(m.VertNeibs.size(1), 2);
    // Two triangles of three sides give six entries for five distinct edges.
    EXPECT_EQ(EdgeCount(m), 6);
}

TEST(ClusteredMeshSlots, FreedVerticesAreParkedAndReusedLastFreedFirst) {
    comms::cMath::Randomize(7);
    ClusteredMesh m;
    Grid(m, 1);
    // The grid holds slots 0 to 3, so these three get 4, 5 and 6, and the next new slot is 7.
    const unsigned a = AddVert(m, 5, 0, 0), b = AddVert(m, 6, 0, 0), c = AddVert(m, 5, 1, 0);
    const unsigned tri = AddFace(m, {a, b, c});
    m.CreateTopoLists();
    DynArray<unsigned int, 15> none;
    m.FromDA(tri, none);  // erase the lone triangle
    m.CreateTopoLists();
    ASSERT_EQ(m.FreeVerts.NValues, 3);
    for (unsigned v : {a, b, c}) {
        const cVec3& p = m.Verts[int(v)];
        EXPECT_EQ(p.x, 2000000.0f);
        for (float w : {p.y, p.z}) {
            EXPECT_EQ(w, std::floor(w)) << "parked coordinates are whole";
            EXPECT_GE(w, 0.0f);
            EXPECT_LE(w, 32768.0f);
        }
        EXPECT_FALSE(m.VertAlive(v));
    }
    // The indices are copied first because each GetNewVert below takes an entry off the end of
    // FreeVerts.
    const unsigned first = m.FreeVerts[2], second = m.FreeVerts[1], third = m.FreeVerts[0];
    EXPECT_EQ(m.GetNewVert(cVec3(1, 1, 1), cVec3(0, 0, 1)), first);
    EXPECT_EQ(m.GetNewVert(cVec3(1, 1, 1), cVec3(0, 0, 1)), second);
    EXPECT_EQ(m.GetNewVert(cVec3(1, 1, 1), cVec3(0, 0, 1)), third);
    EXPECT_EQ(m.GetNewVert(cVec3(1, 1, 1), cVec3(0, 0, 1)), 7u) << "then new slots";
    // Reuse overwrites the parked position with the one passed in.
    EXPECT_EQ(m.Verts[int(first)].x, 1.0f);
}

TEST(ClusteredMeshSlots, LoneVerticesKeepTheirPlaceAndNormalThroughTheRebuilds) {
    ClusteredMesh m;
    Grid(m, 1);
    const unsigned lone = m.GetNewVert(cVec3(3, 4, 5), cVec3(0, 1, 0));
    // No face uses this vertex, as with the parked ones of the test before, but its entry in
    // LoneVerts must keep it off the free list.
    m.LoneVerts.Add(lone);
    m.CreateTopoLists();
    m.CalcFacesNormals();
    EXPECT_EQ(m.Verts[int(lone)], cVec3(3, 4, 5));
    EXPECT_EQ(m.VertNormals[int(lone)], cVec3(0, 1, 0));
    EXPECT_EQ(m.FreeVerts.NValues, 0);
    // ValidateFreeObjects rebuilds the free lists by its own route, so the vertex must survive
    // that one too.
    m.ValidateFreeObjects();
    EXPECT_EQ(m.FreeVerts.find(lone), -1);
}

TEST(ClusteredMeshSlots, AZeroAreaFaceHasAZeroNormalAndLeavesItsVerticesAlone) {
    ClusteredMesh m;
    Grid(m, 1);
    // Three points on one line have a zero cross product; dividing it by its length would put NaN
    // into the normals.
    const unsigned a = AddVert(m, 0, 0, 5), b = AddVert(m, 1, 0, 5), c = AddVert(m, 2, 0, 5);
    m.VertNormals[int(a)] = cVec3(1, 0, 0);
    const unsigned flat = AddFace(m, {a, b, c});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    EXPECT_EQ(m.Faces[int(flat)].Normal, cVec3(0, 0, 0));
    EXPECT_EQ(m.VertNormals[int(a)], cVec3(1, 0, 0));
    for (int v = 0; v < m.VertNormals.NValues; ++v) {
        EXPECT_FALSE(std::isnan(m.VertNormals[v].x) || std::isnan(m.VertNormals[v].y) || std::isnan(m.VertNormals[v].z));
    }
    EXPECT_NEAR(m.VertNormals[0].z, 1.0f, 1e-6f) << "the grid's vertices face +z";
}

TEST(ClusteredMeshSlots, GeometryQueriesOfAUnitSquare) {
    ClusteredMesh m;
    Grid(m, 1);
    EXPECT_EQ(m.GetFaceCenter(0), cVec3(0.5f, 0.5f, 0));
    // The result is not of unit length: the square has area 1, so its normal has length 2, and a
    // caller that needs a direction must normalise it.
    EXPECT_EQ(m.GetFaceNormal(0), cVec3(0, 0, 2)) << "twice the vector area";
    EXPECT_FLOAT_EQ(m.GetFaceSquare(0), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFaceIntRadius(0), 0.5f);
    // Grid(m, 1) makes just face 0, so slot 5 has no corners to average.
    EXPECT_EQ(m.GetFaceCenter(5), cVec3(0, 0, 0)) << "a slot without ring";
}

TEST(ClusteredMeshSlots, VertexRadiusIsASixthOfTheNearestNeighbourAtMostFive) {
    struct Case {
        float distance, radius;
    } cases[] = {{60, 5}, {12, 2}, {30, 5}, {6, 1}};
    for (const Case& c : cases) {
        ClusteredMesh m;
        AddVert(m, 0, 0, 0);
        AddVert(m, c.distance, 0, 0);
        // At distance 100 this neighbour is farther than every distance in the table, so vertex 1
        // decides the radius: 12 / 6 = 2, while 60 / 6 = 10 is cut to 5.
        AddVert(m, 0, 100, 0);
        AddFace(m, {0, 1, 2});
        m.CreateTopoLists();
        EXPECT_FLOAT_EQ(m.GetVertRadius(0), c.radius) << c.distance;
    }
    ClusteredMesh empty;
    AddVert(empty, 0, 0, 0);
    // Without neighbours there is no nearest distance, and the radius is 0.
    EXPECT_EQ(empty.GetVertRadius(0), 0.0f);
}

TEST(ClusteredMeshSlots, ReusedFaceSlotsKeepTheirRecordAndClearKeepsTheOwnersFlags) {
    ClusteredMesh m;
    Grid(m, 1);
    m.Faces[0].Cluster = 7;
    DynArray<unsigned int, 15> none;
    m.FromDA(0, none);
    m.ValidateFreeObjects();
    ASSERT_EQ(m.FreeFaces.NValues, 1);
    // Slot 0 is reused and takes just the group and UV set passed in; Cluster stays 7, so a caller
    // that needs another value must set it.
    EXPECT_EQ(m.GetNewFace(3, 2), 0u);
    EXPECT_EQ(m.Faces[0].Cluster, 7);
    EXPECT_EQ(m.Faces[0].Group, 3);
    EXPECT_EQ(m.Faces[0].UVSet, 2);
    m.UVScale = 2.5f;
    m.RetopoMode = m.DrawWires = true;
    m.Clear();
    EXPECT_EQ(m.UVScale, 2.5f);
    EXPECT_TRUE(m.RetopoMode && m.DrawWires);
    // Counts cannot be negative, so a zero sum means that each of them is zero.
    EXPECT_EQ(m.Verts.NValues + m.Faces.NValues + m.FaceVerts.size(0), 0);
}
