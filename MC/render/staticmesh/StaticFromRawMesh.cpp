// The render meshes with one vertex per position (smooth previews and marching-cubes style
// meshes) and the flat per-corner mesh that stands in for them when the input is very large.
#include "MC/render/staticmesh/StaticFromRawMesh.h"

#include "MC/render/staticmesh/RawMeshWalk.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cVertex.h"

namespace {

using rawmesh::ForEachPolygon;
using PNT = comms::cVertex::PositionNormalTextured;
using PN = comms::cVertex::PositionNormal;

constexpr int kMaxStreamRecords = 2800000;
constexpr int kMaxPreviewPositions = 6000000;
constexpr int kMaxMCPositions = 1000000;
constexpr const char* kPreviewShader = "mpreview";

// Triangles of the polygons; 0 when a polygon names a position the container lacks, since the
// vertex normals cannot be computed over such a stream.
int PositionTriangles(const comms::cMeshConatainer& mesh) {
    int triangles = 0;
    bool damaged = false;
    ForEachPolygon(mesh, [&](int at, int corners) {
        if (rawmesh::CornersIn(mesh, at, corners, 0, mesh.Positions.Count())) triangles += corners - 2;
        else if (corners >= 3) damaged = true;
    });
    return damaged ? 0 : triangles;
}

// Fans over the position indices of every usable polygon.
void PositionFans(const comms::cMeshConatainer& mesh, rawmesh::MeshWriter& out) {
    ForEachPolygon(mesh, [&](int at, int corners) {
        if (!rawmesh::CornersIn(mesh, at, corners, 0, mesh.Positions.Count())) return;
        out.Fan(corners, [&](int k) { return mesh.Raw[at + 1 + k][0]; });
    });
}

// One vertex per position with the recomputed normal, negated (an inside-out surface) or not.
StaticMesh* PerPositionNormals(comms::cMeshConatainer& mesh) {
    const int triangles = PositionTriangles(mesh);
    if (triangles == 0) return nullptr;
    mesh.CalcNormals();
    const int n = mesh.Positions.Count();
    rawmesh::MeshWriter out(n, triangles, PN::FormatID);
    auto* v = reinterpret_cast<PN*>(out.Vertices());
    for (int i = 0; i < n; ++i) {
        v[i].Pos = mesh.Positions[i];
        v[i].Normal = i < mesh.Normals.Count() ? mesh.Normals[i] * -1.0f : comms::cVec3::Zero;
    }
    PositionFans(mesh, out);
    return out.Finish(nullptr);
}

} // namespace

// Each mesh asks for its shader when it is first drawn, not when it is made: most previews are
// drawn under a shader of their caller's, and the id belongs to the device current at the draw.
StaticMesh* CreateStaticFromRawMesh(comms::cMeshConatainer* mesh) {
    if (mesh == nullptr) return nullptr;
    if (mesh->Positions.Count() > kMaxPreviewPositions) return CreateStaticFromRawMesh2(mesh);
    const int triangles = PositionTriangles(*mesh);
    if (triangles == 0) return nullptr;
    mesh->CalcNormals();
    const int n = mesh->Positions.Count();
    rawmesh::MeshWriter out(n, triangles, PNT::FormatID);
    auto* v = reinterpret_cast<PNT*>(out.Vertices());
    for (int i = 0; i < n; ++i) {
        v[i].Pos = mesh->Positions[i];
        v[i].Normal = i < mesh->Normals.Count() ? mesh->Normals[i] : comms::cVec3::Zero;
        v[i].TexCoord = comms::cVec2(0, 0);
    }
    // A vertex shared with a subtracted part shows as subtracted.
    const std::vector<bool> negative = rawmesh::NegativeGroups(*mesh);
    ForEachPolygon(*mesh, [&](int at, int corners) {
        if (!rawmesh::CornersIn(*mesh, at, corners, 0, n) || !rawmesh::IsNegative(*mesh, negative, at)) return;
        for (int k = 1; k <= corners; ++k) v[mesh->Raw[at + k][0]].TexCoord.x = 1.0f;
    });
    PositionFans(*mesh, out);
    return out.Finish(kPreviewShader);
}

