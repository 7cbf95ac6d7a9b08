/// `TriangulationContext`: the shared-vertex triangle mesh of a whole volume surface. Vertices on
/// a lattice edge exist once, whichever cell produced them; the record's members are filled and
/// read directly by its owner (decimation, export, components, retopology).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec3.h"

#include <type_traits>

/// Face entries: bits 0-27 the vertex, bits 28-30 the face-plane bits of the density filler.
constexpr int kFaceVertexMask = 0x0FFFFFFF;

struct TriangulationContext {
    TriangulationContext() = default;
    TriangulationContext(const TriangulationContext&) = delete;
    TriangulationContext& operator=(const TriangulationContext&) = delete;

    /// Empties the bit sets, frees `Verts`, `Faces` and `EdgeVerts`; normals, clusters and the
    /// queue level stay, and so do the bucket counts.
    void Clear();
    /// Appends the container's positions and its polygons fan-triangulated; the position indices
    /// are kept as they are, so the context is filled from empty. Any container with the
    /// `Positions` / `Raw` layout of the mesh container serves.
    template <class Mesh> void FromRawMesh(Mesh* mesh);
    /// Appends a surface "mtl", an object "mesh", the live triangles (numbered after the
    /// container's positions) and then every vertex to the container.
    template <class Mesh> void ToRawMesh(Mesh* mesh) const;
    /// Corner-angle weighted unit normals of every vertex; zero for a vertex in no face.
    void CalcNormals();
    /// Unit normal of the triangle (P_i, P_j, P_k); zero for a degenerate one.
    comms::cVec3 GetFNormal(int i, int j, int k) const;
    /// One connected-component number per vertex in `VertCluster` (faces joined across shared
    /// edges, numbered in order of their lowest face), -1 for a vertex in no face.
    void SetupClusters();
    /// Keeps only the component with the most faces (the first of equal ones), renumbering the
    /// kept vertices; normals, clusters, bit sets and edges then no longer match.
    void ExtractMostPart();
    /// The edge under the mouse pointer as two vertex indices, the end farther from the pick ray
    /// first; (-1, -1) when the ray meets no live face.
    DWORDS2 Pick() const;
    /// The same for a given ray (its start and direction; both edge and ray taken as lines).
    DWORDS2 PickEdge(const comms::cSeg& ray) const;

    DynArray<int, 15> Faces;                // three entries per triangle
    DynArray<comms::cVec3, 15> Verts;
    DynArray<comms::cVec3, 15> Normals;     // valid right after `CalcNormals`
    DynArray<int, 15> VertCluster;          // component per vertex, -1 in no face
    uni_hash<unsigned int, cube_EDGE, 3517, 512> EdgeVerts;  // lattice edge -> vertex
    UnlimitedBitset DeadFaces, DeadVerts, BorderVerts;
    int QueueLevel = 0;
};

class VolumeObject;
/// Gives a context without bucket table half as many `EdgeVerts` buckets as v's cell meshes have
/// vertices (80 per surface cell when none is meshed), plus 500; a table in use keeps its count.
void SizeEdgeVerts(VolumeObject& v, TriangulationContext& ctx);

template <class Mesh> void TriangulationContext::FromRawMesh(Mesh* mesh) {
    for (int i = 0; i < mesh->Positions.Count(); ++i) Verts.Add(mesh->Positions[i]);
    const int n = mesh->Raw.Count();
    for (int at = 0; at < n;) {
        const int corners = mesh->Raw[at][0];
        if (corners < 0 || corners >= n - at) break;  // a record running past the list ends the walk
        for (int k = 2; k < corners; ++k) {
            Faces.Add(mesh->Raw[at + 1][0]);
            Faces.Add(mesh->Raw[at + k][0]);
            Faces.Add(mesh->Raw[at + k + 1][0]);
        }
        at += corners + 1;
    }
}

template <class Mesh> void TriangulationContext::ToRawMesh(Mesh* mesh) const {
    typename std::remove_reference<decltype(mesh->Materials[0])>::type surface;
    surface.Name = "mtl";
    mesh->Materials.Add(surface);
    typename std::remove_reference<decltype(mesh->Objects[0])>::type object;
    object.Name = "mesh";
    object.Transform = comms::cMat4::Identity;
    const int o = mesh->Objects.Count();
    mesh->Objects.Add(object);
    const int base = mesh->Positions.Count();
    using Record = typename std::remove_reference<decltype(mesh->Raw[0])>::type;
    for (int f = 0; f + 2 < Faces.NValues; f += 3) {
        if (DeadFaces.get(f / 3)) continue;
        Record head;
        head[0] = 3;
        head[1] = 0;
        head[2] = o;
        mesh->Raw.Add(head);
        for (int k = 0; k < 3; ++k) {
            Record corner;
            corner[0] = base + Faces[f + k];
            corner[1] = -1;
            corner[2] = -1;
            mesh->Raw.Add(corner);
        }
    }
    for (int i = 0; i < Verts.NValues; ++i) mesh->Positions.Add(Verts[i]);
}
