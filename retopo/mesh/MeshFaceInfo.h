/// The records of the retopology mesh: a face (`MeshFaceInfo`), a UV vertex (`UVVert`), a UV
/// island (`ClusterInfo` with its owned `ClusterPreview`) and the neighbour and mirror records.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <vector>

/// A face record. The default record takes `Group` from the current group of the mesh of the
/// active UV or retopology tool (0 when there is none); it sets no other field but `Visible`
/// and `UVSet`.
struct MeshFaceInfo {
    int Cluster;
    comms::cVec3 Normal;
    float UVRatio;
    float AreaRatio;
    unsigned char Visible;
    int Group;
    int UVSet;

    MeshFaceInfo();
};

struct UVVert {
    int Vert;
    /// Written by the drawing, the edge split, subdivision and the UV lookup; the builders leave it.
    int UVSet;
    comms::cVec2 UV;
};

/// The unwrapped preview of one island: (x, y, z, u, v) vertices, (n, face, n indices) polygon
/// records, and the island's extent in u and v before it was scaled into the unit square.
struct ClusterPreview {
    struct Vertex {
        float x, y, z, u, v;
    };
    std::vector<Vertex> vertices;
    std::vector<int> polygons;
    float width = 0;
    float height = 0;
};

/// A UV island: a face of it, its id and its preview (owned, null when none).
struct ClusterInfo {
    int SeedFace;
    int IslandId;
    ClusterPreview* preview;
};

/// One neighbour of a face: the shared edge, smaller index first, and the face across it.
struct FaceNeibInfo {
    unsigned int a, b;
    int Face;
};

/// The mirror correspondence of a UV vertex: the UV vertex on the other side (-1 for none), the
/// UV offset from it, and the map T = [[m0, m1], [m2, m3]] that carries a displacement (row
/// vector) at the vertex to the matching displacement at the opposite.
struct VertCorrespondence {
    int opposite;
    float du, dv;
    float m0, m1, m2, m3;
};