StaticMesh* CreateStaticFromRawMesh2(comms::cMeshConatainer* mesh) {
    if (mesh == nullptr) return nullptr;
    const int stride = mesh->Raw.Count() / kMaxStreamRecords + 1;
    const int positions = mesh->Positions.Count();
    std::vector<int> used;
    int vertices = 0, triangles = 0;
    ForEachPolygon(*mesh, [&](int at, int corners) {
        if (at % stride != 0 || !rawmesh::CornersIn(*mesh, at, corners, 0, positions)) return;
        used.push_back(at);
        vertices += corners;
        triangles += corners - 2;
    });
    if (triangles == 0) return nullptr;
    const std::vector<bool> negative = rawmesh::NegativeGroups(*mesh);

    rawmesh::MeshWriter out(vertices, triangles, PNT::FormatID);
    auto* v = reinterpret_cast<PNT*>(out.Vertices());
    int nv = 0;
    for (int at : used) {
        const int corners = mesh->Raw[at][0];
        const auto corner = [&](int k) { return mesh->Positions[mesh->Raw[at + 1 + k % corners][0]]; };
        comms::cVec3 centre(0, 0, 0);
        for (int k = 0; k < corners; ++k) centre += corner(k);
        centre /= static_cast<float>(corners);
        comms::cVec3 normal(0, 0, 0);
        for (int k = 0; k < corners; ++k) normal += comms::cVec3::Cross(corner(k) - centre, corner(k + 1) - centre);
        normal.Normalize();
        const float u = rawmesh::IsNegative(*mesh, negative, at) ? 1.0f : 0.0f;
        const int first = nv;
        for (int k = 0; k < corners; ++k, ++nv) {
            v[nv].Pos = corner(k);
            v[nv].Normal = normal;
            v[nv].TexCoord = comms::cVec2(u, 0.0f);
        }
        out.Fan(corners, [first](int k) { return first + k; });
    }
    return out.Finish(kPreviewShader);
}

StaticMesh* CreateStaticFromRawMeshMC(comms::cMeshConatainer* mesh) {
    if (mesh == nullptr) return nullptr;
    if (mesh->Positions.Count() > kMaxMCPositions) return CreateStaticFromRawMesh2(mesh);
    return PerPositionNormals(*mesh);
}

StaticMesh* CreateStaticFromRawMeshMV(comms::cMeshConatainer* mesh) {
    return mesh != nullptr ? PerPositionNormals(*mesh) : nullptr;
}

StaticMesh* CreateStaticFromRawMeshUV(comms::cMeshConatainer* mesh) {
    if (mesh == nullptr || PositionTriangles(*mesh) == 0) return nullptr;
    const int n = mesh->TexCoords.Count(), positions = mesh->Positions.Count();
    const auto usable = [&](int at, int corners) {
        return rawmesh::CornersIn(*mesh, at, corners, 1, n) && rawmesh::CornersIn(*mesh, at, corners, 0, positions);
    };
    int triangles = 0;
    ForEachPolygon(*mesh, [&](int at, int corners) {
        if (usable(at, corners)) triangles += corners - 2;
    });
    if (triangles == 0) return nullptr;
    mesh->CalcNormals();
    rawmesh::MeshWriter out(n, triangles, PNT::FormatID);
    auto* v = reinterpret_cast<PNT*>(out.Vertices());
    for (int i = 0; i < n; ++i) v[i] = PNT{comms::cVec3::Zero, comms::cVec3::Zero, mesh->TexCoords[i]};
    ForEachPolygon(*mesh, [&](int at, int corners) {
        if (!usable(at, corners)) return;
        for (int k = 1; k <= corners; ++k) v[mesh->Raw[at + k][1]].Pos = mesh->Positions[mesh->Raw[at + k][0]];
        out.Fan(corners, [&](int k) { return mesh->Raw[at + 1 + k][1]; });
    });
    return out.Finish("skypreview");
}

void DeleteMeshOfGoneDevice(BaseMesh* mesh) {
    if (mesh == nullptr) return;
    mesh->VB = mesh->IB16 = mesh->IB = -1;
    delete mesh;
}
