// The UV display buffers of the retopology mesh: the UV edges of the current UV set as a line
// list and its faces as fans of triangles, in the unit square of the layout (z = 0). Made on
// first use and refilled on every later call; the UV drawing gives them shader and colours.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRenderEnums.h"

#include <cstring>
#include <vector>

namespace {

struct UVVertex {
    float x, y, z;
    unsigned int colour;
};
static_assert(sizeof(UVVertex) == 16, "the position-colour vertex is 16 bytes");

// Gives the buffer room for the vertices and indices, dropping arrays not yet uploaded.
StaticMesh* Refill(StaticMesh*& mesh, int vertices, int indices, comms::cTopology::Enum topology) {
    if (mesh == nullptr) {
        mesh = new StaticMesh;
        if (mesh == nullptr) return nullptr;
        mesh->setTopology(topology);
    }
    // Made before the renderer knew the vertex format: it has never held a buffer.
    if (mesh->VertexSize == 0) mesh->create(vertices, indices, comms::VertexPC::FormatID);
    delete[] mesh->VertexData;
    mesh->VertexData = nullptr;
    delete[] mesh->Indices4;
    mesh->Indices4 = nullptr;
    mesh->setMaxVert(vertices);
    mesh->setMaxInd(indices);
    return mesh;
}

void Fill(StaticMesh* mesh, const std::vector<UVVertex>& vertices, const std::vector<unsigned int>& indices) {
    if (mesh == nullptr) return;
    unsigned char* v = vertices.empty() ? nullptr : mesh->getVertexData();
    if (v != nullptr && mesh->VertexSize == int(sizeof(UVVertex))) {
        std::memcpy(v, vertices.data(), vertices.size() * sizeof(UVVertex));
    }
    unsigned int* i = indices.empty() ? nullptr : mesh->getIndices4();
    if (i != nullptr) std::memcpy(i, indices.data(), indices.size() * sizeof(unsigned int));
    mesh->setNVert(v != nullptr ? int(vertices.size()) : 0);
    mesh->setNInd(i != nullptr ? int(indices.size()) : 0);
    const bool lines = mesh->Topology == comms::cTopology::LineList;
    mesh->setNPri(lines ? mesh->getNVert() / 2 : mesh->getNInd() / 3);
}

} // namespace

void ClusteredMesh::CreateUVMesh() {
    std::vector<UVVertex> edges, corners;
    std::vector<unsigned int> triangles;
    corners.reserve(size_t(UVVerts.NValues));
    for (int u = 0; u < UVVerts.NValues; ++u) {
        corners.push_back(UVVertex{UVVerts[u].UV.x, UVVerts[u].UV.y, 0, 0xFFFFFFFFu});
    }
    EdgeSet drawn;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].UVSet != CurUVSet) continue;
        const int n = ToDAUV(unsigned(f), ring);
        bool valid = n >= 3;
        for (int k = 0; k < n && valid; ++k) valid = ring[k] < unsigned(UVVerts.NValues);
        if (!valid) continue;
        for (int k = 0; k < n; ++k) {
            const unsigned int a = ring[(k + n - 1) % n], b = ring[k];
            const DWORDS2 e = EdgeKey(a, b);
            if (drawn.get(e, 0, false) != nullptr) continue;
            drawn.add(e, 1);
            edges.push_back(corners[a]);
            edges.push_back(corners[b]);
        }
        for (int k = 2; k < n; ++k) triangles.insert(triangles.end(), {ring[0], ring[k - 1], ring[k]});
    }
    Fill(Refill(UVLineMesh, int(edges.size()), 0, comms::cTopology::LineList), edges, {});
    Fill(Refill(UVPolyMesh, int(corners.size()), int(triangles.size()), comms::cTopology::TriangleList), corners, triangles);
}
